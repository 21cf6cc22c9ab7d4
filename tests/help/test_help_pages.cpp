// The help pages as the build renders them into help/ of the install tree: every link between
// them, every anchor and every picture resolves; every page is on the navigation bar; and the
// program's own messages that the help quotes are spelled as the program shows them.
#include "accounting/ledgers/mdb_connection.h"
#include "accounting/workbench/voucher_save.h"
#include "accounting/workbench/voucher_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kHtml = QStringLiteral(QUILLET_HELP_HTML_DIR);

QString ReadPage(const QString& name)
{
    QFile f(kHtml + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList Pages() { return QDir(kHtml).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }

// The HTML's own escapes, undone, so that quoted texts compare as shown.
QString Unescaped(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace

class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void theDefaultTopicExists()
    {
        QVERIFY2(QFile::exists(kHtml + QStringLiteral("/index.html")), qPrintable(kHtml));
        QVERIFY(QFile::exists(kHtml + QStringLiteral("/style.css")));
    }

    void linksAnchorsAndPicturesResolve()
    {
        static const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
        QStringList broken;
        for (const QString& page : Pages()) {
            const QString html = ReadPage(page);
            for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
                const QString target = m.captured(2);
                if (target.startsWith(QLatin1String("http:")) || target.startsWith(QLatin1String("https:")))
                    continue;
                const qsizetype hash = target.indexOf(QLatin1Char('#'));
                const QString file = hash < 0 ? target : target.left(hash);
                const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
                const QString resolved = file.isEmpty() ? page : file;
                if (target.isEmpty() || !QFile::exists(kHtml + QLatin1Char('/') + resolved)) {
                    broken << page + QStringLiteral(" -> ") + target;
                    continue;
                }
                if (!anchor.isEmpty() && !ReadPage(resolved).contains(QStringLiteral("id=\"%1\"").arg(anchor)))
                    broken << page + QStringLiteral(" -> ") + target + QStringLiteral(" (no such anchor)");
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }

    // The browser's tab and the page's heading say the same, Chinese included.
    void titlesAreTheHeadings()
    {
        static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
        static const QRegularExpression heading(QStringLiteral("<h1>([^<]*)</h1>"));
        for (const QString& page : Pages()) {
            const QString html = ReadPage(page);
            const QString t = title.match(html).captured(1);
            QVERIFY2(!t.trimmed().isEmpty(), qPrintable(page));
            QCOMPARE(t, heading.match(html).captured(1));
        }
    }

    void everyPageIsOnTheNavigationBar()
    {
        const QString index = ReadPage(QStringLiteral("index.html"));
        const qsizetype navEnd = index.indexOf(QStringLiteral("</nav>"));
        QVERIFY(navEnd > 0);
        const QString nav = index.left(navEnd);
        for (const QString& page : Pages())
            QVERIFY2(nav.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
    }

    // Messages the help quotes, as the code holds them: a reworded message leaves its help
    // entry stale.
    void quotedMessagesMatchTheProgram_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("cut-off save undone") << "messages.html" << kSaveUndoneMessage;
        QTest::newRow("cut-off save pending") << "messages.html" << kUnfinishedSaveMessage;
        QTest::newRow("database") << "messages.html" << kDbConnectFailed;
        QTest::newRow("row count question") << "vouchers.html" << kHangShuPrompt;
    }
    void quotedMessagesMatchTheProgram()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QVERIFY2(Unescaped(ReadPage(page)).contains(text), qPrintable(page + QStringLiteral(": ") + text));
    }
};

QTEST_GUILESS_MAIN(TestHelpPages)
#include "test_help_pages.moc"
