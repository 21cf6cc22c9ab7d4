#pragma once
#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <memory>

namespace platform {

// A printer as the print-outs use it: the paper it prints on by default, and a job handed to it
// whole.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;

    // The queue's name, as the printer settings show it.
    virtual QString name() const = 0;
    // The queue's own default paper, its printable area as the layout's margins.
    virtual QPageLayout paper() const = 0;
    // Hands the PDF file `path` to the queue as one job titled `title`. True once the queue has
    // taken the job; false with `why`, in the queue's own words, when it refused it (a queue
    // that does not accept jobs, a server that is gone, a file it would not take).
    virtual bool submit(const QString& path, const QString& title, QString& why) = 0;
};

// A4 with a 10 mm margin, which any printer takes: the paper of the PDF files standing in for a
// printer, and of a printer that does not say its own.
QPageLayout PlainA4();

// The default printer: CUPS's default destination, with the options the user set for it
// (lpoptions); null when there is none or no CUPS library.
std::unique_ptr<PrintQueue> DefaultPrintQueue();

// While one exists, DefaultPrintQueue() is this queue instead of the machine's: tests give it a
// paper, see every job handed to it and can have it refuse them. Queues nest: the innermost one
// is used.
class ScriptedPrintQueue {
public:
    explicit ScriptedPrintQueue(const QPageLayout& paper);
    ~ScriptedPrintQueue();
    ScriptedPrintQueue(const ScriptedPrintQueue&) = delete;
    ScriptedPrintQueue& operator=(const ScriptedPrintQueue&) = delete;

    struct Job {
        QString title;
        QByteArray pdf;  // the file as it was handed over
    };

    QString name = QStringLiteral("测试打印机");
    QPageLayout paper;
    QString refusal;  // not empty: every job is refused with these words
    QList<Job> jobs;  // the jobs taken, in order

private:
    ScriptedPrintQueue* previous_;
};

}  // namespace platform
