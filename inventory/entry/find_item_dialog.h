#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace stockel {

struct StockelState;

// The find-item dialog "Form3", opened from a code cell with Ctrl+K and waited for. Every change
// of the search box lists the items whose name holds the typed text; a single hit, a click or an
// arrow key puts the item's code into the code box. Enter, a double-click, Esc and the close box
// all close it, and however it closes it hands back the code box's code (empty when none was
// chosen).
class Form3 : public QDialog {
    Q_OBJECT
public:
    Form3(const StockelState& state, QWidget* parent);

    // The code handed back, trimmed; set when the dialog closes.
    QString Chosen() const { return chosen_; }

    QLineEdit* Text1() const { return text1_; }  // search box
    QListWidget* List1() const { return list1_; }
    QLineEdit* Text2() const { return text2_; }  // code box, shown only
    QLabel* Image1() const { return image1_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void Choose(const QListWidgetItem* item);
    void KeyPress(int& keyAscii);

    const StockelState& state_;
    QString chosen_;
    QLineEdit* text1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLabel* image1_ = nullptr;
};

}  // namespace stockel
