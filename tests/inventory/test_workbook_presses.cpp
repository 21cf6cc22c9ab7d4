// The raw-detail workbooks, their re-import and the viewers pressed through stockel-run, as
// the bookkeeper presses them.
#include "stockel_test_support.h"
#include "stockel_window_fixture.h"

#include "tests/support/program_run.h"

using namespace stockelwindowtest;
using stockeltest::gbk;

namespace {

using Run = testfiles::ProgramRun;

// The month's detail files as the writers write them, each purchase priced as Enter prices it.
const char* const kFiles[][2] = {
    {"明细/MingXi.SYJC",
     "    1" "             A1" "                      螺丝" "        个" "        10" "         5.000000000" "               50.00" "                0.00" "                   0\r\n"},
    {"明细/MingXi.BYGR",
     "    1" "          B-200" "                      钢板" "        张" "         3" "         3.333333333" "               10.00" "                1.30" "                  12\r\n"
     "    2" "             C3" "                      油漆" "        桶" "       2.5" "         0.384000000" "                0.96" "                0.00" "                  14\r\n"},
    {"明细/MingXi.BYHY",
     "    1" "             A1" "                      螺丝" "        个" "         4" "         0.000000000" "                0.00" "                0.00" "                  13\r\n"},
};

// Each test sets up its own suite folder, writes the three detail files of kFiles into it and
// starts the program once with a scripted list of presses. The exit code, the full list of output
// lines and the error text then show what the presses did, and a last comparison of the files on
// disk shows whether the data survived.
class WorkbookPressesTest : public QObject {
    Q_OBJECT

    QString out_;

    // The fixed date 2024-12-05 belongs to the folder 2024年12月 that month() builds, so the two
    // have to change together. The presses follow the fixed arguments, and out_ has to be set
    // beforehand.
    Run run(const QString& folder, const QStringList& more, const QStringList& environment = {})
    {
        return testfiles::RunProgram(QStringLiteral(STOCKEL_RUN),
                                     QStringList{"--folder", folder, "--date", "2024-12-05", "--out", out_} + more,
                                     environment);
    }

    static QString month(const Suite& suite, const char* relative)
    {
        return suite.path(QStringLiteral("2024年12月/") + QString::fromUtf8(relative));
    }

    static void writeFiles(const Suite& suite)
    {
        // Creating the parent folder each time is harmless, since mkpath also succeeds on a folder
        // that exists, and all three files share 明细. The text goes through gbk() here and in
        // filesUnchanged, so bytes are compared with bytes.
        for (const auto& f : kFiles) {
            QVERIFY(QDir().mkpath(QFileInfo(month(suite, f[0])).path()));
            stockeltest::writeAll(month(suite, f[0]), gbk(f[1]));
        }
    }

    static bool filesUnchanged(const Suite& suite)
    {
        // The files are held against kFiles, not against an earlier reading, so column widths,
        // decimals and line ends all count: the row of 2.5 at 0.384000000 has to come back with
        // 0.96 in the same columns.
        for (const auto& f : kFiles)
            if (stockeltest::readAll(month(suite, f[0])) != gbk(f[1]))
                return false;
        return true;
    }

private slots:
    // Runs once before the tests, so both pass the same output path to the program.
    void initTestCase() { out_ = QDir::tempPath() + QStringLiteral("/stockel-run-out"); }

    // Export, re-import unchanged, press again: the workbook opened, the question and three
    // saves, the three files as they were, and both buttons disabled after their run.
    void exportAndReimport()
    {
        Suite suite;
        QVERIFY(suite.ok());
        writeFiles(suite);
        // Four presses yield only one OPEN and one question: the last two name buttons that the
        // first two presses have already used up, and show up in the error text alone.
        const Run r = run(suite.program(), {"--press", "结存购入耗用", "--press", "生成结存购入耗用文本", "--press",
                                            "JieCunGouRuHaoYongExcel", "--press", "ShengChengWenBen", "--all-ok"});
        QCOMPARE(r.exitCode, 0);
        const QString saved = QStringLiteral("BOX Stockel|存盘完毕 -> OK");
        QCOMPARE(r.lines, (QStringList{QStringLiteral("OPEN ") + month(suite, "明细/结存购入耗用.xlsx"),
                                       QStringLiteral("BOX Stockel|请确保已经生成结存购入耗用并且将有可能改变已输入数据 -> OK"),
                                       saved, saved, saved}));
        QVERIFY2(r.errors.contains(QStringLiteral("JieCunGouRuHaoYongExcel is disabled")), qPrintable(r.errors));
        QVERIFY2(r.errors.contains(QStringLiteral("ShengChengWenBen is disabled")), qPrintable(r.errors));
        // The three save messages would read the same if the contents had changed, so only this
        // comparison proves the round trip.
        QVERIFY(filesUnchanged(suite));
    }

    // A cancelled re-import or one refused for a missing workbook leaves the button to be
    // pressed again; the viewers and the item workbook open as often as pressed; a single-sheet
    // export runs once.
    void repeatedPresses()
    {
        Suite suite;
        QVERIFY(suite.ok());
        writeFiles(suite);
        const QString editorStart = QStringLiteral("START edit ") + month(suite, "明细/MingXi.BYGR");
        // Answers follow the press they belong to. The first press is cancelled and its notice
        // confirmed; the second is confirmed and then meets the notice about the workbook, which
        // no earlier press has exported. The QUILLET_EDITOR value supplies the word "edit" in
        // editorStart.
        const Run r = run(suite.program(),
                          {"--press", "ShengChengWenBen", "--cancel", "--ok", "--press", "ShengChengWenBen", "--ok", "--ok",
                           "--press", "CKBYGR", "--press", "CKBYGR", "--press", "产品明细", "--press", "SCBA",
                           "--press", "BenYueGouRuExcel", "--press", "BenYueGouRuExcel"},
                          {QStringLiteral("QUILLET_EDITOR=edit")});
        QCOMPARE(r.exitCode, 0);
        const QString question = QStringLiteral("BOX Stockel|请确保已经生成结存购入耗用并且将有可能改变已输入数据 -> ");
        const QString items = QStringLiteral("OPEN ") + suite.path(QStringLiteral("代码/报价.xlsx"));
        // Eight presses give nine lines: two for each re-import, one for each of the four viewer
        // and item presses, and one for the two export presses together.
        QCOMPARE(r.lines, (QStringList{question + "CANCEL", QStringLiteral("BOX Stockel|该操作已经取消 -> OK"), question + "OK",
                                       QStringLiteral("BOX 提示！|找不到工作簿“") + month(suite, "明细/结存购入耗用.xlsx") +
                                           QStringLiteral("” -> OK"),
                                       editorStart, editorStart, items, items,
                                       QStringLiteral("OPEN ") + month(suite, "明细/本月购入.xlsx")}));
        QVERIFY2(!r.errors.contains(QStringLiteral("ShengChengWenBen is disabled")), qPrintable(r.errors));
        QVERIFY2(r.errors.contains(QStringLiteral("BenYueGouRuExcel is disabled")), qPrintable(r.errors));
        QVERIFY(filesUnchanged(suite));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(WorkbookPressesTest)
#include "test_workbook_presses.moc"
