/*
 * Turns the period's numbered vouchers into the KCZB file and opens it in the editor. The steps
 * form a chain of early returns: the folders are checked first, then the vouchers are read and
 * their rows collected, and only then are the period folder and the file made. A failure before
 * the file is in place is told through TellNotice and ends the run.
 */
#include "accounting/ledgers/stock_export.h"

#include "accounting/ledgers/kczb_file.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/notice_box.h"
#include "common/text_file.h"
#include "forms/help_file.h"
#include "platform/dialogs.h"
#include "platform/editor.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Ledrin's install folder, in front of which the suite's root lies.
const QString kLedrinInstallFolder = QStringLiteral("手工帐Ledrin");

}  // namespace

void KuCunZhunBei(LedrinState& state, QWidget* parent)
{
    const QString program = platform::ProgramFolder();
    const QString root = SuiteRootFor(program, kLedrinInstallFolder);
    const QString missing = QStringLiteral("找不到Stockel文件夹：");
    if (root.isEmpty())
        return TellNotice(missing + QStringLiteral("\n程序文件夹“%1”不在名为“%2”的文件夹里，无从找到Stockel。")
                                  .arg(QDir::toNativeSeparators(program), kLedrinInstallFolder),
                    parent);
    const QString stockel = root + QStringLiteral("Stockel");
    // isDir also turns down a plain file named Stockel, which could not hold the period folder.
    if (!QFileInfo(stockel).isDir())
        return TellNotice(missing + QLatin1Char('\n') + QDir::toNativeSeparators(stockel), parent);

    NumberedVouchers vouchers;
    QString error;
    if (!ReadNumberedVouchers(state, vouchers, error))
        return TellNotice(error, parent);
    const std::vector<KCZBHang> rows = CollectKCZB(vouchers);

    const QString folder = stockel + QLatin1Char('/') + state.BenQi;
    // mkdir is tried only when the folder is absent, because it reports failure for a directory
    // that already exists. It makes one level, which is enough since stockel was checked above.
    if (!QFileInfo(folder).isDir() && !QDir(stockel).mkdir(state.BenQi))
        return TellNotice(QStringLiteral("不能建立文件夹：\n%1\nKCZB没有写出。").arg(QDir::toNativeSeparators(folder)), parent);
    const QString path = folder + QStringLiteral("/KCZB");
    const common::FileStatus written = common::WriteGbkLines(path, KCZBLines(rows));
    if (!written.inPlace())
        return TellNotice(written.error, parent);
    if (!written)
        TellNotice(written.error, parent);  // written, but its folder not synced: said, and on

    // Exactly kKCZBStockelLimit rows pass without a word and one more brings the message; either
    // way the run goes on to open the file.
    if (rows.size() > size_t(kKCZBStockelLimit))
        platform::MsgBox(QStringLiteral("KCZB共有%1条记录，超过%2条，Stockel不能据此生成库存表!")
                             .arg(rows.size())
                             .arg(kKCZBStockelLimit),
                         platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Exclamation, parent);
    platform::MsgBox(QStringLiteral("准备完毕！"), platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::None,
                     parent);
    platform::OpenInEditor(path);
}
