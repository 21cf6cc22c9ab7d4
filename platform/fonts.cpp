#include "platform/fonts.h"

#include "common/run_ahead.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <future>

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

struct FamilyGroup {
    QStringList windowsNames;
    QStringList candidates;  // best first, by the kind of face; only the installed ones are used
};

const QStringList& cjkSans()
{
    static const QStringList list = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
                                     QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                                     QStringLiteral("Droid Sans Fallback")};
    return list;
}

QList<FamilyGroup> groups()
{
    const QStringList cjkSerif = QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")} + cjkSans();
    const QStringList cjkMono = QStringList{QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC")}
        + cjkSans();
    const QStringList latinSans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    const QStringList latinSerif = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")};
    const QStringList latinMono = {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")};
    return {
        // Song (Ming) faces: the suite's text face. WenQuanYi has no Song face; a serif CJK
        // face is taken when one is installed.
        {{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("华文宋体"), QStringLiteral("STSong"),
          QStringLiteral("仿宋"), QStringLiteral("仿宋_GB2312"), QStringLiteral("FangSong"), QStringLiteral("FangSong_GB2312"),
          QStringLiteral("华文仿宋"), QStringLiteral("STFangsong")},
         cjkSerif},
        {{QStringLiteral("新宋体"), QStringLiteral("NSimSun")}, cjkMono},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
          QStringLiteral("华文细黑"), QStringLiteral("STXihei"), QStringLiteral("幼圆"), QStringLiteral("YouYuan")},
         cjkSans()},
        {{QStringLiteral("楷体"), QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("KaiTi_GB2312"),
          QStringLiteral("华文行楷"), QStringLiteral("STXingkai"), QStringLiteral("华文楷体"), QStringLiteral("STKaiti"),
          QStringLiteral("隶书"), QStringLiteral("LiSu")},
         QStringList{QStringLiteral("AR PL UKai CN")} + cjkSans()},
        {{QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
          QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
          QStringLiteral("System"), QStringLiteral("Small Fonts")},
         latinSans + cjkSans()},
        {{QStringLiteral("Times New Roman"), QStringLiteral("MS Serif")}, latinSerif + cjkSerif},
        {{QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("Fixedsys"), QStringLiteral("Terminal")},
         latinMono + cjkMono},
    };
}

// The names of Chinese faces: those a fontconfig alias is written for.
bool isChineseName(const QString& windowsName) { return windowsName.at(0).unicode() >= 0x2E80; }

QStringList installedOf(const QStringList& candidates, const QSet<QString>& installed)
{
    QStringList out;
    for (const QString& family : candidates) {
        if (installed.contains(family.toLower()) && !out.contains(family))
            out << family;
    }
    // Faces that keep one glyph a character come first: their PDF files need no mending, and
    // the suite looks the same whether Noto CJK is installed beside them or not.
    std::stable_partition(out.begin(), out.end(), [](const QString& f) { return !SharesGlyphsBetweenCharacters(f); });
    return out;
}

QSet<QString> installedFamilies()
{
    QSet<QString> set;
    for (const QString& family : QFontDatabase::families())
        set.insert(family.toLower());
    return set;
}

}  // namespace

bool SharesGlyphsBetweenCharacters(const QString& family)
{
    return (family.startsWith(QLatin1String("Noto ")) && family.contains(QLatin1String(" CJK ")))
        || family.startsWith(QLatin1String("Source Han "));
}

QString FontconfigAliases()
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"));
    // (A comment may not hold two hyphens in a row.)
    xml.writeComment(QStringLiteral(" The Chinese Windows font names of Quillet's windows and workbooks, shown in the faces "
                                    "Quillet shows them in. Written by Quillet's run command (scripts/run.sh), which also "
                                    "removes it. "));
    xml.writeStartElement(QStringLiteral("fontconfig"));
    for (const FamilyGroup& group : groups()) {
        if (!isChineseName(group.windowsNames.first()))
            continue;
        for (const QString& name : group.windowsNames) {
            xml.writeStartElement(QStringLiteral("alias"));
            xml.writeAttribute(QStringLiteral("binding"), QStringLiteral("same"));
            xml.writeTextElement(QStringLiteral("family"), name);
            xml.writeStartElement(QStringLiteral("prefer"));
            for (const QString& family : group.candidates)
                xml.writeTextElement(QStringLiteral("family"), family);
            xml.writeEndElement();
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

QStringList SubstitutesFor(const QString& windowsFamily)
{
    const QSet<QString> installed = installedFamilies();
    for (const FamilyGroup& group : groups()) {
        for (const QString& name : group.windowsNames) {
            if (name.compare(windowsFamily, Qt::CaseInsensitive) == 0)
                return installedOf(group.candidates, installed);
        }
    }
    return {};
}

namespace {

// Started by LoadFontConfigurationAhead, taken by InstallFontSubstitutions.
std::future<void>& fontConfigurationAhead()
{
    static std::future<void> ahead;
    return ahead;
}

}  // namespace

void LoadFontConfigurationAhead()
{
    std::future<void>& ahead = fontConfigurationAhead();
    if (!ahead.valid())
        ahead = common::RunAhead([] { FcInit(); });
}

// A load that got no thread is not needed any more.
FontConfigurationWait::~FontConfigurationWait() { common::WaitIfStarted(fontConfigurationAhead()); }

void InstallFontSubstitutions()
{
    // Qt's font database loads the configuration through the same call; loaded ahead, it is
    // taken as it is.
    if (std::future<void>& ahead = fontConfigurationAhead(); ahead.valid())
        ahead.get();
    const QSet<QString> installed = installedFamilies();
    for (const FamilyGroup& group : groups()) {
        const QStringList substitutes = installedOf(group.candidates, installed);
        if (substitutes.isEmpty())
            continue;
        for (const QString& name : group.windowsNames) {
            // A real font of that name (Windows fonts copied onto the machine) wins.
            if (installed.contains(name.toLower()))
                continue;
            QFont::removeSubstitutions(name);
            QFont::insertSubstitutions(name, substitutes);
        }
    }
}

}  // namespace platform
