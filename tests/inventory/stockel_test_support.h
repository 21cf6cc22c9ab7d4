#pragma once
// Shared by the Stockel tests: a private program folder with three month folders, a small
// item table, and GBK helpers.
#include "common/gbk.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "tests/support/shown_boxes.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace stockeltest {

using testfiles::readAll;
using testfiles::writeAll;

// Text as a file holds it (GBK).
inline QByteArray gbk(const QString& text)
{
    QByteArray b;
    common::ToGbk(text, b);
    return b;
}
inline QByteArray gbk(const char* utf8) { return gbk(QString::fromUtf8(utf8)); }

// A program folder of its own with 2024年5月 (current), 2024年4月 and 2024年6月, each with
// 明细, 结果 and 报表, and a state with these month names, the program title "Stockel" and the
// items A1 螺丝 个, B-200 钢板 张, C3 油漆 桶.
class MonthFolders {
public:
    MonthFolders()
    {
        platform::SetProgramFolder(dir_.path());
        platform::SetProgramTitle(QStringLiteral("Stockel"));
        state.BenQi = QStringLiteral("2024年5月");
        state.ShangQi = QStringLiteral("2024年4月");
        state.XiaQi = QStringLiteral("2024年6月");
        for (const QString& month : {state.BenQi, state.ShangQi, state.XiaQi})
            for (const char* sub : {"明细", "结果", "报表"})
                QDir(dir_.path()).mkpath(month + QLatin1Char('/') + QString::fromUtf8(sub));
        const char* items[][4] = {{"1", "A1", "螺丝", "个"}, {"2", "B-200", "钢板", "张"}, {"3", "C3", "油漆", "桶"}};
        for (const auto& item : items) {
            stockel::BaoJiaHang& h = state.BaoJiaRows[static_cast<size_t>(++state.BaoJiaCount)];
            h = {QString::fromUtf8(item[0]), QString::fromUtf8(item[1]), QString::fromUtf8(item[2]),
                 QString::fromUtf8(item[3])};
        }
    }
    ~MonthFolders() { platform::SetProgramFolder(QString()); }
    MonthFolders(const MonthFolders&) = delete;
    MonthFolders& operator=(const MonthFolders&) = delete;

    // A path below the program folder, e.g. "2024年5月/明细/MingXi.BYGR".
    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString current(const QString& relative) const { return path(state.BenQi + QLatin1Char('/') + relative); }

    stockel::StockelState state;

private:
    QTemporaryDir dir_;
};

inline stockel::KuCunHang row(std::initializer_list<const char*> cells)
{
    stockel::KuCunHang r;
    size_t i = 0;
    for (const char* c : cells)
        r[i++] = QString::fromUtf8(c);
    return r;
}

using testfiles::shownBoxes;

// The box every writer shows after a file, as shownBoxes gives it.
inline const QString kSaved = QStringLiteral("Stockel|存盘完毕");

// Row 1 of a per-item workbook, as sheetRows gives it.
inline const QString kHeadings = QStringLiteral("'序号'|'编号'|'名         称'|'单位'|'数量'|'单价'|'金额'|'税额'");

// A cell as the tests compare it: a number in general form, a text in single quotes, nothing
// for an empty cell.
inline QString cellText(const platform::CellValue& v)
{
    return v.isNumber() ? QString::number(v.number(), 'g', 15)
           : v.isText() ? QLatin1Char('\'') + v.text() + QLatin1Char('\'')
                        : QString();
}

// Columns first..last of a sheet row as "A|B|...".
inline QString sheetRow(const platform::Sheet& sheet, int row, int first, int last)
{
    QStringList cells;
    for (int c = first; c <= last; ++c)
        cells << cellText(sheet.value(row, c));
    return cells.join(QLatin1Char('|'));
}

// The rows of a saved workbook's sheet "sheet1", columns A to H.
inline QStringList sheetRows(const QString& path)
{
    platform::Workbook workbook;
    if (!platform::Workbook::Open(path, workbook))
        return {QStringLiteral("<cannot open>")};
    const platform::Sheet* sheet = workbook.sheet(u"sheet1");
    if (!sheet)
        return {QStringLiteral("<no sheet1>")};
    QStringList rows;
    for (int r = 1; r <= sheet->lastRow(); ++r)
        rows << sheetRow(*sheet, r, 1, 8);
    return rows;
}

}  // namespace stockeltest
