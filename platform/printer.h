#pragma once
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Printing a filled page window, one print-out at a time:
//
//     PrintRun run(periodFolder);
//     for (each page) { fill the page window; run.print(page); }
//     run.finish(mainWindow);
//
// print() renders the window (shown or hidden; its labels as text, not as a picture) onto one
// page of the default printer, without a dialog, at the window's own size and shrunk only when
// it does not fit the printable area. When there is no printer, when the setting "printer" is
// "pdf" (QUILLET_PRINTER=pdf) or when the printer refuses the page, the page is saved instead
// as "<periodFolder>/打印/<yyyyMMdd-HHmmss> <caption>.pdf" (the clock's time, the window's
// caption; a name already taken gets "-2", "-3", ..., so nothing is ever overwritten).
//
// Each page is finished (its painter closed, its file renamed into place) before print()
// returns, so a run that ends by restarting the program, which runs no destructors, loses no
// page. finish() tells the bookkeeper once where saved pages went; the destructor calls it for a
// run that did not. A page neither printed nor saved is reported once per run ("打印失败："),
// and the run goes on with the next page.
class PrintRun {
public:
    explicit PrintRun(const QString& periodFolder);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // True when the page was printed or saved.
    bool print(QWidget* page);
    // Shows "打印页已存为PDF文件（共N页），在文件夹：<folder>" (title "提示") when pages were
    // saved since the last finish; otherwise nothing.
    void finish(QWidget* parent = nullptr);

    int printedPages() const { return printed_; }
    int savedPages() const { return saved_; }
    QString pdfFolder() const;  // <periodFolder>/打印

private:
    bool saveAsPdf(QWidget* page, QString& why);
    void reportFailure(const QString& why);

    QString periodFolder_;
    int printed_ = 0;
    int saved_ = 0;
    int unreported_ = 0;  // saved pages not yet told about
    bool failureShown_ = false;
};

// One page as the capture saw it.
struct CapturedPage {
    QString caption;                 // the window's caption
    QMap<QString, QString> labels;   // text of every label visible on the page, by object name
    QImage image;                    // the window's image (QWidget::grab)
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
// missing), or `baseName`-2.pdf and so on when the name is taken. The file is written under a
// temporary name and renamed into place. Returns the path, or "" with `why` set.
QString WritePagePdf(QWidget* page, const QString& folder, const QString& baseName, QString& why);

}  // namespace platform
