#pragma once
#include "accounting/statements/pages.h"

#include <array>

class QLabel;
class QWidget;

// The account pages: 70 rows a page in two frames Frame1(0) and Frame1(1) side by side, rows
// 0..34 down the left frame and 35..69 down the right one. A row is element r of the label
// arrays Label1 (code), Label2 (name), Label3 (debit), Label4 (credit); elements 80 and 81 are
// the heading rows of the two frames. Label5(0) and Label5(1) are the titles over the frames and
// Label6 the page label under them. Codes shrink to the small print size past 5 GBK bytes, names
// past 10 and amounts past 12.
class AccountPage : public PageWindow {
    Q_OBJECT
public:
    static constexpr int Rows = 70;
    static constexpr int RowsPerFrame = 35;
    static constexpr int HeadingLeft = 80;
    static constexpr int HeadingRight = 81;

    void BiaoZiTi() override;
    QLabel* PageLabel() const override { return label6_; }

    // Empties the four labels of rows 0..69; headings, titles and the page label stay.
    void Clear();

    void SetDaiHao(int row, const QString& text);
    void SetKeMu(int row, const QString& text);
    void SetJieFang(int row, const QString& text);
    void SetDaiFang(int row, const QString& text);

    // Element `index` of the array Label<number>: 1..4 with rows 0..69, 80, 81; 5 with 0, 1.
    QLabel* Label(int number, int index) const;

protected:
    struct Layout {
        QString caption;  // the window's caption until a run numbers the page
        QString title;
        int frameLefts[2];
        int frameTop;
        int pageLabelLeft;
        int pageLabelWidth;
    };
    AccountPage(LedrinState& state, const Layout& layout, QWidget* owner);

private:
    // Row label arrays by number 1..4, indexed by row 0..69 and the heading rows 80, 81.
    std::array<std::array<QLabel*, 82>, 4> rows_{};
    std::array<QLabel*, 2> titles_{};
    QLabel* label6_ = nullptr;
};

// The account detail page "科目明细表".
class Form3 : public AccountPage {
    Q_OBJECT
public:
    // Loads the page: size, centre, ClearForm3, BiaoZiTi.
    explicit Form3(LedrinState& state, QWidget* owner = nullptr);
};

// The account summary page "科目汇总表".
class Form4 : public AccountPage {
    Q_OBJECT
public:
    // Loads the page: size, centre, ClearForm4, BiaoZiTi.
    explicit Form4(LedrinState& state, QWidget* owner = nullptr);
};
