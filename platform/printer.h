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

// Printing a filled page window, one print-out at a time:
//
//     PrintRun run(periodFolder, QStringLiteral("科目明细表"));
//     for (each page) { fill the page window; run.print(page, designedSize); }
//     run.finish(mainWindow);
//
// print() renders the page (shown or hidden; its labels as text, not as a picture) onto one
// page of the default printer, without a dialog, at its physical size (15 twips a pixel, 1440
// twips an inch) and shrunk only when it does not fit the printable area. The page is the top
// left `sheet` pixels of the window, its designed size: a window that a window manager or the
// bookkeeper has maximized or resized prints the same page at the same size.
//
// When there is no printer, when the setting "printer" is "pdf" (QUILLET_PRINTER=pdf) or when
// the printer refuses a page, the page goes into the run's one PDF file instead, after the
// pages saved before it: "<periodFolder>/打印/<name>.pdf", named by the print-out (a name
// already taken gets "-2", "-3", ..., so nothing is ever overwritten). The file is written under
// a temporary name and takes its name, whole, at finish(); finish() then tells the bookkeeper
// once which file holds the pages. The destructor finishes a run that did not. A page neither
// printed nor saved, or a file that could not be finished, is reported once per run
// ("打印失败："), and the run goes on with the next page.
class PrintRun {
public:
    // `name`: the print-out's name, which its PDF file takes; empty: the caption of the first
    // page saved.
    explicit PrintRun(const QString& periodFolder, const QString& name = QString());
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // True when the page was printed or added to the run's PDF file. The first form prints
    // the window at its present size.
    bool print(QWidget* page);
    bool print(QWidget* page, const QSize& sheet);
    // Finishes the PDF file of the pages saved since the last finish and shows
    // "打印页已存为PDF文件（共N页）：<file>" (title "提示"); with no page saved, nothing.
    void finish(QWidget* parent = nullptr);

    int printedPages() const { return printed_; }
    int savedPages() const { return saved_; }  // pages in finished PDF files
    QString pdfFolder() const;                 // <periodFolder>/打印
    QString pdfPath() const { return pdfPath_; }  // the last PDF file finished; empty when none

    class Pdf;  // a PDF file being written (printer.cpp)

private:
    bool saveAsPdf(QWidget* page, const QSize& sheet, QString& why);
    void reportFailure(const QString& why);

    QString periodFolder_;
    QString name_;
    std::unique_ptr<Pdf> pdf_;  // the PDF file being written; null between files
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
