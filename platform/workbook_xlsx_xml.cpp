/*
 * Turns XML parts into checked values and user-readable errors. A caller enters the root first,
 * then reads attributes and string items from the same reader. Failures stay in that reader's
 * error state, from which the message is later built, while unusable attribute values come back
 * empty without stopping the parse.
 */
#include "platform/workbook_xlsx_xml.h"

#include <cmath>

namespace platform::xlsx {

bool EnterRoot(QXmlStreamReader& xml)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            xml.raiseError(QStringLiteral("不应有文档类型声明"));
            return false;
        case QXmlStreamReader::StartElement:
            return true;
        default:
            break;
        }
    }
    // An error the parser already found is kept, since raising ours would replace its kind and its
    // message.
    if (!xml.hasError())
        xml.raiseError(QStringLiteral("没有内容"));
    return false;
}

QString XmlProblem(const QXmlStreamReader& xml, const QString& part)
{
    QString what;
    switch (xml.error()) {
    case QXmlStreamReader::CustomError:
        what = xml.errorString();  // ours, already in words for the user
        break;
    case QXmlStreamReader::PrematureEndOfDocumentError:
        what = QStringLiteral("内容不完整");
        break;
    case QXmlStreamReader::NotWellFormedError:
        what = QStringLiteral("格式错误");
        break;
    default:
        what = QStringLiteral("内容无效");
        break;
    }
    return QStringLiteral("“%1”第%2行：%3").arg(part).arg(xml.lineNumber()).arg(what);
}

// The match is exact: "TRUE" or " 1" gives no value, not false.
std::optional<bool> Flag(QStringView value)
{
    if (value == u"1" || value == u"true" || value == u"on")
        return true;
    if (value == u"0" || value == u"false" || value == u"off")
        return false;
    return std::nullopt;
}

// Malformed values take the fallback too, not just absent ones.
bool FlagOr(QStringView value, bool otherwise)
{
    return Flag(value).value_or(otherwise);
}

std::optional<int> Integer(QStringView value)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<double> Decimal(QStringView value)
{
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString RichText(QXmlStreamReader& xml)
{
    QString text;
    // Each pass must consume its child whole, or the loop would mistake a nested end for the
    // item's. Runs "ab" and "c" give "abc".
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();  // phonetic guides and their properties
        }
    }
    return text;
}

}  // namespace platform::xlsx
