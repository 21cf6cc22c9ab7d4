#pragma once
#include "common/text_file.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

namespace stockel {

// How a reading ended.
enum class ReadStatus {
    Read,       // the whole file
    Missing,    // no such file; the reader's own fallback ran
    Failed,     // the file could not be read (no permission, not GBK), or a line of it holds
                // a number field that is not a plain number (named with the line); nothing read
};

// Splits one inventory detail line into a row, which is emptied first; nothing is converted.
// A line of 146 or 156 GBK bytes (the quantity 10 or 20 bytes wide) whose field boundaries
// fall between characters and whose figures each begin with a blank, as written, is cut at the
// field widths, so a code or name that fills its field,
// an empty unit or a blank inside a name read right. So is a line whose serial, code, name and
// unit stand at their widths (5, 15, 26, 10 bytes) followed by exactly five blank-separated
// figures, as the writers lay out a figure wider than its field. Any other line is split at
// runs of blanks from its right end into columns 8, 7 ... 1 (pieces left over are dropped), and
// column 0 is its first five characters. Returns false when such a split did not give exactly
// eight pieces; a blank line gives an empty row and true.
bool FenJieHang(QStringView line, KuCunHang& row);
// The same cut of a line's GBK bytes, valid as common::ValidGbkLines gives them: a line laid
// out at the widths is cut as bytes and only its fields are decoded.
bool FenJieHangGbk(QByteArrayView line, KuCunHang& row);

// The readers of the month's files into their tables. Each reads every line of its file, the
// table growing past its first 2000 rows where the file is longer; each starts its count from 0
// and does not empty rows beyond the new count. Reading never creates or changes a file.
//   results, <BenQi>/结果/JieGuo.*: a blank line is a row of its own;
//   details, <BenQi>/明细/MingXi.*, and the year to date <ShangQi>/BNLJ: blank lines (what
//   deleting a line's text in the editor leaves) are passed over, as Ledrin's store passes them,
//   and named in a note; every other line is read.
// Every number field (序号, 数量, 单价, 金额, 税额, 凭证号) of a line read must hold a plain
// number, as the writers write it (common::CheckFigureField): "1,900", "19元", "1e3" or a field
// missing from a line cut short fails the reading with a message naming the file, the line and
// the field, so that no run goes on with the figure its leading digits would give.
// A missing file is reported ("<path>文件不存在！"), except the purchase files, which read as
// one empty purchase row per item, and BNLJ, which reads as one row per item without figures
// after the message "上月本年累计不存在". BNLJ is then aligned to the item table: row r holds
// the last line of item r's code, or the item's code, name and unit without figures.
ReadStatus DuRuJieGuoSYJC(StockelState& state);
ReadStatus DuRuJieGuoBYGR(StockelState& state);
ReadStatus DuRuJieGuoBYHY(StockelState& state);
ReadStatus DuRuJieGuoBYJC(StockelState& state);
// A file as one reading found it.
struct FileBytes {
    common::FileStatus status;  // as common::ReadFileBytes gave it
    QByteArray bytes;
};
// The reader of the result file `file` (JieGuoSYJC, JieGuoBYGR, JieGuoBYHY or JieGuoBYJC; Failed
// for any other) which, given `read`, parses those bytes (or tells that status) instead of
// reading the file again: a step that fingerprinted a file computes from the bytes it
// fingerprinted.
ReadStatus DuRuJieGuo(StockelState& state, MonthFile file, const FileBytes* read = nullptr);
// The detail readers also give, when asked, the fingerprint of the bytes they read
// (FileFingerprint) and the line of the file each row was read from: (*lineOf)[j - 1] is the
// line, counted from 1, of row j (blank lines passed over make the two differ). Rows read as
// the purchases' fallback of a missing file come from no line: lineOf is then empty.
ReadStatus DuRuMingXiSYJC(StockelState& state, QString* fingerprint = nullptr, std::vector<int>* lineOf = nullptr);
ReadStatus DuRuMingXiBYGR(StockelState& state, QString* fingerprint = nullptr, std::vector<int>* lineOf = nullptr);
ReadStatus DuRuMingXiBYHY(StockelState& state, QString* fingerprint = nullptr, std::vector<int>* lineOf = nullptr);
// A detail reading whose messages wait, for a run whose first question comes before them and
// is asked after the reading: ReadDetailQuietly is the reader of `file` (MingXiSYJC, MingXiBYGR
// or MingXiBYHY; Failed, nothing read, for any other) with the fingerprint and the lines of the
// rows, which says nothing; TellReading then says what the reader would have said, in order, and
// gives its status. A box shown in between may have let the file change: read it again then.
struct ReadMessage {
    QString text;
    QString title;
};
struct DetailReading {
    ReadStatus status = ReadStatus::Failed;
    QString fingerprint;
    std::vector<int> lineOf;
    std::vector<ReadMessage> said;
};
DetailReading ReadDetailQuietly(StockelState& state, MonthFile file);
ReadStatus TellReading(const DetailReading& reading);
// The year to date's alignment keeps, of each item, the last line of its code. `leftOut`, when
// given, receives the lines it leaves out whose figures would be lost with them, in file order:
// a line whose code is no item's with a figure that is not 0, and a line followed by another of
// its code whose figures differ.
struct LeftOutYearToDate {
    int line = 0;  // of the file, counted from 1
    KuCunHang row;
    int usedLine = 0;  // the later line of the code that is used; 0 when no item has the code
};
ReadStatus DuRuBNLJ(StockelState& state, std::vector<LeftOutYearToDate>* leftOut = nullptr);

// A file's fingerprint, by which a later reading tells whether it changed: the SHA-1 of its
// bytes in hex; "-" for a file that does not exist (no bytes).
QString FileFingerprint(const QByteArray* bytes);

}  // namespace stockel
