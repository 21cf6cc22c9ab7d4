#pragma once
#include "platform/workbook_types.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace platform::xlsx {

// The cell formats of a workbook being written and its styles part (xl/styles.xml), in the form
// libxlsxwriter gives them: formats numbered in the order cells first use them, format 0 the
// Normal style; fonts, fills, borders and number formats each listed once, in the order the
// formats first use them. Two things differ from the library, as spreadsheet programs must read
// them: a font without a colour of its own gets none (not the theme's text colour), so that it
// stays automatic, and the Normal style itself carries the Normal alignment, which cells without
// a format of their own show.
class StylePart {
public:
    explicit StylePart(const CellStyle& normal);

    // The number of the format in the file, given to it on first use.
    int index(const CellStyle& style);
    QByteArray xml() const;

private:
    int listed(QHash<QByteArray, int>& ids, std::vector<QByteArray>& list, const QByteArray& element, int first = 0);

    CellStyle normal_;
    QHash<CellStyle, int> byStyle_;
    QHash<QByteArray, int> xfIds_;
    std::vector<QByteArray> xfs_;
    QHash<QByteArray, int> fontIds_, fillIds_, borderIds_, numFmtIds_;
    std::vector<QByteArray> fonts_, fills_, borders_, numFmts_;
};

// Text as XML carries it in an attribute or between tags, escaped as the library escapes it.
QByteArray EscapedXml(const QByteArray& utf8, bool attribute);

// A number as libxlsxwriter writes its own figures ("%.16G").
QByteArray LibraryNumber(double value);

}  // namespace platform::xlsx
