#pragma once
// Runs the built ledrin-run in a process of its own and keeps its event lines, for the tests
// of the runner and the scenario tests of whole menu items.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace runnertest {

struct Run {
    int exitCode = -1;  // -1: it did not end normally in time
    QStringList lines;
    QString errors;
};

// `environment`: "NAME=value" entries added to the test's own environment.
inline Run RunLedrin(const QStringList& arguments, const QStringList& environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& e : environment)
        env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LEDRIN_RUN), arguments);
    Run r;
    if (!p.waitForFinished(90000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace runnertest
