// The item code table read from the item workbook at start-up: fields by position as texts,
// later codes dropped, blank codes dropped, the bound of 2000 rows holding a code, and a
// workbook that cannot be read.
#include "stockel_window_fixture.h"

#include "inventory/entry/item_workbook_ahead.h"
#include "platform/workbook_table.h"
#include "tests/support/shown_boxes.h"

#include <QFile>

using namespace stockelwindowtest;
using platform::Answer;
using platform::ScriptedDialogs;
using testfiles::shownBoxes;

namespace {
// A box in the form shownBoxes gives it: the title, a bar, then the text. loads() compares such
// strings whole, so a change of wording in the message breaks the test.
const QString kTooMany = QStringLiteral("提示！|报价.xlsx 中的产品超过2000项，只读入前2000项。");

// Rows from..to, both ends included, in the form WriteItems takes, where # marks a number cell:
// Numbered(1, 2, "X") gives "#1|X1|品1|个" and "#2|X2|品2|个".
QStringList Numbered(int from, int to, const QString& prefix)
{
    QStringList rows;
    // %1 stands twice in the pattern, and arg() fills both places, so the name carries the row's
    // number too.
    for (int i = from; i <= to; ++i)
        rows << QStringLiteral("#%1|%2|品%1|个").arg(QString::number(i), prefix + QString::number(i));
    return rows;
}
}  // namespace

// The tests go through real files: a Suite is made first, the item workbook at
// BaoJiaWorkbookPath() is written, changed or removed, and then the load runs and its state and
// message boxes are compared.
class TestItemTable : public QObject {
    Q_OBJECT
private slots:
    void loads_data()
    {
        // The rows are cells to write, with # before a number; the items are the same fields once
        // loaded, all texts and so without the #. The boxes are the messages expected, in order.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("boxes");

        // Sheet rows 2 to 8; the code of row 3 comes back in row 7.
        QTest::newRow("a code in rows 3 and 7")
            << QStringList{"#1|A1|螺丝|个", "#2|B2|钢板|张", "#3|C3|油漆|桶", "#4|D4|铁钉|盒", "#5|E5|木板|块",
                           "#6|B2|重复|件", "#7|F7|胶水|瓶"}
            << QStringList{"1|A1|螺丝|个", "2|B2|钢板|张", "3|C3|油漆|桶", "4|D4|铁钉|盒", "5|E5|木板|块",
                           "7|F7|胶水|瓶"}
            << QStringList();
        // Three of the four rows go, yet the item left keeps the number 3 from its own cell: items
        // are not renumbered when rows before them are dropped.
        QTest::newRow("blank and empty codes")
            << QStringList{"#1|   |空白|个", "#2||无代号|个", "#3|C3|油漆|桶", "|||"}
            << QStringList{"3|C3|油漆|桶"} << QStringList();
        // "  AB-1 " loses its end blanks and so repeats the second row's code, while ab-1 stays a
        // code of its own. The blank inside " 名 称 " is kept.
        QTest::newRow("letter case counts, end blanks do not")
            << QStringList{"#1|ab-1|小写|个", "#2|AB-1|大写|个", "#3|  AB-1 |再来|个", "#4| CD  | 名 称 |  张 "}
            << QStringList{"1|ab-1|小写|个", "2|AB-1|大写|个", "4|CD|名 称|张"} << QStringList();
        // A code is enough to make an item: the other three cells may be empty. A code typed as
        // the number 1001 loads as the text "1001".
        QTest::newRow("empty cells and numbers")
            << QStringList{"|A1||", "#12.5|#1001|#3|#0.1"} << QStringList{"|A1||", "12.5|1001|3|0.1"}
            << QStringList();
        QTest::newRow("no item") << QStringList() << QStringList() << QStringList();
        // The bound itself still loads without a box. The # stands in these rows as the number
        // mark alone, so removing it turns the written rows into the expected items.
        QTest::newRow("exactly 2000") << Numbered(1, 2000, "X") << Numbered(1, 2000, "X").replaceInStrings("#", "")
                                      << QStringList();
        // Row 2001 is past the bound even though row 5 repeats a code and leaves room.
        QStringList over = Numbered(1, 2001, "X");
        // Index 4 is item 5, which now repeats X1. The first 2000 rows then give 1999 items, and
        // X2001 is still not read: the bound counts rows holding a code, dropped repeats included.
        over[4] = QStringLiteral("#5|X1|重复|个");
        QStringList kept = Numbered(1, 2000, "X").replaceInStrings("#", "");
        kept.removeAt(4);
        QTest::newRow("2001 rows") << over << kept << QStringList{kTooMany};
        // Items a detail line cannot hold are loaded and named at once, so that the workbook is
        // mended before the month end, not found out by the summaries.
        const QString misfits = QStringLiteral("提示！|报价.xlsx 中下列产品的编号、名称或单位放不进明细行，它们的明细不能存盘，"
                                               "有它们的月份也不能汇总。请在报价.xlsx 里改正后重新启动Stockel：\n");
        // Lengths count GBK bytes, two to a Chinese character: the name of 14 characters has 28
        // bytes, the last unit 6 * 2 + 1 = 13. B2 fits and so is missing from the message, though
        // all four items load.
        QTest::newRow("fields too long")
            << QStringList{"#1|A1|一二三四五六七八九十一二三四|个", "#2|B2|钢板|张", "#3|ABCDEFGHIJKLMNOP|油漆|桶",
                           "#4|D4|铁钉|公斤公斤公斤x"}
            << QStringList{"1|A1|一二三四五六七八九十一二三四|个", "2|B2|钢板|张", "3|ABCDEFGHIJKLMNOP|油漆|桶",
                           "4|D4|铁钉|公斤公斤公斤x"}
            << QStringList{misfits + "第1项 编号 A1：名称不能超过26个字节\n第3项 编号 ABCDEFGHIJKLMNOP：编号不能超过15个字节\n"
                                     "第4项 编号 D4：单位不能超过10个字节"};
        QStringList many;
        // 21 is one more than the message lists: the first 20 items are named, then a last line
        // gives the total. All 21 are loaded all the same.
        for (int i = 1; i <= 21; ++i)
            many << QStringLiteral("#%1|X%1|一二三四五六七八九十一二三四|个").arg(i);
        QStringList named;
        for (int i = 1; i <= 20; ++i)
            named << QStringLiteral("第%1项 编号 X%1：名称不能超过26个字节").arg(i);
        named << QStringLiteral("……共21项");
        // replaceInStrings changes the list it is called on, so it works on a copy and the rows to
        // write keep their #.
        QTest::newRow("many too long") << many << QStringList(many).replaceInStrings("#", "")
                                       << QStringList{misfits + named.join(QLatin1Char('\n'))};
    }
    void loads()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, items);
        QFETCH(QStringList, boxes);
        Suite suite;
        QVERIFY(WriteItems(rows));
        // The answers are queued before the load, which shows its boxes while it runs.
        ScriptedDialogs dialogs;
        for (int i = 0; i < boxes.size(); ++i)
            dialogs.answer(Answer::Ok);
        stockel::StockelState state;
        // True for the rows with boxes too: too many rows or fields too long are reported, but do
        // not fail the load.
        QVERIFY(stockel::LoadBaoJia(state));
        QCOMPARE(Items(state), items);
        QCOMPARE(shownBoxes(dialogs), boxes);
        // Nothing is left behind the last item.
        if (state.BaoJiaCount < stockel::kMaxRows)
            QCOMPARE(state.BaoJiaRows[static_cast<size_t>(state.BaoJiaCount + 1)].Daihao, QString());
    }

    // Rows without a code hold no item: a stray value far below 60 items says nothing, and an
    // item below the blank rows after them is read.
    void rowsWithoutACodeHoldNoItem()
    {
        Suite suite;
        QVERIFY(WriteItems(Numbered(1, 60, "X")));
        platform::Workbook wb;
        QVERIFY(platform::Workbook::Open(stockel::BaoJiaWorkbookPath(), wb));
        platform::Sheet& sheet = *wb.sheetAt(0);
        // The 60 items fill sheet rows 2 to 61. Row 2100 lies beyond row 2001, where 2000 rows
        // under the heading would end, so this item is lost if the bound is taken from sheet rows
        // instead of rows with a code.
        for (int c = 0; c < 4; ++c)
            sheet.cell(2100, c + 1).setValue(CellOf(QStringList{"#61", "Y61", "品61", "个"}[c]));
        // A number in the first column with no code beside it, so the row is not an item.
        sheet.setNumber(u"A65536", 7);
        QVERIFY(wb.saveAs(stockel::BaoJiaWorkbookPath()));
        ScriptedDialogs dialogs;
        stockel::StockelState state;
        QVERIFY(stockel::LoadBaoJia(state));
        QVERIFY(dialogs.records().isEmpty());
        QCOMPARE(state.BaoJiaCount, 61);
        QCOMPARE(Items(state).last(), QStringLiteral("61|Y61|品61|个"));
    }

    void shippedWorkbookHasNoItem()
    {
        Suite suite;
        QVERIFY(suite.ok());
        // QFile::copy does not overwrite an existing file, so the suite's workbook has to go
        // first.
        QVERIFY(QFile::remove(stockel::BaoJiaWorkbookPath()));
        QVERIFY(QFile::copy(ShippedFolder("stockel/代码/报价.xlsx"), stockel::BaoJiaWorkbookPath()));
        platform::SheetTable table;
        QVERIFY(platform::ReadSheetTable(stockel::BaoJiaWorkbookPath(), u"sheet1$", table));
        QCOMPARE(table.fieldNames, (QStringList{"编号", "代号", "名称", "单位"}));
        stockel::StockelState state;
        ScriptedDialogs dialogs;
        QVERIFY(stockel::LoadBaoJia(state));
        QCOMPARE(state.BaoJiaCount, 0);
        QVERIFY(dialogs.records().isEmpty());
    }

    // The start reads the workbook ahead; the load takes the workbook as it stands then, also
    // when it was replaced, removed or made after the read (undoing a cut-off run does that).
    void readAheadTakesTheWorkbookAsItStands_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("afterTheRead");
        QTest::addColumn<QStringList>("items");  // empty: the load fails
        const QStringList replaced{QStringLiteral("1|Z9|新品|只")};
        // The five changes run at both moments, ten rows in all, and the moment must make no
        // difference to the items.
        for (bool after : {false, true}) {
            const char* when = after ? "after the read" : "during the read";
            QTest::addRow("unchanged, %s", when) << "none" << after << QStringList{"1|A1|螺丝|个", "2|B-200|钢板|张", "3|C3|油漆|桶"};
            QTest::addRow("replaced, %s", when) << "replace" << after << replaced;
            QTest::addRow("rewritten in place, %s", when) << "rewrite" << after << replaced;
            QTest::addRow("removed, %s", when) << "remove" << after << QStringList();
            QTest::addRow("made, %s", when) << "make" << after << replaced;
        }
    }
    void readAheadTakesTheWorkbookAsItStands()
    {
        QFETCH(QString, change);
        QFETCH(bool, afterTheRead);
        QFETCH(QStringList, items);
        Suite suite;
        QVERIFY(suite.ok());
        const QString workbook = stockel::BaoJiaWorkbookPath();
        // The bytes of the workbook holding the new item, for a write over the old bytes.
        QByteArray newBytes;
        // The new bytes are made by writing the new workbook in place and reading it back; then
        // the old one returns to its path, so that the read ahead still starts from the old items.
        if (change == QLatin1String("rewrite")) {
            const QString old = suite.path(QStringLiteral("old.xlsx"));
            QVERIFY(QFile::copy(workbook, old));
            QVERIFY(WriteItems({QStringLiteral("#1|Z9|新品|只")}));
            QFile f(workbook);
            QVERIFY(f.open(QIODevice::ReadOnly));
            newBytes = f.readAll();
            f.close();
            QVERIFY(QFile::remove(workbook));
            QVERIFY(QFile::rename(old, workbook));
        }
        if (change == QLatin1String("make"))
            QVERIFY(QFile::remove(workbook));
        // From here the read ahead may be running. Without wait() the change below can fall
        // before, within or after it, and the expected result holds for each case.
        stockel::ItemWorkbookAhead ahead;
        if (afterTheRead)
            ahead.wait();
        if (change == QLatin1String("replace") || change == QLatin1String("make")) {
            QVERIFY(WriteItems({QStringLiteral("#1|Z9|新品|只")}));
        } else if (change == QLatin1String("rewrite")) {
            // Truncates and refills the file at its path, with no removal or rename to give the
            // change away.
            QFile f(workbook);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(newBytes), newBytes.size());
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(workbook));
        }
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        stockel::StockelState state;
        // The load fails just for the removed workbook, where items is empty; the state must then
        // hold no item either.
        QCOMPARE(stockel::LoadBaoJia(state, ahead.take()), !items.isEmpty());
        QCOMPARE(Items(state), items);
        // The Ok queued above is used by the failing load; the others must show no box.
        QCOMPARE(dialogs.records().size(), items.isEmpty() ? 1 : 0);
    }

    void unreadableWorkbookStopsTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not a workbook") << "garbage";
        QTest::newRow("no sheet1") << "other sheet";
    }
    void unreadableWorkbookStopsTheStart()
    {
        QFETCH(QString, kind);
        Suite suite;
        const QString workbook = stockel::BaoJiaWorkbookPath();
        if (kind == QLatin1String("missing")) {
            QVERIFY(QFile::remove(workbook));
        } else if (kind == QLatin1String("garbage")) {
            // The file is closed at the end of this block, which puts the text on disk before the
            // start reads it.
            QFile f(workbook);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a workbook at all");
        } else {
            // A proper workbook with an item, but on a sheet named Items: the sheet is found by
            // its name, not by being the first.
            QVERIFY(WriteItems({QStringLiteral("#1|A1|螺丝|个")}, QStringLiteral("Items")));
        }
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        // Goes through the whole start rather than LoadBaoJia alone, to show that a failed load
        // ends it after one box.
        QVERIFY(!suite.start());
        QCOMPARE(dialogs.records().size(), 1);
        const platform::DialogRecord& box = dialogs.records().first();
        QCOMPARE(box.title, QStringLiteral("提示！"));
        QVERIFY2(box.text.contains(workbook), qPrintable(box.text));
        QCOMPARE(suite.state.BaoJiaCount, 0);
        // The month folders come first; nothing is made after the message.
        QVERIFY(QFileInfo(suite.path(QStringLiteral("2024年12月"))).isDir());
        QVERIFY(QDir(suite.path(QStringLiteral("2024年12月"))).isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the test does not link.
QTEST_MAIN(TestItemTable)
#include "test_item_table.moc"
