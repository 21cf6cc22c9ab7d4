#pragma once
#include <QDialog>
#include <QRect>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

// The sheet under Ledrin's small entry windows (opening balances, company codes): columns of
// boxes in eight entry rows, an optional display row 8 under the red label "最后输入项目", the
// column headings, an optional pick list and a picture.
//
// What every such window shares lives here: Tab goes row by row over the enabled boxes and wraps
// from the last to the first; a box with the focus has the focus look, one without the normal
// look; the code box (column 0) that last had the focus names the current row; the pick list
// never takes the focus; the window is centred, shown modally by its opener, and runs its
// activation steps once per opening (a message box closing activates it again, which is no new
// opening); Esc and Enter end at the boxes and never close the window by themselves; a held
// Space key saves once (its repeats are dropped).
//
// A window built on it handles its boxes' events by overriding the Box... hooks; each is called
// with the column and the row of the box.
class EntrySheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int EntryRows = 8;   // rows 0..7 are typed
    static constexpr int DisplayRow = 8;  // the display row, where there is one

    struct Column {
        QString name;         // name of the control array ("Text1"); boxes are "Text1_0".."Text1_8"
        QString heading;      // caption of its heading
        QString headingName;  // name of the heading label ("Label2")
        int left = 0;         // twips
        int width = 0;
        bool typed = true;    // false: disabled in every row, filled by the window
        int maxLength = 0;    // characters an entry row takes; 0: no limit
        bool amount = false;  // figures, right-aligned
        bool filtered = false;  // a key filter decides what it takes: no paste, drop or input method
    };
    struct Layout {
        QString objectName;  // the window's name
        QString caption;
        int width = 0;  // client area, twips
        int height = 0;
        std::vector<Column> columns;
        int headingTop = 0;
        int firstRowTop = 0;  // row 0; rows 1..7 spaced evenly down to lastRowTop
        int lastRowTop = 0;
        int rowHeight = 0;
        double fontPoints = 12;
        bool displayRow = false;
        int displayTop = 0;
        bool displayRed = false;  // the display row's text is red
        QRect list;               // List1, twips; empty: the window has no pick list
        QRect picture;            // Image1, twips
    };

    EntrySheet(const Layout& layout, QWidget* parent);
    ~EntrySheet() override;

    QLineEdit* Box(int column, int row) const;
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    QListWidget* List1() const { return list_; }
    QLabel* Label1() const { return label1_; }  // "最后输入项目"; null without a display row
    QLabel* Image1() const { return image1_; }
    int CurrentRow() const { return currentRow_; }

    // Empties every box of the entry rows (the display row keeps its text), then the code box of
    // row 0 once more.
    void QingLing();

protected:
    // Handlers of the boxes. Changes come from the entry rows and the display row, whether typed
    // or set by the window; keys and focus only from the entry rows. Setting a character code or
    // key code to 0 drops the key.
    virtual void BoxChanged(int column, int row);
    virtual void BoxKeyPress(int column, int row, int& charCode);
    virtual void BoxKeyUp(int column, int row, int& keyCode);
    // The focus look; a code box also makes its row the current row.
    virtual void BoxGotFocus(int column, int row);
    // The normal look; a code box also hides the pick list.
    virtual void BoxLostFocus(int column, int row);
    // A click on an item of the pick list (the list keeps no focus: the code box keeps it).
    virtual void ListClicked(const QString& item);
    // The activation steps, once per opening.
    virtual void Activate();

    // True once the window is closing or being destroyed: the focus leaving a box then means
    // nothing.
    bool Leaving() const { return leaving_ || !isVisible(); }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(const Layout& layout);
    void InstallHandlers();

    std::vector<Column> columns_;
    std::vector<std::vector<QLineEdit*>> boxes_;  // [column][row]
    std::vector<QLineEdit*> order_;               // typing order of the entry rows
    QListWidget* list_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* image1_ = nullptr;
    int currentRow_ = 0;
    bool activated_ = false;
    bool leaving_ = false;
};
