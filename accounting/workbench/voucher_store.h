#pragma once
#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;

// The voucher store SR and the tax journal JX of a period folder.
//
// SR is a sequence of vouchers (PingZheng), each of three kinds of line (GBK, CR LF):
//   header   "2     15     0312"   row count, five blanks, entry number, five blanks, MMDD
//   rows     one PingZhengHang per row: code 10, name 20, debit 20, credit 20, company code 20
//            bytes, each right-aligned by blanks; amounts in the ".00" form, blanks for zero
//   trailer  "100.00     100.00"  debit and credit totals in the "#######.00" form
// JX holds "298:<amount>" (input tax) and "299:<amount>" (output tax) lines.
//
// VoucherStore is the one reader of both files: the voucher print and numbering, the account
// detail and summary, the statements, the ledgers and the stock export all read through it,
// and the voucher save appends through it. Every read packs the file (blank lines out) and
// reads it once; a period of 3000 vouchers is read in one pass.
//
//     VoucherStore store = VoucherStore::Current(state);
//     const VoucherRead r = store.Read();
//     if (!r.status) { /* r.status.notFound: no voucher saved yet; else r.status.error */ }
//     for (const PingZheng& v : r.vouchers)
//         for (const PingZhengHang& h : v.Hang)
//             if (h.DaiHaoValue() == 122) total += h.JieFangValue();
//
// A voucher that does not follow the layout (a header without its three whole numbers, a row
// count that does not match the rows, a trailer without its two numbers, a file ending inside
// a voucher) is reported with its line number; the vouchers before it are returned, nothing
// after it is guessed. A voucher that reads through but whose rows do not add up to its
// trailer, or that has a row shorter than the layout, is returned with a warning.
//
// Two Ledrin may work on one store. A save locks the store exclusively while it numbers the
// voucher and appends it (a second save waits its turn, a bounded time); readers lock it
// shared, so they see whole vouchers only. The SR and JX appends of one save are one change
// that a crash cannot split (an intent record in the lock file, see common/append_journal.h):
// the start-up and the next save undo a save that was cut off; a reader that finds one refuses
// with kUnfinishedSaveMessage and undoes nothing. A save whose appends all finished but whose
// record could not be cleared is whole: the next reader clears the record and reads on.

// One voucher row as stored, each field cut at its character positions and trimmed; a row
// whose amount the name's Chinese characters would cut in two is cut by the bytes of its layout
// instead (row_cut.h).
struct PingZhengHang {
    QString DaiHao;        // account code, characters 1-10
    QString KeMu;          // account name, 11-30
    QString JieFang;       // debit, 31-50: "" for zero, otherwise the ".00" form (".50", "1234.50")
    QString DaiFang;       // credit, 51-70
    QString GongSiDaiHao;  // company code, 71-90 ("" when none, "0" when a picker was left)

    qint32 DaiHaoValue() const;  // the code's leading number (122 for "122")
    double JieFangValue() const;  // leading numbers; an empty field is 0
    double DaiFangValue() const;
};

// One voucher.
struct PingZheng {
    int LuRuHao = 0;  // entry number: the k-th voucher of a store has k
    int RiQi = 0;     // month * 100 + day (312 for 12 March); no year is stored
    std::vector<PingZhengHang> Hang;  // its rows, 1 to 8 (the save writes 2 to 8)
    double JieFangZongJi = 0;  // trailer totals
    double DaiFangZongJi = 0;
    int Line = 0;  // line of its header in the packed SR, from 1 (0 when not read from a file)

    int HangShu() const { return static_cast<int>(Hang.size()); }
    int Month() const { return RiQi / 100; }
    int Day() const { return RiQi % 100; }
};

// What a reader's status says when a save of another run was cut off and is not undone yet
// (only the start-up and a save undo it); each caller shows it in its own box.
inline const QString kUnfinishedSaveMessage = QStringLiteral("上次存盘未完成，请重新启动Ledrin。");
// Said once when a cut-off save has been undone: kSaveUndoneMessage, title kSaveUndoneTitle.
inline const QString kSaveUndoneMessage = QStringLiteral("上次未完成的存盘已撤销。");
inline const QString kSaveUndoneTitle = QStringLiteral("提示");

struct VoucherRead {
    // ok: the whole store was read. notFound: SR does not exist (no voucher yet this period).
    // Otherwise error names the file and the line of the first malformed voucher, or is
    // kUnfinishedSaveMessage (unfinishedSave set).
    common::FileStatus status;
    std::vector<PingZheng> vouchers;  // complete vouchers in file order, up to any error
    int errorLine = 0;                // line of the malformed voucher's first bad line, from 1
    bool unfinishedSave = false;
    // One text per voucher whose debit or credit rows do not add up to its trailer, and per
    // row shorter than the 90 bytes of the layout, naming the file and the line.
    QStringList warnings;
    // One text per row that does not read whole: a cut falls inside a text, both by characters
    // and by the bytes of the layout (a row that reads whole by bytes is read so), or an amount
    // is not a plain number ("1,000.00" is read as 1). Each run that uses the row's figures
    // names it before it writes or prints (store_doubts.h).
    QStringList notWhole;
};

struct TaxJournal {
    common::FileStatus status;     // notFound: no JX yet; kUnfinishedSaveMessage as for SR
    bool unfinishedSave = false;
    double JinXiangShuiJin = 0;    // sum of the "298" lines (input tax), to the cent
    double XiaoXiangShuiJin = 0;   // sum of the "299" lines (output tax), to the cent
};

class VoucherStore {
public:
    // The store of a period folder (a full path).
    explicit VoucherStore(const QString& periodFolder);
    // The current period's store: program folder, "/", state.BenQi.
    static VoucherStore Current(const LedrinState& state);

    const QString& Folder() const { return folder_; }
    QString SRPath() const;
    QString JXPath() const;

    // Reads SR by the reading rule (packed first; when the pack cannot rewrite the file, its
    // blank lines are skipped in memory and lines are counted as the file holds them).
    VoucherRead Read() const;
    // Reads JX: lines beginning "298" or "299"; the amount is the leading number of the text
    // from the fifth character on. Other lines are ignored.
    TaxJournal ReadTaxJournal() const;

    // The entry number the next saved voucher gets: the last voucher's number + 1; 1 for a
    // missing or empty store; 0 when the store cannot be read through (why gets the reason).
    int NextLuRuHao(QString* why = nullptr) const;

    // Appends one voucher to SR in one write, then its tax lines to JX, as one change: on any
    // failure both files are cut back to their old length. Refuses, before writing anything, a
    // voucher that cannot be laid out (see FormatVoucher) or tax lines that GBK cannot hold.
    common::FileStatus Append(const PingZheng& voucher, const QStringList& taxLines) const;

    // The save: under the store's lock, undoes a cut-off save, numbers the voucher (the last
    // entry number + 1) and appends it with its tax lines as Append does.
    struct Saved {
        common::FileStatus status;
        bool numberUnknown = false;  // the failure: no entry number could be determined (SR unreadable)
        bool undone = false;    // a cut-off save was undone first (say kSaveUndoneMessage)
        int LuRuHao = 0;
    };
    Saved SaveNext(PingZheng voucher, const QStringList& taxLines) const;

    // Undoes a save that was cut off (start-up). undone: there was one.
    struct Recovered {
        common::FileStatus status;
        bool undone = false;
    };
    Recovered Recover() const;

    // The reading rule applied to lines already packed (no blank lines); path names the file in
    // messages.
    static VoucherRead Parse(const QStringList& lines, const QString& path);

    // The lines of one voucher. Returns "" on success, otherwise a Chinese reason: an entry
    // number outside 1..32767, a date that is not a month and day, a row count outside 1..8, or
    // a row FormatRow refuses.
    static QString FormatVoucher(const PingZheng& voucher, QStringList& lines);
    // The line of row `index` (from 0). Refuses a code that is not digits, a field wider than
    // its width, and a field that the reader could not cut back whole: every Chinese character
    // moves the later fields one position left, which their leading blanks must absorb.
    static QString FormatRow(const PingZhengHang& row, int index, QString& line);

private:
    QString folder_;
};
