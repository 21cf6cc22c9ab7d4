#pragma once
#include "platform/workbook_types.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

// The spreadsheet workbook the programs fill and save, in place of driving the spreadsheet
// application: named sheets of cells with their formats, merges, sizes and page set-up.
// Files are .xlsx under the programs' names with ".xlsx" for ".xls" (workbook_file_name.h);
// binary .xls files saved by a spreadsheet program are read for their values. After a save,
// OpenInSpreadsheet (workbook_show.h) leaves the file open for the user.

class Sheet;

// Success, or a Chinese message that names the file.
struct WorkbookStatus {
    bool ok = true;
    QString error;
    // A save that failed only after its new file was renamed into place (the folder's sync
    // failed): the file IS the new workbook. Callers count it as saved and tell the error.
    bool placed = false;
    explicit operator bool() const { return ok; }
    bool inPlace() const { return ok || placed; }  // saved, or placed but not synced
    static WorkbookStatus Failure(const QString& message) { return {false, message, false}; }
};

// A rectangle of one sheet, as the application's Range: values, formats, merging, sizes and
// selection. Cheap to copy; valid while its sheet lives. Operations on an invalid range (an
// address that could not be read) do nothing.
class Range {
public:
    Range() = default;
    Range(Sheet* sheet, const CellRange& area) : sheet_(sheet), area_(area) {}

    bool isValid() const { return sheet_ && area_.isValid(); }
    const CellRange& area() const { return area_; }
    Sheet* sheet() const { return sheet_; }

    // Value of the first cell; for a formula, the result the file last held for it.
    CellValue value() const;
    // Formula of the first cell as the file keeps it ("SUM(E6:E19)", no "="), or empty.
    QString formula() const;
    // Gives every cell of the range the formula (the same text, not filled) and its result as
    // last calculated; the spreadsheet program calculates it again when it opens the file.
    void setFormula(const QString& formula, const CellValue& result = CellValue());
    // Sets every cell of the range, replacing any formula. The empty text empties a cell; a date
    // gives a cell that does not show dates the format yyyy-m-d.
    void setValue(const CellValue& value);
    void setNumber(double value) { setValue(CellValue::Number(value)); }
    void setText(const QString& text) { setValue(CellValue::Text(text)); }
    // Value = text: converted as typed input (InterpretTyped, workbook_typed.h).
    void setTyped(const QString& text);
    // ClearContents: the values and formulas go, formats stay.
    void clearContents();
    // Clear: values, formats and merges inside the range go.
    void clear();

    // Any change of format; the helpers below are the usual ones. Formats are kept as the
    // application keeps them (StoredStyle, workbook_types.h).
    void format(const std::function<void(CellStyle&)>& change);
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(Underline underline);
    void setFontColour(const QColor& colour);  // invalid: automatic
    void setHorizontalAlignment(HAlign align);
    void setVerticalAlignment(VAlign align);
    void setWrapText(bool on);
    void setNumberFormat(const QString& format);  // NumberFormat and NumberFormatLocal
    // Interior: a colour (a valid colour with no pattern becomes solid), a palette index
    // (ColorIndex; -4142 removes the fill), the pattern.
    void setFillColour(const QColor& colour);
    void setFillColourIndex(int colorIndex);
    void setFillPattern(FillPattern pattern);
    // Borders(edge): outer edges apply to the cells along that edge of the range, inside
    // lines between its cells, diagonals to every cell. A cell's two diagonals share one line:
    // the newer line restyles the other diagonal.
    void setBorder(Edge edge, LineStyle style, BorderWeight weight = BorderWeight::Thin,
                   const QColor& colour = QColor());

    // Merge keeps the first value (row by row) in the top-left cell, empties the others and
    // gives the merged cell the outline of the range; merges that overlap are undone first.
    // The hidden cells of a merged area take no value and show the merged cell's format.
    void merge();
    void unmerge();

    void setRowHeight(double points);  // every row of the range
    void setColumnWidth(double width);  // every column, in the application's character units

    // Becomes the sheet's selection; the active cell is the first cell.
    void select();

private:
    Sheet* sheet_ = nullptr;
    CellRange area_;
};

class Sheet {
public:
    explicit Sheet(const QString& name, const CellStyle& normal = DefaultCellStyle());
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    QString name() const { return name_; }

    // Range("A3"), Range("A1:AA60"), Rows("1:2"); invalid range for a bad address.
    Range range(QStringView address);
    Range range(const CellRange& area) { return Range(this, area); }
    Range cell(int row, int column) { return Range(this, CellRange::Cell(row, column)); }
    Range rows(int first, int last) { return Range(this, CellRange::Rows(first, last)); }
    Range rows(int row) { return rows(row, row); }
    Range columns(int first, int last) { return Range(this, CellRange::Columns(first, last)); }

    // Shorthand for range(address).setTyped(text) and the like.
    void setTyped(QStringView address, const QString& text) { range(address).setTyped(text); }
    void setNumber(QStringView address, double value) { range(address).setNumber(value); }
    CellValue value(QStringView address) const;
    CellValue value(int row, int column) const;
    QString formula(int row, int column) const;
    // The format that shows in a cell: its own, else its row's, else its column's, else Normal.
    // A cell inside a merged area shows the merged cell's format.
    const CellStyle& style(int row, int column) const;
    const CellStyle& normalStyle() const { return styles_.front(); }

    double columnWidth(int column) const;
    double rowHeight(int row) const;
    bool hasColumnWidth(int column) const;
    bool hasRowHeight(int row) const;
    double defaultColumnWidth = 8.375;  // character units
    double defaultRowHeight = 14.25;    // points

    const QList<CellRange>& merges() const { return merges_; }
    // The merged area a cell belongs to, if any.
    const CellRange* mergeAt(int row, int column) const;

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }
    bool pageBreakPreview = false;  // the window's view: page-break preview
    // HPageBreaks: manual page breaks, each above the row given (Rows(61).PageBreak), ascending.
    QList<int> pageBreakRows;

    CellRange selection() const { return selection_; }
    CellRef activeCell() const { return activeCell_; }
    // The range of the current selection (Selection).
    Range selected() { return Range(this, selection_); }

    // Last row and column that hold a value; 0 on an empty sheet.
    int lastRow() const;
    int lastColumn() const;

private:
    friend class Range;
    friend class Workbook;
    friend class SheetAccess;

    // A formula's text as a cell keeps it: most cells have none, and a sheet may hold hundreds of
    // thousands of cells, so one without a formula keeps only an empty pointer.
    class FormulaText {
    public:
        FormulaText() = default;
        FormulaText(const FormulaText& o) : text_(o.text_ ? std::make_unique<QString>(*o.text_) : nullptr) {}
        FormulaText(FormulaText&&) noexcept = default;
        FormulaText& operator=(const FormulaText& o) { return *this = o.toString(); }
        FormulaText& operator=(FormulaText&&) noexcept = default;
        FormulaText& operator=(const QString& text)
        {
            text_ = text.isEmpty() ? nullptr : std::make_unique<QString>(text);
            return *this;
        }
        bool isEmpty() const { return !text_; }
        qsizetype size() const { return text_ ? text_->size() : 0; }
        void clear() { text_.reset(); }
        QString toString() const { return text_ ? *text_ : QString(); }
        QStringView view() const { return text_ ? QStringView(*text_) : QStringView(); }

    private:
        std::unique_ptr<QString> text_;
    };
    struct CellData {
        CellValue value;      // a formula's last result
        int style = -1;       // -1: the row's, column's or Normal format
        FormulaText formula;  // without "="; empty for a plain value
    };
    struct RowData {
        std::map<int, CellData> cells;
        double height = -1;
        int style = -1;
    };
    struct ColumnData {
        double width = -1;
        int style = -1;
    };
    // Where a cell lies in the range a change is applied to (for borders).
    enum Place : unsigned { AtLeft = 1, AtTop = 2, AtRight = 4, AtBottom = 8 };
    using StyleChange = std::function<void(CellStyle&, unsigned place)>;

    int intern(const CellStyle& style);
    int effectiveStyleId(int row, int column) const;
    CellData* findCell(int row, int column);
    const CellData* findCell(int row, int column) const;
    unsigned placeIn(const CellRange& area, int row, int column) const;
    void applyStyle(const CellRange& area, const StyleChange& change);
    void setValues(const CellRange& area, const CellValue& value, const QString& formula = QString());
    void setTypedValues(const CellRange& area, const QString& text);
    void clearValues(const CellRange& area, bool formatsToo);
    void mergeArea(const CellRange& area);
    void unmergeArea(const CellRange& area);
    void setNormal(const CellStyle& style);

    QString name_;
    std::vector<CellStyle> styles_;  // 0: Normal
    QHash<CellStyle, int> styleIds_;
    std::map<int, RowData> rows_;
    std::map<int, ColumnData> columns_;
    QList<CellRange> merges_;
    PageSetup pageSetup_;
    CellRange selection_;
    CellRef activeCell_;
    // A value or formula was entered since the sheet was made or read: the last results of
    // formulas may no longer hold.
    bool valuesEdited_ = false;
};

// The spreadsheet application's file format codes the programs pass to SaveAs. Both write
// .xlsx: the text format (2) keeps one sheet and no character set, which would lose sheets
// and garble Chinese text, so it is not written.
enum class SaveFormat { Text = 2, Normal = -4143 };

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;

    // Workbooks.Add: a new workbook with the sheets Sheet1, Sheet2 and Sheet3, Sheet1 active.
    static Workbook Add();
    // Workbooks.Open: the .xlsx file of the name (WorkbookFileName), or, when it is missing, a
    // binary .xls of the same stem (values only). A file that is missing, not a workbook,
    // damaged, too large or protected by a password is reported with its path. The workbook's
    // path() is then the .xlsx name, the one it is saved under.
    static WorkbookStatus Open(const QString& name, Workbook& out);

    int sheetCount() const { return int(sheets_.size()); }
    Sheet* sheetAt(int index);
    const Sheet* sheetAt(int index) const;
    // Worksheets(name): the letter case of the name does not count, nor a "$" after it (the
    // data-access driver's table name). nullptr when missing.
    Sheet* sheet(QStringView name);
    const Sheet* sheet(QStringView name) const;
    // As sheet(), reporting a missing sheet with the workbook's file name.
    Sheet* requireSheet(QStringView name, WorkbookStatus& status);
    // Adds a sheet after the last; an empty name gives the next free SheetN.
    Sheet& addSheet(const QString& name = QString());
    // Worksheet.Name = ...: refused when SheetNameProblem says so or when it is the name of
    // another sheet.
    WorkbookStatus renameSheet(Sheet& sheet, const QString& name);
    // Why a sheet cannot bear this name in a saved workbook: empty, longer than 31 characters,
    // holding one of : \ / ? * [ ], or beginning or ending with '. Empty when it can. The file
    // reader refuses such names too, so that what it reads can be saved again.
    static QString SheetNameProblem(const QString& name);

    // Worksheets(name).Select and the active sheet that Range and Selection refer to.
    bool selectSheet(QStringView name);
    void selectSheet(Sheet& sheet);
    Sheet* activeSheet();
    int activeSheetIndex() const { return active_; }
    // The application's Range and Selection: on the active sheet.
    Range range(QStringView address);
    Range selection();

    // SaveAs: writes the .xlsx file of the name (WorkbookFileName; an old .xls is never
    // written), replacing an existing file without asking, through a temporary file, a sync
    // and a rename; a missing or read-only folder or file is reported and the old file keeps
    // its bytes, except when only the folder's sync after the rename failed (status.placed:
    // the file holds the new workbook). Both formats write .xlsx.
    WorkbookStatus saveAs(const QString& name, SaveFormat format = SaveFormat::Normal);

    // The file the workbook was opened from or last saved to.
    QString path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    // The Normal style: the format of every cell without one of its own, on every sheet.
    const CellStyle& normalStyle() const { return normal_; }
    void setNormalStyle(const CellStyle& style);

    // Custom document properties of text (CustomDocumentProperties), by name: a program's own
    // note of what the workbook was made from, which the spreadsheet programs keep when they
    // save it. Saved with the workbook (names and values of at most 255 characters) and read
    // back from .xlsx files; properties of other types are not read.
    const QMap<QString, QString>& customProperties() const { return customProperties_; }
    void setCustomProperty(const QString& name, const QString& value) { customProperties_.insert(name, value); }

private:
    friend class SheetAccess;

    std::vector<std::unique_ptr<Sheet>> sheets_;
    int active_ = 0;
    QString path_;
    CellStyle normal_ = DefaultCellStyle();
    QMap<QString, QString> customProperties_;
};

// The most cells (with a value or a format of their own) one workbook read from a file may have:
// a guard against files whose few bytes would unpack into more cells than the memory holds.
constexpr int MaxReadCells = 1000000;

// What a reader of the workbook's saved form counts against MaxReadCells: every cell written,
// every row with a height or format of its own, every merged area. Exact for sheets without
// merged areas; a merged area counts its first cell and its whole outline, which is never less
// than what is written of it. A program that must read its workbook back compares this with
// MaxReadCells before it saves.
qint64 CellsToRead(const Workbook& workbook);

}  // namespace platform
