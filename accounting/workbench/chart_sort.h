#pragma once
#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;
struct DaiMaLine;

// Sorting the chart of accounts ("科目排序"): DaiMa is rewritten in hierarchical code order,
// each code read as if filled with zeros to nine digits (1001, 101, 10101, 10102, 102), the
// input-tax account(s) of 298 and then the output-tax account(s) of 299 last.
//
// No line is ever lost: equal keys keep their chart order; all accounts with the key of 298
// (298, 2980 ...) follow the sorted accounts in chart order, then all with the key of 299;
// lines that cannot be rewritten faithfully (too short for the loader, no code, or a name the
// loader would cut) follow unchanged at the very end. The file is replaced through a temporary
// file, so a failed write keeps the old chart; the chart's lock is held from the read to the
// rewrite, so an account that another Ledrin adds meanwhile waits and is not lost.

struct SortResult {
    common::FileStatus status;  // failure: the text names the file
    QString message;            // on success "恭喜你排序完毕!" (title "提示")
};

// Reloads the chart into the state (the tables keep the order read until the next load) and
// rewrites the file sorted.
SortResult SortDaiMa(LedrinState& state);

// The sorted lines for parsed chart lines; exposed for tests.
QStringList SortedDaiMaLines(const std::vector<DaiMaLine>& parsed);

// The sort's account line: one blank, the code, one blank, (8 - digits) blanks, the name, so
// that the name begins at the eleventh character.
QString SortedAccountLine(qint32 code, const QString& name);
