#pragma once
#include "accounting/statements/account_rows.h"
#include "accounting/workbench/voucher_store.h"

#include <QPointer>
#include <vector>

class Form2;
class Form3;
class Form4;
class QWidget;
struct LedrinState;

// What the voucher print, the account detail and the account summary keep between their steps
// within one program run: the three page windows and the detail's voucher rows, tables, sums and
// page numbers. The installed runs share one object; each run resets what it builds when it
// starts, so nothing of an earlier run leaks into the next.
class PrintOutState {
public:
    // `owner`: the main window, which the boxes and the pages belong to (may be null in tests).
    PrintOutState(LedrinState& ledrin, QWidget* owner);
    ~PrintOutState();
    PrintOutState(const PrintOutState&) = delete;
    PrintOutState& operator=(const PrintOutState&) = delete;

    LedrinState& Ledrin() const { return ledrin_; }
    QWidget* Owner() const { return owner_; }

    // The pages, loaded on first use and after a click unloaded them (a fresh load is cleared).
    Form2& VoucherPage();
    Form3& DetailPage();
    Form4& SummaryPage();
    // The pages as they are now, null when not loaded.
    Form2* LoadedVoucherPage() const;
    Form3* LoadedDetailPage() const;
    Form4* LoadedSummaryPage() const;

    // Empties the voucher rows, the detail's table, the tax journal read and the failure mark.
    void ResetMingXi();
    // Empties the summary's table and its sums.
    void ResetHuiZong();

    // The account detail: every row of every voucher of the period in file order.
    std::vector<PingZhengHang> MingXi;
    // False when the detail could not read the store (its message is shown; the summary that
    // follows shows nothing).
    bool MingXiRead = false;
    std::vector<PrintRow> MingXiRows;
    int MingXiYeHao = 0;

    // The period's tax journal, read by the detail in summary mode so that the summary's one
    // question names its lines too, before any page is shown.
    TaxJournal MingXiTax;

    // The account summary.
    std::vector<PrintRow> HuiZongRows;
    double HuiZongJieFang = 0;
    double HuiZongDaiFang = 0;
    double JinXiangShuiJin = 0;
    double XiaoXiangShuiJin = 0;
    int HuiZongYeHao = 0;

private:
    LedrinState& ledrin_;
    QPointer<QWidget> owner_;
    QPointer<Form2> form2_;
    QPointer<Form3> form3_;
    QPointer<Form4> form4_;
};
