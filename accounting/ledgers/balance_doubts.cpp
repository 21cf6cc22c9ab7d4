/*
 * Compares the previous period's loaded balance table with the codes a ledger run carries, and
 * builds the questions to ask before the run goes on. A missing file gives one doubt and ends the
 * check. Otherwise a first pass over the file's records collects those of unlisted codes and
 * groups the rest by code, and a second pass keeps the groups whose figures differ. Comparisons
 * and messages use the same rounded figures, so a difference the message could not show raises no
 * doubt.
 */
#include "accounting/ledgers/balance_doubts.h"

#include "accounting/ledgers/balance_files.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace {

// A blank field counts as 0, so blank and "0.00" compare equal, as do "1500" and "1500.00".
double figure(const QString& text) { return common::RoundTo(common::LeadingNumber(text), 2); }

bool allZero(const YuEJiLu& r) { return figure(r.JieFangLeiJi) == 0 && figure(r.DaiFangLeiJi) == 0 && figure(r.YuE) == 0; }

bool sameFigures(const YuEJiLu& a, const YuEJiLu& b)
{
    return figure(a.JieFangLeiJi) == figure(b.JieFangLeiJi) && figure(a.DaiFangLeiJi) == figure(b.DaiFangLeiJi)
           && figure(a.YuE) == figure(b.YuE);
}

QString codeAndName(const YuEJiLu& r)
{
    const QString code = r.DaiHao.isEmpty() ? QStringLiteral("（没有代号）") : r.DaiHao;
    return r.MingCheng.isEmpty() ? code : code + QLatin1Char(' ') + r.MingCheng;
}

}  // namespace

Doubt MissingFileDoubt(const QString& path, const QString& file, const QString& restarts, const QString& figures,
                       const QString& entryItem)
{
    // One arg call fills all the markers in a single pass, so a percent sign and digit inside the
    // path is not taken for a marker.
    return {QStringLiteral("%1不存在：\n%2\n继续做下去，%3从0开始，如同第一个月。\n"
                           "上月有%4时请点击取消，在“%5”里输入%4（存入的正是这个文件），再做本月的账。")
                .arg(file, QDir::toNativeSeparators(path), restarts, figures, entryItem),
            {}};
}

QString BalanceFigures(const YuEJiLu& r)
{
    const auto shown = [](const QString& text) { return common::FormatMask(figure(text), u"#,##0.00"); };
    return QStringLiteral("借方累计%1，贷方累计%2，余额%3").arg(shown(r.JieFangLeiJi), shown(r.DaiFangLeiJi), shown(r.YuE));
}

std::vector<Doubt> BalanceFileDoubts(const BalanceFileNames& names, const common::FileStatus& loaded,
                                     const BalanceTable& table, const QStringList& codes, int count)
{
    const QString path = QDir::toNativeSeparators(names.path);
    std::vector<Doubt> doubts;
    if (loaded.notFound) {
        doubts.push_back(MissingFileDoubt(names.path, names.file, names.accounts + QStringLiteral("的余额和本年累计都"),
                                          QStringLiteral("余额"), names.entryItem));
        return doubts;
    }

    QSet<QString> listed;
    // Both bounds are needed: a count larger than the list must not read past its end. The codes
    // are trimmed because the table holds its codes trimmed; a stray blank would make a listed
    // code look unlisted.
    for (int i = 0; i < count && i < codes.size(); ++i)
        listed.insert(common::TrimBlanks(codes.at(i)));
    Doubt unlisted{QStringLiteral("%1（%2）中下列记录的代号不在“%3”中，余额不结转到本月。要结转，请点击取消，把代号补回“%3”后再做：")
                       .arg(names.file, path, names.listFile),
                   {}};
    // The records of each listed code, in file order, for the codes that have more than one.
    QHash<QString, std::vector<int>> ofCode;
    // QHash has no fixed order, so the codes are also kept in the order of their first records.
    QStringList order;
    const std::vector<YuEJiLu>& rows = table.rows();
    // Rows from fromFile() on were added for listed codes without a record and have no line to
    // name.
    for (int k = 0; k < table.fromFile(); ++k) {
        const YuEJiLu& r = rows[size_t(k)];
        if (!listed.contains(r.DaiHao)) {
            // An unlisted record with only zeros loses nothing by being left behind.
            if (!allZero(r))
                unlisted.items << QStringLiteral("第%1行 %2：%3").arg(k + 1).arg(codeAndName(r), BalanceFigures(r));
            continue;
        }
        std::vector<int>& mine = ofCode[r.DaiHao];
        if (mine.empty())
            order << r.DaiHao;
        mine.push_back(k);
    }
    Doubt twice{QStringLiteral("%1（%2）中下列代号有不止一条记录，本月只用每个代号的第一条。要用另一条，请点击取消，"
                               "在“%3”里重新输入该代号，替换原来的记录：")
                    .arg(names.file, path, names.entryItem),
                {}};
    for (const QString& code : order) {
        // value() returns a copy, which this reference keeps alive until the end of the loop body.
        const std::vector<int>& mine = ofCode.value(code);
        bool differ = false;
        // Copies with equal figures raise no doubt, since whichever is used carries the same
        // balance.
        for (int k : mine)
            differ = differ || !sameFigures(rows[size_t(k)], rows[size_t(mine.front())]);
        if (!differ)
            continue;
        QStringList each;
        for (int k : mine)
            each << QStringLiteral("第%1行 %2").arg(k + 1).arg(BalanceFigures(rows[size_t(k)]));
        // Rows were collected in ascending order, so front() is the row BalanceTable::find()
        // returns for this code.
        twice.items << QStringLiteral("%1：%2（用第%3行）")
                           .arg(codeAndName(rows[size_t(mine.front())]), each.join(QStringLiteral("；")))
                           .arg(mine.front() + 1);
    }
    if (!unlisted.items.isEmpty())
        doubts.push_back(unlisted);
    if (!twice.items.isEmpty())
        doubts.push_back(twice);
    return doubts;
}
