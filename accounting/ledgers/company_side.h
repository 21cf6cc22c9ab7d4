#pragma once
#include "common/fixed_width.h"
#include "common/text_file.h"

#include <QString>
#include <QStringList>

struct LedrinState;

// Receivable or payable: the twin windows of the two sides differ only in the company table,
// its file and the balance file they use.
enum class CompanySide { YingShou, YingFu };

// The side's company table in the state: codes (trimmed) and names, entries 0..count-1.
struct CompanyTable {
    const QStringList& codes;
    const QStringList& names;
    int count;
};
CompanyTable Companies(const LedrinState& state, CompanySide side);

// Full path of the side's table file "代码/公司代码_应收款" or "代码/公司代码_应付款".
QString CompanyTablePath(CompanySide side);

// Reloads the side's table from its file (LoadYingShouGongSi or LoadYingFuGongSi): on failure the
// table keeps what it held and the status says why.
common::FileStatus ReloadCompanies(LedrinState& state, CompanySide side);

// A company code the table can hold: printable ASCII without blanks, so the loader, which takes
// the first ten characters of a line as the code, reads it back whole and apart from the name.
bool IsCompanyCodeText(const QString& code);

// The table line of a company: the trimmed code, blanks up to byte 10, the trimmed name. A code
// over 10 bytes is refused (RecordLine::ok()).
common::RecordLine CompanyLine(const QString& code, const QString& name);
