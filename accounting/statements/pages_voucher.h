#pragma once
#include "accounting/statements/pages.h"

#include <array>

class QLabel;
class QWidget;

// The voucher page: eight vouchers, one per white frame Frame1(0..7), two columns by four rows,
// filled left to right, top to bottom; the page label Label42 under them. Each frame holds
// element k (k = the frame's number) of the label arrays Label1..Label41, Label43, Label44:
//   Label1 row count, Label2 entry number, Label44 date, Label43 voucher number,
//   Label3..Label6 the headings "代号" "科目" "借方" "贷方",
//   Label7 + 4r .. Label10 + 4r line r (0..7): code, name, debit, credit,
//   Label39 "总计：", Label40 and Label41 the debit and credit totals.
// Codes shrink to the small print size past 5 GBK bytes; names, amounts and totals past 10.
class Form2 : public PageWindow {
    Q_OBJECT
public:
    static constexpr int Frames = 8;
    static constexpr int Lines = 8;

    // Loads the page: size, centre, ClearForm2, BiaoZiTi.
    explicit Form2(LedrinState& state, QWidget* owner = nullptr);

    void BiaoZiTi() override;
    QLabel* PageLabel() const override { return label42_; }

    // Empties the voucher labels of all eight frames; headings, "总计：", the page label and the
    // frames' visibility stay as they are.
    void ClearForm2();

    // The fitted labels, each set through its own setter.
    void SetDaiHao(int frame, int line, const QString& text);
    void SetKeMu(int frame, int line, const QString& text);
    void SetJieFang(int frame, int line, const QString& text);
    void SetDaiFang(int frame, int line, const QString& text);
    void SetJieFangZongJi(int frame, const QString& text);
    void SetDaiFangZongJi(int frame, const QString& text);
    // Labels that keep the size BiaoZiTi gave them.
    void SetHangShu(int frame, const QString& text);
    void SetLuRuHao(int frame, const QString& text);
    void SetRiQi(int frame, const QString& text);
    void SetPingZhengHao(int frame, const QString& text);

    QWidget* Frame(int frame) const { return frames_[static_cast<size_t>(frame)]; }
    // Element `frame` of the array Label<number> (1..41, 43, 44).
    QLabel* Label(int number, int frame) const;

private:
    std::array<QWidget*, Frames> frames_{};
    // labels_[frame][number], number 1..44 (42 unused: the page label is the window's).
    std::array<std::array<QLabel*, 45>, Frames> labels_{};
    QLabel* label42_ = nullptr;
};
