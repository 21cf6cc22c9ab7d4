/*
 * Reads one setting, trims it and returns that text as written if it parses strictly as a web
 * address, else an empty text.
 */
#include "launcher/upgrade_address.h"

#include "platform/settings.h"

#include <QUrl>

QString UpgradeAddress()
{
    const QString text = platform::Setting(QStringLiteral("upgrade")).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QString();
    return text;
}
