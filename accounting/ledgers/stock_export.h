#pragma once

class QWidget;
struct LedrinState;

// "库存准备": writes the period's stock rows (kczb_file.h) as KCZB into Stockel's folder for the
// current period, <suite root>/Stockel/<BenQi>/KCZB, the root being the path in front of Ledrin's
// install folder "手工帐Ledrin". Only the period folder is created (an existing one is fine);
// without the folder Stockel, or without a root, the message "找不到Stockel文件夹：" names the
// folder looked for and nothing is created.
//
// The store is read and the file built before anything is written; then KCZB is written whole.
// A missing or unreadable store, a voucher without a number or a failed write is told (title
// "提示!"), the old KCZB stays and the editor is not started. More than 1000 records are written
// and then told, as Stockel takes no more. Then "准备完毕！" and the file opens in the text
// editor; the program goes on.
void KuCunZhunBei(LedrinState& state, QWidget* parent = nullptr);
