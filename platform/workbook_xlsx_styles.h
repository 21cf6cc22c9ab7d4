#pragma once
#include "platform/workbook_types.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace platform::xlsx {

// The formats of an .xlsx file (styles.xml with the colours of its theme), resolved into the
// model's cell formats, one per cell format number (cellXfs) of the file.
class FileStyles {
public:
    // Reads the theme's colour scheme; without one the usual office colours count. False with
    // the reason, naming `part`, when the XML is damaged.
    bool readTheme(const QByteArray& xml, const QString& part, QString& why);
    // Reads the styles part. False with the reason, naming `part`, when the XML is damaged.
    bool readStyles(const QByteArray& xml, const QString& part, QString& why);

    int count() const { return int(styles_.size()); }
    // The format of cell format number id; valid ids are 0 to count() - 1.
    const CellStyle& style(int id) const { return styles_[size_t(id)]; }
    // Format 0, which every cell without a format number takes: the workbook's Normal style.
    CellStyle normal() const { return styles_.empty() ? DefaultCellStyle() : styles_.front(); }

private:
    std::vector<CellStyle> styles_;
    QList<QColor> theme_;  // dk1, lt1, dk2, lt2, accent1-6, hlink, folHlink
};

}  // namespace platform::xlsx
