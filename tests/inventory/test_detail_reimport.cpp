#include "common/file_io.h"
#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/entry/file_readers.h"
#include "platform/desktop.h"
#include "stockel_test_support.h"

#include <QFile>

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::ScriptedDialogs;

namespace {

// The month's detail files as the writers write them: a code of 15 bytes, a name with a blank
// inside, an empty unit and negative figures among them; every code an item's.
const char* const kOpening =
    "    1" "             A1" "                      螺丝" "        个" "        10" "         5.000000000" "               50.00" "                0.00" "                   0\r\n"
    "    2" "          B-200" "                      钢板" "        张" "         2" "         3.000000000" "                6.00" "                0.00" "                   0\r\n";
const char* const kPurchases =
    "    1" "             A1" "                      螺丝" "        个" "         4" "         2.500000000" "               10.00" "                1.30" "                   7\r\n"
    "    2" "ABCDEFGHIJKLMNO" "                   钢板 大" "          " "       2.5" "         3.332000000" "                8.33" "               -3.00" "                   8\r\n"
    "    3" "             C3" "                      油漆" "        桶" "        -1" "         0.385000000" "               -0.39" "                0.00" "                  12\r\n";
const char* const kConsumption =
    "    1" "             C3" "                      油漆" "        桶" "         7" "         0.000000000" "                0.00" "                0.00" "                   3\r\n"
    "    2" "             A1" "                      螺丝" "        个" "     0.125" "         1.000000000" "                0.13" "                0.00" "                   4\r\n";

const char* const kFiles[] = {"明细/MingXi.SYJC", "明细/MingXi.BYGR", "明细/MingXi.BYHY"};

const QString kQuestion = QStringLiteral("Stockel|请确保已经生成结存购入耗用并且将有可能改变已输入数据");

// A month with its three detail files and the three-sheet workbook exported from them.
class ExportedMonth : public MonthFolders {
public:
    ExportedMonth()
    {
        // Beside A1, B-200 and C3: the items the edits below bring in.
        for (const char* code : {"ABCDEFGHIJKLMNO", "D4", "123"}) {
            const int item = ++state.BaoJiaCount;
            state.BaoJiaRows[static_cast<size_t>(item)] = {QString::number(item), QString::fromUtf8(code),
                                                           QStringLiteral("件"), QString()};
        }
        writeAll(current(QString::fromUtf8(kFiles[0])), gbk(kOpening));
        writeAll(current(QString::fromUtf8(kFiles[1])), gbk(kPurchases));
        writeAll(current(QString::fromUtf8(kFiles[2])), gbk(kConsumption));
        ScriptedDialogs quiet;
        CapturedDesktop desktop;
        QVERIFY(JieCunGouRuHaoYongExcel(state));
        QVERIFY(quiet.records().isEmpty());
        state.XiaYiXuHao = 41;
    }
    QString workbookPath() const { return current(QStringLiteral("明细/结存购入耗用.xlsx")); }
    QList<QByteArray> files() const
    {
        QList<QByteArray> out;
        for (const char* f : kFiles)
            out << readAll(current(QString::fromUtf8(f)));
        return out;
    }
    // Changes the saved workbook as a bookkeeper would in the spreadsheet program.
    void edit(const std::function<void(platform::Workbook&)>& change) const
    {
        platform::Workbook wb;
        QVERIFY(platform::Workbook::Open(workbookPath(), wb));
        change(wb);
        QVERIFY(wb.saveAs(workbookPath()));
    }
};

QList<QByteArray> originalFiles() { return {gbk(kOpening), gbk(kPurchases), gbk(kConsumption)}; }

platform::Sheet& sheetOf(platform::Workbook& wb, const char* name) { return *wb.sheet(QString::fromUtf8(name)); }

// A cell typed into a sheet; the rows the export wrote are formatted as text, so it stays text.
void type(platform::Workbook& wb, const char* sheet, const char* address, const char* text)
{
    sheetOf(wb, sheet).setTyped(QString::fromUtf8(address), QString::fromUtf8(text));
}

struct Refusal {
    const char* name;
    void (*change)(platform::Workbook&);  // nullptr: the workbook is removed
    const char* message;                   // %1: the workbook's path
};

const Refusal kRefusals[] = {
    {"thousands separator", [](platform::Workbook& wb) { type(wb, "本月购入", "E2", "1,000"); }, "本月购入 第2行 E列不是数字：数字只能写数字、小数点和负号"},
    // the third sheet is checked before the first file is written
    {"unit after a price", [](platform::Workbook& wb) { type(wb, "本月耗用", "F3", "12个"); }, "本月耗用 第3行 F列不是数字：数字只能写数字、小数点和负号"},
    {"exponent", [](platform::Workbook& wb) { type(wb, "上月结存", "H2", "1E3"); }, "上月结存 第2行 H列不是数字：数字只能写数字、小数点和负号"},
    {"full-width digits", [](platform::Workbook& wb) { type(wb, "本月购入", "E3", "１２"); }, "本月购入 第3行 E列不是数字：数字只能写数字、小数点和负号"},
    {"line break after a number", [](platform::Workbook& wb) { type(wb, "本月购入", "E3", "12\n"); },
     "本月购入 第3行 E列不是数字：数字只能写数字、小数点和负号"},
    {"line break inside a name", [](platform::Workbook& wb) { type(wb, "本月耗用", "C2", "螺\n丝"); },
     "本月耗用 第2行 C列含有不能保存的字符"},
    {"blank inside a number", [](platform::Workbook& wb) { type(wb, "上月结存", "A3", "1 2"); }, "上月结存 第3行 A列不是数字：数字只能写数字、小数点和负号"},
    {"plus sign", [](platform::Workbook& wb) { type(wb, "本月购入", "E2", "+12"); }, "本月购入 第2行 E列不是数字：数字只能写数字、小数点和负号"},
    {"sheet renamed",
     [](platform::Workbook& wb) { QVERIFY(wb.renameSheet(sheetOf(wb, "本月耗用"), QStringLiteral("Sheet3"))); },
     "工作簿“%1”中没有工作表“本月耗用”"},
    // every row is read, the 2001st data row too
    {"2001 data rows", [](platform::Workbook& wb) { type(wb, "上月结存", "A2002", "1"); },
     "上月结存 第2002行 E列是空的（要去掉这一行，请把数量改为0）"},
    // a line of no item would count in no summary
    {"code in lower case", [](platform::Workbook& wb) { type(wb, "本月购入", "B2", " a1 "); },
     "本月购入 第2行 B列的代号“a1”不在产品代码表（报价.xlsx）里（代号要与产品代码表完全一样，字母大小写也算）"},
    {"code emptied", [](platform::Workbook& wb) { sheetOf(wb, "本月耗用").range(u"B3").clearContents(); },
     "本月耗用 第3行 B列没有代号"},
    // an opening quantity corrected without its amount is not priced anew behind the back
    {"opening quantity alone corrected", [](platform::Workbook& wb) { type(wb, "上月结存", "E2", "12"); },
     "上月结存 第2行 G列的金额50.00不等于E列数量12乘F列单价5.000000000（60.00），相差超过一分钱：请把数量、单价、金额改得一致"},
    {"code of 16 bytes", [](platform::Workbook& wb) { type(wb, "本月购入", "B3", "ABCDEFGHIJKLMNOP"); }, "本月购入 第3行 B列太长"},
    {"name of 27 bytes", [](platform::Workbook& wb) { type(wb, "本月耗用", "C2", "一二三四五六七八九十一二三x"); },
     "本月耗用 第2行 C列太长"},
    {"unit of 11 bytes", [](platform::Workbook& wb) { type(wb, "上月结存", "D3", "ABCDEFGHIJK"); }, "上月结存 第3行 D列太长"},
    {"serial of 6 digits", [](platform::Workbook& wb) { type(wb, "本月购入", "A4", "123456"); }, "本月购入 第4行 A列太长"},
    // An emptied figure is not taken for 0: only a quantity of 0 drops a line.
    {"emptied quantity", [](platform::Workbook& wb) { sheetOf(wb, "本月购入").range(u"E2").clearContents(); },
     "本月购入 第2行 E列是空的（要去掉这一行，请把数量改为0）"},
    {"emptied tax", [](platform::Workbook& wb) { sheetOf(wb, "本月耗用").range(u"H3").clearContents(); },
     "本月耗用 第3行 H列是空的"},
    {"no record of the export",
     [](platform::Workbook& wb) { wb.setCustomProperty(kDetailRecord, QStringLiteral("made elsewhere")); },
     "工作簿“%1”里没有导出记录，看不出它是从哪些明细文件导出的，不能用它生成明细文件。\n"
     "请按“结存购入耗用”重新导出，在新导出的工作簿里改正以后再生成文本。重新导出会替换这个工作簿，"
     "其中已经输入的改正将不再保留：需要时请先把工作簿另存一份，或记下这些改正。明细文件都没有改动。"},
    {"text GBK cannot hold", [](platform::Workbook& wb) { type(wb, "本月购入", "C2", "螺丝\xF0\x9F\x98\x80"); },
     "本月购入 第2行 C列含有不能保存的字符"},
    {"no workbook", nullptr, "找不到工作簿“%1”"},
};

}  // namespace

class TestDetailReimport : public QObject {
    Q_OBJECT
private slots:
    // Exported and read back unchanged, the three files come out byte for byte as they were.
    void roundTrip()
    {
        ExportedMonth month;
        ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.answer(Answer::Ok);
        QVERIFY(ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs), (QStringList{kQuestion, kSaved, kSaved, kSaved}));
        QCOMPARE(month.files(), originalFiles());
        QCOMPARE(month.state.XiaYiXuHao, 3);  // after the last consumption line
        QVERIFY(QFile::exists(month.workbookPath()));
    }

    // Edits made in the spreadsheet program change exactly their lines: a quantity set to 0
    // drops its line, a tax set to 0 is 0.00, a code retyped with blanks around it is the bare
    // code, an opening quantity corrected with its amount stands, a purchase amount corrected
    // prices its line anew as Enter would, a quantity with a blank after its minus (as a detail
    // file may hold it) is that negative quantity, and a row typed into an empty row (numbers
    // entered as numbers) is added.
    void editedWorkbook()
    {
        ExportedMonth month;
        month.edit([](platform::Workbook& wb) {
            type(wb, "上月结存", "B2", "  D4  ");
            type(wb, "上月结存", "E3", "4");
            type(wb, "上月结存", "G3", "12.00");
            type(wb, "本月购入", "E2", "0");
            type(wb, "本月购入", "G3", "10");
            type(wb, "本月购入", "H3", "0");
            type(wb, "本月耗用", "E3", "- 0.125");
            platform::Sheet& consumption = sheetOf(wb, "本月耗用");
            consumption.setTyped(u"A4", QStringLiteral("3"));
            consumption.setNumber(u"B4", 123);
            consumption.setTyped(u"C4", QStringLiteral("螺丝"));
            consumption.setTyped(u"D4", QStringLiteral("个"));
            consumption.setTyped(u"E4", QStringLiteral("3"));
            consumption.setTyped(u"F4", QStringLiteral("0.00001"));
            consumption.setTyped(u"G4", QStringLiteral("0"));
            consumption.setTyped(u"H4", QStringLiteral("0"));
            consumption.setTyped(u"I4", QStringLiteral("5"));
            QVERIFY(consumption.value(u"F4").isNumber());
        });
        ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.answer(Answer::Ok);
        QVERIFY(ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs), (QStringList{kQuestion, kSaved, kSaved, kSaved}));
        const QList<QByteArray> files = month.files();
        QCOMPARE(files[0],
                 gbk("    1" "             D4" "                      螺丝" "        个" "        10" "         5.000000000" "               50.00" "                0.00" "                   0\r\n"
                     "    2" "          B-200" "                      钢板" "        张" "         4" "         3.000000000" "               12.00" "                0.00" "                   0\r\n"));
        QCOMPARE(files[1],
                 gbk("    2" "ABCDEFGHIJKLMNO" "                   钢板 大" "          " "       2.5" "         4.000000000" "               10.00" "                0.00" "                   8\r\n"
                     "    3" "             C3" "                      油漆" "        桶" "        -1" "         0.385000000" "               -0.39" "                0.00" "                  12\r\n"));
        QCOMPARE(files[2],
                 gbk("    1" "             C3" "                      油漆" "        桶" "         7" "         0.000000000" "                0.00" "                0.00" "                   3\r\n"
                     "    2" "             A1" "                      螺丝" "        个" "    -0.125" "         1.000000000" "                0.13" "                0.00" "                   4\r\n"
                     "    3" "            123" "                      螺丝" "        个" "         3" "         0.000010000" "                0.00" "                0.00" "                   5\r\n"));
        QCOMPARE(month.state.XiaYiXuHao, 4);
    }

    // A sheet without data rows gives an empty file; a wholly empty row drops out; 2000 data
    // rows are still read.
    void sheetsAtTheirLimits()
    {
        ExportedMonth month;
        month.edit([](platform::Workbook& wb) {
            platform::Sheet& opening = sheetOf(wb, "上月结存");
            opening.range(u"A2:I3").clearContents();
            type(wb, "上月结存", "A2001", "9");
            type(wb, "上月结存", "B2001", "A1");
            for (const char* cell : {"E2001", "F2001", "G2001", "H2001", "I2001"})
                type(wb, "上月结存", cell, cell[0] == 'E' ? "1" : "0");
            sheetOf(wb, "本月耗用").range(u"A2:I3").clearContents();
        });
        ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.answer(Answer::Ok);
        QVERIFY(ShengChengWenBen(month.state));
        const QList<QByteArray> files = month.files();
        QCOMPARE(files[0],
                 gbk("    9" "             A1" "                          " "          " "         1" "         0.000000000" "                0.00" "                0.00" "                   0\r\n"));
        QCOMPARE(files[1], gbk(kPurchases));
        QCOMPARE(files[2], QByteArray());
        QCOMPARE(month.state.XiaYiXuHao, 4);  // after the last line written, the purchases' third
    }

    // Every refusal comes before any file is written: one message, the files byte for byte as
    // they were, the serial untouched, the run not done.
    void refusals_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kRefusals)); ++i)
            QTest::newRow(kRefusals[i].name) << i;
    }
    void refusals()
    {
        QFETCH(int, index);
        const Refusal& r = kRefusals[index];
        ExportedMonth month;
        if (r.change)
            month.edit(r.change);
        else
            QVERIFY(QFile::remove(month.workbookPath()));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        QVERIFY(!ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs),
                 (QStringList{kQuestion, QStringLiteral("提示！|") + QString::fromUtf8(r.message).replace(QStringLiteral("%1"), month.workbookPath())}));
        QCOMPARE(month.files(), originalFiles());
        QCOMPARE(month.state.XiaYiXuHao, 41);
    }

    // A page saved after the export (or a line edited in the editor) is not in the workbook:
    // the re-import names the file and writes nothing.
    void fileChangedAfterTheExport()
    {
        ExportedMonth month;
        const QString purchases = month.current(QString::fromUtf8(kFiles[1]));
        const QByteArray saved = gbk(kPurchases) + gbk("    4             A1                      螺丝        个         3         1.000000000                3.00                0.00                  13\r\n");
        writeAll(purchases, saved);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        QVERIFY(!ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs),
                 (QStringList{kQuestion, QStringLiteral("提示！|下列明细文件在导出“%1”以后又改动过，工作簿里没有这些改动，用它生成文本会把它们丢掉：\n%2\n"
                                                        "请按“结存购入耗用”重新导出，在新导出的工作簿里改正以后再生成文本。重新导出会替换这个工作簿，"
                                                        "其中已经输入的改正将不再保留：需要时请先把工作簿另存一份，或记下这些改正。明细文件都没有改动。")
                                                 .arg(month.workbookPath(), purchases)}));
        QCOMPARE(month.files(), (QList<QByteArray>{gbk(kOpening), saved, gbk(kConsumption)}));
    }

    // A re-import renews the workbook's record, so the same workbook may be corrected and read
    // back again; the record then names the files as written.
    void secondRoundOfCorrections()
    {
        ExportedMonth month;
        month.edit([](platform::Workbook& wb) { type(wb, "本月购入", "E2", "0"); });
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        QVERIFY(ShengChengWenBen(month.state));
        month.edit([](platform::Workbook& wb) { type(wb, "本月耗用", "E2", "8"); });
        QVERIFY(ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs), (QStringList{kQuestion, kSaved, kSaved, kSaved, kQuestion, kSaved, kSaved, kSaved}));
        const QList<QByteArray> files = month.files();
        QVERIFY(files[2].startsWith(gbk("    1             C3                      油漆        桶         8")));
        platform::Workbook wb;
        QVERIFY(platform::Workbook::Open(month.workbookPath(), wb));
        DetailFingerprints now;
        for (size_t k = 0; k < now.size(); ++k)
            now[k] = FileFingerprint(&files[static_cast<qsizetype>(k)]);
        QCOMPARE(wb.customProperties().value(kDetailRecord), DetailRecordText(now));
    }

    // The export replaces the workbook the re-import reads: when its cells are no longer what
    // Stockel last wrote there, they hold corrections not yet read back, and the export asks
    // first, naming it; Cancel writes nothing. A cell a spreadsheet program stored as a number
    // is the same cell.
    void exportAsksBeforeReplacingCorrections_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asked");
        QTest::newRow("unchanged") << "" << false;
        QTest::newRow("a quantity stored as a number") << "number" << false;
        QTest::newRow("read back since") << "read back" << false;
        QTest::newRow("a correction, cancelled") << "correction" << true;
        QTest::newRow("a correction, replaced") << "correction, ok" << true;
        QTest::newRow("no record of its cells") << "no record" << true;
        QTest::newRow("cannot be read") << "junk" << true;
    }
    void exportAsksBeforeReplacingCorrections()
    {
        QFETCH(QString, change);
        QFETCH(bool, asked);
        ExportedMonth month;
        if (change == QStringLiteral("number")) {
            month.edit([](platform::Workbook& wb) { sheetOf(wb, "本月购入").setNumber(u"E2", 4); });
        } else if (change == QStringLiteral("read back")) {
            month.edit([](platform::Workbook& wb) { type(wb, "本月购入", "E2", "5"); });
            ScriptedDialogs reading;
            reading.setUnanswered(ScriptedDialogs::Unanswered::Ok);
            QVERIFY(ShengChengWenBen(month.state));
        } else if (change.startsWith(QStringLiteral("correction"))) {
            month.edit([](platform::Workbook& wb) { type(wb, "本月购入", "E2", "5"); });
        } else if (change == QStringLiteral("no record")) {
            month.edit([](platform::Workbook& wb) { wb.setCustomProperty(kDetailCells, QString()); });
        } else if (change == QStringLiteral("junk")) {
            writeAll(month.workbookPath(), "not a workbook");
        }
        const QByteArray before = readAll(month.workbookPath());
        const bool replace = !asked || change.endsWith(QStringLiteral("ok"));
        ScriptedDialogs dialogs;
        dialogs.answer(replace ? Answer::Ok : Answer::Cancel);
        CapturedDesktop desktop;
        QCOMPARE(JieCunGouRuHaoYongExcel(month.state), replace);
        const QStringList boxes = shownBoxes(dialogs);
        QCOMPARE(boxes.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(boxes[0].startsWith(QStringLiteral("提示|工作簿“%1”").arg(month.workbookPath()))
                         && boxes[0].contains(QStringLiteral("重新导出会替换这个工作簿，其中的改正将不再保留。")),
                     qPrintable(boxes[0]));
            QCOMPARE(dialogs.records()[0].buttons, platform::Buttons::OkCancel);
        }
        if (!replace) {
            QCOMPARE(readAll(month.workbookPath()), before);
            QVERIFY(desktop.opened.isEmpty());
            return;
        }
        // Replaced: the new workbook holds the files as they are, and asks nothing next time.
        ScriptedDialogs again;
        CapturedDesktop shown;
        QVERIFY(JieCunGouRuHaoYongExcel(month.state));
        QVERIFY(again.records().isEmpty());
    }

    void cancel()
    {
        ExportedMonth month;
        const QList<QByteArray> before = month.files();
        QVERIFY(QFile::remove(month.workbookPath()));  // not even looked for
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Cancel);
        dialogs.answer(Answer::Ok);
        QVERIFY(!ShengChengWenBen(month.state));
        QCOMPARE(shownBoxes(dialogs), (QStringList{kQuestion, QStringLiteral("Stockel|该操作已经取消")}));
        QCOMPARE(month.files(), before);
    }

    // The third file cannot be written: the first two get their old bytes back (one that did
    // not exist goes again), and the messages name the file and the state of each file.
    void failedThirdWrite()
    {
        ExportedMonth month;
        const QString opening = month.current(QString::fromUtf8(kFiles[0]));
        const QString purchases = month.current(QString::fromUtf8(kFiles[1]));
        const QString consumption = month.current(QString::fromUtf8(kFiles[2]));
        QVERIFY(QFile::remove(opening));
        {
            // Exported again without it.
            ScriptedDialogs missing;
            missing.setUnanswered(ScriptedDialogs::Unanswered::Ok);
            CapturedDesktop desktop;
            QVERIFY(JieCunGouRuHaoYongExcel(month.state));
        }
        // A write-protected file is refused by the rewrite, root included.
        QVERIFY(QFile::setPermissions(consumption, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        month.edit([](platform::Workbook& wb) { type(wb, "本月购入", "E2", "0"); });
        ScriptedDialogs dialogs;
        for (int i = 0; i < 5; ++i)
            dialogs.answer(Answer::Ok);
        QVERIFY(!ShengChengWenBen(month.state));
        QCOMPARE(dialogs.records().size(), 5);
        QCOMPARE(shownBoxes(dialogs).mid(0, 3), (QStringList{kQuestion, kSaved, kSaved}));
        QVERIFY2(dialogs.records()[3].text.contains(consumption), qPrintable(dialogs.records()[3].text));
        QCOMPARE(shownBoxes(dialogs)[4],
                 QStringLiteral("提示！|“生成结存购入耗用文本”没有完成，已撤销：明细/MingXi.SYJC、明细/MingXi.BYGR、"
                                "明细/MingXi.BYHY、明细/结存购入耗用.xlsx已恢复为运行之前的样子。\n请重新运行“生成结存购入耗用文本”。"));
        QVERIFY(!QFile::exists(opening));
        QCOMPARE(readAll(purchases), gbk(kPurchases));
        QCOMPARE(readAll(consumption), gbk(kConsumption));
        QCOMPARE(month.state.XiaYiXuHao, 41);
    }

    // The second detail file's folder cannot be synced after its rename: that file is written,
    // so the re-import goes on and the three files change together; the message says so.
    void unsyncedFileIsWritten()
    {
        ExportedMonth month;
        month.edit([](platform::Workbook& wb) {
            type(wb, "本月购入", "E2", "0");
            type(wb, "本月耗用", "E2", "0");
        });
        const QString purchases = month.current(QString::fromUtf8(kFiles[1]));
        const QString consumption = month.current(QString::fromUtf8(kFiles[2]));
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        common::faults::FailNth(common::faults::Op::SyncFolder, 3, EIO);  // the run's record, the first file, the second
        QVERIFY(ShengChengWenBen(month.state));
        common::faults::Reset();
        const QStringList seen = shownBoxes(dialogs);
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen.mid(0, 2), (QStringList{kQuestion, kSaved}));
        QVERIFY2(seen[2].startsWith(QStringLiteral("提示！|")) && seen[2].contains(purchases), qPrintable(seen[2]));
        QCOMPARE(seen.mid(3), (QStringList{kSaved, kSaved}));
        QVERIFY(!readAll(purchases).contains(gbk(QStringLiteral("螺丝"))));
        QVERIFY(!readAll(consumption).contains(gbk(QStringLiteral("油漆"))));
        QCOMPARE(readAll(month.current(QString::fromUtf8(kFiles[0]))), gbk(kOpening));
    }
};

QTEST_GUILESS_MAIN(TestDetailReimport)
#include "test_detail_reimport.moc"
