/*
 * Fills a table of printing functions from a library opened at run time, all or nothing: the
 * lambda given to OpenLibraryOnce returns the first name it cannot resolve, or null when it found
 * them all.
 */
#include "platform/cups_library.h"

#include "platform/shared_library.h"

namespace platform {

const CupsLibrary* OpenCups(QString& error)
{
    return OpenLibraryOnce<CupsLibrary>("libcups.so.2", QStringLiteral("打印"), error, [](void* handle, CupsLibrary& l) {
        const char* missing = nullptr;
// One name serves as both symbol text and struct member, so the two must match exactly. After a
// first miss the rest is skipped, which keeps that name for the report.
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
        return missing;
    });
}

}  // namespace platform
