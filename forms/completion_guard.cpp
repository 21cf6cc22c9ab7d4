#include "forms/completion_guard.h"

#include <QLineEdit>

namespace common {

CompletionGuard::CompletionGuard(QLineEdit* box) : QObject(box), box_(box)
{
    Settled();
    connect(box_, &QLineEdit::selectionChanged, this, [this] { SelectionMoved(); });
}

bool CompletionGuard::TypedOn()
{
    const bool longer = box_->text().size() > kept_;
    Settled();
    return longer;
}

void CompletionGuard::Settled()
{
    seen_ = box_->text();
    kept_ = seen_.size() - box_->selectedText().size();
}

// A selection made by the mouse, Shift+arrows or the focus look (all selected): typing then
// replaces it. A change whose text is not yet seen is left to TypedOn, whichever signal comes
// first.
void CompletionGuard::SelectionMoved()
{
    if (box_->text() == seen_)
        kept_ = seen_.size() - box_->selectedText().size();
}

}  // namespace common
