#pragma once
#include "forms/doubts_question.h"

#include <QString>
#include <vector>

struct TaxJournal;
struct VoucherRead;

// The parts of a run's one question (AcceptDoubts) that come from its read of the period's
// store, worded once for every run that carries or prints the store's figures.

// The store does not exist: the month had no vouchers, or none were typed yet. OK runs the
// month as one without vouchers (every balance carried unchanged), Cancel writes nothing.
Doubt MissingStoreDoubt(const QString& srPath);

// The rows of the read that do not read whole (VoucherRead::notWhole) and the way to mend them;
// empty when there are none.
Doubt NotWholeRowsDoubt(const VoucherRead& read);

// The tax lines whose amount is not what the save writes (TaxJournal::notPlain) and the way to
// mend them; empty when there are none.
Doubt NotPlainTaxDoubt(const TaxJournal& tax);

// The missing store and the rows that do not read whole, for a run that takes a missing store
// as a month without vouchers.
std::vector<Doubt> StoreDoubts(const VoucherRead& read, const QString& srPath);
