/*
 * Puts the caption into one fixed sentence and shows nothing itself.
 */
#include "forms/not_available.h"

QString NotAvailableText(const QString& caption)
{
    return QStringLiteral("“%1”功能尚未提供，暂不能使用。").arg(caption);
}
