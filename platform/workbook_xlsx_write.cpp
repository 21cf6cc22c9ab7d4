#include "common/clock.h"
#include "common/run_ahead.h"
#include "common/temp_files.h"
#include "common/text_file.h"
#include "platform/workbook_access.h"
#include "platform/workbook_formula.h"
#include "platform/workbook_xlsx.h"
#include "platform/workbook_xlsx_form.h"
#include "platform/workbook_xlsx_sheet_part.h"
#include "platform/workbook_xlsx_style_part.h"
#include "platform/workbook_zip.h"
#include "platform/xlsxwriter_library.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <unordered_set>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

using namespace xlsx;

namespace {

constexpr double MaxRowHeight = 409.5;  // points
constexpr double MaxColumnWidth = 255;  // characters
constexpr int MaxTextLength = 32767;
constexpr int MaxHeaderBytes = 254;  // the library's limit for header and footer text
constexpr int MaxPageBreaks = 1023;  // the application's, and the library's

// What keeps a workbook from being written, naming the sheet and cell.
class Problems {
public:
    explicit Problems(const QString& path) : path_(path) {}
    bool any() const { return !first_.isEmpty(); }
    void add(const QString& what)
    {
        if (first_.isEmpty())
            first_ = what;
    }
    WorkbookStatus status() const
    {
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能保存：%2").arg(path_, first_));
    }

private:
    QString path_;
    QString first_;
};

QString at(const Sheet& sheet, int row, int column)
{
    return QStringLiteral("工作表“%1”的单元格 %2").arg(sheet.name(), RangeAddress(CellRange::Cell(row, column)));
}

bool inRange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

void checkStyle(const CellStyle& s, const QString& where, Problems& problems)
{
    if (!inRange(s.font.size, 1, 409))
        problems.add(QStringLiteral("%1的字号 %2 超出范围").arg(where).arg(s.font.size));
    if (s.alignment.indent < 0 || s.alignment.indent > 250)
        problems.add(QStringLiteral("%1的缩进 %2 超出范围").arg(where).arg(s.alignment.indent));
    if (!FileRotation(s.alignment.rotation))
        problems.add(QStringLiteral("%1的文字方向 %2 超出范围").arg(where).arg(s.alignment.rotation));
    if (s.font.family.toUtf8().size() > 120)
        problems.add(QStringLiteral("%1的字体名称过长").arg(where));
    if (s.numberFormat.toUtf8().size() > 120)
        problems.add(QStringLiteral("%1的数字格式过长").arg(where));
}

void checkSheet(const Sheet& sheet, Problems& problems)
{
    const QString name = QStringLiteral("工作表“%1”").arg(sheet.name());
    for (const auto& [r, row] : SheetAccess::rows(sheet)) {
        if (row.height >= 0 && !inRange(row.height, 0, MaxRowHeight))
            problems.add(QStringLiteral("%1第%2行的行高 %3 超出范围").arg(name).arg(r).arg(row.height));
        for (const auto& [c, cell] : row.cells) {
            const CellValue& v = cell.value;
            if (v.isNumber() && !std::isfinite(v.number()))
                problems.add(QStringLiteral("%1不是有限的数").arg(at(sheet, r, c)));
            else if (v.isDate() && !DateSerial(v.date()))
                problems.add(QStringLiteral("%1的日期不在 1900 年到 9999 年之间").arg(at(sheet, r, c)));
            else if (v.isText() && v.text().size() > MaxTextLength)
                problems.add(QStringLiteral("%1的文字超过 %2 个字符").arg(at(sheet, r, c)).arg(MaxTextLength));
            if (cell.formula.size() > MaxFormulaLength)
                problems.add(QStringLiteral("%1的公式超过 %2 个字符").arg(at(sheet, r, c)).arg(MaxFormulaLength));
        }
    }
    for (const auto& [c, column] : SheetAccess::columns(sheet))
        if (column.width >= 0 && !inRange(column.width, 0, MaxColumnWidth))
            problems.add(QStringLiteral("%1 %2 列的列宽 %3 超出范围").arg(name, ColumnName(c)).arg(column.width));
    if (!inRange(sheet.defaultRowHeight, 0, MaxRowHeight) || !inRange(sheet.defaultColumnWidth, 0, MaxColumnWidth))
        problems.add(QStringLiteral("%1的标准行高或列宽超出范围").arg(name));

    const PageSetup& p = sheet.pageSetup();
    for (double m : {p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin, p.headerMargin, p.footerMargin})
        if (!inRange(m, 0, 72 * 49))
            problems.add(QStringLiteral("%1的页边距 %2 超出范围").arg(name).arg(m));
    for (qsizetype i = 0; i < sheet.pageBreakRows.size(); ++i)
        if (sheet.pageBreakRows[i] < 2 || sheet.pageBreakRows[i] > MaxSheetRows
            || (i > 0 && sheet.pageBreakRows[i] <= sheet.pageBreakRows[i - 1]))
            problems.add(QStringLiteral("%1的分页符位置 %2 无效").arg(name).arg(sheet.pageBreakRows[i]));
    if (sheet.pageBreakRows.size() > MaxPageBreaks)
        problems.add(QStringLiteral("%1的分页符超过 %2 个").arg(name).arg(MaxPageBreaks));
    if (p.zoom != 0 && (p.zoom < 10 || p.zoom > 400))
        problems.add(QStringLiteral("%1的缩放比例 %2 超出范围").arg(name).arg(p.zoom));
    if (p.fitWide < 0 || p.fitWide > 32767 || p.fitTall < 0 || p.fitTall > 32767)
        problems.add(QStringLiteral("%1的调整页数超出范围").arg(name));
    if (p.paperSize < 0 || p.printQuality < 1 || (p.firstPageNumber != AutomaticPageNumber && p.firstPageNumber < 0))
        problems.add(QStringLiteral("%1的页面设置超出范围").arg(name));
    const QString header = JoinHeader(p.leftHeader, p.centerHeader, p.rightHeader);
    const QString footer = JoinHeader(p.leftFooter, p.centerFooter, p.rightFooter);
    if (header.toUtf8().size() > MaxHeaderBytes || footer.toUtf8().size() > MaxHeaderBytes)
        problems.add(QStringLiteral("%1的页眉或页脚过长").arg(name));
    // A picture's place without the picture: spreadsheet programs find the file damaged.
    for (const QString& text : {header, footer})
        if (text.contains(QStringLiteral("&G")) || text.contains(QStringLiteral("&[Picture]")))
            problems.add(QStringLiteral("%1的页眉或页脚含有图片位置（&G）").arg(name));
}

// A new empty file in the folder for a temporary copy; empty when none can be made there.
QString temporaryIn(const QString& folder)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = folder + QStringLiteral("/.~workbook-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return QString();
}

bool diskFull(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

// What a failure of the library means to a bookkeeper, with the library's own words after it.
QString libraryFailure(const XlsxWriterLibrary& lxw, lxw_error e, int systemError)
{
    QString detail = QString::fromUtf8(lxw.lxw_strerror(e));
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足（%1）").arg(detail);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            detail += QStringLiteral("：") + QString::fromLocal8Bit(std::strerror(systemError));
        return (diskFull(systemError) ? QStringLiteral("磁盘已满（%1）") : QStringLiteral("文件不能写入（%1）")).arg(detail);
    default:
        return detail;
    }
}

// The workbook's custom document properties of text; empty or the one the library refused.
QString writeCustomProperties(const XlsxWriterLibrary& lxw, lxw_workbook* book, const Workbook& workbook)
{
    for (auto it = workbook.customProperties().cbegin(); it != workbook.customProperties().cend(); ++it) {
        const lxw_error e = lxw.workbook_set_custom_property_string(book, it.key().toUtf8().constData(),
                                                                    it.value().toUtf8().constData());
        if (e != LXW_NO_ERROR)
            return QStringLiteral("文档属性“%1”：%2").arg(it.key(), libraryFailure(lxw, e, 0));
    }
    return QString();
}

// The name a sheet is saved under. LibreOffice (7.4, measured) repeats no print titles on a sheet
// named "sheet1" in any case but "Sheet1" ("sheet1", "SHEET1"; "sheet2" and "abc" are fine), so
// the ledgers and the stock table lost their headings after page 1. Excel, its data-access driver
// and this suite's reader take sheet names without regard to case, so that one name is saved as
// "Sheet1": every reader still finds the sheet by "sheet1", and the headings repeat.
QString savedSheetName(const QString& name)
{
    return name.compare(u"Sheet1", Qt::CaseInsensitive) == 0 ? QStringLiteral("Sheet1") : name;
}

// The parts of the package libxlsxwriter writes for us, in a throw-away archive at file: the
// workbook part (sheet names, the active sheet, print areas and titles), the document
// properties, the content types, the relationships and the theme. Its sheets stay empty; our own
// sheet, string and style parts take their places. `withStrings`: one text, so that the library
// lists a shared-strings part. Empty, or why not.
QString writeLibraryParts(const Workbook& workbook, bool withStrings, time_t created, const QString& file,
                          const QString& folder)
{
    QString error;
    const XlsxWriterLibrary* library = OpenXlsxWriter(error);
    if (!library)
        return error;
    const XlsxWriterLibrary& lxw = *library;
    QByteArray tmpdir = QFile::encodeName(folder);
    QByteArray name = QFile::encodeName(file);
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = lxw.workbook_new_opt(name.constData(), &options);
    if (!book)
        return QStringLiteral("内存不足");
    lxw_doc_properties properties{};
    properties.created = created;
    lxw.workbook_set_properties(book, &properties);
    error = writeCustomProperties(lxw, book, workbook);
    const auto check = [&](lxw_error e, const Sheet& sheet, const QString& what) {
        if (e != LXW_NO_ERROR && error.isEmpty())
            error = QStringLiteral("工作表“%1”%2：%3").arg(sheet.name(), what, libraryFailure(lxw, e, 0));
    };
    std::vector<lxw_worksheet*> sheets;
    for (int i = 0; i < workbook.sheetCount() && error.isEmpty(); ++i) {
        const Sheet& sheet = *workbook.sheetAt(i);
        lxw_worksheet* ws = lxw.workbook_add_worksheet(book, savedSheetName(sheet.name()).toUtf8().constData());
        if (!ws) {
            error = QStringLiteral("工作表名称“%1”不能写入").arg(sheet.name());
            break;
        }
        sheets.push_back(ws);
        const PageSetup& p = sheet.pageSetup();
        if (const auto& a = p.printArea)
            check(lxw.worksheet_print_area(ws, lxw_row_t(a->top - 1), lxw_col_t(a->left - 1),
                                           lxw_row_t(a->bottom - 1), lxw_col_t(a->right - 1)),
                  sheet, QStringLiteral("的打印区域"));
        if (const auto& t = p.printTitleRows)
            check(lxw.worksheet_repeat_rows(ws, lxw_row_t(t->top - 1), lxw_row_t(t->bottom - 1)), sheet,
                  QStringLiteral("的顶端标题行"));
        if (const auto& t = p.printTitleColumns)
            check(lxw.worksheet_repeat_columns(ws, lxw_col_t(t->left - 1), lxw_col_t(t->right - 1)), sheet,
                  QStringLiteral("的左端标题列"));
    }
    if (error.isEmpty() && withStrings && !sheets.empty())
        lxw.worksheet_write_string(sheets.front(), 0, 0, "-", nullptr);
    if (error.isEmpty() && workbook.activeSheetIndex() >= 0 && workbook.activeSheetIndex() < int(sheets.size()))
        lxw.worksheet_activate(sheets[size_t(workbook.activeSheetIndex())]);
    errno = 0;
    const lxw_error closed = lxw.workbook_close(book);
    const int systemError = errno;
    if (error.isEmpty() && closed != LXW_NO_ERROR)
        error = libraryFailure(lxw, closed, systemError);
    return error;
}

// Whether our parts will hold a shared-strings part: a text in a cell without a formula. Only a
// text in a cell a merged area covers is not written, so the answer is a guess, checked against
// the parts once they are built.
bool likelyWithStrings(const Workbook& workbook)
{
    for (int i = 0; i < workbook.sheetCount(); ++i)
        for (const auto& [r, row] : SheetAccess::rows(*workbook.sheetAt(i)))
            for (const auto& [c, cell] : row.cells)
                if (cell.value.isText() && cell.formula.isEmpty() && !cell.value.text().isEmpty())
                    return true;
    return false;
}

// Our own parts, each packed once as it is written: the sheets, the shared strings (when any
// cell holds a text) and the styles.
QString writeOwnParts(const Workbook& workbook, std::vector<ZipPacked>& parts)
{
    // A formula may use cells of any sheet: after any entry its last result may be wrong.
    bool formulaResults = true;
    for (int i = 0; i < workbook.sheetCount(); ++i)
        formulaResults = formulaResults && !SheetAccess::valuesEdited(*workbook.sheetAt(i));
    const int active = workbook.activeSheetIndex();
    const int selected = active >= 0 && active < workbook.sheetCount() ? active : 0;

    xlsx::StylePart styles(workbook.normalStyle());
    xlsx::SharedStrings strings;
    QString why;
    const auto pack = [&](const QString& name, const std::function<void(ZipDeflater&)>& write) {
        ZipDeflater packer(name);
        write(packer);
        parts.emplace_back();
        return packer.finish(parts.back(), why);
    };
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        // The library names the sheets' parts by their place in the workbook.
        const bool packed = pack(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), [&](ZipDeflater& out) {
            xlsx::WriteSheetPart(*workbook.sheetAt(i), i == selected, formulaResults, styles, strings, out);
        });
        if (!packed)
            return why;
    }
    if (!strings.isEmpty() && !pack(QStringLiteral("xl/sharedStrings.xml"), [&](ZipDeflater& out) { out.write(strings.xml()); }))
        return why;
    if (!pack(QStringLiteral("xl/styles.xml"), [&](ZipDeflater& out) { out.write(styles.xml()); }))
        return why;
    return QString();
}

// The archive: the library's parts in the library's order, ours in the places of its own.
QString assemble(const QString& libraryFile, std::vector<ZipPacked>& own, QByteArray& archive)
{
    ZipReader library(libraryFile);
    if (!library.error().isEmpty())
        return QStringLiteral("临时文件已损坏（%1）").arg(library.error());
    // Looked up by name once each: a workbook may hold thousands of sheets.
    QHash<QString, std::size_t> ownAt;
    ownAt.reserve(qsizetype(own.size()));
    for (std::size_t i = 0; i < own.size(); ++i)
        if (!ownAt.contains(own[i].name))
            ownAt.insert(own[i].name, i);
    std::vector<bool> placed(own.size(), false);
    std::vector<ZipPacked> entries;
    entries.reserve(library.names().size());
    QString why;
    for (const QString& name : library.names()) {
        // A name the library repeats takes our part once; the repeat stays the library's.
        const auto mine = ownAt.constFind(name);
        if (mine != ownAt.constEnd() && !placed[mine.value()]) {
            placed[mine.value()] = true;
            entries.push_back(std::move(own[mine.value()]));
            continue;
        }
        entries.emplace_back();
        if (!library.readPacked(name, entries.back(), why))
            return QStringLiteral("临时文件已损坏（%1）").arg(why);
    }
    const auto left = std::find(placed.begin(), placed.end(), false);
    if (left != placed.end())
        return QStringLiteral("“%1”在工作簿中没有位置").arg(own[std::size_t(left - placed.begin())].name);
    return ZipArchive(entries, archive, why) ? QString() : why;
}

}  // namespace

qint64 CellsToRead(const Workbook& workbook)
{
    qint64 cells = 0;
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        const Sheet& sheet = *workbook.sheetAt(i);
        for (const auto& [r, row] : SheetAccess::rows(sheet))
            cells += qint64(row.cells.size()) + (row.height >= 0 || row.style >= 0 ? 1 : 0);
        for (const CellRange& m : sheet.merges())
            cells += 1 + 2 * (qint64(m.right - m.left + 1) + (m.bottom - m.top + 1));
    }
    return cells;
}

bool IsZipFile(const QByteArray& head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

namespace {

WorkbookStatus cannotSave(const QString& path, const QString& why)
{
    return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能保存：%2").arg(path, why));
}

}  // namespace

WorkbookStatus XlsxWorkbookBytes(const Workbook& workbook, const QString& path, QByteArray& archive)
{
    const auto failure = [&](const QString& why) { return cannotSave(path, why); };
    Problems problems(path);
    if (workbook.sheetCount() == 0)
        problems.add(QStringLiteral("工作簿中没有工作表"));
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        const Sheet& sheet = *workbook.sheetAt(i);
        checkSheet(sheet, problems);
        // Cells share their formats: each is checked once, at the first cell that has it.
        std::unordered_set<int> checked;
        for (const auto& [r, row] : SheetAccess::rows(sheet))
            for (const auto& [c, cell] : row.cells)
                if (cell.style >= 0 && checked.insert(cell.style).second)
                    checkStyle(SheetAccess::styleById(sheet, cell.style), at(sheet, r, c), problems);
    }
    checkStyle(workbook.normalStyle(), QStringLiteral("常规样式"), problems);
    if (problems.any())
        return problems.status();

    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("文件夹不存在"));
    // What a save killed earlier left in the folder goes first; this save's own is held.
    common::RemoveStaleTemporaries(folder, QRegularExpression(QStringLiteral("^\\.~workbook-[0-9a-f]{8}\\.tmp$")));
    const QString libraryFile = temporaryIn(folder);
    const QString noTemporary = libraryFile.isEmpty()
                                    ? (diskFull(errno) ? QStringLiteral("磁盘已满") : QStringLiteral("文件夹不能写入"))
                                    : QString();
    // The creation time in the file follows the suite's clock, so a run at a fixed time (a test,
    // a headless run) writes the same bytes each time.
    const auto created = static_cast<time_t>(common::Clock::now().toSecsSinceEpoch());
    QString why;
    {
        const common::TempHold hold(libraryFile);
        // The library writes its archive on a second thread while ours are built here. It lists a
        // shared-strings part by a guess; a wrong guess is written again below with the answer,
        // so the bytes never depend on it.
        const bool guess = likelyWithStrings(workbook);
        std::future<QString> library;
        if (!libraryFile.isEmpty())
            library = common::RunAhead([&workbook, guess, created, libraryFile, folder] {
                return writeLibraryParts(workbook, guess, created, libraryFile, folder);
            });
        std::vector<ZipPacked> own;
        why = writeOwnParts(workbook, own);
        QString libraryWhy = library.valid() ? library.get() : QString();
        if (why.isEmpty())
            why = noTemporary;
        if (why.isEmpty()) {
            const bool withStrings = std::any_of(own.begin(), own.end(), [](const ZipPacked& p) { return p.name == u"xl/sharedStrings.xml"; });
            if (withStrings != guess)
                libraryWhy = writeLibraryParts(workbook, withStrings, created, libraryFile, folder);
            why = libraryWhy;
        }
        if (why.isEmpty())
            why = assemble(libraryFile, own, archive);
        if (!libraryFile.isEmpty())
            QFile::remove(libraryFile);
    }
    if (!why.isEmpty())
        return failure(why);
    return {};
}

WorkbookStatus PlaceXlsxWorkbook(const QString& path, const QByteArray& archive)
{
    const common::FileStatus written = common::WriteFileAtomic(path, archive);
    if (written)
        return {};
    WorkbookStatus s = diskFull(written.systemError) ? cannotSave(path, QStringLiteral("磁盘已满（%1）").arg(written.error))
                                                     : WorkbookStatus::Failure(written.error);
    s.placed = written.placed;
    return s;
}

WorkbookStatus WriteXlsxWorkbook(const Workbook& workbook, const QString& path)
{
    QByteArray archive;
    if (WorkbookStatus built = XlsxWorkbookBytes(workbook, path, archive); !built)
        return built;
    return PlaceXlsxWorkbook(path, archive);
}

}  // namespace platform
