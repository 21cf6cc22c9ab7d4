// Stockel's start at the largest item table: the item workbook of 2000 items read into the
// table, and the whole start-up up to the open main window.
#include "inventory/entry/item_table.h"
#include "inventory/entry/main_window.h"
#include "platform/dialogs.h"
#include "platform/workbook.h"
#include "stockel_bench_month.h"

#include <QDir>
#include <QTest>

using namespace stockel;

// Saves the items of the prepared month as the item workbook, then times reading it back and
// opening the main window. The set-up must write the workbook first, as loadItems reads it into a
// state of its own. startWindow instead begins from a copy of the prepared state.
class BenchStockelStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(month_.isValid());
        QVERIFY(QDir().mkpath(platform::ProgramPath(QStringLiteral("代码"))));
        platform::Workbook workbook = EmptyItemWorkbook();
        platform::Sheet& sheet = *workbook.sheetAt(0);
        for (int i = 1; i <= kMaxRows; ++i) {
            const BaoJiaHang& item = month_.state.BaoJiaRows[static_cast<size_t>(i)];
            // Row 1 is left as the empty workbook has it, so item 1 goes to row 2 and item 2000 to
            // row 2001.
            sheet.cell(i + 1, 1).setNumber(i);
            sheet.cell(i + 1, 2).setText(item.Daihao);
            sheet.cell(i + 1, 3).setText(item.MingCheng);
            sheet.cell(i + 1, 4).setText(item.DanWei);
        }
        QVERIFY(workbook.saveAs(BaoJiaWorkbookPath()));
    }

    void loadItems()
    {
        StockelState state;
        QBENCHMARK {
            QVERIFY(LoadBaoJia(state));
        }
        QCOMPARE(state.BaoJiaCount, kMaxRows);
    }

    void startWindow()
    {
        platform::ScriptedDialogs dialogs;
        // Each pass gets a fresh copy of the state and a new form, so copying, construction and
        // destruction are all part of the time.
        QBENCHMARK {
            StockelState state = month_.state;
            Form1 form(state);
            QVERIFY(form.Load());
        }
        QVERIFY(dialogs.records().isEmpty());
    }

private:
    BenchMonth month_;
};

QTEST_MAIN(BenchStockelStart)
#include "bench_stockel_start.moc"
