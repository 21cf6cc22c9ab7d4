#pragma once
#include "button/plinthex_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace plinthex {

// A host's named store of a control's properties. Names are matched without regard to case;
// the order in which values were written is kept, as a saved form file keeps it.
class PLINTHEX_EXPORT PropertyBag {
public:
    // The value stored under `name`, or `fallback` when there is none.
    QVariant Read(const QString& name, const QVariant& fallback = QVariant()) const;
    bool Contains(const QString& name) const;

    // Stores `value` under `name`. A value equal to a given (valid) default is not stored, and an
    // older value under the name is dropped, so reading yields the default again.
    void Write(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    // Names in the order they were written.
    QStringList Names() const;
    bool IsEmpty() const { return entries_.isEmpty(); }

private:
    qsizetype Find(const QString& name) const;
    QList<std::pair<QString, QVariant>> entries_;
};

}  // namespace plinthex
