/*
 * Manages the three page windows and the resetting of the data kept between print steps. The
 * accessors that return a reference create a page when needed through loaded(), while the
 * Loaded... ones only look and may return null.
 */
#include "accounting/statements/print_out_state.h"

#include "accounting/statements/pages_account.h"
#include "accounting/statements/pages_voucher.h"

namespace {

template <typename Page>
Page& loaded(QPointer<Page>& page, LedrinState& ledrin, QWidget* owner)
{
    // The QPointer turns null once its page is deleted elsewhere, for instance together with its
    // owner. An unloaded page is replaced too, so a reference from an earlier call may no longer
    // be the current page.
    if (!page || page->Unloaded())
        page = new Page(ledrin, owner);
    return *page;
}

}  // namespace

PrintOutState::PrintOutState(LedrinState& ledrin, QWidget* owner) : ledrin_(ledrin), owner_(owner) {}

PrintOutState::~PrintOutState()
{
    // If the owner has already deleted a page, its pointer is null here and the delete does
    // nothing.
    delete form2_.data();
    delete form3_.data();
    delete form4_.data();
}

Form2& PrintOutState::VoucherPage() { return loaded(form2_, ledrin_, owner_); }
Form3& PrintOutState::DetailPage() { return loaded(form3_, ledrin_, owner_); }
Form4& PrintOutState::SummaryPage() { return loaded(form4_, ledrin_, owner_); }

Form2* PrintOutState::LoadedVoucherPage() const { return form2_ && !form2_->Unloaded() ? form2_.data() : nullptr; }
Form3* PrintOutState::LoadedDetailPage() const { return form3_ && !form3_->Unloaded() ? form3_.data() : nullptr; }
Form4* PrintOutState::LoadedSummaryPage() const { return form4_ && !form4_->Unloaded() ? form4_.data() : nullptr; }

void PrintOutState::ResetMingXi()
{
    MingXi.clear();
    MingXiRead = false;
    MingXiRows.clear();
    MingXiYeHao = 0;
    MingXiTax = TaxJournal{};
}

void PrintOutState::ResetHuiZong()
{
    HuiZongRows.clear();
    HuiZongJieFang = 0;
    HuiZongDaiFang = 0;
    JinXiangShuiJin = 0;
    XiaoXiangShuiJin = 0;
    HuiZongYeHao = 0;
}
