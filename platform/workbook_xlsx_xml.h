#pragma once
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

namespace platform::xlsx {

// Helpers for reading the XML parts of an .xlsx file with QXmlStreamReader.

// Moves to the root element. A document type declaration is refused (the parts never have one,
// and its entities could blow up), as is a part without a root element.
bool EnterRoot(QXmlStreamReader& xml);
// The reason a part could not be read, with its line: "“xl/styles.xml”第3行：...".
QString XmlProblem(const QXmlStreamReader& xml, const QString& part);

// Attribute values of the file form: truth values ("1", "true") and numbers, checked.
std::optional<bool> Flag(QStringView value);
bool FlagOr(QStringView value, bool otherwise);
std::optional<int> Integer(QStringView value);
std::optional<double> Decimal(QStringView value);  // finite only

// The text of a string item (<si>, <is>): its own <t> and the <t> of its runs, without the
// phonetic guides. Leaves the reader at the item's end.
QString RichText(QXmlStreamReader& xml);

}  // namespace platform::xlsx
