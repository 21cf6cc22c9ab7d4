#pragma once
#include <QString>

#include <xlsxwriter.h>

namespace platform {

// The functions of libxlsxwriter the workbook writer calls. The library is opened when a
// workbook is first saved, not when a program starts: it brings libcrypto with it, milliseconds
// of every start that no window needs.
struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_set_properties) workbook_set_properties;
    decltype(&::workbook_set_custom_property_string) workbook_set_custom_property_string;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_print_area) worksheet_print_area;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows;
    decltype(&::worksheet_repeat_columns) worksheet_repeat_columns;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_activate) worksheet_activate;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The library, opened on the first call; null when it cannot be opened or lacks a function, with
// `error` saying why (a later call tries again).
const XlsxWriterLibrary* OpenXlsxWriter(QString& error);

}  // namespace platform
