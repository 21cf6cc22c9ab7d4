#pragma once
// Runs a built program of the suite (a headless runner) and keeps what it said.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testfiles {

struct ProgramRun {
    int exitCode = -1;   // -1: it did not end normally within the time
    QStringList lines;   // standard output, one entry per non-empty line
    QString errors;      // standard error
};

// `environment`: NAME=VALUE entries added to this process's environment.
inline ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                             const QStringList& environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& e : environment)
        env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ProgramRun r;
    if (!p.waitForFinished(90000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace testfiles
