#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// What a run would leave out of, or misstate in, the files it is about to write: one part of
// its one question, a heading and the items it names (what, where, how much).
struct Doubt {
    QString heading;  // may be empty
    QStringList items;
};

// The run's one OK/Cancel question before its first write, naming every doubt; true to go on
// (also when there is nothing to name), false for Cancel, after which the run writes nothing.
// Long lists are cut to their first items and the count.
bool AcceptDoubts(const std::vector<Doubt>& doubts, QWidget* parent);
