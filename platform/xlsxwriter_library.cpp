/*
 * Loads libxlsxwriter at run time and fills a table of function pointers from it by name.
 */
#include "platform/xlsxwriter_library.h"

#include "platform/shared_library.h"

namespace platform {

const XlsxWriterLibrary* OpenXlsxWriter(QString& error)
{
    // The version suffix comes from the library's own header, so the file opened matches the
    // declarations that type the pointers.
    return OpenLibraryOnce<XlsxWriterLibrary>(
        "libxlsxwriter.so." LXW_SOVERSION, QStringLiteral("工作簿"), error, [](void* handle, XlsxWriterLibrary& l) {
            // Stays null when every function resolves; otherwise it names the first one absent, as
            // later lookups are then skipped.
            const char* missing = nullptr;
// One token gives both symbol and member, so their spellings must agree.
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
            return missing;
        });
}

}  // namespace platform
