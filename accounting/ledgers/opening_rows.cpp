/*
 * Checks the typed rows, turns them into fixed-width lines and works out how they change a file,
 * all in memory. The plan from PlanSave goes into PlanReplacements with the file's lines, and
 * RetypedQuestion words the result. One key, from fileRecord, decides both whether two typed rows
 * clash and which records a row replaces, so the two checks agree. The plan's lines and entry rows
 * run in parallel, and the later steps rely on that to name the row a line came from.
 */
#include "accounting/ledgers/opening_rows.h"

#include "accounting/ledgers/balance_doubts.h"
#include "accounting/ledgers/balance_files.h"
#include "accounting/statements/phb_file.h"
#include "accounting/statements/rule_tables.h"
#include "accounting/statements/trial_balance.h"
#include "accounting/workbench/grid_rules.h"
#include "accounting/workbench/voucher_save.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/strings.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <vector>

namespace opening {
namespace {

// Widths count bytes, not characters: a Chinese character takes two in GBK.
constexpr int CodeBytes = 10;
constexpr int AmountBytes = 20;
constexpr int NameBytes = 100;

// Rows count from 0 in the code and from 1 in the messages.
QString rowNumber(int row) { return QString::number(row + 1); }

// An amount field: ".00" right-aligned in 20 bytes, blanks for zero. In the detail-ledger file
// the ".00" form stands after as many blanks as 20 less the bytes of its "0.00 " form, one byte
// short of 20 (two below 1); a "0.00 " form over 20 bytes leaves no room and is refused.
common::RecordLine& addAmount(common::RecordLine& line, double value, LineKind kind)
{
    if (kind != LineKind::MingXi || value == 0)
        return line.amount(value, AmountBytes);
    return line.field(common::FormatAmount(value), AmountBytes - MingXiOpeningShortfall(value));
}

// A line of the file as a retyped code's question names it, and the key that tells which
// account or company it is. The trial balance matches a line to an account by the number of an
// all-digit code (0101 is 101), as the statements do; a balance file by the trimmed code.
struct FileRecord {
    QString key;
    QString codeAndName;
    QString figures;
};

FileRecord fileRecord(QStringView line, LineKind kind)
{
    if (kind == LineKind::PHB) {
        const PHBHang h = ParsePHBHang(line);
        const auto shown = [](const QString& text) {
            return MessageAmount(common::RoundTo(common::LeadingNumber(text), 2));
        };
        // An empty code, or one with anything but digits in it, is its own key and never goes
        // through a number.
        const bool number = !h.DaiHao.isEmpty() && common::AllDigits(h.DaiHao);
        return {number ? QString::number(AccountKey(common::LeadingNumber(h.DaiHao))) : h.DaiHao,
                h.DaiHao + QLatin1Char(' ') + h.MingCheng,
                QStringLiteral("借方%1，贷方%2").arg(shown(h.JieFang), shown(h.DaiFang))};
    }
    const YuEJiLu r = ParseYuEJiLu(line);
    return {r.DaiHao, r.DaiHao + QLatin1Char(' ') + r.MingCheng, BalanceFigures(r)};
}

}  // namespace

bool IsAmountText(const QString& text)
{
    // A copy, because StripCommas changes its argument.
    QString t = text;
    common::StripCommas(t);
    qsizetype i = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('-'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    // "-", "." and the empty text all get through the loop; the missing digit is what turns them
    // down.
    return digit;
}

QString AmountWhileTyped(const QString& text)
{
    // A text with a point is left alone while its decimals are being typed. The empty text goes on
    // to the grid's rule, although IsAmountText turns it down.
    if (text.contains(QLatin1Char('.')) || (!text.isEmpty() && !IsAmountText(text)))
        return text;
    return grid::AmountWhileTyping(text);
}

QString AmountAfterEnter(const QString& text)
{
    // The empty text is no number either, so Enter leaves an empty box empty.
    if (!IsAmountText(text))
        return text;
    return grid::AmountOnEnter(text);
}

common::RecordLine OpeningLine(const EntryRow& row, LineKind kind, int* badBox)
{
    const int count = kind == LineKind::PHB ? 2 : 3;
    std::vector<double> values;
    // value() gives an empty text for a box the row lacks, so `values` holds `count` entries and
    // the indexes below stay in range.
    for (int i = 0; i < count; ++i)
        values.push_back(AmountBoxValue(row.amounts.value(i)));
    common::RecordLine line;
    if (kind == LineKind::PHB) {
        line = PHBLine(row.code, row.name, values[0], values[1]);
    } else {
        line.field(row.code, CodeBytes);
        for (double v : values)
            addAmount(line, v, kind);
        // A name over 100 bytes is cut instead of failing the line, which is why `badBox` has no
        // value for the name.
        line.field(common::LeftGbkBytes(row.name, NameBytes), NameBytes);
    }
    if (badBox) {
        // The box to correct: the code when it does not fit alone, else the first amount that
        // does not.
        *badBox = -1;
        if (!line.ok() && common::RecordLine().field(row.code, CodeBytes).ok()) {
            for (int i = 0; i < count; ++i) {
                // Each amount is tried on a fresh line, since ok() of the full line does not tell
                // which field failed.
                common::RecordLine probe;
                if (!addAmount(probe, values[static_cast<size_t>(i)], kind).ok()) {
                    *badBox = i;
                    break;
                }
            }
        }
    }
    return line;
}

SavePlan PlanSave(const RowSet& rows, LineKind kind, const std::function<bool(const QString& code)>& known)
{
    SavePlan plan;
    // Takes back what earlier rows put into the plan, so a refused save has nothing to write.
    // `last` is not reset, so it may be read only when `written` is true.
    const auto refuse = [&plan](SavePlan::Fault fault, int row, int box, const QString& message) {
        plan.fault = fault;
        plan.row = row;
        plan.box = box;
        plan.message = message;
        plan.lines.clear();
        plan.rows.clear();
        plan.written = false;
        return plan;
    };
    const QString badInput = QStringLiteral("第%1行输入错误，没有存盘!");
    for (int r = 0; r < EntryRows; ++r) {
        const EntryRow& row = rows[static_cast<size_t>(r)];
        bool nonzero = false;
        for (int i = 0; i < row.amounts.size(); ++i) {
            const QString& a = row.amounts.at(i);
            // Runs before the zero-row skip, so a text that is no number refuses the save even in
            // a row whose other boxes are blank.
            if (!common::TrimBlanks(a).isEmpty() && !IsAmountText(a))
                return refuse(SavePlan::Fault::BadInput, r, i, badInput.arg(rowNumber(r)));
            nonzero = nonzero || AmountBoxValue(a) != 0;
        }
        // The skip comes before the code is looked at: a code typed without amounts refuses
        // nothing.
        if (!nonzero)
            continue;
        if (!known(row.code))
            return refuse(SavePlan::Fault::UnknownCode, r, -1,
                          QStringLiteral("第%1行的代号不在列表中，没有存盘!").arg(rowNumber(r)));
        int badBox = -1;
        const common::RecordLine line = OpeningLine(row, kind, &badBox);
        if (!line.ok())
            return refuse(SavePlan::Fault::BadInput, r, badBox, badInput.arg(rowNumber(r)));
        // The key is read back from the finished line, not from the box, so it is the one the
        // file's own lines are compared by: in the trial balance 0101 clashes with 101.
        const QString key = fileRecord(line.text(), kind).key;
        for (qsizetype k = 0; k < plan.lines.size(); ++k)
            if (fileRecord(plan.lines.at(k), kind).key == key)
                return refuse(SavePlan::Fault::SameCode, r, -1,
                              QStringLiteral("第%1行的代号与第%2行相同，没有存盘!")
                                  .arg(rowNumber(r), rowNumber(plan.rows.at(static_cast<size_t>(k)))));
        plan.lines << line.text();
        plan.rows.push_back(r);
        plan.written = true;
        // The display row shows the row as written: the name as cut, each amount at the cent.
        plan.last.code = row.code;
        plan.last.name = common::LeftGbkBytes(row.name, kind == LineKind::PHB ? 20 : NameBytes);
        plan.last.amounts.clear();
        for (const QString& a : row.amounts)
            plan.last.amounts << common::ShownAmount(common::AmountText(AmountBoxValue(a)));
    }
    return plan;
}

FileUpdate PlanReplacements(const QStringList& file, const SavePlan& plan, LineKind kind)
{
    FileUpdate update;
    QHash<QString, std::vector<int>> records;  // by key, lines from 1
    // The numbers of each key rise, so front() below is its first record in the file.
    for (qsizetype i = 0; i < file.size(); ++i)
        records[fileRecord(file.at(i), kind).key].push_back(static_cast<int>(i) + 1);
    QHash<int, QString> replaced;  // first record's line -> new line
    QSet<int> dropped;             // the code's later records
    QStringList appended;
    for (qsizetype k = 0; k < plan.lines.size(); ++k) {
        const QString& line = plan.lines.at(k);
        const auto found = records.constFind(fileRecord(line, kind).key);
        if (found == records.constEnd()) {
            appended << line;
            continue;
        }
        update.retyped.push_back({plan.rows.at(static_cast<size_t>(k)), line, *found});
        replaced.insert(found->front(), line);
        for (size_t j = 1; j < found->size(); ++j)
            dropped.insert(found->at(j));
    }
    // Empty `lines` here do not mean an empty file: the caller has to test `retyped` before using
    // them.
    if (update.retyped.empty())
        return update;
    // Goes by the old line numbers, so a dropped line does not shift the replacements after it.
    for (qsizetype i = 0; i < file.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (dropped.contains(number))
            continue;
        update.lines << replaced.value(number, file.at(i));
    }
    update.lines += appended;
    return update;
}

QString RetypedQuestion(const QString& path, const QStringList& file, const FileUpdate& update, LineKind kind)
{
    QStringList text;
    text << (kind == LineKind::PHB
                 ? QStringLiteral("文件“%1”中已有下列科目的期初数（做报表时把一个科目的各行相加）：")
                 : QStringLiteral("文件“%1”中已有下列代号的记录（做账时只用每个代号的第一条）："))
                .arg(QDir::toNativeSeparators(path));
    for (const Retyped& r : update.retyped) {
        // The new figures are read back from the packed line, so the question shows what will be
        // stored rather than what was typed.
        const FileRecord now = fileRecord(r.line, kind);
        QStringList old;
        // `file` has to be the list PlanReplacements was given, or these numbers point at other
        // records.
        for (int line : r.records)
            old << QStringLiteral("第%1行 %2").arg(line).arg(fileRecord(file.at(line - 1), kind).figures);
        text << QStringLiteral("%1：%2").arg(now.codeAndName, old.join(QStringLiteral("；")))
             << QStringLiteral("　　改为（输入的第%1行）：%2").arg(rowNumber(r.row), now.figures);
    }
    text << QStringLiteral("点击确定，用这次输入的数替换原有的记录；点击取消，保留原有的记录，这次什么也不存。");
    return text.join(QLatin1Char('\n'));
}

}  // namespace opening
