#pragma once
#include "common/text_file.h"

#include <QString>
#include <QStringView>
#include <initializer_list>

namespace common {

// The checks every reader of the books' record files makes on a record before it uses it, so
// that a hand-edited or cut-off line is named (file, line from 1, field) instead of being read
// as what its leading digits or its remaining bytes happen to say. Each gives an ok status or a
// failed one whose text, in Chinese, tells the bookkeeper what to correct.

// An amount field that is neither blank (zero, as Ledrin writes it) nor a plain amount
// (PlainAmount).
FileStatus CheckAmountField(QStringView text, const QString& path, int line, const QString& field);

// A number field of a file whose writers always write a number (Stockel's detail, result and
// year-to-date files, where zero is 0 or 0.00): it must be a plain number (PlainAmount); an
// empty one means the line does not hold all its fields.
FileStatus CheckFigureField(QStringView text, const QString& path, int line, const QString& field);

// A record shorter, in GBK bytes, than its layout: cut off inside a field, its last figures or
// characters missing. `shortBy`: bytes a writer of the file leaves out of the layout for this
// record (the message still names the layout).
FileStatus CheckRecordLength(QStringView record, int layoutBytes, const QString& path, int line, int shortBy = 0);

// A field of a record with its name as messages give it.
struct NamedField {
    QStringView text;
    QStringView name;
};

// A record of Ledrin's balance files: CheckRecordLength, then CheckAmountField of each amount in
// order; the first refusal.
FileStatus CheckAmountRecord(QStringView record, int layoutBytes, std::initializer_list<NamedField> amounts,
                             const QString& path, int line, int shortBy = 0);

}  // namespace common
