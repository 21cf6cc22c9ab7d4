#pragma once
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace platform {

// What the sheets of a binary .xls workbook declare and what they hold, read from the BIFF
// records of its workbook stream. The reading library allocates every cell a sheet's
// DIMENSIONS record declares, so a small file declaring 65536 × 256 cells per sheet would take
// gigabytes; such a file is refused before the library sees it.
struct BiffExtent {
    qint64 declaredCells = 0;  // over the sheets: the rows × columns each DIMENSIONS declares
    qint64 heldCells = 0;      // over the sheets: the rows × columns up to the last cell recorded
};

// None when the bytes are no compound file holding a workbook stream ("Workbook" or "Book"):
// the library then says what is wrong with them.
std::optional<BiffExtent> ReadBiffExtent(QByteArrayView file);

// Whether the library may be given a workbook of this extent: it declares at most four times
// the cells it holds, or no more than 4,194,304 cells (about 128 MB in the library) in all.
bool BiffExtentFits(const BiffExtent& extent);

}  // namespace platform
