#pragma once
// Shared by Stockel's benchmarks: a program folder of its own with the current, previous and
// next month, each with 明细 and 结果, and a state whose item table is full: 2000 items P00001
// to P02000.
#include "inventory/entry/stockel_state.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QTemporaryDir>

class BenchMonth {
public:
    BenchMonth()
    {
        platform::SetProgramFolder(dir_.path());
        state.BenQi = QStringLiteral("2024年5月");
        state.ShangQi = QStringLiteral("2024年4月");
        state.XiaQi = QStringLiteral("2024年6月");
        for (const QString& month : {state.BenQi, state.ShangQi, state.XiaQi})
            for (const char* sub : {"明细", "结果"})
                QDir(dir_.path()).mkpath(month + QLatin1Char('/') + QString::fromUtf8(sub));
        for (int i = 1; i <= stockel::kMaxRows; ++i)
            state.BaoJiaRows[static_cast<size_t>(i)] = {QString::number(i), QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                                                        QStringLiteral("不锈钢螺丝"), QStringLiteral("个")};
        state.BaoJiaCount = stockel::kMaxRows;
    }
    ~BenchMonth() { platform::SetProgramFolder(QString()); }
    BenchMonth(const BenchMonth&) = delete;
    BenchMonth& operator=(const BenchMonth&) = delete;

    bool isValid() const { return dir_.isValid(); }

    stockel::StockelState state;

private:
    QTemporaryDir dir_;
};
