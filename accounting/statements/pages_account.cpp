/*
 * Lays out a page of two side-by-side ruled frames with code, name, debit and credit rows, in two
 * variants that differ in title and position. The constructor creates the labels and stores them
 * in rows_ by column and index, and Label is the lookup that the setters and BiaoZiTi go through.
 * Row numbers run down the left frame and continue in the right one, while the headings have
 * indexes of their own. Each variant clears its rows and applies the table font when constructed.
 */
#include "accounting/statements/pages_account.h"

#include "accounting/workbench/ledrin_state.h"

#include <QLabel>

#include <cmath>

namespace {

// Lay-out in twips.
constexpr int PageWidth = 8340;
constexpr int PageHeight = 9240;
constexpr int FrameWidth = 3700;
constexpr int FrameHeight = 8040;
constexpr int TitleWidth = 3570;
constexpr int TitleHeight = 300;
constexpr int FirstRowTop = 345;
// The last row ends at 7830 + 210 = 8040, exactly FrameHeight, so a larger RowHeight or a lower
// last row would be clipped by the frame.
constexpr int LastRowTop = 7830;
constexpr int HeadingTop = 120;
constexpr int RowHeight = 210;
constexpr int PageLabelTop = 8355;
constexpr int PageLabelHeight = 345;
constexpr int NameWidth = 840;
// BiaoZiTi widens names from 840 to this, so a name label spans 450 to 1950 and overlaps the debit
// label at 1170 to 2370; they share the space because names align left and amounts right.
constexpr int NameWidthTable = 1500;

// The limits count GBK bytes, not characters: a name of five Chinese characters takes 10 and keeps
// its size, a sixth brings the small print size.
constexpr int CodeLimit = 5;
constexpr int NameLimit = 10;
constexpr int AmountLimit = 12;

struct Column {
    int left;
    int width;
    Qt::Alignment align;
};
constexpr Column Columns[4] = {{30, 345, Qt::AlignHCenter},
                                {450, NameWidth, Qt::AlignLeft},
                                {1170, 1200, Qt::AlignRight},
                                {2460, 1200, Qt::AlignRight}};

// Row tops down a frame, about 220 apart.
int rowTop(int rowInFrame)
{
    // Each top is rounded from the exact product, so rounding errors do not add up down the frame:
    // row 0 lands on 345 and the last row on 7830.
    const double pitch = double(LastRowTop - FirstRowTop) / (AccountPage::RowsPerFrame - 1);
    return FirstRowTop + static_cast<int>(std::lround(rowInFrame * pitch));
}

}  // namespace

AccountPage::AccountPage(LedrinState& state, const Layout& layout, QWidget* owner)
    : PageWindow(state, PageWidth, PageHeight, layout.caption, owner)
{
    setObjectName(layout.caption);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(14.25);
    QFont rowFont(QStringLiteral("宋体"));
    rowFont.setPointSize(9);
    const std::vector<QLine> rules{QLine(0, 330, FrameWidth, 330)};
    const QString headings[4] = {QStringLiteral("代号"), QStringLiteral("科    目"), QStringLiteral("借    方"),
                                 QStringLiteral("贷   方")};
    const Qt::Alignment headingAlign[4] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter};
    for (int side = 0; side < 2; ++side) {
        const int left = layout.frameLefts[side];
        auto* frame = new pages::RuledFrame(this, pages::ElementName(QStringLiteral("Frame1"), side), left,
                                            layout.frameTop, FrameWidth, FrameHeight, rules);
        frame->setFont(rowFont);
        QLabel* title = pages::MakeLabel(this, pages::ElementName(QStringLiteral("Label5"), side),
                                         left + (FrameWidth - TitleWidth) / 2, layout.frameTop - TitleHeight,
                                         TitleWidth, TitleHeight, Qt::AlignHCenter, layout.title);
        title->setFont(titleFont);
        titles_[static_cast<size_t>(side)] = title;
        auto make = [&](int column, int index, int top, const QString& text, Qt::Alignment align) {
            const Column& c = Columns[column];
            rows_[static_cast<size_t>(column)][static_cast<size_t>(index)] =
                pages::MakeLabel(frame, pages::ElementName(QStringLiteral("Label%1").arg(column + 1), index), c.left,
                                 top, c.width, RowHeight, align, text);
        };
        for (int column = 0; column < 4; ++column) {
            // The right heading is stored at HeadingLeft + 1 but looked up as HeadingRight, so the
            // two constants must stay consecutive.
            make(column, HeadingLeft + side, HeadingTop, headings[column], headingAlign[column]);
            for (int r = 0; r < RowsPerFrame; ++r)
                make(column, side * RowsPerFrame + r, rowTop(r), QString(), Columns[column].align);
        }
    }
    label6_ = pages::MakeLabel(this, QStringLiteral("Label6"), layout.pageLabelLeft, PageLabelTop,
                               layout.pageLabelWidth, PageLabelHeight, Qt::AlignHCenter);
    QFont pageFont(QStringLiteral("宋体"));
    pageFont.setPointSize(9);
    label6_->setFont(pageFont);
}

QLabel* AccountPage::Label(int number, int index) const
{
    if (number == 5)
        return index == 0 || index == 1 ? titles_[static_cast<size_t>(index)] : nullptr;
    if (number < 1 || number > 4)
        return nullptr;
    if (!(index >= 0 && index < Rows) && index != HeadingLeft && index != HeadingRight)
        return nullptr;
    return rows_[static_cast<size_t>(number - 1)][static_cast<size_t>(index)];
}

void AccountPage::BiaoZiTi()
{
    auto apply = [this](int index) {
        for (int number = 1; number <= 4; ++number)
            pages::SetPointSize(Label(number, index), state_.DaZiTi);
        // The text width depends on the point size just set, so condensing has to follow it.
        pages::CondenseToFit(Label(1, index));
        pages::SetWidthTwips(Label(2, index), NameWidthTable);
    };
    for (int r = 0; r < Rows; ++r)
        apply(r);
    apply(HeadingLeft);
    apply(HeadingRight);
}

void AccountPage::Clear()
{
    for (int r = 0; r < Rows; ++r) {
        SetDaiHao(r, QString());
        SetKeMu(r, QString());
        SetJieFang(r, QString());
        SetDaiFang(r, QString());
    }
}

// The four setters use Label's result without a test, and Label returns null for an unknown index,
// so row must lie in 0 to Rows - 1 or be a heading index.
void AccountPage::SetDaiHao(int row, const QString& text) { SetCode(Label(1, row), text, CodeLimit); }
void AccountPage::SetKeMu(int row, const QString& text) { SetFitted(Label(2, row), text, NameLimit); }
void AccountPage::SetJieFang(int row, const QString& text) { SetFitted(Label(3, row), text, AmountLimit); }
void AccountPage::SetDaiFang(int row, const QString& text) { SetFitted(Label(4, row), text, AmountLimit); }

Form3::Form3(LedrinState& state, QWidget* owner)
    : AccountPage(state, Layout{QStringLiteral("Form3"), QStringLiteral("科目明细表"), {345, 4275}, 315, 315, 7620}, owner)
{
    // Clearing goes through the fitting setters, which may touch the font, so BiaoZiTi follows to
    // leave the labels at table size.
    Clear();
    BiaoZiTi();
}

Form4::Form4(LedrinState& state, QWidget* owner)
    : AccountPage(state, Layout{QStringLiteral("Form4"), QStringLiteral("科目汇总表"), {300, 4200}, 300, 255, 7650}, owner)
{
    Clear();
    BiaoZiTi();
}
