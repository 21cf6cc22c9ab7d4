#include "platform/dialogs.h"
#include "tools/notepad/editor_window.h"
#include "tools/notepad/gbk_document.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"
#include <QTextBlock>
#include <QTextCursor>

using namespace notepad;

using testfiles::readAll;
using testfiles::writeAll;

namespace {

// A chart of accounts as the suite writes it: GBK, CR LF after every line, a blank field,
// trailing blanks and a tab kept as they are. 现金 = CF D6 BD F0, 银行存款 = D2 F8 D0 D0 B4 E6 BF EE.
const QByteArray kDaiMa = QByteArray("101  \xcf\xd6\xbd\xf0\r\n"
                                     "102  \xd2\xf8\xd0\xd0\xb4\xe6\xbf\xee  \r\n"
                                     "\r\n"
                                     "  \t1011\xa1\xa1x\r\n");
}  // namespace

class TestNotepad : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void savedUnchangedKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GBK with CR LF") << kDaiMa;
        QTest::newRow("last line without CR LF") << QByteArray("122\r\n204");
        QTest::newRow("LF only") << QByteArray("a\n\xcf\xd6\xbd\xf0\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only line ends") << QByteArray("\r\n\r\n");
    }
    void savedUnchangedKeepsTheBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir_.filePath(QStringLiteral("代码 DaiMa"));
        writeAll(path, bytes);
        EditorWindow window;
        window.openFile(path);
        QVERIFY(!window.isReadOnly());
        QCOMPARE(window.editor()->document()->blockCount(),
                 static_cast<int>(bytes.count('\n')) + 1);
        QVERIFY(window.save());
        QCOMPARE(readAll(path), bytes);
    }

    void editsAreWrittenWithCrLf()
    {
        const QString path = dir_.filePath(QStringLiteral("SR"));
        writeAll(path, kDaiMa);
        EditorWindow window;
        window.openFile(path);
        QTextCursor c = window.editor()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\n221  应交税金"));
        window.editor()->setTextCursor(c);
        QVERIFY(window.save());
        QCOMPARE(readAll(path), kDaiMa + QByteArray("\r\n221  \xd3\xa6\xbd\xbb\xcb\xb0\xbd\xf0"));
    }

    // A file another program changed after it was opened (Ledrin saving a voucher into SR) is
    // not overwritten without asking; Cancel keeps the other program's bytes.
    void changedOnDiskAsksBeforeSaving()
    {
        const QString path = dir_.filePath(QStringLiteral("SR2"));
        writeAll(path, kDaiMa);
        EditorWindow window;
        window.openFile(path);
        window.editor()->appendPlainText(QStringLiteral("x"));
        const QByteArray newer = kDaiMa + "2     3     0312\r\n";
        writeAll(path, newer);
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Cancel);
        QVERIFY(!window.save());
        QCOMPARE(readAll(path), newer);
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(dialogs.records().at(0).text.contains(QStringLiteral("已被其他程序改动")));
        QVERIFY(window.editor()->document()->isModified());
        // OK writes the editor's text; saving again asks nothing, as the file is the editor's own now.
        dialogs.answer(platform::Answer::Ok);
        QVERIFY(window.save());
        QVERIFY(readAll(path).endsWith("\r\nx"));
        window.editor()->appendPlainText(QStringLiteral("y"));
        QVERIFY(window.save());
        QCOMPARE(dialogs.records().size(), 2);
    }

    // Text GBK cannot hold is refused with its line and column; the file keeps its bytes.
    void refusesTextOutsideGbk()
    {
        const QString path = dir_.filePath(QStringLiteral("JX"));
        writeAll(path, kDaiMa);
        EditorWindow window;
        window.openFile(path);
        QTextCursor c(window.editor()->document()->findBlockByNumber(1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
        c.insertText(QStringLiteral("한"));
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        QVERIFY(!window.save());
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY2(dialogs.records().at(0).text.contains(QStringLiteral("第 2 行第 6 个字符“한”")),
                 qPrintable(dialogs.records().at(0).text));
        QCOMPARE(readAll(path), kDaiMa);
        QCOMPARE(window.editor()->textCursor().selectedText(), QStringLiteral("한"));
        QVERIFY(window.editor()->document()->isModified());
    }

    void encodeReportsThePosition()
    {
        QByteArray out;
        const EncodeResult r = EncodeText(QStringLiteral("ab\ncd\nx😀"), QStringLiteral("\r\n"), out);
        QVERIFY(!r.ok);
        QCOMPARE(r.line, 3);
        QCOMPARE(r.column, 2);
        QCOMPARE(r.position, 7);
    }

    // Bytes that are not GBK are shown but never written back.
    void notGbkOpensReadOnly()
    {
        const QString path = dir_.filePath(QStringLiteral("broken"));
        const QByteArray bytes("ok\r\n\xff\xff\r\n");
        writeAll(path, bytes);
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        EditorWindow window;
        window.openFile(path);
        QVERIFY(window.isReadOnly());
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(!window.save());
        QCOMPARE(readAll(path), bytes);
    }

    void missingFileIsCreatedOnSave()
    {
        const QString path = dir_.filePath(QStringLiteral("2026年3月/YSK"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        EditorWindow window;
        window.openFile(path);
        QCOMPARE(window.editor()->toPlainText(), QString());
        window.editor()->setPlainText(QStringLiteral("甲\n乙\n"));
        QVERIFY(window.save());
        QCOMPARE(readAll(path), QByteArray("\xbc\xd7\r\n\xd2\xd2\r\n"));
    }

    void mixedLineEndsBecomeCrLf()
    {
        const LoadedText t = DecodeText(QByteArray("a\r\nb\nc\rd"));
        QVERIFY(t.mixedLineEnds);
        QCOMPARE(t.lineEnd, QStringLiteral("\r\n"));
        QCOMPARE(t.text, QStringLiteral("a\nb\nc\nd"));
    }
};

QTEST_MAIN(TestNotepad)
#include "test_notepad.moc"
