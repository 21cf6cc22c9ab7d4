#include "platform/printer.h"

#include "common/file_io.h"
#include "platform/dialogs.h"
#include "platform/print_queue.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

CapturedPrinter*& captured()
{
    static CapturedPrinter* current = nullptr;
    return current;
}

// Screen pixels per inch of the twips lay-out: 15 twips a pixel, 1440 twips an inch.
constexpr double ScreenDpi = 96.0;

QSize sheetOf(QWidget* page, const QSize& sheet) { return sheet.isEmpty() ? page->size() : sheet; }

// Paints the page's sheet at its physical size, shrunk to the device's printable area when
// larger. Only the sheet is painted, from the window's top left corner, so the window's present
// size (maximized, say) plays no part. The painter's origin is the top left corner of the
// printable area.
void paintPage(QWidget* page, const QSize& sheet, QPainter& painter, const QPaintDevice& device)
{
    page->ensurePolished();
    if (sheet.isEmpty())
        return;
    double scale = device.logicalDpiX() / ScreenDpi;
    const double fit = qMin(double(device.width()) / sheet.width(), double(device.height()) / sheet.height());
    if (scale > fit)
        scale = fit;
    painter.save();
    painter.scale(scale, scale);
    page->render(&painter, QPoint(), QRegion(QRect(QPoint(), sheet)),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

// A caption as a file name: no folder separators, no control characters, not hidden.
QString nameSafe(const QString& caption)
{
    QString s = caption;
    for (QChar& c : s)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    s = s.trimmed();
    while (s.startsWith(u'.'))
        s.remove(0, 1);
    return s.trimmed();
}

bool wantsPdf()
{
    return Setting(QStringLiteral("printer")).trimmed().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// A new temporary file in `folder` (created when missing), for a PDF file being written there.
std::unique_ptr<QTemporaryFile> temporaryIn(const QString& folder, QString& why)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        why = QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder));
        return nullptr;
    }
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".page-XXXXXX.tmp")));
    if (!file->open()) {
        why = QStringLiteral("无法在文件夹“%1”中写文件：%2").arg(QDir::toNativeSeparators(folder), file->errorString());
        return nullptr;
    }
    return file;
}

// Gives a whole temporary file of `folder` its own name, `baseName`.pdf, or `baseName`-2.pdf and
// so on when the name is taken: the file is synced first and no file is ever replaced. Returns
// the path, or "" with `why` set (the temporary file is then removed with its object).
QString fileAway(QTemporaryFile& file, const QString& folder, const QString& baseName, QString& why)
{
    // A temporary file is private to its owner; the print-out is an ordinary file of the books.
    if (!file.flush() || file.error() != QFileDevice::NoError
        || ::fchmod(file.handle(), 0666 & ~common::io::ProcessUmask()) != 0 || ::fsync(file.handle()) != 0) {
        why = QStringLiteral("写文件出错：%1").arg(file.errorString());
        return QString();
    }
    for (int k = 1; k < 10000; ++k) {
        const QString name = baseName + (k > 1 ? QStringLiteral("-%1").arg(k) : QString()) + QStringLiteral(".pdf");
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            continue;
        // The rename never replaces a file, so a name taken meanwhile is simply skipped.
        if (file.rename(path)) {
            file.setAutoRemove(false);
            common::io::SyncFolder(folder);
            return path;
        }
        if (!QFileInfo::exists(path)) {
            why = QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
            return QString();
        }
    }
    why = QStringLiteral("文件夹“%1”中同名文件太多").arg(QDir::toNativeSeparators(folder));
    return QString();
}

// A copy of the file `source`, filed in `folder` as fileAway names it.
QString fileCopyOf(const QString& source, const QString& folder, const QString& baseName, QString& why)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("读文件出错：%1").arg(in.errorString());
        return QString();
    }
    const std::unique_ptr<QTemporaryFile> out = temporaryIn(folder, why);
    if (!out)
        return QString();
    char buffer[1 << 16];
    qint64 n = 0;
    while ((n = in.read(buffer, sizeof buffer)) > 0)
        if (out->write(buffer, n) != n) {
            why = QStringLiteral("写文件出错：%1").arg(out->errorString());
            return QString();
        }
    if (n < 0) {
        why = QStringLiteral("读文件出错：%1").arg(in.errorString());
        return QString();
    }
    return fileAway(*out, folder, baseName, why);
}

}  // namespace

// A PDF file of pages, written under a temporary name in its folder: the pages of a print job,
// or the PDF file that stands in for a printer, which takes its own name only when whole.
class PrintRun::Pdf {
public:
    // False with `why` set when the folder or the file cannot be made.
    bool open(const QString& folder, const QString& title, const QPageLayout& paper, QString& why)
    {
        folder_ = folder;
        file_ = temporaryIn(folder, why);
        if (!file_)
            return false;
        writer_ = std::make_unique<QPdfWriter>(file_.get());
        writer_->setTitle(title);
        writer_->setCreator(QCoreApplication::applicationName());
        writer_->setPageLayout(paper);
        if (!painter_.begin(writer_.get())) {
            why = QStringLiteral("无法生成PDF文件");
            return false;
        }
        return true;
    }

    // The next page of the file.
    bool add(QWidget* page, const QSize& sheet, QString& why)
    {
        if (pages_ > 0 && !writer_->newPage()) {
            why = QStringLiteral("无法生成PDF文件");
            return false;
        }
        paintPage(page, sheet, painter_, *writer_);
        ++pages_;
        return true;
    }

    int pages() const { return pages_; }

    // Ends the document: its file, still under the temporary name, holds every page.
    bool end(QString& why)
    {
        const bool ended = painter_.end();
        writer_.reset();
        if (!ended || !file_->flush()) {
            why = QStringLiteral("无法生成PDF文件：%1").arg(file_->errorString());
            return false;
        }
        return true;
    }

    QString temporaryPath() const { return file_->fileName(); }

    // Ends the file and names it `baseName`.pdf, or `baseName`-2.pdf and so on when the name
    // is taken. Returns the path, or "" with `why` set (the temporary file is then removed).
    QString close(const QString& baseName, QString& why)
    {
        if (!end(why))
            return QString();
        return fileAway(*file_, folder_, baseName, why);
    }

private:
    QString folder_;
    std::unique_ptr<QTemporaryFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    int pages_ = 0;
};

QString WritePagePdf(QWidget* page, const QString& folder, const QString& baseName, QString& why, const QSize& sheet)
{
    PrintRun::Pdf pdf;
    if (!pdf.open(folder, page->windowTitle(), PlainA4(), why) || !pdf.add(page, sheetOf(page, sheet), why))
        return QString();
    return pdf.close(baseName, why);
}

// ---- PrintRun ---------------------------------------------------------------------------------

PrintRun::PrintRun(const QString& periodFolder, const QString& name) : periodFolder_(periodFolder), name_(name) {}

PrintRun::~PrintRun() { finish(nullptr); }

QString PrintRun::pdfFolder() const { return QDir(periodFolder_).filePath(QStringLiteral("打印")); }

bool PrintRun::print(QWidget* page) { return page && print(page, page->size()); }

bool PrintRun::print(QWidget* page, const QSize& sheet)
{
    if (!page)
        return false;
    const QSize size = sheetOf(page, sheet);
    if (CapturedPrinter* c = captured()) {
        CapturedPage record;
        record.caption = page->windowTitle();
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        for (QLabel* label : labels)
            if (!label->objectName().isEmpty() && label->isVisibleTo(page))
                record.labels.insert(label->objectName(), label->text());
        record.image = page->grab(QRect(QPoint(), size)).toImage();
        if (!c->pdfFolder.isEmpty())
            record.pdfPath = WritePagePdf(page, c->pdfFolder, QStringLiteral("page-%1").arg(c->pages.size() + 1),
                                          record.error, size);
        c->pages.append(record);
        if (c->observer)
            c->observer(c->pages.last());
        return true;
    }
    if (!queueChosen_) {
        queueChosen_ = true;
        if (!wantsPdf())
            queue_ = DefaultPrintQueue();
    }
    QString why;
    // A page the print job cannot take goes into the PDF file, like a page without a printer.
    if (queue_ && addToJob(page, size, why))
        return true;
    if (!saveAsPdf(page, size, why)) {
        reportFailure(why);
        return false;
    }
    return true;
}

void PrintRun::takeName(QWidget* page)
{
    if (name_.isEmpty())
        name_ = nameSafe(page->windowTitle());
    if (name_.isEmpty())
        name_ = QStringLiteral("打印");
}

bool PrintRun::addToJob(QWidget* page, const QSize& sheet, QString& why)
{
    if (!job_) {
        takeName(page);
        auto job = std::make_unique<Pdf>();
        if (!job->open(QDir::tempPath(), name_, queue_->paper(), why))
            return false;
        job_ = std::move(job);
    }
    return job_->add(page, sheet, why);
}

bool PrintRun::saveAsPdf(QWidget* page, const QSize& sheet, QString& why)
{
    if (!pdf_) {
        takeName(page);
        auto pdf = std::make_unique<Pdf>();
        if (!pdf->open(pdfFolder(), name_, PlainA4(), why))
            return false;
        pdf_ = std::move(pdf);
    }
    return pdf_->add(page, sheet, why);
}

void PrintRun::reportFailure(const QString& why)
{
    if (failureShown_)
        return;
    failureShown_ = true;
    MsgBox(QStringLiteral("打印失败：") + why, Buttons::Ok, QStringLiteral("提示!"), Icon::Exclamation);
}

void PrintRun::sendJob(QWidget* parent)
{
    if (!job_)
        return;
    const std::unique_ptr<Pdf> job = std::move(job_);
    QString why;
    if (!job->end(why)) {
        reportFailure(why);
        return;
    }
    QString refusal;
    if (queue_->submit(job->temporaryPath(), name_, refusal)) {
        printed_ += job->pages();
        return;
    }
    // The printer did not take the job: its pages are filed where a run without a printer files
    // them, and the bookkeeper is told why.
    const QString refused = QStringLiteral("打印机“%1”没有接受打印任务（%2）").arg(queue_->name(), refusal);
    const QString path = fileCopyOf(job->temporaryPath(), pdfFolder(), nameSafe(name_), why);
    if (path.isEmpty()) {
        reportFailure(refused + QStringLiteral("，也无法存为PDF文件：") + why);
        return;
    }
    pdfPath_ = path;
    saved_ += job->pages();
    MsgBox(refused + QStringLiteral("。\n打印页已存为PDF文件（共%1页）：").arg(job->pages()) + QDir::toNativeSeparators(path),
           Buttons::Ok, QStringLiteral("提示!"), Icon::Exclamation, parent);
}

void PrintRun::finish(QWidget* parent)
{
    sendJob(parent);
    if (!pdf_)
        return;
    const std::unique_ptr<Pdf> pdf = std::move(pdf_);
    QString why;
    const QString path = pdf->close(nameSafe(name_), why);
    if (path.isEmpty()) {
        reportFailure(why);
        return;
    }
    pdfPath_ = path;
    saved_ += pdf->pages();
    MsgBox(QStringLiteral("打印页已存为PDF文件（共%1页）：").arg(pdf->pages()) + QDir::toNativeSeparators(path),
           Buttons::Ok, QStringLiteral("提示"), Icon::Information, parent);
}

// ---- CapturedPrinter --------------------------------------------------------------------------

CapturedPrinter::CapturedPrinter() : previous_(captured()) { captured() = this; }

CapturedPrinter::~CapturedPrinter()
{
    if (captured() == this)
        captured() = previous_;
}

}  // namespace platform
