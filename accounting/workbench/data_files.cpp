/*
 * Builds the path of a hand-edited file by joining a file name to one of three folders: the
 * current period's, the previous period's, or 代码 under the program folder.
 */
#include "accounting/workbench/data_files.h"

#include "common/period.h"

QString DataFilePath(DataFile file, const QString& programFolder, const QString& benQi, const QString& shangQi)
{
    const QString current = common::PeriodFolder(programFolder, benQi) + QLatin1Char('/');
    const QString previous = common::PeriodFolder(programFolder, shangQi) + QLatin1Char('/');
    const QString codes = programFolder + QStringLiteral("/代码/");
    switch (file) {
    case DataFile::SR: return current + QStringLiteral("SR");
    case DataFile::JX: return current + QStringLiteral("JX");
    // The code table names are spelled out here and again in code_tables.h for the loaders. Both
    // spellings must agree, or the editor would open another file than the one the program reads.
    case DataFile::DaiMa: return codes + QStringLiteral("DaiMa");
    case DataFile::ShangQiYSK: return previous + QStringLiteral("YSK");
    case DataFile::YingShouGongSi: return codes + QStringLiteral("公司代码_应收款");
    case DataFile::ShangQiYFK: return previous + QStringLiteral("YFK");
    case DataFile::YingFuGongSi: return codes + QStringLiteral("公司代码_应付款");
    case DataFile::ShangQiMXZ: return previous + QStringLiteral("MXZ");
    case DataFile::GongSiKeMu: return codes + QStringLiteral("公司代码_科目");
    case DataFile::ShangQiPHB: return previous + QStringLiteral("PHB");
    case DataFile::ShangQiSunYi: return previous + QStringLiteral("损益表本年累计数");
    case DataFile::SunYiDaiMa: return codes + QStringLiteral("损益表代码");
    case DataFile::JieFangDaiMa: return codes + QStringLiteral("借方_DaiMa");
    case DataFile::DaiFangDaiMa: return codes + QStringLiteral("贷方_DaiMa");
    case DataFile::JieDaiDaiMa: return codes + QStringLiteral("借方_贷方_DaiMa");
    case DataFile::HeBing: return codes + QStringLiteral("HeBing");
    }
    // Each enumerator returns inside the switch, so only a value outside the enum comes here and
    // gets an empty path. Without a default branch, a compiler can warn when a new enumerator
    // lacks its case.
    return QString();
}
