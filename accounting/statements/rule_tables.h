#pragma once
#include "common/text_file.h"

#include <QHash>
#include <QString>
#include <limits>
#include <vector>

// The five tables of the folder "代码" that say where the monthly statements put each account:
//
//   HeBing           named groups of accounts: one subtotal row each in the trial balance
//   借方_DaiMa        debit-side accounts and their balance-sheet line
//   贷方_DaiMa        credit-side accounts and their balance-sheet line
//   借方_贷方_DaiMa   accounts whose balance may stand on either side
//   损益表代码        accounts and their income-statement line
//
// The bookkeeper writes them by hand, so they are cut by character positions (a Chinese
// character counts one) after the file is rewritten without its blank lines:
//
//   借方_DaiMa, 贷方_DaiMa, 损益表代码: the line trimmed, then characters 1-4 the line number,
//     5-9 the account code, 10 on a note ("7   1001 现金", "12  122  应收账款").
//   借方_贷方_DaiMa: the line trimmed, then characters 1-5 the code, 6 on a note.
//   HeBing: the first line the number of groups; per group a header (trimmed: characters 1-2 the
//     number of members, 6 on the group's name; "12   资产类", "3    成本类") and that many
//     member lines, not trimmed: characters 1-6 the code, 6 on a note ("101   现金").
//
// Line numbers, codes and counts are whole numbers, blanks around them allowed; codes compare as
// numbers (01001 is 1001). A line too short to cut, a number field that is anything else ("1O",
// "1.5", "-1": read by its leading number it would name another line or account), a member code
// that is not digits or a HeBing that ends before the groups and members it declares stops the
// load with the file's name and line (and the field's text).

struct RuleRow {
    int HangCi = 0;     // balance-sheet or income-statement line (none in 借方_贷方_DaiMa)
    double DaiHao = 0;  // account code
    QString WenZi;      // the note; never used by the computation
};

struct HeBingMember {
    QString DaiHao;  // digits
    QString WenZi;
};

struct HeBingZu {
    QString ZuMing;
    std::vector<HeBingMember> members;  // ChengYuanShu of them
};

struct RuleTables {
    std::vector<HeBingZu> HeBingBiao;
    std::vector<RuleRow> JieFangBiao;
    std::vector<RuleRow> DaiFangBiao;
    std::vector<RuleRow> JieDaiBiao;
    std::vector<RuleRow> SunYiDaiMaBiao;
};

// Each loader reads its file under the program folder into its table. On failure the status
// carries the message to show (title "提示!"): a missing file as "'借方_DaiMa'文件不存在!"
// (损益表代码 as "'  损益表代码  '文件不存在!"), a malformed line as "'借方_DaiMa'第7行格式不对!",
// followed by the field when one is not a whole number ("行次“1O”不对：行次只能写数字。").
common::FileStatus LoadHeBing(const QString& programFolder, RuleTables& tables);
common::FileStatus LoadJieFangDaiMa(const QString& programFolder, RuleTables& tables);
common::FileStatus LoadDaiFangDaiMa(const QString& programFolder, RuleTables& tables);
common::FileStatus LoadJieDaiFangDaiMa(const QString& programFolder, RuleTables& tables);
common::FileStatus LoadSunYiBiaoDaiMa(const QString& programFolder, RuleTables& tables);

// An account code as the tables and the chart compare it: a whole number, or kNoAccount for a
// code that can name no account (a fraction, out of range).
constexpr qint64 kNoAccount = std::numeric_limits<qint64>::min();
qint64 AccountKey(double code);

// The look-ups of the balance-sheet step over loaded tables, built once: an account listed
// twice counts with its first row only.
class RuleLookups {
public:
    // An account's first row in a table: its balance-sheet line and its row, numbered from 1 in
    // file order as the table's messages number it.
    struct Hit {
        int line = 0;
        int row = 0;
    };

    explicit RuleLookups(const RuleTables& tables);
    // The account's first row in 借方_DaiMa (贷方_DaiMa); false, and `hit` zero, when the account
    // is not listed.
    bool FindJieFangHang(qint64 code, Hit& hit) const;
    bool FindDaiFangHang(qint64 code, Hit& hit) const;
    bool IsJieDai(qint64 code) const { return jieDai_.contains(code); }

private:
    QHash<qint64, Hit> jieFang_;
    QHash<qint64, Hit> daiFang_;
    QHash<qint64, bool> jieDai_;
};
