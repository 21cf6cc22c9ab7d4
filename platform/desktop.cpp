#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {
CapturedDesktop*& captured()
{
    static CapturedDesktop* current = nullptr;
    return current;
}
}  // namespace

bool OpenWithDesktop(const QString& pathOrUrl)
{
    if (CapturedDesktop* c = captured()) {
        c->opened.append(pathOrUrl);
        if (c->observer)
            c->observer();
        return !c->noHandler;
    }
    if (pathOrUrl.isEmpty())
        return false;
    // A local path (which may hold blanks and Chinese) goes as a file address; anything with a
    // scheme such as http: as it is.
    const QUrl parsed(pathOrUrl);
    const bool isWebAddress = !parsed.scheme().isEmpty() && parsed.scheme().size() > 1 && !QFileInfo::exists(pathOrUrl);
    const QUrl url = isWebAddress ? parsed : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

CapturedDesktop::CapturedDesktop() : previous_(captured()) { captured() = this; }

CapturedDesktop::~CapturedDesktop()
{
    if (captured() == this)
        captured() = previous_;
}

}  // namespace platform
