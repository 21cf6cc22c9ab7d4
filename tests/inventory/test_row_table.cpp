// The state's tables take their rows' memory when first used: before that and after, every row
// is there, reads empty until written and keeps what was written; a row once reached stays where
// it is; copies and comparisons see the same rows whether or not a table was used.
#include "inventory/entry/detail_line.h"
#include "inventory/entry/stockel_state.h"

#include <QTest>
#include <utility>

using namespace stockel;

class TestRowTable : public QObject {
    Q_OBJECT
private slots:
    void rowsReadEmptyUntilWrittenAndKeepWhatWasWritten()
    {
        const StockelState fresh;
        QCOMPARE(fresh.JieGuoBYHYRows.size(), size_t(kMaxRows + 1));
        QCOMPARE(fresh.PageRows.size(), size_t(kPageRows + 1));
        QVERIFY(fresh.MingXiBYGRRows[kMaxRows][ShuiE].isEmpty());
        QVERIFY(fresh.BaoJiaRows[1].Daihao.isEmpty());

        StockelState state;
        const KuCunHang& readFirst = std::as_const(state.BNLJRows)[7];
        KuCunHang& row = state.BNLJRows[7];
        QCOMPARE(&readFirst, &row);  // a row read before any write is the row written later
        row[ShuLiang] = QStringLiteral("12.5");
        for (size_t r = 1; r <= size_t(kMaxRows); ++r)  // reaching every other row moves none
            state.BNLJRows[r][XuHao] = QString::number(r);
        QCOMPARE(&state.BNLJRows[7], &row);
        QCOMPARE(state.BNLJRows[7][ShuLiang], QStringLiteral("12.5"));
        QCOMPARE(state.BNLJRows[kMaxRows][XuHao], QString::number(kMaxRows));
    }

    void copiesAndComparisonsDoNotDependOnUse()
    {
        KuCunTable unused(kPageRows + 1);
        KuCunTable used(kPageRows + 1);
        QVERIFY(used[3][Daihao].isEmpty());
        QCOMPARE(unused, used);
        QVERIFY(!(unused == KuCunTable(kPageRows)));

        KuCunTable copy = unused;
        copy[2][Daihao] = QStringLiteral("A1");
        QVERIFY(unused[2][Daihao].isEmpty());
        QVERIFY(!(copy == unused));
        const KuCunTable kept = copy;
        QCOMPARE(kept, copy);

        copy.assign(3, KuCunHang{});
        QCOMPARE(copy.size(), size_t(3));
        QVERIFY(copy[2][Daihao].isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestRowTable)
#include "test_row_table.moc"
