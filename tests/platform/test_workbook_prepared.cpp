// A workbook built and packed on a worker thread and placed by the caller: the same file and the
// same messages as a save in one go, and nothing left when it is never placed.
#include "common/clock.h"
#include "common/file_io.h"
#include "platform/workbook.h"
#include "platform/workbook_prepared.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>

#include "tests/support/test_files.h"

using namespace platform;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// A sheet of texts, numbers and formats, with `bad` a value the file form cannot hold.
Workbook lines(bool bad)
{
    Workbook wb = Workbook::Add();
    Sheet& sheet = *wb.sheetAt(0);
    sheet.cell(1, 1).setTyped(QStringLiteral("名         称"));
    sheet.range(u"A1:C1").setBold(true);
    for (int r = 2; r <= 300; ++r) {
        sheet.cell(r, 1).setTyped(QStringLiteral("A%1 ").arg(r));
        sheet.cell(r, 2).setTyped(QStringLiteral("螺丝"));
        sheet.cell(r, 3).setNumber(r * 0.25);
    }
    sheet.columns(3, 3).setNumberFormat(QStringLiteral("#,##0.00"));
    if (bad)
        sheet.setNumber(u"C7", std::numeric_limits<double>::infinity());
    return wb;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

enum class Harm { None, BadCell, FolderInPlace, DiskFull, FolderSync };

// The harm done before a save; the target's path.
QString prepare(const QTemporaryDir& dir, const QString& name, Harm harm)
{
    const QString path = dir.filePath(name);
    if (harm == Harm::FolderInPlace)
        QDir().mkpath(path + QStringLiteral("/x"));
    else
        writeAll(path, "old workbook");
    if (harm == Harm::DiskFull)
        common::faults::FailNth(common::faults::Op::Write, 1, ENOSPC);
    if (harm == Harm::FolderSync)
        common::faults::FailNth(common::faults::Op::SyncFolder, 1, EIO);
    return path;
}

}  // namespace

class TestWorkbookPrepared : public QObject {
    Q_OBJECT

private slots:
    void init() { common::Clock::setFixed(QDateTime(QDate(2024, 12, 5), QTime(9, 0))); }
    void cleanup()
    {
        common::faults::Reset();
        common::Clock::reset();
    }

    // Each way a save ends, side by side in two folders: the status (ok, placed, message but
    // for the folder) and the files left are those of Workbook::saveAs.
    void placedAsSaved_data()
    {
        QTest::addColumn<int>("harm");
        QTest::newRow("saved") << int(Harm::None);
        QTest::newRow("a value the file cannot hold") << int(Harm::BadCell);
        QTest::newRow("a folder in the workbook's place") << int(Harm::FolderInPlace);
        QTest::newRow("disk full at the write") << int(Harm::DiskFull);
        QTest::newRow("the folder's sync fails") << int(Harm::FolderSync);
    }
    void placedAsSaved()
    {
        QFETCH(int, harm);
        const QString name = QStringLiteral("本月结存.xlsx");
        QTemporaryDir saveDir;
        QTemporaryDir placeDir;

        const QString savePath = prepare(saveDir, name, Harm(harm));
        Workbook wb = lines(Harm(harm) == Harm::BadCell);
        const WorkbookStatus saved = wb.saveAs(savePath);
        common::faults::Reset();

        const QString placePath = prepare(placeDir, name, Harm(harm));
        PreparedWorkbook prepared([bad = Harm(harm) == Harm::BadCell] { return lines(bad); },
                                  placeDir.filePath(QStringLiteral("本月结存")));
        QCOMPARE(prepared.path(), placePath);
        const WorkbookStatus placed = prepared.place();
        common::faults::Reset();

        QCOMPARE(placed.ok, saved.ok);
        QCOMPARE(placed.placed, saved.placed);
        QCOMPARE(QString(placed.error).replace(placeDir.path(), QStringLiteral("<dir>")),
                 QString(saved.error).replace(saveDir.path(), QStringLiteral("<dir>")));
        QCOMPARE(filesIn(placeDir.path()), filesIn(saveDir.path()));
        QCOMPARE(readAll(placePath), readAll(savePath));
        if (Harm(harm) == Harm::None)
            QVERIFY(readAll(placePath).startsWith("PK"));
    }

    // A run stopped before its workbook is saved (a question cancelled, a file failed): the
    // worker is waited for and its temporary is gone; the old file is untouched.
    void neverPlacedLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("本月购入.xlsx"));
        writeAll(path, "old workbook");
        {
            PreparedWorkbook prepared([] { return lines(false); }, path);
        }
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("本月购入.xlsx")});
        QCOMPARE(readAll(path), QByteArray("old workbook"));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookPrepared)
#include "test_workbook_prepared.moc"
