#pragma once
// Shared by the Ledrin tests: a private program folder with its code and period folders, what a
// window test stands on, and byte-level file helpers.
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace ledrintest {

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// Input text as a file holds it (GBK).
inline QByteArray gbk(const QString& text)
{
    QByteArray b;
    common::ToGbk(text, b);
    return b;
}

inline QByteArray fixture(const QString& name) { return readAll(QStringLiteral(QUILLET_TEST_DATA_DIR "/") + name); }

inline QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Lines as a data file holds them: GBK, each ended by CR LF.
inline QByteArray Lines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += gbk(l) + "\r\n";
    return out;
}

// The store's own lines of these vouchers; `why` tells the first voucher the store refuses.
inline QStringList StoreLines(const std::vector<PingZheng>& vouchers, QString& why)
{
    QStringList lines;
    for (const PingZheng& v : vouchers) {
        QStringList voucher;
        why = VoucherStore::FormatVoucher(v, voucher);
        if (!why.isEmpty())
            return {};
        lines << voucher;
    }
    return lines;
}

// A program folder of its own for one test, with "代码" and the period folder.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& benQi = QStringLiteral("2027年4月"))
    {
        platform::SetProgramFolder(dir_.path());
        QDir(dir_.path()).mkpath(QStringLiteral("代码"));
        QDir(dir_.path()).mkpath(benQi);
        period_ = dir_.path() + QLatin1Char('/') + benQi;
    }
    ~ProgramFolder() { platform::SetProgramFolder(QString()); }
    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString code(const QString& name) const { return path(QStringLiteral("代码/") + name); }
    QString period(const QString& name) const { return period_ + QLatin1Char('/') + name; }

private:
    QTemporaryDir dir_;
    QString period_;
};

// What a test of one window stands on: a program folder of its own, scripted dialogs and the
// program's state, made afresh by each init() and dropped by each cleanup().
class WindowBench {
protected:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
    std::unique_ptr<LedrinState> state_;

    platform::ScriptedDialogs& d() { return *dialogs_; }

    void openBench()
    {
        folder_ = std::make_unique<ProgramFolder>();
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
        state_ = std::make_unique<LedrinState>();
    }

    // The windows go first, then the state, the dialogs and the folder. An answer the test
    // scripted and never used fails it, rather than answering the next test.
    template <class... Windows>
    void closeBench(Windows&... windows)
    {
        const int pending = dialogs_ ? d().pending() : 0;
        (windows.reset(), ...);
        state_.reset();
        dialogs_.reset();
        folder_.reset();
        QCOMPARE(pending, 0);
    }
};

}  // namespace ledrintest
