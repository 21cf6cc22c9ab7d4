/*
 * Stores named values in a list searched from the front without regard to case. Since Write
 * replaces a match before it would append, a name occurs at most once and keeps the spelling and
 * place of its first writing.
 */
#include "button/property_bag.h"

namespace plinthex {

qsizetype PropertyBag::Find(const QString& name) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::Read(const QString& name, const QVariant& fallback) const
{
    const qsizetype i = Find(name);
    return i < 0 ? fallback : entries_[i].second;
}

bool PropertyBag::Contains(const QString& name) const
{
    return Find(name) >= 0;
}

void PropertyBag::Write(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const qsizetype i = Find(name);
    // An invalid default means there is none, and the value is always stored.
    if (defaultValue.isValid() && value == defaultValue) {
        if (i >= 0)
            entries_.removeAt(i);
        return;
    }
    if (i >= 0)
        entries_[i].second = value;
    else
        entries_.append({name, value});
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    names.reserve(entries_.size());
    for (const auto& e : entries_)
        names.append(e.first);
    return names;
}

}  // namespace plinthex
