/*
 * Matches typed or picked text against a list of account or company codes, and joins and splits
 * the "code, two blanks, name" items shown for them. Both searches trim the input first, treat
 * blank input as no match and run from the front of the list, so file order decides the result.
 */
#include "accounting/ledgers/code_lookup.h"

#include "accounting/workbench/grid_rules.h"
#include "common/fixed_width.h"

std::vector<int> CodePrefixMatches(const QStringList& codes, int count, const QString& typed)
{
    std::vector<int> out;
    // Only the typed text is upper-cased: "ab" finds "AB01" but not "ab01".
    const QString t = common::TrimBlanks(typed).toUpper();
    if (t.isEmpty())
        return out;
    // The smaller of the two bounds keeps at() inside the list when count and the list differ.
    const int n = qMin(count, static_cast<int>(codes.size()));
    for (int i = 0; i < n; ++i)
        if (codes.at(i).startsWith(t))
            out.push_back(i);
    return out;
}

int FindCode(const QStringList& codes, int count, const QString& key)
{
    const QString k = common::TrimBlanks(key);
    if (k.isEmpty())
        return -1;
    const int n = qMin(count, static_cast<int>(codes.size()));
    for (int i = 0; i < n; ++i)
        if (common::TrimBlanks(codes.at(i)) == k)
            return i;
    return -1;
}

QString CodeListItem(const QString& code, const QString& name)
{
    return code + QStringLiteral("  ") + name;
}

SplitItem SplitGongSiItem(const QString& item)
{
    const QString t = common::TrimBlanks(item);
    const QString code = grid::PickedCode(t);
    // PickedCode returns the front part of t, so its length is where the name begins: "A01  Name"
    // gives "A01" and "Name".
    return SplitItem{code, common::TrimBlanks(QStringView(t).mid(code.size()))};
}
