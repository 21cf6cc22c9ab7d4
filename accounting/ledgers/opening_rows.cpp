#include "accounting/ledgers/opening_rows.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/statements/phb_file.h"
#include "accounting/workbench/grid_rules.h"
#include "accounting/workbench/voucher_save.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/strings.h"

#include <vector>

namespace opening {
namespace {

constexpr int CodeBytes = 10;
constexpr int AmountBytes = 20;
constexpr int NameBytes = 100;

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

}  // namespace

bool IsAmountText(const QString& text)
{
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
    return digit;
}

QString AmountWhileTyped(const QString& text)
{
    if (text.contains(QLatin1Char('.')) || (!text.isEmpty() && !IsAmountText(text)))
        return text;
    return grid::AmountWhileTyping(text);
}

QString AmountAfterEnter(const QString& text)
{
    if (!IsAmountText(text))
        return text;
    return grid::AmountOnEnter(text);
}

common::RecordLine OpeningLine(const EntryRow& row, LineKind kind, int* badBox)
{
    const int count = kind == LineKind::PHB ? 2 : 3;
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(AmountBoxValue(row.amounts.value(i)));
    common::RecordLine line;
    if (kind == LineKind::PHB) {
        line = PHBLine(row.code, row.name, values[0], values[1]);
    } else {
        line.field(row.code, CodeBytes);
        for (double v : values)
            addAmount(line, v, kind);
        line.field(common::LeftGbkBytes(row.name, NameBytes), NameBytes);
    }
    if (badBox) {
        // The box to correct: the code when it does not fit alone, else the first amount that
        // does not.
        *badBox = -1;
        if (!line.ok() && common::RecordLine().field(row.code, CodeBytes).ok()) {
            for (int i = 0; i < count; ++i) {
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
    const auto refuse = [&plan](SavePlan::Fault fault, int row, int box, const QString& message) {
        plan.fault = fault;
        plan.row = row;
        plan.box = box;
        plan.message = message;
        plan.lines.clear();
        plan.written = false;
        return plan;
    };
    const QString badInput = QStringLiteral("第%1行输入错误，没有存盘!");
    for (int r = 0; r < EntryRows; ++r) {
        const EntryRow& row = rows[static_cast<size_t>(r)];
        bool nonzero = false;
        for (int i = 0; i < row.amounts.size(); ++i) {
            const QString& a = row.amounts.at(i);
            if (!common::TrimBlanks(a).isEmpty() && !IsAmountText(a))
                return refuse(SavePlan::Fault::BadInput, r, i, badInput.arg(rowNumber(r)));
            nonzero = nonzero || AmountBoxValue(a) != 0;
        }
        if (!nonzero)
            continue;
        if (!known(row.code))
            return refuse(SavePlan::Fault::UnknownCode, r, -1,
                          QStringLiteral("第%1行的代号不在列表中，没有存盘!").arg(rowNumber(r)));
        int badBox = -1;
        const common::RecordLine line = OpeningLine(row, kind, &badBox);
        if (!line.ok())
            return refuse(SavePlan::Fault::BadInput, r, badBox, badInput.arg(rowNumber(r)));
        plan.lines << line.text();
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

}  // namespace opening
