#pragma once
#include "forms/doubts_question.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/item_codes.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace stockel {

// A detail table as its reader left it: rows 1..count, row j read from line lineOf[j - 1] of
// the file (row j itself where lineOf does not reach, as for the purchases' fallback rows).
struct ReadDetails {
    MonthFile file;
    const KuCunTable& rows;
    int count;
    const std::vector<int>& lineOf;
};

// The lines of read detail tables that `named` picks, as the run's one question (AcceptDoubts)
// names them: one part per file headed by its path and `said`, each line with its file line, code
// ("（空）" when empty), quantity and amount; then `advice`, how to keep them. Empty when no line
// is picked.
std::vector<Doubt> NamedLineDoubts(const StockelState& state, const std::vector<ReadDetails>& files,
                                   const std::function<bool(const KuCunHang&)>& named, const QString& said,
                                   const QString& advice);

// The detail lines that count for no item, their code being no item's code (a code typed but
// never completed, one corrected in a workbook, an item taken out of 报价.xlsx): the parts of
// the run's one question (AcceptDoubts) that name them, one part per file with each line's
// number, code, quantity and amount, then how to keep them. `what` says what they would be left
// out of ("汇总"). Empty when every line has its item.
std::vector<Doubt> UnknownCodeDoubts(const StockelState& state, const ItemCodes& items,
                                     std::initializer_list<ReadDetails> files, const QString& what);

// The year-to-date lines of <ShangQi>/BNLJ that its alignment leaves out with their figures
// (DuRuBNLJ's leftOut): the parts of the run's one question that name them, each with its line,
// code and four figures (the later line used in its place, where there is one), then how to
// keep them. Empty when none.
std::vector<Doubt> YearToDateDoubts(const StockelState& state, const std::vector<LeftOutYearToDate>& leftOut);

}  // namespace stockel
