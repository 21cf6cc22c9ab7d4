#include "platform/printer.h"

#include "common/file_io.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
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

// Paints the page at its own size, shrunk to the device's printable area when larger. The
// painter's origin is the top left corner of the printable area.
void paintPage(QWidget* page, QPainter& painter, const QPaintDevice& device)
{
    page->ensurePolished();
    const QSize size = page->size();
    if (size.isEmpty())
        return;
    double scale = device.logicalDpiX() / ScreenDpi;
    const double fit = qMin(double(device.width()) / size.width(), double(device.height()) / size.height());
    if (scale > fit)
        scale = fit;
    painter.save();
    painter.scale(scale, scale);
    page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

// A caption as part of a file name: no folder separators, no control characters.
QString nameSafe(const QString& caption)
{
    QString s = caption;
    for (QChar& c : s)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    return s.trimmed();
}

bool wantsPdf()
{
    return Setting(QStringLiteral("printer")).trimmed().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// One page on the default printer, as a job of its own. False when the printer refuses it.
bool printOnPrinter(QWidget* page, const QPrinterInfo& info)
{
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(page->windowTitle());
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintPage(page, painter, printer);
    return painter.end() && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace

QString WritePagePdf(QWidget* page, const QString& folder, const QString& baseName, QString& why)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        why = QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".page-XXXXXX.tmp")));
    if (!file.open()) {
        why = QStringLiteral("无法在文件夹“%1”中写文件：%2").arg(QDir::toNativeSeparators(folder), file.errorString());
        return QString();
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(page->windowTitle());
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            why = QStringLiteral("无法生成PDF文件");
            return QString();
        }
        paintPage(page, painter, writer);
        if (!painter.end()) {
            why = QStringLiteral("无法生成PDF文件");
            return QString();
        }
    }
    // A temporary file is private to its owner; the page is an ordinary file of the books.
    if (!file.flush() || file.error() != QFileDevice::NoError
        || ::fchmod(file.handle(), 0666 & ~common::io::ProcessUmask()) != 0
        || ::fsync(file.handle()) != 0) {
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

// ---- PrintRun ---------------------------------------------------------------------------------

PrintRun::PrintRun(const QString& periodFolder) : periodFolder_(periodFolder) {}

PrintRun::~PrintRun() { finish(nullptr); }

QString PrintRun::pdfFolder() const { return QDir(periodFolder_).filePath(QStringLiteral("打印")); }

bool PrintRun::print(QWidget* page)
{
    if (!page)
        return false;
    if (CapturedPrinter* c = captured()) {
        CapturedPage record;
        record.caption = page->windowTitle();
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        for (QLabel* label : labels)
            if (!label->objectName().isEmpty() && label->isVisibleTo(page))
                record.labels.insert(label->objectName(), label->text());
        record.image = page->grab().toImage();
        if (!c->pdfFolder.isEmpty())
            record.pdfPath = WritePagePdf(page, c->pdfFolder, QStringLiteral("page-%1").arg(c->pages.size() + 1),
                                          record.error);
        c->pages.append(record);
        if (c->observer)
            c->observer(c->pages.last());
        return true;
    }
    if (!wantsPdf()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull() && printOnPrinter(page, info)) {
            ++printed_;
            return true;
        }
    }
    QString why;
    if (!saveAsPdf(page, why)) {
        reportFailure(why);
        return false;
    }
    ++saved_;
    ++unreported_;
    return true;
}

bool PrintRun::saveAsPdf(QWidget* page, QString& why)
{
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString caption = nameSafe(page->windowTitle());
    const QString base = caption.isEmpty() ? stamp : stamp + QLatin1Char(' ') + caption;
    return !WritePagePdf(page, pdfFolder(), base, why).isEmpty();
}

void PrintRun::reportFailure(const QString& why)
{
    if (failureShown_)
        return;
    failureShown_ = true;
    MsgBox(QStringLiteral("打印失败：") + why, Buttons::Ok, QStringLiteral("提示!"), Icon::Exclamation);
}

void PrintRun::finish(QWidget* parent)
{
    if (unreported_ == 0)
        return;
    const int n = unreported_;
    unreported_ = 0;
    MsgBox(QStringLiteral("打印页已存为PDF文件（共%1页），在文件夹：").arg(n) + QDir::toNativeSeparators(pdfFolder()),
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
