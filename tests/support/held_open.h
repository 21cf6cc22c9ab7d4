#pragma once
// A stand-in for a spreadsheet program that shows a workbook: another process keeps the file
// open, as the spreadsheet program keeps the document it shows; ended with the test.
#include <QProcess>
#include <QString>

#include <memory>

namespace testfiles {

class HeldOpen : public QProcess {
public:
    ~HeldOpen() override { close(); }
    void close() override
    {
        kill();
        waitForFinished();
    }
};

inline std::unique_ptr<HeldOpen> HoldOpen(const QString& path)
{
    auto holder = std::make_unique<HeldOpen>();
    holder->setStandardInputFile(path);
    holder->start(QStringLiteral("sleep"), {QStringLiteral("60")});
    return holder->waitForStarted() ? std::move(holder) : nullptr;
}

}  // namespace testfiles
