#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace platform {

// Values, addresses and formats of the workbook model. Enumerations carry the spreadsheet
// application's own constants (xlCenter = -4108 ...), so the numbers the programs were written
// with read the same here.

// The extent of a sheet in the binary .xls generation the programs were written for.
constexpr int MaxSheetRows = 65536;
constexpr int MaxSheetColumns = 256;

struct CellRef {
    int row = 1;  // 1-based, as the application counts
    int column = 1;
    bool operator==(const CellRef&) const = default;
};

// A rectangle of cells, 1-based and inclusive. Whole rows span every column, whole columns
// every row.
struct CellRange {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;
    bool operator==(const CellRange&) const = default;

    static CellRange Cell(int row, int column) { return {row, column, row, column}; }
    static CellRange Rows(int first, int last) { return {first, 1, last, MaxSheetColumns}; }
    static CellRange Columns(int first, int last) { return {1, first, MaxSheetRows, last}; }
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool intersects(const CellRange& o) const
    {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    bool isWholeRows() const { return left == 1 && right == MaxSheetColumns; }
    bool isWholeColumns() const { return top == 1 && bottom == MaxSheetRows; }
    bool isSingleCell() const { return top == bottom && left == right; }
    bool isValid() const
    {
        return top >= 1 && left >= 1 && top <= bottom && left <= right && bottom <= MaxSheetRows
               && right <= MaxSheetColumns;
    }
};

// Column letters: 1 -> "A", 27 -> "AA"; ColumnNumber gives 0 for anything else.
QString ColumnName(int column);
int ColumnNumber(QStringView letters);

// An A1-style address as the programs pass it: "A3", "$A$1:$AA$60", "1:2" or "$1:$2" (rows),
// "H:H" (columns). Empty when the text is not an address inside the sheet.
std::optional<CellRange> ParseRange(QStringView address);
// The same within another extent (the file form's): whole rows span maxColumns columns, whole
// columns maxRows rows; no blanks around the address.
std::optional<CellRange> ParseRangeWithin(QStringView address, int maxRows, int maxColumns);
// "A3", "A1:AA60", "1:2", "H:H".
QString RangeAddress(const CellRange& range);

// The content of one cell: nothing, a number, a text or a date.
class CellValue {
public:
    enum class Kind { Empty, Number, Text, Date };

    CellValue() = default;
    static CellValue Number(double value);
    static CellValue Text(const QString& text);
    static CellValue Date(const QDate& date);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isDate() const { return kind_ == Kind::Date; }
    double number() const { return kind_ == Kind::Number ? number_ : 0; }  // 0 unless a number
    QString text() const { return text_; }                                  // empty unless a text
    QDate date() const { return kind_ == Kind::Date ? QDate::fromJulianDay(day_) : QDate(); }  // invalid unless a date

    bool operator==(const CellValue& o) const;

private:
    // A sheet holds a value for every cell: a number and a date share their place.
    QString text_;
    union {
        double number_ = 0;
        qint64 day_;  // the date's Julian day
    };
    Kind kind_ = Kind::Empty;
};

enum class HAlign {
    General = 1,
    Left = -4131,
    Center = -4108,
    Right = -4152,
    Fill = 5,
    Justify = -4130,
    CenterAcrossSelection = 7,
    Distributed = -4117
};
enum class VAlign { Top = -4160, Center = -4108, Bottom = -4107, Justify = -4130, Distributed = -4117 };
enum class Underline { None = -4142, Single = 2, Double = -4119, SingleAccounting = 4, DoubleAccounting = 5 };
enum class Script { None, Superscript, Subscript };
enum class LineStyle {
    None = -4142,
    Continuous = 1,
    Dash = -4115,
    DashDot = 4,
    DashDotDot = 5,
    Dot = -4118,
    Double = -4119,
    SlantDashDot = 13
};
enum class BorderWeight { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };
// The edges a range's Borders() names; the first six are also the sides a cell keeps.
enum class Edge {
    DiagonalDown = 5,
    DiagonalUp = 6,
    Left = 7,
    Top = 8,
    Bottom = 9,
    Right = 10,
    InsideVertical = 11,
    InsideHorizontal = 12
};
enum class FillPattern { None = -4142, Solid = 1 };

// The application's colour palette: ColorIndex 1 to 56 of a new workbook. Automatic (-4105) and
// none (-4142) give an invalid colour; PaletteIndex gives 0 for a colour outside the palette.
QColor PaletteColour(int colorIndex);
int PaletteIndex(const QColor& colour);

struct FontStyle {
    QString family;
    double size = 12;  // points
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    bool strikethrough = false;
    Script script = Script::None;
    bool outline = false;
    bool shadow = false;
    QColor colour;  // invalid: automatic
    bool operator==(const FontStyle&) const = default;
};

struct AlignmentStyle {
    HAlign horizontal = HAlign::General;
    VAlign vertical = VAlign::Bottom;
    bool wrapText = false;
    bool shrinkToFit = false;
    int rotation = 0;  // degrees, the range's Orientation
    int indent = 0;
    bool operator==(const AlignmentStyle&) const = default;
};

struct BorderLine {
    LineStyle style = LineStyle::None;
    BorderWeight weight = BorderWeight::Thin;
    QColor colour;  // invalid: automatic
    bool operator==(const BorderLine&) const = default;
};

// The line a cell keeps for a style and weight, as the application holds it: the weights a
// patterned or double line can have are fixed (a double line is thick, a dotted one thin, a dashed
// one thin or medium).
std::pair<LineStyle, BorderWeight> StoredLine(LineStyle style, BorderWeight weight);

// The sides a cell keeps a line on.
enum class Side { Left, Top, Right, Bottom, DiagonalDown, DiagonalUp };
constexpr int SideCount = 6;

// A cell format as the application keeps it: lines as StoredLine gives them, one line for both
// diagonals (the down diagonal's), an indent only with left, right or distributed alignment
// (else the text is aligned left), shrink-to-fit only without wrapping and without fill,
// justified or distributed alignment.
struct CellStyle;
CellStyle StoredStyle(const CellStyle& style);

// Whether a number format shows dates (it has y or d outside quotes and brackets).
bool IsDateFormat(QStringView format);

struct CellStyle {
    FontStyle font;
    AlignmentStyle alignment;
    std::array<BorderLine, SideCount> borders{};
    QString numberFormat = QStringLiteral("General");  // "@" keeps typed text as text
    QColor fill;                                      // invalid: no fill
    FillPattern pattern = FillPattern::None;

    BorderLine& border(Side side) { return borders[static_cast<int>(side)]; }
    const BorderLine& border(Side side) const { return borders[static_cast<int>(side)]; }
    bool operator==(const CellStyle&) const = default;
};
size_t qHash(const CellStyle& style, size_t seed = 0);

// The Normal style of a new workbook of the Chinese edition: 宋体 12 points, centred vertically.
CellStyle DefaultCellStyle();

enum class PageOrientation { Portrait = 1, Landscape = 2 };
enum class PageOrder { DownThenOver = 1, OverThenDown = 2 };
enum class CommentsPrint { None = -4142, InPlace = 16, AtEnd = 1 };
constexpr int AutomaticPageNumber = -4105;

// A sheet's PageSetup. Margins are in points, as the application's PageSetup takes them.
struct PageSetup {
    PageOrientation orientation = PageOrientation::Portrait;
    int paperSize = 9;  // xlPaperA4
    double leftMargin = 54;
    double rightMargin = 54;
    double topMargin = 72;
    double bottomMargin = 72;
    double headerMargin = 36;
    double footerMargin = 36;
    QString leftHeader, centerHeader, rightHeader;
    QString leftFooter, centerFooter, rightFooter;
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool printHeadings = false;
    bool printGridlines = false;
    bool blackAndWhite = false;
    bool draft = false;
    CommentsPrint printComments = CommentsPrint::None;
    int printQuality = 600;  // dots per inch
    int firstPageNumber = AutomaticPageNumber;
    PageOrder order = PageOrder::DownThenOver;
    int zoom = 100;      // percent; 0 (Zoom = False) prints fitted to the pages below
    int fitWide = 1;     // FitToPagesWide, used when zoom is 0
    int fitTall = 1;     // FitToPagesTall, used when zoom is 0
    std::optional<CellRange> printArea;
    std::optional<CellRange> printTitleRows;     // whole rows, "$1:$2"
    std::optional<CellRange> printTitleColumns;  // whole columns
    bool operator==(const PageSetup&) const = default;
};

}  // namespace platform
