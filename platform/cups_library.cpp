#include "platform/cups_library.h"

#include "platform/shared_library.h"

#include <mutex>

namespace platform {

const CupsLibrary* OpenCups(QString& error)
{
    static std::mutex mutex;
    static CupsLibrary library{};
    static bool opened = false;
    const std::lock_guard<std::mutex> lock(mutex);
    if (opened)
        return &library;
    constexpr const char* soname = "libcups.so.2";
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QStringLiteral("不能载入打印程序库 %1（%2）").arg(QLatin1String(soname), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    CupsLibrary l{};
    const char* missing = nullptr;
#define QUILLET_RESOLVE(fn) \
    if (!missing && !ResolveFunction(handle, #fn, l.fn)) \
        missing = #fn;
    QUILLET_RESOLVE(cupsGetNamedDest)
    QUILLET_RESOLVE(cupsFreeDests)
    QUILLET_RESOLVE(cupsCopyDestInfo)
    QUILLET_RESOLVE(cupsFreeDestInfo)
    QUILLET_RESOLVE(cupsFindDestDefault)
    QUILLET_RESOLVE(cupsGetDestMediaByName)
    QUILLET_RESOLVE(cupsGetDestMediaBySize)
    QUILLET_RESOLVE(cupsGetOption)
    QUILLET_RESOLVE(cupsAddOption)
    QUILLET_RESOLVE(cupsFreeOptions)
    QUILLET_RESOLVE(cupsPrintFile2)
    QUILLET_RESOLVE(cupsLastErrorString)
    QUILLET_RESOLVE(ippGetCollection)
    QUILLET_RESOLVE(ippFindAttribute)
    QUILLET_RESOLVE(ippGetInteger)
    QUILLET_RESOLVE(ippGetString)
    QUILLET_RESOLVE(pwgMediaForPWG)
    QUILLET_RESOLVE(pwgMediaForPPD)
    QUILLET_RESOLVE(pwgMediaForLegacy)
#undef QUILLET_RESOLVE
    if (missing) {
        error = QStringLiteral("打印程序库 %1 缺少函数 %2").arg(QLatin1String(soname), QLatin1String(missing));
        dlclose(handle);
        return nullptr;
    }
    library = l;
    opened = true;
    return &library;
}

}  // namespace platform
