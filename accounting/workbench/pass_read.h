#pragma once

class VoucherStore;
struct LedrinState;
struct VoucherRead;

// The read of the store the silent voucher pass numbered, kept in state.PassRead for the item
// that runs after the pass (the account detail and summary, the ledgers, the statements, the
// stock export). Reading once means the item's vouchers are the numbered ones: a voucher saved
// by another Ledrin in between is in neither, where a second read would find it unnumbered.
void KeepPassRead(LedrinState& state, const VoucherStore& store, VoucherRead read);

// The pass's read of this store, taken (it is gone afterwards); a read of the store's own when
// there is none, as for an item run without the pass.
VoucherRead TakePassRead(LedrinState& state, const VoucherStore& store);

// Drops what an item left of the pass's read (the main window, after each item).
void DropPassRead(LedrinState& state);
