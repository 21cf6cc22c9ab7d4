/*
 * Hands one voucher read on to a later run through the shared state, tagged with its store path so
 * that it is not used for another store.
 */
#include "accounting/workbench/pass_read.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"

void KeepPassRead(LedrinState& state, const VoucherStore& store, VoucherRead read)
{
    state.PassRead = std::make_shared<VoucherRead>(std::move(read));
    state.PassReadPath = store.SRPath();
}

VoucherRead TakePassRead(LedrinState& state, const VoucherStore& store)
{
    const std::shared_ptr<VoucherRead> kept = std::move(state.PassRead);
    const QString keptPath = state.PassReadPath;
    // Clears the state even when the paths differ, so a kept read is offered once at most.
    DropPassRead(state);
    if (kept && keptPath == store.SRPath())
        return std::move(*kept);
    return store.Read();
}

void DropPassRead(LedrinState& state)
{
    state.PassRead.reset();
    state.PassReadPath.clear();
}
