#include "inventory/costing/detail_reimport.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/workbook_table.h"

#include <QDir>

namespace stockel {
namespace {

const QString kNotice = QStringLiteral("提示！");

void refuse(const QString& text) { platform::MsgBox(text, platform::Buttons::Ok, kNotice); }

bool isNumberField(int field) { return field == XuHao || field >= ShuLiang; }

// What is wrong with a trimmed cell of a field, or nothing. A number is an optional sign, digits
// and at most one point, ASCII digits only (full-width ones read as 0, which would drop the line
// without a word); a text may hold no line break, which would split its line of the file.
QString cellFault(int field, const QString& text)
{
    if (text.isEmpty())
        return QString();
    if (isNumberField(field)) {
        double value = 0;
        return common::StrictNumber(text, value) ? QString() : QStringLiteral("不是数字");
    }
    if (!common::IsGbk(text) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("含有不能保存的字符");
    if (common::ByteLen(text) > kFieldWidths[static_cast<size_t>(field)])
        return QStringLiteral("太长");
    return QString();
}

// The number field of a line to be written whose formatted text does not fit its width.
int tooWideNumber(const KuCunHang& row)
{
    KuCunHang formatted = row;
    FormatNumberFields(formatted, kDetailMasks);
    for (int f = XuHao; f <= FaPiaoHao; ++f)
        if (isNumberField(f) && common::ByteLen(formatted[static_cast<size_t>(f)]) > kFieldWidths[static_cast<size_t>(f)])
            return f;
    return -1;
}

struct SheetLines {
    KuCunTable rows;  // record n in row n; row 0 unused
    int count = 0;
};

// Reads and checks one sheet; false after a message.
bool readSheet(const platform::Workbook& workbook, const QString& name, SheetLines& out)
{
    platform::SheetTable table;
    const platform::WorkbookStatus read = platform::ReadSheetTable(workbook, QString(name + QLatin1Char('$')), table, kMaxRows);
    if (!read) {
        refuse(read.error);
        return false;
    }
    if (table.leftOut > 0) {
        refuse(QStringLiteral("工作簿“%1”的工作表“%2”超过%3行，不能生成明细文件")
                   .arg(QDir::toNativeSeparators(workbook.path()), name)
                   .arg(kMaxRows));
        return false;
    }
    const platform::Sheet* sheet = workbook.sheet(name);
    out.count = static_cast<int>(table.records.size());
    out.rows.assign(static_cast<size_t>(out.count) + 1, KuCunHang{});
    for (int n = 1; n <= out.count; ++n) {
        const platform::SheetRecord& record = table.records[n - 1];
        KuCunHang& row = out.rows[static_cast<size_t>(n)];
        const auto fault = [&](int field, const QString& what) {
            refuse(QStringLiteral("%1 第%2行 %3列%4").arg(name).arg(record.sheetRow).arg(QChar(u'A' + field)).arg(what));
            return false;
        };
        for (int f = XuHao; f <= FaPiaoHao; ++f) {
            const platform::CellValue value = sheet->value(record.sheetRow, f + 1);
            // Stockel's own general form: never an exponent, which would not read as a number.
            QString text = value.isNumber() ? common::PlainGeneralForm(value.number()) : record.field(f);
            text = common::TrimBlanks(text);
            const QString what = cellFault(f, text);
            if (!what.isEmpty())
                return fault(f, what);
            row[static_cast<size_t>(f)] = text;
        }
        if (common::LeadingNumber(row[ShuLiang]) != 0) {
            const int wide = tooWideNumber(row);
            if (wide >= 0)
                return fault(wide, QStringLiteral("太长"));
        }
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

// Puts the files back as they were; reports what was put back and what could not be.
void restore(const QList<common::FileSnapshot>& files)
{
    QStringList restored;
    QStringList failed;
    for (const common::FileSnapshot& old : files) {
        if (const common::FileStatus back = common::RestoreSnapshot(old); back.inPlace())
            restored << QDir::toNativeSeparators(old.path);
        else
            failed << back.error;
    }
    if (failed.isEmpty())
        refuse(QStringLiteral("已恢复为原来的内容：\n%1\n明细文件都没有改动。").arg(restored.join(QLatin1Char('\n'))));
    else
        platform::MsgBox(QStringLiteral("下列明细文件不能恢复为原来的内容，请检查：\n%1").arg(failed.join(QLatin1Char('\n'))),
                         platform::Buttons::Ok, QStringLiteral("错误"));
}

}  // namespace

bool ShengChengWenBen(StockelState& state)
{
    if (platform::MsgBox(QStringLiteral("请确保已经生成结存购入耗用并且将有可能改变已输入数据"),
                         platform::Buttons::OkCancel) != platform::Answer::Ok) {
        platform::MsgBox(QStringLiteral("该操作已经取消"));
        return false;
    }

    platform::Workbook workbook;
    const platform::WorkbookStatus opened =
        platform::Workbook::Open(DetailWorkbookPath(state, kAllDetailsWorkbook), workbook);
    if (!opened) {
        refuse(opened.error);
        return false;
    }
    const auto& kinds = DetailKinds();
    std::array<SheetLines, 3> sheets;
    for (size_t k = 0; k < kinds.size(); ++k)
        if (!readSheet(workbook, QString::fromUtf16(kinds[k].name), sheets[k]))
            return false;

    std::array<common::FileSnapshot, 3> old;
    for (size_t k = 0; k < kinds.size(); ++k)
        if (!keepOld(MonthFilePath(state.BenQi, kinds[k].file), old[k]))
            return false;

    const qint32 next = state.XiaYiXuHao;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const SheetLines& lines = sheets[k];
        for (int n = 1; n <= lines.count; ++n)
            state.DaoRuRows[static_cast<size_t>(n)] = lines.rows[static_cast<size_t>(n)];
        if (!ShuChuMingXi(state, state.DaoRuRows, old[k].path, lines.count)) {
            state.XiaYiXuHao = next;
            if (k > 0)
                restore(QList<common::FileSnapshot>(old.begin(), old.begin() + static_cast<qsizetype>(k)));
            return false;
        }
    }
    return true;
}

}  // namespace stockel
