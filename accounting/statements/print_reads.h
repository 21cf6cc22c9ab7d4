#pragma once
class QWidget;
class VoucherStore;
struct LedrinState;
struct TaxJournal;
struct VoucherRead;

// The reads of the voucher print, the account detail and the account summary, with the one
// message each failure gets (title "提示!"), so that nothing is printed from a store read in part.

// Reads the period's SR into `read`. A missing store is told as its path followed by
// "文件不存在!"; a store that cannot be read through by its reader's message, which names the file
// and the line. `quiet`: say nothing. False on either failure.
bool ReadStoreForPrint(const VoucherStore& store, VoucherRead& read, QWidget* owner, bool quiet);
// The same for a print-out that follows the silent voucher pass: it takes the pass's read.
bool ReadStoreAfterPass(LedrinState& state, const VoucherStore& store, VoucherRead& read, QWidget* owner);

// Reads the period's JX into `tax`. A missing JX is no tax at all and no failure; a JX that
// cannot be read is told by its reader's message. False when it cannot be read.
bool ReadTaxForPrint(const VoucherStore& store, TaxJournal& tax, QWidget* owner);
