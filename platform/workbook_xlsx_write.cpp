#include "common/clock.h"
#include "common/temp_files.h"
#include "common/text_file.h"
#include "platform/workbook_access.h"
#include "platform/workbook_formula.h"
#include "platform/workbook_xlsx.h"
#include "platform/workbook_xlsx_form.h"
#include "platform/workbook_xlsx_patch.h"
#include "platform/workbook_zip.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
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
    if (JoinHeader(p.leftHeader, p.centerHeader, p.rightHeader).toUtf8().size() > MaxHeaderBytes
        || JoinHeader(p.leftFooter, p.centerFooter, p.rightFooter).toUtf8().size() > MaxHeaderBytes)
        problems.add(QStringLiteral("%1的页眉或页脚过长").arg(name));
}

lxw_color_t colourOf(const QColor& c)
{
    const unsigned rgb = c.rgb() & 0xFFFFFFu;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);  // 0 means "no colour" to the library
}

uint8_t borderOf(const BorderLine& line)
{
    static const QHash<QString, uint8_t> styles = {
        {QStringLiteral("hair"), LXW_BORDER_HAIR},
        {QStringLiteral("thin"), LXW_BORDER_THIN},
        {QStringLiteral("medium"), LXW_BORDER_MEDIUM},
        {QStringLiteral("thick"), LXW_BORDER_THICK},
        {QStringLiteral("dashed"), LXW_BORDER_DASHED},
        {QStringLiteral("mediumDashed"), LXW_BORDER_MEDIUM_DASHED},
        {QStringLiteral("dashDot"), LXW_BORDER_DASH_DOT},
        {QStringLiteral("mediumDashDot"), LXW_BORDER_MEDIUM_DASH_DOT},
        {QStringLiteral("dashDotDot"), LXW_BORDER_DASH_DOT_DOT},
        {QStringLiteral("mediumDashDotDot"), LXW_BORDER_MEDIUM_DASH_DOT_DOT},
        {QStringLiteral("dotted"), LXW_BORDER_DOTTED},
        {QStringLiteral("double"), LXW_BORDER_DOUBLE},
        {QStringLiteral("slantDashDot"), LXW_BORDER_SLANT_DASH_DOT},
    };
    return styles.value(BorderWord(line), LXW_BORDER_NONE);
}

uint8_t hAlignOf(HAlign a)
{
    switch (a) {
    case HAlign::General:
        return LXW_ALIGN_NONE;
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::Fill:
        return LXW_ALIGN_FILL;
    case HAlign::Justify:
        return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    case HAlign::Distributed:
        return LXW_ALIGN_DISTRIBUTED;
    }
    return LXW_ALIGN_NONE;
}

uint8_t vAlignOf(VAlign a)
{
    switch (a) {
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom:
        return LXW_ALIGN_NONE;  // the file's default
    case VAlign::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VAlign::Distributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    }
    return LXW_ALIGN_NONE;
}

uint8_t underlineOf(Underline u)
{
    switch (u) {
    case Underline::None:
        return LXW_UNDERLINE_NONE;
    case Underline::Single:
        return LXW_UNDERLINE_SINGLE;
    case Underline::Double:
        return LXW_UNDERLINE_DOUBLE;
    case Underline::SingleAccounting:
        return LXW_UNDERLINE_SINGLE_ACCOUNTING;
    case Underline::DoubleAccounting:
        return LXW_UNDERLINE_DOUBLE_ACCOUNTING;
    }
    return LXW_UNDERLINE_NONE;
}

// Sets every property of a cell format; f is new (the library's defaults) or the default format.
void describe(lxw_format* f, const CellStyle& s)
{
    format_set_font_name(f, s.font.family.toUtf8().constData());
    format_set_font_size(f, s.font.size);
    if (s.font.bold)
        format_set_bold(f);
    if (s.font.italic)
        format_set_italic(f);
    if (s.font.underline != Underline::None)
        format_set_underline(f, underlineOf(s.font.underline));
    if (s.font.strikethrough)
        format_set_font_strikeout(f);
    if (s.font.script != Script::None)
        format_set_font_script(f, s.font.script == Script::Superscript ? LXW_FONT_SUPERSCRIPT : LXW_FONT_SUBSCRIPT);
    if (s.font.outline)
        format_set_font_outline(f);
    if (s.font.shadow)
        format_set_font_shadow(f);
    if (s.font.colour.isValid())
        format_set_font_color(f, colourOf(s.font.colour));

    if (const uint8_t h = hAlignOf(s.alignment.horizontal))
        format_set_align(f, h);
    if (const uint8_t v = vAlignOf(s.alignment.vertical))
        format_set_align(f, v);
    if (s.alignment.wrapText)
        format_set_text_wrap(f);
    if (s.alignment.shrinkToFit)
        format_set_shrink(f);
    if (s.alignment.rotation != 0)
        format_set_rotation(f, int16_t(s.alignment.rotation == VerticalText ? 270 : s.alignment.rotation));
    if (s.alignment.indent > 0)
        format_set_indent(f, uint8_t(s.alignment.indent));

    if (s.numberFormat != u"General")
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    if (s.pattern == FillPattern::Solid && s.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, colourOf(s.fill));
    }

    using SetLine = void (*)(lxw_format*, uint8_t);
    using SetColour = void (*)(lxw_format*, lxw_color_t);
    const struct {
        Side side;
        SetLine line;
        SetColour colour;
    } edges[] = {
        {Side::Left, format_set_left, format_set_left_color},
        {Side::Top, format_set_top, format_set_top_color},
        {Side::Right, format_set_right, format_set_right_color},
        {Side::Bottom, format_set_bottom, format_set_bottom_color},
    };
    for (const auto& e : edges) {
        const BorderLine& b = s.border(e.side);
        if (b.style == LineStyle::None)
            continue;
        e.line(f, borderOf(b));
        if (b.colour.isValid())
            e.colour(f, colourOf(b.colour));
    }
    // One line serves both diagonals.
    const BorderLine& down = s.border(Side::DiagonalDown);
    const BorderLine& up = s.border(Side::DiagonalUp);
    if (down.style != LineStyle::None || up.style != LineStyle::None) {
        const BorderLine& line = down.style != LineStyle::None ? down : up;
        format_set_diag_type(f, down.style == LineStyle::None ? LXW_DIAGONAL_BORDER_UP
                                : up.style == LineStyle::None ? LXW_DIAGONAL_BORDER_DOWN
                                                              : LXW_DIAGONAL_BORDER_UP_DOWN);
        format_set_diag_border(f, borderOf(line));
        if (line.colour.isValid())
            format_set_diag_color(f, colourOf(line.colour));
    }
}

// One library format per distinct cell format; the workbook's Normal style is the default
// format, which cells without a format of their own take.
class Formats {
public:
    Formats(lxw_workbook* book, const CellStyle& normal) : book_(book)
    {
        lxw_format* first = STAILQ_FIRST(book->formats);
        describe(first, normal);
        formats_.insert(normal, first);
    }
    lxw_format* of(const CellStyle& s)
    {
        if (const auto it = formats_.constFind(s); it != formats_.constEnd())
            return it.value();
        lxw_format* f = workbook_add_format(book_);
        describe(f, s);
        formats_.insert(s, f);
        return f;
    }

private:
    lxw_workbook* book_;
    QHash<CellStyle, lxw_format*> formats_;
};

const char* lxwError(lxw_error e) { return lxw_strerror(e); }

class SheetWriter {
public:
    SheetWriter(lxw_worksheet* ws, const Sheet& sheet, Formats& formats)
        : ws_(ws), sheet_(sheet), formats_(formats)
    {
    }

    // Empty, or what the library refused.
    QString write()
    {
        writeColumnsAndRows();
        writeCells();
        writeMerges();
        writePageSetup();
        const CellRange sel = sheet_.selection();
        if (sel != CellRange::Cell(1, 1) || sheet_.activeCell() != CellRef{1, 1})
            worksheet_set_selection(ws_, lxw_row_t(sel.top - 1), lxw_col_t(sel.left - 1), lxw_row_t(sel.bottom - 1),
                                    lxw_col_t(sel.right - 1));
        return error_;
    }

private:
    void check(lxw_error e, const QString& what)
    {
        if (e != LXW_NO_ERROR && error_.isEmpty())
            error_ = QStringLiteral("%1：%2").arg(what, QString::fromUtf8(lxwError(e)));
    }
    lxw_format* styleFormat(int id) { return formats_.of(SheetAccess::styleById(sheet_, id)); }

    void writeColumnsAndRows()
    {
        // The widths and heights themselves are set by the patch, in the model's units.
        for (const auto& [c, column] : SheetAccess::columns(sheet_)) {
            if (column.width < 0 && column.style < 0)
                continue;
            lxw_format* f = column.style >= 0 ? styleFormat(column.style) : nullptr;
            check(worksheet_set_column_opt(ws_, lxw_col_t(c - 1), lxw_col_t(c - 1), LXW_DEF_COL_WIDTH, f, nullptr),
                  QStringLiteral("%1 列").arg(ColumnName(c)));
        }
        for (const auto& [r, row] : SheetAccess::rows(sheet_)) {
            if (row.height < 0 && row.style < 0)
                continue;
            lxw_format* f = row.style >= 0 ? styleFormat(row.style) : nullptr;
            check(worksheet_set_row_opt(ws_, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, f, nullptr),
                  QStringLiteral("第%1行").arg(r));
        }
    }

    // A formula goes with its last result, so that programs which do not calculate show it; the
    // patch leaves out results that may no longer hold and the 0 given for none.
    void writeValue(int r, int c, const CellValue& v, const QString& formula, lxw_format* f)
    {
        const lxw_row_t row = lxw_row_t(r - 1);
        const lxw_col_t col = lxw_col_t(c - 1);
        const QByteArray fx = formula.toUtf8();
        lxw_error e = LXW_NO_ERROR;
        switch (v.kind()) {
        case CellValue::Kind::Number:
            e = fx.isEmpty() ? worksheet_write_number(ws_, row, col, v.number(), f)
                             : worksheet_write_formula_num(ws_, row, col, fx.constData(), f, v.number());
            break;
        case CellValue::Kind::Date: {
            const double serial = DateSerial(v.date()).value_or(0);
            e = fx.isEmpty() ? worksheet_write_number(ws_, row, col, serial, f)
                             : worksheet_write_formula_num(ws_, row, col, fx.constData(), f, serial);
            break;
        }
        case CellValue::Kind::Text: {
            const QByteArray text = EscapeUnderscores(v.text()).toUtf8();
            e = fx.isEmpty() ? worksheet_write_string(ws_, row, col, text.constData(), f)
                             : worksheet_write_formula_str(ws_, row, col, fx.constData(), f, text.constData());
            break;
        }
        case CellValue::Kind::Empty:
            e = fx.isEmpty() ? worksheet_write_blank(ws_, row, col, f)
                             : worksheet_write_formula_num(ws_, row, col, fx.constData(), f, 0);
            break;
        }
        check(e, RangeAddress(CellRange::Cell(r, c)));
    }

    void writeCells()
    {
        for (const auto& [r, row] : SheetAccess::rows(sheet_)) {
            for (const auto& [c, cell] : row.cells) {
                // The hidden cells of a merge take the merged cell's format with the merge.
                if (const CellRange* m = sheet_.mergeAt(r, c); m && (m->top != r || m->left != c))
                    continue;
                writeValue(r, c, cell.value, cell.formula, styleFormat(SheetAccess::shownStyle(sheet_, r, c)));
            }
        }
    }

    void writeMerges()
    {
        for (const CellRange& m : sheet_.merges()) {
            lxw_format* f = styleFormat(SheetAccess::shownStyle(sheet_, m.top, m.left));
            check(worksheet_merge_range(ws_, lxw_row_t(m.top - 1), lxw_col_t(m.left - 1), lxw_row_t(m.bottom - 1),
                                        lxw_col_t(m.right - 1), "", f),
                  RangeAddress(m));
            // The library writes an empty text; the merged cell keeps its own value.
            writeValue(m.top, m.left, sheet_.value(m.top, m.left), sheet_.formula(m.top, m.left), f);
        }
    }

    void writePageSetup()
    {
        const PageSetup& p = sheet_.pageSetup();
        // The library writes the page set-up element once something in it is set; the patch then
        // gives it every attribute.
        worksheet_set_paper(ws_, 9);
        if (p.zoom == 0)
            worksheet_fit_to_pages(ws_, uint16_t(p.fitWide), uint16_t(p.fitTall));
        if (p.centerHorizontally)
            worksheet_center_horizontally(ws_);
        if (p.centerVertically)
            worksheet_center_vertically(ws_);
        if (p.printHeadings)
            worksheet_print_row_col_headers(ws_);
        worksheet_gridlines(ws_, p.printGridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
        const QString header = JoinHeader(p.leftHeader, p.centerHeader, p.rightHeader);
        if (!header.isEmpty())
            check(worksheet_set_header(ws_, header.toUtf8().constData()), QStringLiteral("页眉"));
        const QString footer = JoinHeader(p.leftFooter, p.centerFooter, p.rightFooter);
        if (!footer.isEmpty())
            check(worksheet_set_footer(ws_, footer.toUtf8().constData()), QStringLiteral("页脚"));
        if (const auto& a = p.printArea)
            check(worksheet_print_area(ws_, lxw_row_t(a->top - 1), lxw_col_t(a->left - 1), lxw_row_t(a->bottom - 1),
                                       lxw_col_t(a->right - 1)),
                  QStringLiteral("打印区域"));
        if (const auto& t = p.printTitleRows)
            check(worksheet_repeat_rows(ws_, lxw_row_t(t->top - 1), lxw_row_t(t->bottom - 1)), QStringLiteral("顶端标题行"));
        if (const auto& t = p.printTitleColumns)
            check(worksheet_repeat_columns(ws_, lxw_col_t(t->left - 1), lxw_col_t(t->right - 1)),
                  QStringLiteral("左端标题列"));
        if (!sheet_.pageBreakRows.isEmpty()) {
            // The library takes the rows, counted from 0, that a break comes above; 0 ends the list.
            std::vector<lxw_row_t> breaks;
            for (int row : sheet_.pageBreakRows)
                breaks.push_back(lxw_row_t(row - 1));
            breaks.push_back(0);
            check(worksheet_set_h_pagebreaks(ws_, breaks.data()), QStringLiteral("分页符"));
        }
    }

    lxw_worksheet* ws_;
    const Sheet& sheet_;
    Formats& formats_;
    QString error_;
};

// A new empty file in the folder for a temporary copy, made with the usual permissions (the
// finished workbook keeps them); empty when none can be made there.
QString temporaryIn(const QString& folder)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = folder + QStringLiteral("/.~workbook-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return QString();
}

// The workbook's custom document properties of text; empty or the one the library refused.
QString writeCustomProperties(lxw_workbook* book, const Workbook& workbook)
{
    for (auto it = workbook.customProperties().cbegin(); it != workbook.customProperties().cend(); ++it) {
        const lxw_error e = workbook_set_custom_property_string(book, it.key().toUtf8().constData(),
                                                                it.value().toUtf8().constData());
        if (e != LXW_NO_ERROR)
            return QStringLiteral("文档属性“%1”：%2").arg(it.key(), QString::fromUtf8(lxwError(e)));
    }
    return QString();
}

// Writes the library's archive to file; empty or the reason.
QString writeLibraryArchive(const Workbook& workbook, const QString& file, const QString& folder)
{
    QByteArray tmpdir = QFile::encodeName(folder);
    QByteArray name = QFile::encodeName(file);
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return QStringLiteral("内存不足");
    // The creation time in the file follows the suite's clock, so a run at a fixed time (a test,
    // a headless run) writes the same bytes each time.
    lxw_doc_properties properties{};
    properties.created = static_cast<time_t>(common::Clock::now().toSecsSinceEpoch());
    workbook_set_properties(book, &properties);
    QString error = writeCustomProperties(book, workbook);
    Formats formats(book, workbook.normalStyle());
    std::vector<lxw_worksheet*> sheets;
    for (int i = 0; i < workbook.sheetCount() && error.isEmpty(); ++i) {
        const Sheet& sheet = *workbook.sheetAt(i);
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name().toUtf8().constData());
        if (!ws) {
            error = QStringLiteral("工作表名称“%1”不能写入").arg(sheet.name());
            break;
        }
        sheets.push_back(ws);
        const QString e = SheetWriter(ws, sheet, formats).write();
        if (!e.isEmpty())
            error = QStringLiteral("工作表“%1”%2").arg(sheet.name(), e);
    }
    if (error.isEmpty() && workbook.activeSheetIndex() >= 0 && workbook.activeSheetIndex() < int(sheets.size()))
        worksheet_activate(sheets[size_t(workbook.activeSheetIndex())]);
    const lxw_error closed = workbook_close(book);
    if (error.isEmpty() && closed != LXW_NO_ERROR)
        error = QString::fromUtf8(lxwError(closed));
    return error;
}

}  // namespace

bool IsZipFile(const QByteArray& head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

WorkbookStatus WriteXlsxWorkbook(const Workbook& workbook, const QString& path)
{
    const auto failure = [&](const QString& why) {
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能保存：%2").arg(path, why));
    };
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
    // What a save killed earlier left in the folder goes first; this save's own are held.
    common::RemoveStaleTemporaries(folder, QRegularExpression(QStringLiteral("^\\.~workbook-[0-9a-f]{8}\\.tmp$")));
    const QString written = temporaryIn(folder);
    const QString patched = temporaryIn(folder);
    if (written.isEmpty() || patched.isEmpty()) {
        QFile::remove(written);
        return failure(QStringLiteral("文件夹不能写入"));
    }
    const common::TempHold holdWritten(written);
    const common::TempHold holdPatched(patched);
    QString why = writeLibraryArchive(workbook, written, folder);
    // A formula may use cells of any sheet: after any entry its last result may be wrong.
    bool formulaResults = true;
    for (int i = 0; i < workbook.sheetCount(); ++i)
        formulaResults = formulaResults && !SheetAccess::valuesEdited(*workbook.sheetAt(i));
    if (why.isEmpty()) {
        const auto patch = [&](const QString& name, QByteArray& bytes, QString& reason) {
            if (name == u"xl/styles.xml")
                return PatchStylesXml(bytes, workbook.normalStyle(), reason);
            // The library names the sheets' parts by their place in the workbook.
            static const QString prefix = QStringLiteral("xl/worksheets/sheet");
            if (!name.startsWith(prefix) || !name.endsWith(QStringLiteral(".xml")))
                return true;
            bool ok = false;
            const int index = QStringView(name).mid(prefix.size()).chopped(4).toInt(&ok) - 1;
            if (!ok || !workbook.sheetAt(index)) {
                reason = QStringLiteral("“%1”不属于任何工作表").arg(name);
                return false;
            }
            return PatchSheetXml(bytes, *workbook.sheetAt(index), formulaResults, reason);
        };
        RewriteZip(written, patched, patch, why);
    }
    QFile::remove(written);
    if (!why.isEmpty()) {
        QFile::remove(patched);
        return failure(why);
    }
    const common::FileStatus finished = common::FinishTempFile(patched, path);
    if (!finished) {
        WorkbookStatus s = WorkbookStatus::Failure(finished.error);
        s.placed = finished.placed;
        return s;
    }
    return {};
}

}  // namespace platform
