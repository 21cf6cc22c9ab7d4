#include "platform/xlsxwriter_library.h"

#include "platform/shared_library.h"

#include <mutex>

namespace platform {

const XlsxWriterLibrary* OpenXlsxWriter(QString& error)
{
    static std::mutex mutex;
    static XlsxWriterLibrary library{};
    static bool opened = false;
    const std::lock_guard<std::mutex> lock(mutex);
    if (opened)
        return &library;
    constexpr const char* soname = "libxlsxwriter.so." LXW_SOVERSION;
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QStringLiteral("不能载入工作簿程序库 %1（%2）").arg(QLatin1String(soname), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    XlsxWriterLibrary l{};
    const char* missing = nullptr;
#define QUILLET_RESOLVE(fn) \
    if (!missing && !ResolveFunction(handle, #fn, l.fn)) \
        missing = #fn;
    QUILLET_RESOLVE(workbook_new_opt)
    QUILLET_RESOLVE(workbook_set_properties)
    QUILLET_RESOLVE(workbook_set_custom_property_string)
    QUILLET_RESOLVE(workbook_add_worksheet)
    QUILLET_RESOLVE(workbook_close)
    QUILLET_RESOLVE(worksheet_print_area)
    QUILLET_RESOLVE(worksheet_repeat_rows)
    QUILLET_RESOLVE(worksheet_repeat_columns)
    QUILLET_RESOLVE(worksheet_write_string)
    QUILLET_RESOLVE(worksheet_activate)
    QUILLET_RESOLVE(lxw_strerror)
#undef QUILLET_RESOLVE
    if (missing) {
        error = QStringLiteral("工作簿程序库 %1 缺少函数 %2").arg(QLatin1String(soname), QLatin1String(missing));
        dlclose(handle);
        return nullptr;
    }
    library = l;
    opened = true;
    return &library;
}

}  // namespace platform
