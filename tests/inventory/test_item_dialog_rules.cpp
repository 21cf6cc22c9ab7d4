// Adding an item to the item table and its workbook, and finding items by name, without the
// dialogs.
#include "inventory/entry/detail_line.h"
#include "inventory/entry/item_dialog_rules.h"
#include "platform/workbook_table.h"
#include "stockel_window_fixture.h"
#include "tests/support/held_open.h"
#include "tests/support/test_files.h"

using namespace stockelwindowtest;
using stockel::AddedItem;
using stockel::StockelState;

namespace {

// The item workbook's records as "编号|代号|名称|单位", a number marked with #.
QStringList WorkbookRecords()
{
    platform::Workbook workbook;
    if (!platform::Workbook::Open(stockel::BaoJiaWorkbookPath(), workbook))
        return {QStringLiteral("<cannot open>")};
    const platform::Sheet* sheet = workbook.sheet(u"Sheet1");
    QStringList out;
    for (int r = 2; sheet && r <= sheet->lastRow(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 4; ++c) {
            const platform::CellValue v = sheet->value(r, c);
            cells << (v.isNumber() ? QLatin1Char('#') + platform::FieldText(v) : platform::FieldText(v));
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The suite's item table, loaded from its workbook.
bool Load(StockelState& state) { return stockel::LoadBaoJia(state); }

}  // namespace

class TestItemDialogRules : public QObject {
    Q_OBJECT
private slots:
    // a-10b, abc, kg: stored upper-cased, numbered one past the count, in the workbook first and
    // in the table, and there again after a restart.
    void addsToWorkbookAndTable()
    {
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral(" a-10b "), QStringLiteral("abc"),
                                                       QStringLiteral("kg"));
        QCOMPARE(added.outcome, AddedItem::Outcome::Added);
        QCOMPARE(added.row, 4);
        QCOMPARE(Items(state).last(), QStringLiteral("4|A-10B|ABC|KG"));
        QCOMPARE(state.BaoJiaCount, 4);
        QCOMPARE(WorkbookRecords(), (QStringList{"#1|A1|螺丝|个", "#2|B-200|钢板|张", "#3|C3|油漆|桶", "#4|A-10B|ABC|KG"}));

        StockelState restarted;
        QVERIFY(Load(restarted));
        QCOMPARE(Items(restarted), Items(state));

        // An empty unit is an item all the same.
        QCOMPARE(stockel::TianJiaBaoJia(state, QStringLiteral("d1"), QStringLiteral("垫片"), QString()).row, 5);
        QCOMPARE(WorkbookRecords().last(), QStringLiteral("#5|D1|垫片|"));
    }

    // Refusals leave the table and the workbook as they were.
    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");  // "" : nothing to add, nothing said
        QTest::addColumn<int>("field");        // the text to mend; -1: refused outright
        QTest::newRow("duplicate in other case and blanks") << " b-200 " << "钢" << "" << "编号 B-200 已经存在！" << -1;
        QTest::newRow("empty code") << "" << "钢" << "张" << "" << -1;
        QTest::newRow("blank code") << "   " << "钢" << "张" << "" << -1;
        QTest::newRow("empty name") << "E1" << "" << "张" << "" << -1;
        QTest::newRow("code of 16 bytes") << "ABCDEFGHIJKLMNOP" << "钢" << "" << "编号不能超过15个字节" << int(stockel::Daihao);
        QTest::newRow("name of 27 bytes") << "E1" << "一二三四五六七八九十一二三x" << "" << "名称不能超过26个字节" << int(stockel::MingCheng);
        QTest::newRow("unit of 11 bytes") << "E1" << "钢" << "公斤公斤公斤x" << "单位不能超过10个字节" << int(stockel::DanWei);
        QTest::newRow("not GBK") << "E1" << QStringLiteral("钢\U0001F600") << "" << QStringLiteral("钢\U0001F600 含有不能保存的字符")
                                 << int(stockel::MingCheng);
        // Every text is checked for GBK before any length: a later text GBK cannot hold is named
        // before an earlier text too long.
        QTest::newRow("not GBK after too long") << "ABCDEFGHIJKLMNOP" << "钢" << QStringLiteral("\U0001F600")
                                                << QStringLiteral("\U0001F600 含有不能保存的字符") << int(stockel::DanWei);
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(int, field);
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        const QStringList items = Items(state);
        const QByteArray workbook = testfiles::readAll(stockel::BaoJiaWorkbookPath());
        const AddedItem added = stockel::TianJiaBaoJia(state, code, name, unit);
        QCOMPARE(added.outcome, message.isEmpty() ? AddedItem::Outcome::Nothing
                                : field >= 0      ? AddedItem::Outcome::Mend
                                                  : AddedItem::Outcome::Refused);
        QCOMPARE(added.message, message);
        QCOMPARE(added.field, field);
        QCOMPARE(Items(state), items);
        QCOMPARE(testfiles::readAll(stockel::BaoJiaWorkbookPath()), workbook);
    }

    void fieldsThatJustFit()
    {
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral("ABCDEFGHIJKLMNO"),
                                                       QStringLiteral("一二三四五六七八九十一二三"),
                                                       QStringLiteral("公斤公斤公"));
        QCOMPARE(added.outcome, AddedItem::Outcome::Added);
    }

    // A stored code with lower-case letters is not the code typed in another case.
    void lowerCaseStoredCodeIsAnother()
    {
        Suite suite;
        QVERIFY(WriteItems({QStringLiteral("#1|d-9|垫圈|个")}));
        StockelState state;
        QVERIFY(Load(state));
        QCOMPARE(stockel::TianJiaBaoJia(state, QStringLiteral("d-9"), QStringLiteral("垫圈"), QString()).outcome,
                 AddedItem::Outcome::Added);
        QCOMPARE(Items(state), (QStringList{"1|d-9|垫圈|个", "2|D-9|垫圈|"}));
    }

    void fullTable()
    {
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        state.BaoJiaCount = stockel::kMaxRows;
        const QByteArray workbook = testfiles::readAll(stockel::BaoJiaWorkbookPath());
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral("Z9"), QStringLiteral("新"), QString());
        QCOMPARE(added.message, QStringLiteral("产品已满2000项，不能再添加"));
        QCOMPARE(state.BaoJiaCount, stockel::kMaxRows);
        QCOMPARE(testfiles::readAll(stockel::BaoJiaWorkbookPath()), workbook);
    }

    // A workbook that cannot be read or saved: its message, and the item is not in the table.
    void workbookFails()
    {
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        const QStringList items = Items(state);
        const QString path = stockel::BaoJiaWorkbookPath();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));  // a folder where the workbook was: binds root too
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral("E1"), QStringLiteral("钢"), QString());
        QCOMPARE(added.outcome, AddedItem::Outcome::Refused);
        QVERIFY2(added.message.contains(path), qPrintable(added.message));
        QVERIFY(added.message.endsWith(QStringLiteral("产品没有添加。")));
        QCOMPARE(Items(state), items);
    }

    // A new item goes below the last row holding an item, however far below a stray value lies;
    // it is never written over a cell holding something, nor into a merged area.
    void strayValuesBelowTheItems_data()
    {
        QTest::addColumn<QString>("stray");  // cell=text, or a merged area A:B
        QTest::addColumn<QString>("refusal");  // empty: added in row 5
        QTest::newRow("far below") << "A65536=合计" << QString();
        QTest::newRow("beside, where the item writes nothing") << "J5=备注" << QString();
        QTest::newRow("right below, where the item writes") << "C5=备注" << "C5已有内容“备注”";
        QTest::newRow("the last item's cell merged down") << "A4:A5" << "A5在合并的单元格A4:A5里";
    }
    void strayValuesBelowTheItems()
    {
        QFETCH(QString, stray);
        QFETCH(QString, refusal);
        Suite suite;
        QVERIFY(suite.ok());
        const QString path = stockel::BaoJiaWorkbookPath();
        {
            platform::Workbook workbook;
            QVERIFY(platform::Workbook::Open(path, workbook));
            platform::Sheet& sheet = *workbook.sheet(u"Sheet1");
            if (stray.contains(u'='))
                sheet.setTyped(stray.section(u'=', 0, 0), stray.section(u'=', 1));
            else
                sheet.range(stray).merge();
            QVERIFY(workbook.saveAs(path));
        }
        const QByteArray bytes = testfiles::readAll(path);
        StockelState state;
        QVERIFY(Load(state));
        const QStringList items = Items(state);
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral("E1"), QStringLiteral("钢"), QStringLiteral("张"));
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(path, saved));
        const platform::Sheet& sheet = *saved.sheet(u"Sheet1");
        if (!refusal.isEmpty()) {
            QCOMPARE(added.outcome, AddedItem::Outcome::Refused);
            QVERIFY2(added.message.contains(path) && added.message.contains(QStringLiteral("第5行")) &&
                         added.message.contains(refusal) && added.message.endsWith(QStringLiteral("产品没有添加。")),
                     qPrintable(added.message));
            QCOMPARE(Items(state), items);
            QCOMPARE(testfiles::readAll(path), bytes);
            return;
        }
        QCOMPARE(added.outcome, AddedItem::Outcome::Added);
        QCOMPARE(QStringList({platform::FieldText(sheet.value(5, 1)), platform::FieldText(sheet.value(5, 2)),
                              platform::FieldText(sheet.value(5, 3)), platform::FieldText(sheet.value(5, 4))}),
                 (QStringList{"4", "E1", "钢", "张"}));
        const QString at = stray.section(u'=', 0, 0);
        QCOMPARE(sheet.value(at).text(), stray.section(u'=', 1));
        StockelState restarted;
        QVERIFY(Load(restarted));
        QCOMPARE(Items(restarted), Items(state));
    }

    // 报价.xlsx shown by the spreadsheet program (产品明细): the item would not show there, and
    // saved from there it would be lost. Asked to close it first; Cancel adds nothing.
    void workbookStillShown()
    {
        Suite suite;
        QVERIFY(suite.ok());
        StockelState state;
        QVERIFY(Load(state));
        const QStringList items = Items(state);
        const QString path = stockel::BaoJiaWorkbookPath();
        const QByteArray bytes = testfiles::readAll(path);
        auto calc = testfiles::HoldOpen(path);
        QVERIFY(calc);
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Cancel);
        const AddedItem added = stockel::TianJiaBaoJia(state, QStringLiteral("E1"), QStringLiteral("钢"), QString());
        QCOMPARE(added.outcome, AddedItem::Outcome::Refused);
        QCOMPARE(added.message, QStringLiteral("产品没有添加。"));
        QVERIFY(dialogs.records().first().text.contains(path));
        QCOMPARE(Items(state), items);
        QCOMPARE(testfiles::readAll(path), bytes);
    }

    // Names that hold the typed text, as stored: Latin letters are upper-cased for the search.
    void findByName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("棉棒") << "棉棒" << QStringList{"A1  棉棒", "A3  大棉棒", "A4  棉棒棉棒"};
        QTest::newRow("blanks around") << " 棉 " << QStringList{"A1  棉棒", "A2  棉签", "A3  大棉棒", "A4  棉棒棉棒"};
        QTest::newRow("typed lower, stored upper") << "kg" << QStringList{"B1  KG箱"};
        QTest::newRow("stored lower") << "xy" << QStringList();
        QTest::newRow("stored lower, by its other characters") << "纸" << QStringList{"B2  xy纸"};
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("nothing") << "钢" << QStringList();
    }
    void findByName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        StockelState state;
        const char* items[][2] = {{"A1", "棉棒"}, {"A2", "棉签"}, {"A3", "大棉棒"}, {"A4", "棉棒棉棒"}, {"B1", "KG箱"}, {"B2", "xy纸"}};
        for (const auto& item : items)
            state.BaoJiaRows[static_cast<size_t>(++state.BaoJiaCount)] = {
                QString::number(state.BaoJiaCount), QString::fromUtf8(item[0]), QString::fromUtf8(item[1]), QString()};
        QCOMPARE(stockel::ItemsByName(state, typed), found);
    }

    void codeOfChoice()
    {
        QCOMPARE(stockel::CodeOfChoice(QStringLiteral("A-10A  棉棒")), std::optional<QString>(QStringLiteral("A-10A")));
        QCOMPARE(stockel::CodeOfChoice(QStringLiteral(" A1   螺丝 ")), std::optional<QString>(QStringLiteral("A1")));
        QCOMPARE(stockel::CodeOfChoice(QStringLiteral("A1 螺丝")), std::nullopt);
    }
};

QTEST_MAIN(TestItemDialogRules)
#include "test_item_dialog_rules.moc"
