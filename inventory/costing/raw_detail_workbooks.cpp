#include "inventory/costing/raw_detail_workbooks.h"

#include "common/fixed_width.h"
#include "common/numbers.h"
#include "forms/doubts_question.h"
#include "inventory/costing/unknown_codes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/detail_line.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_held.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace stockel {
namespace {

enum Kind { ShangYueJieCun, BenYueGouRu, BenYueHaoYong };

// Reads the kind's detail file into its table, the file line of each row into lineOf; false
// when it could not be read at all.
bool readDetails(StockelState& state, const DetailKind& kind, std::vector<int>& lineOf, QString* fingerprint = nullptr)
{
    return kind.read(state, fingerprint, &lineOf) != ReadStatus::Failed;
}

// A line goes to its sheet when its quantity is not 0; the row of any other stays empty.
bool exported(const KuCunHang& row) { return common::LeadingNumber(row[ShuLiang]) != 0; }

// The lines of the kinds' files that their sheets leave out but whose amount the summaries
// count: the parts of the export's one question that name them (file, line, code, amount), then
// how to keep them. `fate` says what becomes of them. Empty when no amount is left out.
std::vector<Doubt> amountsLeftOut(const StockelState& state, const std::vector<int>& kinds,
                                  const std::array<std::vector<int>, 3>& lineOf, const QString& fate)
{
    std::vector<ReadDetails> files;
    for (const int k : kinds) {
        const DetailKind& kind = DetailKinds()[static_cast<size_t>(k)];
        files.push_back({kind.file, state.*kind.rows, state.*kind.count, lineOf[static_cast<size_t>(k)]});
    }
    return NamedLineDoubts(state, files,
                           [](const KuCunHang& row) { return !exported(row) && common::LeadingNumber(row[JinE]) != 0; },
                           QStringLiteral("下列各行的数量是0，金额却不是0，%1：").arg(fate),
                           QStringLiteral("要保留这些金额，请点“取消”，在“查看原始数据”里用编辑器改正这些行（填上数量，"
                                          "或把金额并入同一产品有数量的一行），然后再导出。"));
}

// The names the record gives the detail files, in the order of DetailKinds().
constexpr std::array<const char*, 3> kRecordNames = {"MingXi.SYJC", "MingXi.BYGR", "MingXi.BYHY"};

// A sheet holds at most MaxSheetRows rows, the heading among them: a longer detail file is not
// exported at all rather than cut.
bool fitsSheet(const StockelState& state, const DetailKind& kind)
{
    const int lines = state.*kind.count;
    if (lines < platform::MaxSheetRows)
        return true;
    platform::MsgBox(QStringLiteral("%1  有%2行，一个工作表最多放%3行明细，导出会丢掉后面的行，工作簿没有生成。")
                         .arg(QDir::toNativeSeparators(MonthFilePath(state.BenQi, kind.file)))
                         .arg(lines)
                         .arg(platform::MaxSheetRows - 1),
                     platform::Buttons::Ok, QStringLiteral("提示！"));
    return false;
}

bool exportOne(StockelState& state, Kind which)
{
    const DetailKind& kind = DetailKinds()[which];
    std::array<std::vector<int>, 3> lineOf;
    if (!readDetails(state, kind, lineOf[which]) || !fitsSheet(state, kind))
        return false;
    if (!AcceptDoubts(amountsLeftOut(state, {which}, lineOf, QStringLiteral("不写入工作簿")), nullptr))
        return false;
    platform::Workbook workbook = platform::Workbook::Add();
    FillDetailSheet(*workbook.sheet(u"sheet1"), state.*kind.rows, state.*kind.count, DetailSheet::Single);
    const QString path = DetailWorkbookPath(state, QString::fromUtf16(kind.name));
    return platform::AskToCloseHeldWorkbooks({path}) && SaveAndShow(workbook, path);
}

}  // namespace

const std::array<DetailKind, 3>& DetailKinds()
{
    static const std::array<DetailKind, 3> kinds = {{
        {u"上月结存", DuRuMingXiSYJC, &StockelState::MingXiSYJCRows, &StockelState::MingXiSYJCCount,
         MonthFile::MingXiSYJC},
        {u"本月购入", DuRuMingXiBYGR, &StockelState::MingXiBYGRRows, &StockelState::MingXiBYGRCount,
         MonthFile::MingXiBYGR},
        {u"本月耗用", DuRuMingXiBYHY, &StockelState::MingXiBYHYRows, &StockelState::MingXiBYHYCount,
         MonthFile::MingXiBYHY},
    }};
    return kinds;
}

QString DetailWorkbookPath(const StockelState& state, const QString& name)
{
    return platform::ProgramPath(platform::WorkbookFileName(state.BenQi + QStringLiteral("/明细/") + name));
}

void FillDetailSheet(platform::Sheet& sheet, const KuCunTable& rows, int count, DetailSheet form)
{
    LayOutLineSheet(sheet);
    PutLineHeadings(sheet);
    const bool asText = form == DetailSheet::OfThree;
    const int last = qMin(count, static_cast<int>(rows.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const KuCunHang& row = rows[static_cast<size_t>(i)];
        if (!exported(row))
            continue;
        const int at = i + 1;
        if (asText) {
            sheet.rows(at).setNumberFormat(QStringLiteral("@"));
            // Figures kept as texts still line up as figures do.
            sheet.range(platform::CellRange{at, ShuLiang + 1, at, FaPiaoHao + 1})
                .setHorizontalAlignment(platform::HAlign::Right);
        }
        for (int f = XuHao; f <= FaPiaoHao; ++f) {
            QString text = row[static_cast<size_t>(f)];
            if (f == Daihao)
                text = asText ? QLatin1Char(' ') + text + QLatin1Char(' ') : text + QLatin1Char(' ');
            sheet.cell(at, f + 1).setTyped(text);
        }
    }
}

bool ShangYueJieCunExcel(StockelState& state) { return exportOne(state, ShangYueJieCun); }

bool BenYueGouRuExcel(StockelState& state) { return exportOne(state, BenYueGouRu); }

bool BenYueHaoYongExcel(StockelState& state) { return exportOne(state, BenYueHaoYong); }

QString DetailRecordText(const DetailFingerprints& fingerprints)
{
    QStringList parts;
    for (size_t k = 0; k < kRecordNames.size(); ++k)
        parts << QString::fromLatin1(kRecordNames[k]) + QLatin1Char('=') + fingerprints[k];
    return parts.join(QLatin1Char(';'));
}

std::optional<DetailFingerprints> DetailRecordOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != static_cast<qsizetype>(kRecordNames.size()))
        return std::nullopt;
    DetailFingerprints fingerprints;
    for (size_t k = 0; k < kRecordNames.size(); ++k) {
        const QString name = QString::fromLatin1(kRecordNames[k]) + QLatin1Char('=');
        const QString& part = parts[static_cast<qsizetype>(k)];
        if (!part.startsWith(name) || part.size() == name.size())
            return std::nullopt;
        fingerprints[k] = part.mid(name.size());
    }
    return fingerprints;
}

QString DetailCellText(const platform::Sheet& sheet, const platform::SheetRecord& record, int field)
{
    const platform::CellValue value = sheet.value(record.sheetRow, field + 1);
    // Stockel's own general form: never an exponent, which would not read as a number.
    return common::TrimBlanks(value.isNumber() ? common::PlainGeneralForm(value.number()) : record.field(field));
}

QString DetailCellsDigest(const platform::Workbook& workbook)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const DetailKind& kind : DetailKinds()) {
        const QString name = QString::fromUtf16(kind.name);
        const platform::Sheet* sheet = workbook.sheet(name);
        platform::SheetTable table;
        if (!sheet || !platform::ReadSheetTable(workbook, QString(name + QLatin1Char('$')), table)) {
            hash.addData("no sheet\n");
            continue;
        }
        for (const platform::SheetRecord& record : table.records) {
            if (record.isBlank())
                continue;
            QString line = QString::number(record.sheetRow);
            for (int f = XuHao; f <= FaPiaoHao; ++f)
                line += QLatin1Char('\t') + DetailCellText(*sheet, record, f);
            hash.addData((line + QLatin1Char('\n')).toUtf8());
        }
        hash.addData("end of sheet\n");
    }
    return QString::fromLatin1(hash.result().toHex());
}

namespace {

// Whether the re-import could open the three-sheet workbook again: a workbook of more cells than
// a workbook read may have is told, naming the limit, and not written.
bool readsBack(const StockelState& state, const platform::Workbook& workbook, const QString& path)
{
    const qint64 cells = platform::CellsToRead(workbook);
    if (cells <= platform::MaxReadCells)
        return true;
    int lines = 0;
    for (const DetailKind& kind : DetailKinds())
        lines += state.*kind.count;
    platform::MsgBox(QStringLiteral("三个明细文件共有%1行，导出的工作簿要有%2个单元格，超过读入工作簿的上限%3个"
                                    "（防止损坏的文件占满内存），“生成结存购入耗用文本”将不能读回它。\n"
                                    "工作簿“%4”没有生成，原来的工作簿也没有改动。这个月的明细请在“查看原始数据”里用编辑器改正。")
                         .arg(lines)
                         .arg(cells)
                         .arg(platform::MaxReadCells)
                         .arg(QDir::toNativeSeparators(path)),
                     platform::Buttons::Ok, QStringLiteral("提示！"));
    return false;
}

// Whether the export may replace the workbook at path: it may when there is none, or when its
// cells are what Stockel last wrote; otherwise the bookkeeper is asked.
bool mayReplace(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    platform::Workbook earlier;
    const platform::WorkbookStatus opened = platform::Workbook::Open(path, earlier);
    QString why;
    if (!opened) {
        why = QStringLiteral("工作簿“%1”不能读取（%2），看不出其中有没有输入的改正。").arg(QDir::toNativeSeparators(path), opened.error);
    } else {
        const QString written = earlier.customProperties().value(kDetailCells);
        if (!written.isEmpty() && written == DetailCellsDigest(earlier))
            return true;
        why = QStringLiteral("工作簿“%1”里的内容与上次导出时不同，可能有输入的改正还没有按“生成结存购入耗用文本”生成文本。")
                  .arg(QDir::toNativeSeparators(path));
    }
    return platform::MsgBox(why + QStringLiteral("\n重新导出会替换这个工作簿，其中的改正将不再保留。\n"
                                                  "按“确定”重新导出；按“取消”不导出，工作簿不变（可以先把改正生成文本，或把它另存一份）。"),
                            platform::Buttons::OkCancel, QStringLiteral("提示"), platform::Icon::Question)
           == platform::Answer::Ok;
}

}  // namespace

bool JieCunGouRuHaoYongExcel(StockelState& state)
{
    DetailFingerprints fingerprints;
    std::array<std::vector<int>, 3> lineOf;
    for (size_t k = 0; k < DetailKinds().size(); ++k)
        if (!readDetails(state, DetailKinds()[k], lineOf[k], &fingerprints[k]))
            return false;
    for (const DetailKind& kind : DetailKinds())
        if (!fitsSheet(state, kind))
            return false;
    // The re-import writes back only the lines of the sheets: a line left out here leaves its file.
    if (!AcceptDoubts(amountsLeftOut(state, {ShangYueJieCun, BenYueGouRu, BenYueHaoYong}, lineOf,
                                     QStringLiteral("不写入工作簿；用这个工作簿“生成结存购入耗用文本”时，它们会从明细文件里"
                                                    "去掉，汇总不再计入它们的金额")),
                      nullptr))
        return false;
    platform::Workbook workbook = platform::Workbook::Add();
    workbook.setCustomProperty(kDetailRecord, DetailRecordText(fingerprints));
    for (int k = 0; k < 3; ++k) {
        const DetailKind& kind = DetailKinds()[static_cast<size_t>(k)];
        platform::Sheet& sheet = *workbook.sheetAt(k);
        FillDetailSheet(sheet, state.*kind.rows, state.*kind.count, DetailSheet::OfThree);
    }
    // Named once filled. The three names are valid and new to the workbook, so no rename is refused.
    for (int k = 0; k < 3; ++k)
        workbook.renameSheet(*workbook.sheetAt(k), QString::fromUtf16(DetailKinds()[static_cast<size_t>(k)].name));
    const QString path = DetailWorkbookPath(state, kAllDetailsWorkbook);
    if (!readsBack(state, workbook, path))
        return false;
    // Closed first: what the spreadsheet program saves on closing is what is compared.
    if (!platform::AskToCloseHeldWorkbooks({path}) || !mayReplace(path))
        return false;
    workbook.setCustomProperty(kDetailCells, DetailCellsDigest(workbook));
    return SaveAndShow(workbook, path);
}

}  // namespace stockel
