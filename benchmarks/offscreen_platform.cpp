// Every benchmark runs without a display: the window classes they build need a platform, and
// there may be no screen where they are run. Set before main makes the application; a platform
// named in the environment is kept.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool offscreen = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();
}  // namespace
