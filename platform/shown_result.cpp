#include "platform/shown_result.h"

#include "platform/workbook_held.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace platform {
namespace {

bool isInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// The noted result, forgotten at a key or click outside a modal window: the start of another
// item, whose restart must not carry it.
class NotedResult : public QObject {
public:
    ShownResult shown;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isInput(event) && !QApplication::activeModalWidget())
            shown = {};
        return QObject::eventFilter(watched, event);
    }
};

NotedResult& noted()
{
    static NotedResult* result = [] {
        auto* r = new NotedResult;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            r->setParent(app);
            app->installEventFilter(r);
        }
        return r;
    }();
    return *result;
}

// The session a process belongs to (field 6 of its stat line, after the command's closing
// parenthesis); 0 when it cannot be read.
qint64 sessionOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');  // state, ppid, pgrp, session
    return fields.size() > 3 ? fields.at(3).toLongLong() : 0;
}

// Keeps the result's windows above this program's while the bookkeeper has not turned to it.
class ResultKeeper : public QObject {
public:
    explicit ResultKeeper(const ShownResult& shown) : QObject(QCoreApplication::instance()), shown_(shown)
    {
        QCoreApplication::instance()->installEventFilter(this);
        watch_ = WatchWindowList([this] { look(); });
        if (!watch_)
            end();
        else
            look();  // the window list may hold both already
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isInput(event))
            end();
        return QObject::eventFilter(watched, event);
    }

private:
    void look()
    {
        if (ended_)
            return;
        const QList<ListedWindow> windows = ListedWindows();
        const QSet<qint64> own{static_cast<qint64>(getpid())};
        QSet<qint64> result;
        QSet<quint32> ownWindows;
        QSet<quint32> resultWindows;
        for (const ListedWindow& w : windows) {
            if (own.contains(w.pid)) {
                ownWindows.insert(w.id);
                continue;
            }
            if (w.pid != 0 && !result.contains(w.pid)
                && ((shown_.session != 0 && sessionOf(w.pid) == shown_.session) || HoldsOpen(w.pid, shown_.path)))
                result.insert(w.pid);
            if (result.contains(w.pid))
                resultWindows.insert(w.id);
        }
        if (resultWindows.isEmpty() && seen_) {
            end();  // the bookkeeper closed what the spreadsheet program showed
            return;
        }
        seen_ = seen_ || !resultWindows.isEmpty();
        // Only a window of either program coming or going moves the result up: another window
        // made active (the bookkeeper choosing this program from the window list) is left so.
        if (ownWindows == ownWindows_ && resultWindows == resultWindows_)
            return;
        ownWindows_ = ownWindows;
        resultWindows_ = resultWindows;
        if (const quint32 raise = ResultWindowToRaise(windows, own, result))
            ActivateWindow(raise);
    }

    void end()
    {
        if (ended_)
            return;
        ended_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Not from inside the watch's own call.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

    ShownResult shown_;
    std::unique_ptr<QObject> watch_;
    QSet<quint32> ownWindows_;
    QSet<quint32> resultWindows_;
    bool seen_ = false;
    bool ended_ = false;
};

}  // namespace

void NoteShownResult(const ShownResult& shown) { noted().shown = shown; }

ShownResult LastShownResult() { return noted().shown; }

QString ShownResultNote(const ShownResult& shown)
{
    return shown.isEmpty() ? QString() : QString::number(shown.session) + QLatin1Char(' ') + shown.path;
}

ShownResult ShownResultFromNote(const QString& note)
{
    const qsizetype blank = note.indexOf(QLatin1Char(' '));
    bool number = false;
    const qint64 session = blank > 0 ? note.left(blank).toLongLong(&number) : 0;
    if (!number || session < 0 || blank + 1 >= note.size())
        return {};
    return {note.mid(blank + 1), session};
}

quint32 ResultWindowToRaise(const QList<ListedWindow>& bottomToTop, const QSet<qint64>& ownProcesses,
                            const QSet<qint64>& resultProcesses)
{
    if (bottomToTop.isEmpty() || !ownProcesses.contains(bottomToTop.last().pid))
        return 0;
    for (qsizetype i = bottomToTop.size() - 1; i >= 0; --i)
        if (resultProcesses.contains(bottomToTop.at(i).pid))
            return bottomToTop.at(i).id;
    return 0;
}

void KeepShownResultAbove()
{
    const QString note = qEnvironmentVariable(kShownResultVariable);
    qunsetenv(kShownResultVariable);
    const ShownResult shown = ShownResultFromNote(note);
    if (shown.isEmpty() || !QCoreApplication::instance())
        return;
    new ResultKeeper(shown);  // ends itself
}

}  // namespace platform
