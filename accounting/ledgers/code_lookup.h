#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// Look-ups in a list of codes as the entry windows offer them: the company tables and the
// detail-ledger account list (codes held trimmed, entries 0..count-1, in file order).

// Entries whose code begins with the typed text, trimmed and upper-cased; compared exactly, so a
// code holding lower-case letters is never offered. None for an empty text.
std::vector<int> CodePrefixMatches(const QStringList& codes, int count, const QString& typed);

// The first entry whose trimmed code equals the key exactly; -1 when none does or the key is
// empty.
int FindCode(const QStringList& codes, int count, const QString& key);

// A list item: the code, two blanks, the name.
QString CodeListItem(const QString& code, const QString& name);

// An item split back: the trimmed text up to its first blank is the code (a code of any length
// stays whole), the trimmed rest the name; an item without a blank is all code.
struct SplitItem {
    QString code;
    QString name;
};
SplitItem SplitGongSiItem(const QString& item);
