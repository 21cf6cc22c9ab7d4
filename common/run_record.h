#pragma once
#include "common/text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace common {

// The intent record of a run that writes several files: written whole before the run's first
// write and removed after its last, so that whoever finds one knows the run was cut off and can
// put its files back (common/whole_run.h). It lies in the month folder the run works for, a
// folder of the program folder, as ".<key>.run" (".PHB.run", ".YSK.run"), and holds
//   - the run as the bookkeeper knows it (its menu item or button) and, for a month that is
//     past, how its figures may still be corrected;
//   - facts of the run's own (the receivable and payable runs: their database month);
//   - the bytes of every file of the group before the run. A file the run may leave new when
//     it stops (the statements' PHB) is marked kept: it is not put back, only told.

struct RunFile {
    FileSnapshot before;  // the path is absolute here; the record holds it relative to the program folder
    bool kept = false;
};

struct RunRecord {
    QString item;
    QString past;
    std::vector<std::pair<QByteArray, QByteArray>> facts;  // names and values without line ends
    std::vector<RunFile> files;

    // The value of a fact; empty when the record has none of that name.
    QByteArray fact(QByteArrayView name) const;
};

// "<folder>/.<key>.run".
QString RunRecordPath(const QString& folder, const QString& key);
// The key of a record's path (".PHB.run" gives "PHB").
QString RunRecordKey(const QString& recordPath);
// Every record in the folders of the program folder (one level down), folder by folder in name order.
QStringList FindRunRecords(const QString& programFolder);

// Written whole or not at all (a rewrite through the checked path). Every file must lie under
// the program folder, the folder that holds the record's folder.
FileStatus WriteRunRecord(const QString& path, const RunRecord& record);
// notFound when there is none; a record that does not read back whole is a failure (its item
// and past are still given when the record reads that far). A file's path may name nothing
// outside the program folder.
FileStatus ReadRunRecord(const QString& path, RunRecord& record);
// Removes the record (a missing one is no failure) and syncs its folder.
FileStatus RemoveRunRecord(const QString& path);

}  // namespace common
