#pragma once
#include "common/fixed_width.h"
#include "common/text_file.h"

#include <QString>
#include <vector>

// The trial balance file PHB of a period folder: one line per account with a closing balance,
// no heading, 70 bytes and CR LF:
//   code 10 | name 20 | closing debit 20 | closing credit 20
// each right-aligned by blanks; amounts in the ".00" form, 20 blanks for zero. A debit-side
// account with a credit balance keeps its column and a minus sign (-200.50 under the debit).
// The statements run writes the period's file whole; the opening trial balance window appends
// to the previous period's file, and the bookkeeper may edit it in the text editor.

// One line, its four fields trimmed (amounts as written, or in display form for ShowLastPHB).
struct PHBHang {
    QString DaiHao;
    QString MingCheng;
    QString JieFang;
    QString DaiFang;
};

// The line of one account. The name is cut to 20 bytes without splitting a character; the
// amounts are rounded to the cent first (0.004 is written as blanks). A code over 10 bytes or an
// amount over 20 bytes is refused: see RecordLine::ok() and error().
common::RecordLine PHBLine(const QString& daiHao, const QString& mingCheng, double jieFang, double daiFang);
inline common::RecordLine PHBLine(int daiHao, const QString& mingCheng, double jieFang, double daiFang)
{
    return PHBLine(QString::number(daiHao), mingCheng, jieFang, daiFang);
}

// One line cut at its byte positions, fields trimmed; a short line gives empty fields.
PHBHang ParsePHBHang(QStringView line);

struct PHBRead {
    common::FileStatus status;  // notFound: no such file
    std::vector<PHBHang> lines; // in file order
};

// Reads a PHB file after removing its blank lines. Fields are cut at their byte positions, so
// a hand-typed long Chinese name next to a large amount reads back as it was written. A line
// shorter than 70 bytes (cut inside a field), or an amount that is neither blank nor a plain
// amount (a hand-typed "5,000.00"), refuses the file, naming the line (and the field); no lines
// are returned then.
PHBRead ReadPHB(const QString& path);

// The last line of a PHB file in display form: code and name trimmed, each amount with
// "###,###,###.00" (1500 shows 1,500.00, 0.5 shows .50) or empty when it is 0. False, and
// `last` unchanged, when the file is missing, unreadable or empty. The window that shows it
// moves its own focus.
bool ShowLastPHB(const QString& path, PHBHang& last);
