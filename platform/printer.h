#pragma once
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

class PrintQueue;

// Printing a filled page window, one print-out at a time:
//
//     PrintRun run(periodFolder, QStringLiteral("科目明细表"));
//     for (each page) { fill the page window; run.print(page, designedSize); }
//     run.finish(mainWindow);
//
// print() draws the page (shown or hidden; its labels as text and its rules as lines, not as a
// picture) at its physical size (15 twips a pixel, 1440 twips an inch) from the top left corner
// of the paper's printable area, shrunk only when it does not fit that area. The page is the
// top left `sheet` pixels of the window, its designed size: a window that a window manager or
// the bookkeeper has maximized or resized prints the same page at the same size.
//
// With a default printer (DefaultPrintQueue) the pages of a run, in the order printed, make one
// print job on the printer's own default paper, titled by the print-out, which finish() hands to
// the printer whole. When there is no printer, when the setting "printer" is "pdf"
// (QUILLET_PRINTER=pdf), or for a page the job cannot take, the page goes into the run's one PDF
// file instead, on A4: "<periodFolder>/打印/<name>.pdf", named by the print-out (a name already
// taken gets "-2", "-3", ..., so nothing is ever overwritten). The file is written under a
// temporary name and takes its name, whole, at finish(); finish() then tells the bookkeeper once
// which file holds the pages. A job the printer refuses is filed there the same way, and its
// message says what the printer answered. The destructor finishes a run that did not. A page
// neither printed nor saved, or a file that could not be finished, is reported once per run
// ("打印失败："), and the run goes on with the next page.
class PrintRun {
public:
    // `name`: the print-out's name, which its PDF file takes; empty: the caption of the first
    // page saved.
    explicit PrintRun(const QString& periodFolder, const QString& name = QString());
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // True when the page was added to the run's print job or to its PDF file. The first form
    // prints the window at its present size.
    bool print(QWidget* page);
    bool print(QWidget* page, const QSize& sheet);
    // Hands the print job of the pages printed since the last finish to the printer, then
    // finishes the PDF file of the pages saved since then and shows
    // "打印页已存为PDF文件（共N页）：<file>" (title "提示"); with no page saved, nothing. A job the
    // printer refuses is filed as such a file, with "打印机“<name>”没有接受打印任务（<answer>）。"
    // before that text (title "提示!").
    void finish(QWidget* parent = nullptr);

    int printedPages() const { return printed_; }  // pages in jobs the printer took
    int savedPages() const { return saved_; }  // pages in finished PDF files
    QString pdfFolder() const;                 // <periodFolder>/打印
    QString pdfPath() const { return pdfPath_; }  // the last PDF file finished; empty when none

    class Pdf;  // a PDF file being written (printer.cpp)

private:
    void takeName(QWidget* page);
    bool addToJob(QWidget* page, const QSize& sheet, QString& why);
    bool saveAsPdf(QWidget* page, const QSize& sheet, QString& why);
    void sendJob(QWidget* parent);
    void reportFailure(const QString& why);

    QString periodFolder_;
    QString name_;
    bool queueChosen_ = false;           // the printer is looked up at the run's first page
    std::unique_ptr<PrintQueue> queue_;  // null: no printer, or PDF files wanted
    std::unique_ptr<Pdf> job_;           // the print job being written; null between jobs
    std::unique_ptr<Pdf> pdf_;           // the PDF file being written; null between files
    QString pdfPath_;
    int printed_ = 0;
    int saved_ = 0;
    bool failureShown_ = false;
};

// One page as the capture saw it.
struct CapturedPage {
    QString caption;                 // the window's caption
    QMap<QString, QString> labels;   // text of every label visible on the page, by object name
    QImage image;                    // the page's image (QWidget::grab of its sheet)
    QString pdfPath;                 // page-N.pdf in pdfFolder; empty when none was asked or it failed
    QString error;                   // why the PDF could not be written
};

// While one exists, PrintRun::print records each page here instead of printing it: no printer,
// no 打印 folder, no message. With pdfFolder set, each page is also written there as
// page-N.pdf (N counting this capture's pages from 1) through the same PDF code as a real run.
// Captures nest: the innermost one records.
class CapturedPrinter {
public:
    CapturedPrinter();
    ~CapturedPrinter();
    CapturedPrinter(const CapturedPrinter&) = delete;
    CapturedPrinter& operator=(const CapturedPrinter&) = delete;

    QList<CapturedPage> pages;
    QString pdfFolder;
    std::function<void(const CapturedPage&)> observer;  // told of each page once recorded

private:
    CapturedPrinter* previous_;
};

// Writes one page window as a one-page PDF file named `baseName`.pdf in `folder` (created when
// missing), or `baseName`-2.pdf and so on when the name is taken. The page is the window's top
// left `sheet` pixels (an empty size: the whole window). The file is written under a temporary
// name and renamed into place. Returns the path, or "" with `why` set.
QString WritePagePdf(QWidget* page, const QString& folder, const QString& baseName, QString& why,
                     const QSize& sheet = QSize());

}  // namespace platform
