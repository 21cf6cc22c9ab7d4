#pragma once
#include <QLine>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
struct LedrinState;
namespace platform {
class PrintRun;
}

// The printed pages of the voucher print, the account detail and the account summary. A page is
// a window laid out like the sheet of paper, in twips: a run fills its labels, shows it, asks
// whether to print it and prints the window's image. Pages are loaded on first use and stay
// loaded, mostly hidden, for the program run; a click on a page's background closes and unloads
// it, and the next use loads it afresh.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    // Sized (client area) and centred; the caller runs the page's clearing and BiaoZiTi.
    PageWindow(LedrinState& state, int widthTwips, int heightTwips, const QString& caption, QWidget* owner);

    // Applies the table font size DaZiTi to the page's table labels and widens the name labels.
    virtual void BiaoZiTi() = 0;
    // The page's own page label (never fitted, never resized).
    virtual QLabel* PageLabel() const = 0;

    // "第n页" into the caption and the page label.
    void SetPageNumber(int page);

    // The page as designed, in pixels from the window's top left corner: what is printed,
    // whatever size the window has been given since (maximized by a window manager, say).
    QSize SheetSize() const { return sheet_; }

    // True once the page was closed: it is deleted as soon as control returns to the event loop,
    // so the next use must load a new one.
    bool Unloaded() const { return unloaded_; }

protected:
    // Sets a fitted label's text; past `limit` GBK bytes it takes the small print size.
    void SetFitted(QLabel* label, const QString& text, int limit);
    // Sets an account code's label: fitted, and condensed when still wider than the label.
    void SetCode(QLabel* label, const QString& text, int limit);

    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    LedrinState& state_;

private:
    QSize sheet_;
    bool unloaded_ = false;
};

// "第" n "页".
QString PageLabelText(int page);

// "打印请点击确定,否则点击取消." (OK and Cancel, title "税务") over the page; true for OK.
// The box is application-modal: the page cannot be clicked away while it is up.
bool AskPrint(QWidget* page);

// The question for a filled page: asks, hides the page when `hideAfter`, and on OK prints it
// through `run` and gives its labels the table size again. True for OK.
bool OfferPage(PageWindow& page, platform::PrintRun& run, bool hideAfter);

namespace pages {

// A transparent label at a twips position inside `parent`, named for look-ups (and captured
// pages) as "Label7(3)" for element 3 of the array Label7, or plainly "Label42".
QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  Qt::Alignment align, const QString& text = QString());

// An array element's name: "Label7(3)".
QString ElementName(const QString& array, int index);

// Sets a label's point size, keeping its face (fractional sizes such as 14.25 allowed).
void SetPointSize(QLabel* label, double size);
// An account code must never be cut off: when a label's text is wider than the label at its
// font size, the glyphs are drawn condensed until the text fits; otherwise at their normal
// width. The point size stays what the fitting rule and BiaoZiTi give it.
void CondenseToFit(QLabel* label);

// Sets a label's width in twips, keeping its position and height.
void SetWidthTwips(QLabel* label, int widthTwips);

// A frame of a page: white, a thin border, and rules given in twips relative to the frame.
class RuledFrame : public QWidget {
public:
    RuledFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
               std::vector<QLine> rulesTwips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QLine> rules_;
};

}  // namespace pages
