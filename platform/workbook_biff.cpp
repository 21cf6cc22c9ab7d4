#include "platform/workbook_biff.h"

#include "platform/workbook_access.h"

#include <QFile>

#include <freexl.h>

namespace platform {

bool IsBinaryWorkbook(const QByteArray& head)
{
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return head.startsWith(compound);
}

namespace {

// Closes the library's handle on every way out.
class Handle {
public:
    ~Handle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

QString reason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("文件不存在或不能读取");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("文件中没有工作簿");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("文字的编码无法识别");
    default:
        return QStringLiteral("文件已损坏（代码 %1）").arg(code);
    }
}

}  // namespace

WorkbookStatus ReadBinaryWorkbook(const QString& path, Workbook& out)
{
    const auto failure = [&](int code) {
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能读取：%2").arg(path, reason(code)));
    };
    Handle h;
    int rc = freexl_open(QFile::encodeName(path).constData(), &h.handle);
    if (rc != FREEXL_OK)
        return failure(rc);
    unsigned int info = 0;
    if (freexl_get_info(h.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != FREEXL_BIFF_PLAIN)
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”设有密码，不能读取").arg(path));
    unsigned int sheets = 0;
    rc = freexl_get_info(h.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK)
        return failure(rc);
    if (sheets == 0)
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”中没有工作表").arg(path));

    Workbook wb;
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        rc = freexl_get_worksheet_name(h.handle, i, &name);
        if (rc != FREEXL_OK)
            return failure(rc);
        const QString sheetName = QString::fromUtf8(name);
        Sheet& sheet = wb.addSheet(sheetName.isEmpty() || wb.sheet(sheetName) ? QString() : sheetName);
        rc = freexl_select_active_worksheet(h.handle, i);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(h.handle, &rows, &columns);
        if (rc != FREEXL_OK)
            return failure(rc);
        rows = std::min(rows, unsigned(MaxSheetRows));
        columns = std::min(columns, static_cast<unsigned short>(MaxSheetColumns));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(h.handle, r, c, &v);
                if (rc != FREEXL_OK)
                    return failure(rc);
                CellValue value;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    value = CellValue::Number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = CellValue::Number(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value = CellValue::Text(QString::fromUtf8(v.value.text_value));
                    break;
                case FREEXL_CELL_DATE: {
                    const QString text = QString::fromLatin1(v.value.text_value);
                    const QDate d = QDate::fromString(text, Qt::ISODate);
                    value = d.isValid() ? CellValue::Date(d) : CellValue::Text(text);
                    break;
                }
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = CellValue::Text(QString::fromLatin1(v.value.text_value));
                    break;
                default:
                    continue;
                }
                SheetAccess::setCell(sheet, int(r) + 1, int(c) + 1, value, -1);
            }
        }
    }
    out = std::move(wb);
    return {};
}

}  // namespace platform
