/*
 * Builds the voucher page and gives each of its labels a setter. The constructor creates eight
 * ruled frames at fixed twip positions and stores their labels in labels_ by frame and label
 * number; ClearForm2, BiaoZiTi and the setters then reach them through Label(). The labels must
 * therefore exist before any of these runs. Line r of a voucher is found by arithmetic on label
 * numbers, so the creation loop and the setters have to agree on the same numbering.
 */
#include "accounting/statements/pages_voucher.h"

#include "accounting/workbench/ledrin_state.h"

#include <QLabel>

namespace {

// Lay-out in twips.
constexpr int PageWidth = 8310;
constexpr int PageHeight = 9370;
constexpr int FrameWidth = 3285;
constexpr int FrameHeight = 2100;
constexpr int FrameLefts[2] = {795, 4215};
constexpr int FrameTops[4] = {165, 2250, 4344, 6432};
constexpr int Frame1Top = 168;
constexpr int LabelHeight = 180;
constexpr int LineTops[Form2::Lines] = {465, 645, 825, 990, 1185, 1365, 1545, 1710};
constexpr int HeadingTop = 270;
constexpr int TotalTop = 1890;
constexpr int NameWidth = 912;
constexpr int NameWidthTable = 1500;

constexpr int CodeLimit = 5;
constexpr int TextLimit = 10;

// Line r's four labels: Label7 + 4r (code) .. Label10 + 4r (credit).
constexpr int CodeLabel(int line) { return 7 + 4 * line; }

// Rules of a frame: the heading row, the eight lines and the totals row, and the columns.
std::vector<QLine> frameRules()
{
    // Coordinates are relative to the frame, so one list serves all eight frames.
    std::vector<QLine> rules;
    const int headingTop = 268;
    const int linesTop = 450;
    const int totalsTop = 1875;
    for (int y : {headingTop, linesTop, totalsTop})
        rules.emplace_back(0, y, FrameWidth, y);
    // The column rules stop at the totals line. Carried further down, the one at 393 would cut
    // through Label39, which spans 15 to 1155 in the totals row.
    for (int x : {393, 1238, 2245})
        rules.emplace_back(x, headingTop, x, totalsTop);
    return rules;
}

}  // namespace

Form2::Form2(LedrinState& state, QWidget* owner)
    : PageWindow(state, PageWidth, PageHeight, QStringLiteral("Form2"), owner)
{
    setObjectName(QStringLiteral("Form2"));
    QFont frameFont(QStringLiteral("宋体"));
    frameFont.setPointSizeF(7.5);
    const std::vector<QLine> rules = frameRules();
    for (int k = 0; k < Frames; ++k) {
        // Column is k % 2 and row is k / 2, so frame 5 lands at left 4215, top 4344. Frame 1 is
        // the exception: it sits at 168, three twips below frame 0 beside it.
        const int top = k == 1 ? Frame1Top : FrameTops[k / 2];
        auto* frame = new pages::RuledFrame(this, pages::ElementName(QStringLiteral("Frame1"), k), FrameLefts[k % 2],
                                            top, FrameWidth, FrameHeight, rules);
        frame->setFont(frameFont);
        frames_[static_cast<size_t>(k)] = frame;
        auto& l = labels_[static_cast<size_t>(k)];
        // Creates one label inside the current frame and files it under its number. Slots 0 and 42
        // are not filled by the calls below and stay null.
        auto make = [&](int number, int left, int labelTop, int width, Qt::Alignment align, const QString& text = {}) {
            l[static_cast<size_t>(number)] = pages::MakeLabel(
                frame, pages::ElementName(QStringLiteral("Label%1").arg(number), k), left, labelTop, width,
                LabelHeight, align, text);
        };
        make(1, 30, 90, 360, Qt::AlignLeft);
        make(2, 465, 90, 765, Qt::AlignLeft);
        make(44, 1224, 108, 1020, Qt::AlignLeft);
        make(43, 2268, 108, 1008, Qt::AlignLeft);
        make(3, 30, HeadingTop, 360, Qt::AlignLeft, QStringLiteral("代号"));
        make(4, 465, HeadingTop, 765, Qt::AlignHCenter, QStringLiteral("科目"));
        make(5, 1245, HeadingTop, 930, Qt::AlignHCenter, QStringLiteral("借方"));
        make(6, 2295, HeadingTop, 930, Qt::AlignHCenter, QStringLiteral("贷方"));
        for (int r = 0; r < Lines; ++r) {
            make(CodeLabel(r), 30, LineTops[r], 360, Qt::AlignLeft);
            make(CodeLabel(r) + 1, 396, LineTops[r], NameWidth, Qt::AlignLeft);
            make(CodeLabel(r) + 2, 1260, LineTops[r], 930, Qt::AlignRight);
            make(CodeLabel(r) + 3, 2295, LineTops[r], 930, Qt::AlignRight);
        }
        make(39, 15, TotalTop, 1140, Qt::AlignRight, QStringLiteral("总计："));
        make(40, 1260, TotalTop, 930, Qt::AlignRight);
        make(41, 2295, TotalTop, 930, Qt::AlignRight);
    }
    // The parent is the page itself, not a frame, which is why this label is kept outside labels_.
    label42_ = pages::MakeLabel(this, QStringLiteral("Label42"), 780, 8532, 6708, 252, Qt::AlignHCenter);
    QFont pageFont(QStringLiteral("宋体"));
    pageFont.setPointSize(9);
    label42_->setFont(pageFont);

    // Both calls need every label in place: the setters behind ClearForm2 dereference what Label()
    // returns. Inside the constructor the virtual BiaoZiTi resolves to Form2's own version.
    ClearForm2();
    BiaoZiTi();
}

// Returns null for a frame outside 0..7, a number outside 1..44, and 42. Callers that loop over
// all numbers must test the result, as BiaoZiTi does.
QLabel* Form2::Label(int number, int frame) const
{
    if (frame < 0 || frame >= Frames || number < 1 || number > 44)
        return nullptr;
    return number == 42 ? nullptr : labels_[static_cast<size_t>(frame)][static_cast<size_t>(number)];
}

// Gives every frame label, headings included, the point size state_.DaZiTi. Label42 is not
// reached, because Label() returns null for 42, so it keeps its 9 points.
void Form2::BiaoZiTi()
{
    for (int k = 0; k < Frames; ++k) {
        for (int number = 1; number <= 44; ++number)
            if (QLabel* l = Label(number, k))
                pages::SetPointSize(l, state_.DaZiTi);
        // Runs after the size loop, so the codes are condensed at their new size. The name labels
        // grow from 912 to 1500 twips and then end at 1896, beyond the column rule at 1238.
        for (int r = 0; r < Lines; ++r) {
            pages::CondenseToFit(Label(CodeLabel(r), k));
            pages::SetWidthTwips(Label(CodeLabel(r) + 1, k), NameWidthTable);
        }
    }
}

// Clears through the setters, so the empty text takes the same path as real text, including the
// fitting of codes, names and amounts.
void Form2::ClearForm2()
{
    for (int k = 0; k < Frames; ++k) {
        SetHangShu(k, QString());
        SetLuRuHao(k, QString());
        for (int r = 0; r < Lines; ++r) {
            SetDaiHao(k, r, QString());
            SetKeMu(k, r, QString());
            SetJieFang(k, r, QString());
            SetDaiFang(k, r, QString());
        }
        SetJieFangZongJi(k, QString());
        SetDaiFangZongJi(k, QString());
        SetPingZhengHao(k, QString());
        SetRiQi(k, QString());
    }
}

void Form2::SetDaiHao(int frame, int line, const QString& text)
{
    SetCode(Label(CodeLabel(line), frame), text, CodeLimit);
}
void Form2::SetKeMu(int frame, int line, const QString& text)
{
    SetFitted(Label(CodeLabel(line) + 1, frame), text, TextLimit);
}
void Form2::SetJieFang(int frame, int line, const QString& text)
{
    SetFitted(Label(CodeLabel(line) + 2, frame), text, TextLimit);
}
void Form2::SetDaiFang(int frame, int line, const QString& text)
{
    SetFitted(Label(CodeLabel(line) + 3, frame), text, TextLimit);
}
void Form2::SetJieFangZongJi(int frame, const QString& text) { SetFitted(Label(40, frame), text, TextLimit); }
void Form2::SetDaiFangZongJi(int frame, const QString& text) { SetFitted(Label(41, frame), text, TextLimit); }

// These four dereference the label directly, so the frame must be 0..7; Label() returns null for
// any other.
void Form2::SetHangShu(int frame, const QString& text) { Label(1, frame)->setText(text); }
void Form2::SetLuRuHao(int frame, const QString& text) { Label(2, frame)->setText(text); }
void Form2::SetRiQi(int frame, const QString& text) { Label(44, frame)->setText(text); }
void Form2::SetPingZhengHao(int frame, const QString& text) { Label(43, frame)->setText(text); }
