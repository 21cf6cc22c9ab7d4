#pragma once
class Form2;
class PrintOutState;
struct PingZheng;

// The voucher print: reads the period's store once, numbers its vouchers by date into
// PingZhengHaoBiao, and offers the vouchers eight to a page in file order on the voucher page,
// each page once, "第n页" in its caption and page label; the last page hides its unused frames.
// Every page is shown, asked about (AskPrint) and hidden; OK prints it. Rows that do not read
// whole are named before the first page (Cancel prints nothing).
//
// While BuDaYinBol is set the pass is silent: it only numbers, showing and asking nothing.
// BuDaYinBol is cleared whenever the pass ends.
//
// A missing store prints nothing and says so ("<SR path>文件不存在!"); so does a store that
// cannot be read through, with its reader's message. A silent pass says nothing and leaves the
// voucher-number table empty in both cases.
void PrintPingZheng(PrintOutState& outs);

// Fills frame `frame` (0..7) with one voucher: row count, entry number, date as "03月15日", the
// voucher number ("###"), and per row the code ("###": 0102 shows 102), the name as read and the
// amounts ("####,###.00": 0.5 shows .50; an empty amount stays empty); the totals likewise, 0 as
// .00. Lines beyond the voucher's rows are emptied.
void FillPingZheng(Form2& page, int frame, const PingZheng& voucher, int pingZhengHao);
