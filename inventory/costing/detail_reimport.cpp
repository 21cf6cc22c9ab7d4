#include "inventory/costing/detail_reimport.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/grid_rules.h"
#include "inventory/entry/item_codes.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/workbook_held.h"
#include "platform/workbook_table.h"

#include <QDir>

#include <cmath>

namespace stockel {
namespace {

const QString kNotice = QStringLiteral("提示！");
// What a refusal's advice costs: the export replaces the workbook.
const QString kExportDiscards =
    QStringLiteral("重新导出会替换这个工作簿，其中已经输入的改正将不再保留：需要时请先把工作簿另存一份，或记下这些改正。");

void refuse(const QString& text) { platform::MsgBox(text, platform::Buttons::Ok, kNotice); }

bool isNumberField(int field) { return field == XuHao || field >= ShuLiang; }

// What is wrong with a trimmed cell of a field, or nothing. A number is a plain number, as the
// detail files hold one and the export writes it (common::PlainAmount: "-3", "- 3", ".5"; not
// "+3", "1,000" or full-width digits, which would be read as another number or as 0); a text may
// hold no line break, which would split its line of the file.
QString cellFault(int field, const QString& text)
{
    if (text.isEmpty())
        return QString();
    if (isNumberField(field))
        return common::PlainAmount(text) ? QString() : QStringLiteral("不是数字：数字只能写数字、小数点和负号");
    if (!common::IsGbk(text) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("含有不能保存的字符");
    if (common::ByteLen(text) > kFieldWidths[static_cast<size_t>(field)])
        return QStringLiteral("太长");
    return QString();
}

// Whether the serial of a line to be written is too long for its field, as the writer lays it
// out; figures that are longer than theirs are written in a wider one, a serial cannot be.
bool serialTooLong(const KuCunHang& row)
{
    KuCunHang formatted = row;
    FormatNumberFields(formatted, kDetailMasks);
    return LayOutLine(formatted).badField == XuHao;
}

struct SheetLines {
    KuCunTable rows;  // record n in row n; row 0 unused
    int count = 0;
};

// The figures of a line to be written, as the entry grid would have them: a purchase's price is
// its amount divided by its quantity, as Enter computes it; an opening line whose amount is not
// its quantity times its price (a quantity corrected, its amount not) is refused, as no edited
// figure may be replaced without a word. What is wrong, naming the cells; nothing when right.
QString lineFault(const QString& sheet, KuCunHang& row)
{
    if (sheet == BenYueGouRu().Name()) {
        if (const std::optional<ComputedCell> price = HangJiSuan(sheet, row[ShuLiang], row[DanJia], row[JinE]))
            row[DanJia] = price->text;
        return QString();
    }
    if (sheet != ShangYueJieCun().Name())
        return QString();
    const double quantity = common::LeadingNumber(row[ShuLiang]);
    const double price = common::LeadingNumber(row[DanJia]);
    const double amount = common::LeadingNumber(row[JinE]);
    if (common::RoundTo(std::fabs(amount - quantity * price), 9) <= 0.01)
        return QString();
    return QStringLiteral("的金额%1不等于E列数量%2乘F列单价%3（%4），相差超过一分钱：请把数量、单价、金额改得一致")
        .arg(row[JinE], row[ShuLiang], row[DanJia], common::FormatMask(quantity * price, u"##0.00"));
}

// Reads and checks one sheet; false after a message.
bool readSheet(const platform::Workbook& workbook, const QString& name, const ItemCodes& codes, SheetLines& out)
{
    platform::SheetTable table;
    // Every row of the sheet, however many: the file gets every line.
    const platform::WorkbookStatus read = platform::ReadSheetTable(workbook, QString(name + QLatin1Char('$')), table);
    if (!read) {
        refuse(read.error);
        return false;
    }
    const platform::Sheet* sheet = workbook.sheet(name);
    out.count = static_cast<int>(table.records.size());
    out.rows.assign(static_cast<size_t>(out.count) + 1, KuCunHang{});
    for (int n = 1; n <= out.count; ++n) {
        const platform::SheetRecord& record = table.records[n - 1];
        // The export leaves the row of a line without quantity empty: no line.
        if (record.isBlank())
            continue;
        KuCunHang& row = out.rows[static_cast<size_t>(n)];
        const auto fault = [&](int field, const QString& what) {
            refuse(QStringLiteral("%1 第%2行 %3列%4").arg(name).arg(record.sheetRow).arg(QChar(u'A' + field)).arg(what));
            return false;
        };
        for (int f = XuHao; f <= FaPiaoHao; ++f) {
            const QString text = DetailCellText(*sheet, record, f);
            // An emptied figure is no line's figure; only a quantity of 0 says the line goes.
            if (text.isEmpty() && isNumberField(f))
                return fault(f, f == ShuLiang ? QStringLiteral("是空的（要去掉这一行，请把数量改为0）") : QStringLiteral("是空的"));
            const QString what = cellFault(f, text);
            if (!what.isEmpty())
                return fault(f, what);
            row[static_cast<size_t>(f)] = text;
        }
        // A line of quantity 0 is dropped, whatever else it holds.
        if (common::LeadingNumber(row[ShuLiang]) == 0)
            continue;
        if (serialTooLong(row))
            return fault(XuHao, QStringLiteral("太长"));
        // A line whose code is no item's would count in no summary.
        if (codes.itemOf(row[Daihao]) == 0)
            return fault(Daihao, row[Daihao].isEmpty()
                                     ? QStringLiteral("没有代号")
                                     : QStringLiteral("的代号“%1”不在产品代码表（报价.xlsx）里（代号要与产品代码表完全一样，"
                                                      "字母大小写也算）")
                                           .arg(row[Daihao]));
        if (const QString what = lineFault(name, row); !what.isEmpty())
            return fault(JinE, what);
    }
    return true;
}

// Takes a detail file's bytes before the re-import, to be put back when a later file fails.
bool keepOld(const QString& path, common::FileSnapshot& old)
{
    const common::FileStatus kept = common::TakeSnapshot(path, old);
    if (!kept) {
        refuse(kept.error + QStringLiteral("\n明细文件都没有改动。"));
        return false;
    }
    return true;
}

// The workbook now holds what the files hold: a second round of corrections may follow. A
// record that cannot be saved is told, and the run is undone with it, so that the same
// workbook is read again by the rerun.
bool renewRecord(platform::Workbook& workbook, const DetailFingerprints& written)
{
    workbook.setCustomProperty(kDetailRecord, DetailRecordText(written));
    workbook.setCustomProperty(kDetailCells, DetailCellsDigest(workbook));
    return SaveWorkbook(workbook, workbook.path(), QStringLiteral("工作簿的导出记录没有更新。"));
}

}  // namespace

bool ShengChengWenBen(StockelState& state)
{
    if (platform::MsgBox(QStringLiteral("请确保已经生成结存购入耗用并且将有可能改变已输入数据"),
                         platform::Buttons::OkCancel) != platform::Answer::Ok) {
        platform::MsgBox(QStringLiteral("该操作已经取消"));
        return false;
    }

    // What the spreadsheet program still shows may hold corrections not yet saved, and the
    // workbook is rewritten at the end.
    const QString edited = DetailWorkbookPath(state, kAllDetailsWorkbook);
    if (!platform::AskToCloseHeldWorkbooks({edited}))
        return false;
    platform::Workbook workbook;
    const platform::WorkbookStatus opened = platform::Workbook::Open(edited, workbook);
    if (!opened) {
        refuse(opened.error);
        return false;
    }
    const QString shownWorkbook = QDir::toNativeSeparators(workbook.path());
    const std::optional<DetailFingerprints> exported = DetailRecordOf(workbook.customProperties().value(kDetailRecord));
    if (!exported) {
        refuse(QStringLiteral("工作簿“%1”里没有导出记录，看不出它是从哪些明细文件导出的，不能用它生成明细文件。\n"
                              "请按“结存购入耗用”重新导出，在新导出的工作簿里改正以后再生成文本。%2明细文件都没有改动。")
                   .arg(shownWorkbook, kExportDiscards));
        return false;
    }
    const auto& kinds = DetailKinds();
    const ItemCodes codes(state);
    std::array<SheetLines, 3> sheets;
    for (size_t k = 0; k < kinds.size(); ++k)
        if (!readSheet(workbook, QString::fromUtf16(kinds[k].name), codes, sheets[k]))
            return false;

    std::array<common::FileSnapshot, 3> old;
    QStringList changed;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (!keepOld(MonthFilePath(state.BenQi, kinds[k].file), old[k]))
            return false;
        if (FileFingerprint(old[k].existed ? &old[k].bytes : nullptr) != (*exported)[k])
            changed << QDir::toNativeSeparators(old[k].path);
    }
    // Lines saved after the export (a page typed since, an edit in the editor) are not in the
    // workbook: writing it back would lose them.
    if (!changed.isEmpty()) {
        refuse(QStringLiteral("下列明细文件在导出“%1”以后又改动过，工作簿里没有这些改动，用它生成文本会把它们丢掉：\n%2\n"
                              "请按“结存购入耗用”重新导出，在新导出的工作簿里改正以后再生成文本。%3明细文件都没有改动。")
                   .arg(shownWorkbook, changed.join(QLatin1Char('\n')), kExportDiscards));
        return false;
    }

    // The three files and the workbook's record, whole or told: cut off anywhere, all four go
    // back as they were, so that the rerun takes the same workbook and no correction is lost.
    const qint32 next = state.XiaYiXuHao;
    return WriteWhole(state, QStringLiteral("MingXi"), QStringLiteral("生成结存购入耗用文本"), {workbook.path()},
                      [&] {
                          DetailFingerprints written;
                          for (size_t k = 0; k < kinds.size(); ++k) {
                              const SheetLines& lines = sheets[k];
                              state.DaoRuRows.growTo(static_cast<size_t>(lines.count) + 1);
                              for (int n = 1; n <= lines.count; ++n)
                                  state.DaoRuRows[static_cast<size_t>(n)] = lines.rows[static_cast<size_t>(n)];
                              if (!ShuChuMingXi(state, state.DaoRuRows, old[k].path, lines.count, &written[k])) {
                                  state.XiaYiXuHao = next;
                                  return false;
                              }
                          }
                          return renewRecord(workbook, written);
                      },
                      {old.begin(), old.end()});
}

}  // namespace stockel
