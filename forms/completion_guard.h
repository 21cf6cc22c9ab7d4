#pragma once
#include <QObject>
#include <QString>

class QLineEdit;

namespace common {

// Tells, at a change of a code box that completes codes, whether the change typed on: the box
// now holds more characters than it kept before the change, its selection not counted. Backspace
// or Delete on a completed tail (selected) leaves the box as long as the typed part, or shorter,
// so it is no typing: completing it again would put the same tail back, and the bookkeeper could
// never shorten the code. A character typed over the selected tail, or after selecting the whole
// text, is typing.
//
// It lives as a child of its box. The window asks at each change it handles (TypedOn) and tells
// it after setting the box itself (Settled), e.g. after a completion with its tail selected.
class CompletionGuard : public QObject {
public:
    explicit CompletionGuard(QLineEdit* box);

    // At a change of the box: whether it typed on. Counts the change as seen.
    bool TypedOn();
    // The box as it stands now is the one the next change is measured from.
    void Settled();

private:
    void SelectionMoved();

    QLineEdit* box_;
    QString seen_;        // the box's text at the last change seen
    qsizetype kept_ = 0;  // characters of it outside the selection
};

}  // namespace common
