#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <future>

class QWidget;

namespace platform {

// A workbook that a running program still shows: the spreadsheet program keeps the document it
// shows open (a rewritten workbook stays open as its replaced file, "(deleted)"), and LibreOffice
// marks it with ".~lock.<name>#" beside it.
struct HeldWorkbook {
    QString path;
    QString holder;  // who holds it, for the message: a program's name, or a mark's user and machine
};

// The lock mark LibreOffice puts beside a workbook it has open.
QString LockMarkOf(const QString& workbook);

// Those of the workbooks that a program other than this one holds open, or whose lock mark is
// live: made by this user on this machine while the workbook is held open, or made by another
// user or machine (a shared folder), which cannot be told dead from here.
QList<HeldWorkbook> HeldWorkbooks(const QStringList& paths);

// Before a run's first write: while a workbook the run will rewrite is held open, the bookkeeper
// is asked to close it, naming each with its holder; OK looks again, Cancel gives false and the
// run writes nothing. True at once when none is held.
bool AskToCloseHeldWorkbooks(const QStringList& paths, QWidget* parent = nullptr);

// AskToCloseHeldWorkbooks with its first look taken ahead: the constructor starts looking for
// the holders of `paths` on a worker (where no thread can be had, at AskToClose), while the run
// does its other work; AskToClose asks at the question's own place, from that look when no box
// was shown since it began (a box may be up for minutes), else from a new one. The destructor
// waits for the worker, whose look is then simply dropped.
class HeldWorkbooksLook {
public:
    explicit HeldWorkbooksLook(const QStringList& paths);
    ~HeldWorkbooksLook();
    HeldWorkbooksLook(const HeldWorkbooksLook&) = delete;
    HeldWorkbooksLook& operator=(const HeldWorkbooksLook&) = delete;

    bool AskToClose(QWidget* parent = nullptr);  // once
    // Until the look ahead is taken.
    void Wait() const { look_.wait(); }

private:
    QStringList paths_;
    quint64 boxes_;
    std::future<QList<HeldWorkbook>> look_;
};

// True when the process holds the workbook open, also as the file a save has since replaced.
bool HoldsOpen(qint64 pid, const QString& workbook);

// Removes the lock mark beside a workbook when it is not live: a start of the spreadsheet program
// that failed leaves it, and the next opening would then call the workbook in use. A live mark
// is never removed.
void RemoveStaleLockMark(const QString& workbook);

}  // namespace platform
