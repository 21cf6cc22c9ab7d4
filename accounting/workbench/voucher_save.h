#pragma once
#include <QString>
#include <array>

struct LedrinState;

// Saving the voucher of the entry grid (Space released in a code, debit or credit box), as
// plain code: the grid asks the row-count question, hands over its texts, shows the message
// of the result and, on success, clears itself and shows the next entry number.
//
//     const platform::InputResult a = platform::InputBox(kHangShuPrompt, kSaveTitle, "2");
//     VoucherDraft d;                          // the boxes as they stand
//     d.HangShuAnswer = a.accepted ? a.text : QString();
//     ...
//     const SaveResult r = SaveVoucher(state, d);
//     if (r.totalsShown) { Label7 = GeneralForm(r.JieFangZongJi); Label9 = ... }
//     if (r.undoneNotice) MsgBox(kSaveUndoneMessage, Buttons::Ok, kSaveUndoneTitle);
//     MsgBox(r.message, Buttons::Ok, r.title);
//     if (r.saved) { Label10 = QString::number(r.NextLuRuHao); ResetEntryState(); InitGrid(); }
//
// Checks, in order (each refusal writes nothing; title "错误"):
//   row count n (the answer's leading number to the nearest whole, halves to even; Cancel or
//   "" give 0) not 2..8                                        "行数输入错误!"
//   code box of row n-1 empty                                  "行数输入错误!"
//   debit and credit totals of rows 0..n-1 differ (15 digits)  "数据输入错误!"
//   a counted row without a name or without a code             "科目列输入错误!"
//   a counted row of account 122 or 204 without a company code  "第N行没有公司代号，凭证未存盘!"
//                                                              (MissingCompanyRow names it)
//   a day that is not 0..31                                    "日期输入错误!"
//   a row the store's readers could not read back whole        the reason, naming the row
//   the next entry number cannot be determined (SR unreadable) the reason, naming the line
//   another Ledrin holds the store past the wait, a file that   the reason, naming the file
//   cannot be written (full disk, write-protected)
// Then the voucher is appended to SR and its tax lines to JX, both or neither, under the
// store's lock (see VoucherStore).

inline const QString kHangShuPrompt = QStringLiteral("输入输入数据的行数");
inline const QString kSaveTitle = QStringLiteral("Fenmark");

// The five boxes of one grid row, as shown (amounts may carry thousands separators).
struct VoucherDraftRow {
    QString DaiHao;        // Text1: code
    QString KeMu;          // Text2: name
    QString JieFang;       // Text3: debit
    QString DaiFang;       // Text4: credit
    QString GongSiDaiHao;  // Text5: company code
};

struct VoucherDraft {
    QString HangShuAnswer;  // answer to kHangShuPrompt; "" for Cancel
    QString RiQi;           // the day box; "" gives day 00
    std::array<VoucherDraftRow, 8> Rows;  // rows beyond the counted ones are neither checked nor written
    QString Label15;  // input-tax caption, "298:" followed by the amount
    QString Label16;  // output-tax caption, "299:" followed by the amount
};

struct SaveResult {
    bool saved = false;
    QString message;  // the box to show: "恭喜你存盘成功!" or the refusal
    QString title;    // "Fenmark" on success, "错误" otherwise
    // Totals of the counted rows, known once the row count is valid; the grid shows them in
    // Label7 and Label9 also when the save is refused afterwards.
    bool totalsShown = false;
    double JieFangZongJi = 0;
    double DaiFangZongJi = 0;
    // A save of another run had been cut off and was undone first; the grid says
    // kSaveUndoneMessage once, before the message of this save.
    bool undoneNotice = false;
    // The first counted row of account 122 or 204 whose company code is empty (0..7), -1 when
    // none is; the grid opens that row's company picker after the message.
    int MissingCompanyRow = -1;
    int LuRuHao = 0;      // entry number the saved voucher got
    int NextLuRuHao = 0;  // entry number for Label10 after a save
};

SaveResult SaveVoucher(const LedrinState& state, const VoucherDraft& draft);

// The row count of an answer: its leading number to the nearest whole number, halves to even
// (2.5 gives 2, 3.5 gives 4); "" gives 0.
int HangShuFromAnswer(const QString& answer);

// The value of an amount box: its text without thousands separators, read as a leading number
// and taken to the cent it is written with. The grid's running totals use it too.
double AmountBoxValue(const QString& text);

// The month a voucher saved in period `benQi` ("2027年4月") carries: the month before (3), 12 in
// January. 0 when the name holds no month.
int VoucherMonth(const QString& benQi);
