// By-name access to the button's properties and their persistence in the host's property bag.
#include "button/command.h"

#include "button/property_bag.h"

#include <QApplication>
#include <QPixmap>

#include <cmath>
#include <limits>
#include <optional>

namespace plinthex {

namespace {

// The labels that GetByName and SetByName switch on. A new property needs an entry here, a row in
// the table of Lookup and a case in both switches; Unknown stands for a name that no row matches.
enum class Prop {
    Font, Icon, Tu, FengGe, XuXianKuang, Enabled, LanSeKuang, Caption,
    FontBold, FontItalic, FontName, FontSize, FontStrikethru, FontUnderline, ForeColor, Unknown
};

// Case is ignored, so "CAPTION" and "caption" both find Prop::Caption. The scan stops at the first
// match.
Prop Lookup(const QString& name)
{
    // The Chinese names are stored as UTF-8 bytes, so they must go through fromUtf8 before the
    // comparison.
    static const std::pair<const char*, Prop> names[] = {
        {"Font", Prop::Font},
        {"icon", Prop::Icon},
        {"图", Prop::Tu},
        {"风格", Prop::FengGe},
        {"虚线框", Prop::XuXianKuang},
        {"Enabled", Prop::Enabled},
        {"蓝色框", Prop::LanSeKuang},
        {"Caption", Prop::Caption},
        {"FontBold", Prop::FontBold},
        {"FontItalic", Prop::FontItalic},
        {"FontName", Prop::FontName},
        {"FontSize", Prop::FontSize},
        {"FontStrikethru", Prop::FontStrikethru},
        {"FontUnderline", Prop::FontUnderline},
        {"ForeColor", Prop::ForeColor},
    };
    for (const auto& [n, p] : names) {
        if (name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return p;
    }
    return Prop::Unknown;
}

bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Base of the numeric conversions. Text is trimmed and must be a number as a whole: " 12 " gives
// 12, "12px" gives nothing. The parse follows the C locale, so "1,5" fails on every system. Text
// such as "inf" or "nan" does parse, which is why the callers that need a finite value test for
// it.
std::optional<double> ToNumber(const QVariant& v)
{
    if (IsNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;  // True is -1 in the component platform
    if (IsText(v)) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Whole numbers round half to even, as the platform's conversions do.
std::optional<std::int32_t> ToInt32(const QVariant& v)
{
    const auto d = ToNumber(v);
    // NaN has to be refused here: both range comparisons below are false for it, so it would reach
    // the integer cast, which is undefined for such a value.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    // Follows the current rounding mode, by default half to even: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(*d);
    // The range is tested after rounding: 2147483647.4 rounds down and fits, while 2147483647.5
    // becomes 2147483648 and is refused.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// The words are tried before the number, because "True" does not parse as one. Otherwise non-zero
// means true: "-1" gives true and "0" gives false. Text that is neither gives no value, so the
// property stays as it was.
std::optional<bool> ToBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (IsText(v)) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto d = ToNumber(v);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

std::optional<float> ToFloat(const QVariant& v)
{
    const auto d = ToNumber(v);
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return static_cast<float>(*d);
}

// Colours are 32-bit values; one stored as a signed number keeps its bits.
std::optional<std::uint32_t> ToColour(const QVariant& v)
{
    // The limits span the signed and the unsigned 32-bit range together, so -2147483633 and
    // 2147483663 are both accepted and both become 0x8000000F.
    const auto d = ToNumber(v);
    if (!d || !std::isfinite(*d) || *d < std::numeric_limits<std::int32_t>::min() ||
        *d > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // The step through 64 bits is needed because casting a negative double straight to an unsigned
    // type is undefined. A fraction is cut off here, not rounded as in ToInt32.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(*d));
}

// Numbers and booleans become their Qt text, a boolean "true" or "false". An invalid variant gives
// no value rather than empty text, so a missing Caption does not clear the present one.
std::optional<QString> ToText(const QVariant& v)
{
    if (IsText(v) || IsNumber(v) || v.typeId() == QMetaType::Bool)
        return v.toString();
    return std::nullopt;
}

// Only a real QFont counts; a font name given as text is refused.
std::optional<QFont> ToFont(const QVariant& v)
{
    if (v.typeId() == QMetaType::QFont)
        return v.value<QFont>();
    return std::nullopt;
}

// A null image is still a value here, not a failure, so it reaches SetIcon like any other picture.
std::optional<QImage> ToPicture(const QVariant& v)
{
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    return std::nullopt;
}

// Fixes the variant's type to 32 bits, so whole-number properties leave in one form and ToInt32
// can take them back.
QVariant Int32(std::int32_t v)
{
    return QVariant::fromValue<qint32>(v);
}

// Unsigned, so a colour with its top bit set leaves as a positive number, which the upper limit in
// ToColour lets back in.
QVariant Colour(std::uint32_t v)
{
    return QVariant::fromValue<quint32>(v);
}

}  // namespace

// An unknown name gives an invalid QVariant, which the caller can tell from every real value with
// isValid(). 蓝色框 is read through its accessor, not from the field, because that read also
// refreshes the control's resting look.
QVariant command::GetByName(const QString& name)
{
    switch (Lookup(name)) {
    case Prop::Font: return QVariant::fromValue(Font());
    case Prop::Icon: return QVariant::fromValue(icon());
    case Prop::Tu: return Int32(tu_);
    case Prop::FengGe: return Int32(fengGe_);
    case Prop::XuXianKuang: return Int32(xuXianKuang_);
    case Prop::Enabled: return ownEnabled_;
    case Prop::LanSeKuang: return Int32(LanSeKuang());
    case Prop::Caption: return caption_;
    case Prop::FontBold: return FontBold();
    case Prop::FontItalic: return FontItalic();
    case Prop::FontName: return FontName();
    case Prop::FontSize: return FontSize();
    case Prop::FontStrikethru: return FontStrikethru();
    case Prop::FontUnderline: return FontUnderline();
    case Prop::ForeColor: return Colour(foreColor_);
    case Prop::Unknown: break;
    }
    return QVariant();
}

// True means that the value could be converted and was handed to the setter, not that the property
// changed. With an unknown name or an unsuitable value no setter runs and the result is false.
bool command::SetByName(const QString& name, const QVariant& value)
{
    switch (Lookup(name)) {
    case Prop::Font:
        if (const auto f = ToFont(value)) {
            SetFont(*f);
            return true;
        }
        return false;
    case Prop::Icon:
        if (const auto p = ToPicture(value)) {
            SetIcon(*p);
            return true;
        }
        return false;
    case Prop::Tu:
        if (const auto v = ToInt32(value)) {
            SetTu(*v);
            return true;
        }
        return false;
    case Prop::FengGe:
        if (const auto v = ToInt32(value)) {
            SetFengGe(*v);
            return true;
        }
        return false;
    case Prop::XuXianKuang:
        if (const auto v = ToInt32(value)) {
            SetXuXianKuang(*v);
            return true;
        }
        return false;
    case Prop::Enabled:
        if (const auto v = ToBool(value)) {
            SetEnabled(*v);
            return true;
        }
        return false;
    case Prop::LanSeKuang:
        if (const auto v = ToInt32(value)) {
            SetLanSeKuang(*v);
            return true;
        }
        return false;
    case Prop::Caption:
        if (const auto v = ToText(value)) {
            SetCaption(*v);
            return true;
        }
        return false;
    case Prop::FontBold:
        if (const auto v = ToBool(value)) {
            SetFontBold(*v);
            return true;
        }
        return false;
    case Prop::FontItalic:
        if (const auto v = ToBool(value)) {
            SetFontItalic(*v);
            return true;
        }
        return false;
    case Prop::FontName:
        // SetFontName and SetFontSize report for themselves whether they took the value, so their
        // result is passed on instead of a fixed true.
        if (const auto v = ToText(value))
            return SetFontName(*v);
        return false;
    case Prop::FontSize:
        if (const auto v = ToFloat(value))
            return SetFontSize(*v);
        return false;
    case Prop::FontStrikethru:
        if (const auto v = ToBool(value)) {
            SetFontStrikethru(*v);
            return true;
        }
        return false;
    case Prop::FontUnderline:
        if (const auto v = ToBool(value)) {
            SetFontUnderline(*v);
            return true;
        }
        return false;
    case Prop::ForeColor:
        if (const auto v = ToColour(value)) {
            SetForeColor(*v);
            return true;
        }
        return false;
    case Prop::Unknown: break;
    }
    return false;
}

// Each value is read and applied on its own; one that is absent without a default, or cannot be
// applied, leaves its property as it was. The order matters: the font object before the single font
// properties that refine it, Enabled before ForeColor so that the stored caption colour wins, and
// 风格 before the control is first shown.
void command::ReadProperties(const PropertyBag& bag)
{
    // WriteProperties works out its default font in the same way. A caption font equal to this one
    // is not stored, and on loading the button takes whatever font its parent, or the application,
    // has by then.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();

    // The font goes straight into the member, not through SetFont, so SizeCaption has to be called
    // here.
    if (const auto f = ToFont(bag.Read(QStringLiteral("Font"), QVariant::fromValue(ambient)))) {
        captionFont_ = *f;
        SizeCaption();
    }
    if (const auto v = ToInt32(bag.Read(QStringLiteral("虚线框"))))
        SetXuXianKuang(*v);
    if (const auto v = ToInt32(bag.Read(QStringLiteral("蓝色框"))))
        SetLanSeKuang(*v);
    if (const auto v = ToText(bag.Read(QStringLiteral("Caption"))))
        SetCaption(*v);
    if (const auto v = ToBool(bag.Read(QStringLiteral("Enabled"), true)))
        SetEnabled(*v);
    if (const auto v = ToInt32(bag.Read(QStringLiteral("风格"), Int32(0))))
        SetFengGe(*v);
    if (const auto v = ToInt32(bag.Read(QStringLiteral("图"))))
        SetTu(*v);
    // Without a stored icon the default is a null image, which ToPicture accepts, so SetIcon runs
    // in that case too.
    if (const auto v = ToPicture(bag.Read(QStringLiteral("icon"), QVariant::fromValue(QImage()))))
        SetIcon(*v);

    // A missing style entry counts as false and switches the style off, even if the font object
    // read above had it on. This fits WriteProperties, which leaves the entry out only when the
    // style is off.
    if (const auto v = ToBool(bag.Read(QStringLiteral("FontBold"), false)))
        captionFont_.setBold(*v);
    if (const auto v = ToBool(bag.Read(QStringLiteral("FontItalic"), false)))
        captionFont_.setItalic(*v);
    // Unlike the styles, the defaults for name and size mean "not given": a blank name or a size
    // of zero or less is skipped, and the font object's own family and size remain.
    if (const auto v = ToText(bag.Read(QStringLiteral("FontName"), QString())); v && !v->trimmed().isEmpty())
        captionFont_.setFamily(*v);
    if (const auto v = ToFloat(bag.Read(QStringLiteral("FontSize"), 0.0f)); v && *v > 0.0f)
        captionFont_.setPointSizeF(static_cast<double>(*v));
    if (const auto v = ToBool(bag.Read(QStringLiteral("FontStrikethru"), false)))
        captionFont_.setStrikeOut(*v);
    if (const auto v = ToBool(bag.Read(QStringLiteral("FontUnderline"), false)))
        captionFont_.setUnderline(*v);
    if (const auto v = ToColour(bag.Read(QStringLiteral("ForeColor"), Colour(ButtonTextColour))))
        foreColor_ = *v;
    // The lines above changed captionFont_ and foreColor_ directly, so the caption is sized once
    // for the finished font and a repaint is requested here.
    SizeCaption();
    update();
}

// Values equal to their defaults are left out; 蓝色框, 虚线框, Caption and 图 are always written.
void command::WriteProperties(PropertyBag& bag)
{
    // Must stay the same expression as in ReadProperties, or a font left out as the default would
    // load as a different one.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.Write(QStringLiteral("蓝色框"), Int32(LanSeKuang()));
    bag.Write(QStringLiteral("虚线框"), Int32(xuXianKuang_));
    bag.Write(QStringLiteral("Caption"), caption_);
    // When the value equals the default in the third argument, Write also removes an entry left by
    // an earlier save into the same bag.
    bag.Write(QStringLiteral("Enabled"), ownEnabled_, true);
    bag.Write(QStringLiteral("风格"), Int32(fengGe_), Int32(0));
    bag.Write(QStringLiteral("图"), Int32(tu_));
    bag.Write(QStringLiteral("icon"), QVariant::fromValue(iconPicture_), QVariant::fromValue(QImage()));
    bag.Write(QStringLiteral("Font"), QVariant::fromValue(captionFont_), QVariant::fromValue(ambient));
    // The styles are stored beside the font object although it holds them too, because
    // ReadProperties resets each style whose entry is missing.
    bag.Write(QStringLiteral("FontBold"), FontBold(), false);
    bag.Write(QStringLiteral("FontItalic"), FontItalic(), false);
    bag.Write(QStringLiteral("FontName"), FontName(), QString());
    bag.Write(QStringLiteral("FontSize"), FontSize(), 0.0f);
    bag.Write(QStringLiteral("FontStrikethru"), FontStrikethru(), false);
    bag.Write(QStringLiteral("FontUnderline"), FontUnderline(), false);
    bag.Write(QStringLiteral("ForeColor"), Colour(foreColor_), Colour(ButtonTextColour));
}

}  // namespace plinthex
