#pragma once
// Shared by the Ledrin tests: a private program folder with its code and period folders, and
// byte-level file helpers.
#include "common/gbk.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

}  // namespace ledrintest
