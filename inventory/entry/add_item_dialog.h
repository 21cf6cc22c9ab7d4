#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace stockel {

struct BaoJiaHang;
struct StockelState;

// The add-item dialog "Form2", opened from a code cell with Ctrl+J while the main window is
// disabled, and not waited for. Code, name and unit are typed side by side; Enter goes on to
// the next box, Ctrl+P adds the item (to the item workbook first, then to the item table) and
// fills the grid row, Esc closes. A text too long for its field of the detail line keeps the
// dialog open with what was typed, the cursor in that box. However it closes, the main window
// is enabled again, once.
class Form2 : public QDialog {
    Q_OBJECT
public:
    using EnableMain = std::function<void()>;
    using FillRow = std::function<void(const BaoJiaHang& item)>;

    Form2(StockelState& state, EnableMain enableMain, FillRow fillRow, QWidget* parent);

    // TianJiaBaoJia: adds the typed item and fills the grid row, or says why it cannot. False
    // when a typed text is to be mended: the dialog then stays, the cursor in that text's box.
    bool TianJiaBaoJia();

    QLineEdit* Text1() const { return text1_; }  // 序号: disabled, never filled
    QLineEdit* Text2() const { return text2_; }  // 编号
    QLineEdit* Text3() const { return text3_; }  // 名称
    QLineEdit* Text4() const { return text4_; }  // 单位
    QLabel* Image2() const { return image2_; }

    void done(int result) override;

private:
    void BoxKeyPress(int& keyAscii);
    void EnableMainOnce();

    StockelState& state_;
    EnableMain enableMain_;
    FillRow fillRow_;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLabel* image2_ = nullptr;
};

}  // namespace stockel
