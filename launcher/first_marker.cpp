#include "launcher/first_marker.h"

#include "common/numbers.h"
#include "platform/registry.h"

#include <cmath>
#include <optional>

using platform::Hive;
using platform::RegKey;
using platform::Registry;

namespace launcher {
namespace {

QString KeyPath() { return QString::fromLatin1(MarkerKeyPath); }
QString ValueName() { return QString::fromLatin1(MarkerValueName); }

// The value as its text, cut before the first NUL, the way a program reading the raw bytes of
// a text value sees it. A number value gives its little-endian bytes up to the first zero byte.
QString MarkerText(const RegKey& key)
{
    const std::optional<platform::RegValue> v = key.value(ValueName());
    if (!v)
        return QString();
    QString text;
    if (v->type == platform::RegType::Dword) {
        for (int shift = 0; shift < 32; shift += 8)
            text += QChar(static_cast<char16_t>((v->number >> shift) & 0xFFu));
    } else {
        text = v->text;
    }
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// The text's leading number as a 16-bit whole number, halves to the even neighbour; nothing when
// it does not fit.
std::optional<std::int16_t> WholeNumber(const QString& text)
{
    const double rounded = std::nearbyint(common::LeadingNumber(text));
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

MarkerReading First()
{
    MarkerReading reading;
    const RegKey writer = Registry::Create(Hive::LocalMachine, KeyPath());
    if (!writer.isOpen())
        return reading;
    const RegKey reader = Registry::Open(Hive::LocalMachine, KeyPath(), platform::RegAccess::Read);
    if (!reader.isOpen())
        return reading;

    const QString text = MarkerText(reader);
    if (text.isEmpty()) {
        reading.created = writer.setString(ValueName(), QString::number(MarkerDeployed)) == platform::RegStatus::Ok;
    }
    const std::optional<std::int16_t> number = WholeNumber(text);
    if (!number)
        return reading;
    reading.number = *number;

    // What the value holds now: the "15" just written for a missing marker, else what was read.
    const std::int16_t now = reading.created ? MarkerDeployed : *number;
    if (now != MarkerDeployed)
        writer.setString(ValueName(), QString::number(now));
    return reading;
}

void ForgetMarker()
{
    const RegKey key = Registry::Open(Hive::LocalMachine, KeyPath(), platform::RegAccess::ReadWrite);
    if (key.isOpen())
        key.deleteValue(ValueName());
}

}  // namespace launcher
