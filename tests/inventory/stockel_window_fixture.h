#pragma once
// Shared by the tests of Stockel's main window: an installed-looking suite in a temporary folder
// (the program folder "Stockel" under a root whose name holds a blank) with what ships in the
// program folder, an item workbook the test writes, and a fixed clock.
#include "inventory/costing/program_actions.h"
#include "inventory/entry/item_table.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/startup.h"
#include "inventory/entry/stockel_state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace stockelwindowtest {

inline QString ShippedFolder(const char* name)
{
    // Cleaned by its text: this test folder has no data/ for ".." to climb out of.
    return QDir::cleanPath(QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/") + QString::fromUtf8(name));
}

using testfiles::CopyTree;

// A cell as the tests write it: "#12.5" a number, "" no value, anything else a text.
inline platform::CellValue CellOf(const QString& text)
{
    if (text.isEmpty())
        return platform::CellValue();
    if (text.startsWith(QLatin1Char('#')))
        return platform::CellValue::Number(text.mid(1).toDouble());
    return platform::CellValue::Text(text);
}

// Writes the item workbook: the shipped heading row in the sheet `sheet` and one row per entry,
// cells separated by "|".
inline bool WriteItems(const QStringList& rows, const QString& sheet = QStringLiteral("Sheet1"))
{
    platform::Workbook workbook = stockel::EmptyItemWorkbook();
    platform::Sheet& s = *workbook.sheetAt(0);
    if (!workbook.renameSheet(s, sheet))
        return false;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            s.cell(r + 2, c + 1).setValue(CellOf(cells[c]));
    }
    return bool(workbook.saveAs(stockel::BaoJiaWorkbookPath()));
}

// The item table as "编号|代号|名称|单位" lines.
inline QStringList Items(const stockel::StockelState& state)
{
    QStringList out;
    for (int r = 1; r <= state.BaoJiaCount; ++r) {
        const stockel::BaoJiaHang& h = state.BaoJiaRows[static_cast<size_t>(r)];
        out << QStringList{h.BianHao, h.Daihao, h.MingCheng, h.DanWei}.join(QLatin1Char('|'));
    }
    return out;
}

class Suite {
public:
    // Today is 5 December 2024 unless a test says otherwise; the program folder holds what ships
    // and an item workbook of three items.
    explicit Suite(const QDate& today = QDate(2024, 12, 5), const QString& installFolder = QStringLiteral("Stockel"))
    {
        root_ = dir_.path() + QStringLiteral("/My Books");
        program_ = root_ + QLatin1Char('/') + installFolder;
        QDir().mkpath(program_ + QStringLiteral("/代码"));
        ok_ = CopyTree(ShippedFolder("stockel"), program_);
        platform::SetProgramFolder(program_);
        platform::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        platform::SetProgramTitle(QStringLiteral("Stockel"));
        ok_ = ok_ && WriteItems({QStringLiteral("#1|A1|螺丝|个"), QStringLiteral("#2|B-200|钢板|张"),
                                 QStringLiteral("#3|C3|油漆|桶")});
    }
    ~Suite()
    {
        platform::SetProgramFolder(QString());
        platform::Clock::reset();
    }
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    bool ok() const { return ok_; }
    QString root() const { return root_; }
    QString program() const { return program_; }
    QString path(const QString& relative) const { return program_ + QLatin1Char('/') + relative; }

    // Start-up as the program runs it: month folders, the window, the installed actions (when
    // asked for), the load step. Null when the load step refused to go on.
    std::unique_ptr<stockel::Form1> start(bool withActions = false)
    {
        stockel::PrepareMonths(state);
        auto form = std::make_unique<stockel::Form1>(state);
        if (withActions)
            stockel::InstallStockelActions(*form, state);
        if (!form->Load())
            return nullptr;
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }

    stockel::StockelState state;

private:
    QTemporaryDir dir_;
    QString root_;
    QString program_;
    bool ok_ = false;
};

}  // namespace stockelwindowtest
