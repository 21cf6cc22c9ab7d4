// The first-run marker: what each stored value reads as and what is left in the registry.
#include "launcher/first_marker.h"
#include "platform/registry.h"
#include "../support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using platform::Hive;
using platform::Registry;

namespace {

// Spelled out here, not taken from the code under test.
const QString Key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe");

// A value of another type comes back as "<dword>", which matches no expected text, so a test also
// fails when the text is right but the type is not.
std::optional<QString> StoredText()
{
    const auto v = Registry::Read(Hive::LocalMachine, Key, QStringLiteral("First"));
    if (!v)
        return std::nullopt;
    return v->type == platform::RegType::Sz ? v->text : QStringLiteral("<dword>");
}

}  // namespace

// QTest stores column values in QVariant, so the optional has to be known as a metatype. It lets
// the table keep a missing value apart from an empty text.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestFirstMarker : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> machine_;

private slots:
    // Runs before each data row too, so every row starts with an empty registry.
    void init()
    {
        machine_.emplace();
        qputenv("QUILLET_MACHINE_ROOT", machine_->path().toUtf8());
    }

    void readsAndRewritesTheMarker_data()
    {
        QTest::addColumn<std::optional<QString>>("preset");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("created");
        const std::optional<QString> missing;
        const auto text = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
        // Only these two rows count as created: the marker is written as "15", yet this reading
        // still reports 0.
        QTest::newRow("missing") << missing << 0 << "15" << true;
        QTest::newRow("empty text reads as missing") << text("") << 0 << "15" << true;
        QTest::newRow("deployed") << text("15") << 15 << "15" << false;
        QTest::newRow("5 stays") << text("5") << 5 << "5" << false;
        QTest::newRow("10 stays") << text("10") << 10 << "10" << false;
        QTest::newRow("letters become 0") << text("abc") << 0 << "0" << false;
        QTest::newRow("leading blank dropped") << text(" 5") << 5 << "5" << false;
        QTest::newRow("trailing letters dropped") << text("5abc") << 5 << "5" << false;
        // The range is -32768 to 32767. A number outside it reads as 0 but keeps its text, unlike
        // "abc", which is overwritten with "0".
        QTest::newRow("too large stays") << text("99999") << 0 << "99999" << false;
        QTest::newRow("too small stays") << text("-32769") << 0 << "-32769" << false;
        QTest::newRow("smallest") << text("-32768") << -32768 << "-32768" << false;
        // Ties go to the even neighbour: 14.5 to 14, 15.5 to 16, 2.5 to 2, and the rounded number
        // replaces the text.
        QTest::newRow("half to even down") << text("14.5") << 14 << "14" << false;
        QTest::newRow("half to even up") << text("15.5") << 16 << "16" << false;
        QTest::newRow("half to even 2.5") << text("2.5") << 2 << "2" << false;
        QTest::newRow("rounds to 15, kept as typed") << text("15.4") << 15 << "15.4" << false;
        // Rounding comes before the range check. 32767.5 goes to the even 32768, which is out of
        // range, so it reads as 0 and stays; -32768.5 goes to -32768, which fits and is written
        // back.
        QTest::newRow("rounds out of range") << text("32767.5") << 0 << "32767.5" << false;
        QTest::newRow("half to even keeps the smallest") << text("-32768.5") << -32768 << "-32768" << false;
        QTest::newRow("largest") << text("32767") << 32767 << "32767" << false;
    }

    void readsAndRewritesTheMarker()
    {
        QFETCH(std::optional<QString>, preset);
        QFETCH(int, number);
        QFETCH(QString, after);
        QFETCH(bool, created);
        // The "missing" row writes nothing, so First() meets a registry without the value.
        if (preset)
            QCOMPARE(Registry::WriteString(Hive::LocalMachine, Key, QStringLiteral("First"), *preset), platform::RegStatus::Ok);

        const launcher::MarkerReading reading = launcher::First();
        QCOMPARE(int(reading.number), number);
        QCOMPARE(reading.created, created);
        QCOMPARE(StoredText(), std::optional<QString>(after));
        // A second reading finds what the first one left and changes nothing more.
        const launcher::MarkerReading again = launcher::First();
        // Only the reading that wrote the marker reports created, so even the "missing" row gives
        // false here.
        QVERIFY(!again.created);
        QCOMPARE(StoredText(), std::optional<QString>(after));
    }

    void aNumberValueIsReadAsItsBytes()
    {
        // The bytes 0F 00 00 00 read as a one-character text that is not a number.
        QCOMPARE(Registry::WriteDword(Hive::LocalMachine, Key, QStringLiteral("First"), 15), platform::RegStatus::Ok);
        QCOMPARE(int(launcher::First().number), 0);
        // Expecting "0" and not "<dword>" shows that the number value was replaced by a text
        // value.
        QCOMPARE(StoredText(), std::optional<QString>(QStringLiteral("0")));
    }

    void keyThatCannotBeCreatedReadsAsZeroAndWritesNothing()
    {
        // A file where the registry folder belongs keeps the key from being created. The number is
        // 0 as for a missing marker, but created stays false because nothing was stored.
        const QString hives = machine_->filePath(QStringLiteral("registry"));
        testfiles::writeAll(hives, "not a folder");
        const launcher::MarkerReading reading = launcher::First();
        QCOMPARE(int(reading.number), 0);
        QVERIFY(!reading.created);
        QCOMPARE(testfiles::readAll(hives), QByteArray("not a folder"));
    }

    void forgettingRemovesOnlyTheMarker()
    {
        // A second value under the same key shows that forgetting deletes the value "First" and
        // not the whole key.
        QCOMPARE(Registry::WriteString(Hive::LocalMachine, Key, QStringLiteral("Other"), QStringLiteral("x")), platform::RegStatus::Ok);
        launcher::First();
        launcher::ForgetMarker();
        QCOMPARE(StoredText(), std::optional<QString>());
        QVERIFY(Registry::Read(Hive::LocalMachine, Key, QStringLiteral("Other")));
        // With the marker gone, the next reading counts as a first run again and writes a new one.
        QVERIFY(launcher::First().created);
    }
};

QTEST_GUILESS_MAIN(TestFirstMarker)
#include "test_first_marker.moc"
