/*
 * Asks the user through modal message and input boxes, or answers from a script without showing
 * anything. MsgBox and InputBox both count the call and settle the title, then look at
 * activeScript(): if one is set, they take a queued answer and record it, otherwise they run a Qt
 * box inside an OpenDialogScope. ScriptedDialogs objects form a stack through previous_, so they
 * have to end in the reverse order of their making. Title, open count and active script are shared
 * without locks, which ties the boxes to one thread.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QWidget>

#include <atomic>

namespace platform {

void ReleaseKeysHeldForDialog();  // keys.cpp

namespace {

// Held in a function so that it is constructed at first use, whatever the order of static
// initialisation.
QString& programTitle()
{
    static QString title;
    return title;
}

// A count and not a flag, because a box can open from another box's event loop; closing the inner
// one must leave DialogOpen() true.
int& openDialogs()
{
    static int count = 0;
    return count;
}

// Keeps DialogOpen() true while a real box runs its own event loop.
// While a box is open; afterwards the owner's window gets the activation back. Without a window
// manager nobody else hands it back, and keys would then arrive without focus events. The owner
// is named, not taken from the active window: activation is asynchronous, so right after an
// earlier box there may be no active window yet.
class OpenDialogScope {
public:
    // Takes the owner's top-level window, since activation applies to windows and not to child
    // widgets. Without an owner the scope only counts.
    explicit OpenDialogScope(QWidget* owner) : previous_(owner ? owner->window() : nullptr) { ++openDialogs(); }
    ~OpenDialogScope()
    {
        // The owner may be destroyed while the box runs its event loop; the QPointer is then null
        // and the activation is skipped.
        if (previous_ && previous_->isVisible() && QApplication::activeWindow() != previous_)
            previous_->activateWindow();
        // Only the last open box releases the held keys, and DialogOpen() already answers false
        // when that happens.
        if (--openDialogs() == 0)
            ReleaseKeysHeldForDialog();
    }
    OpenDialogScope(const OpenDialogScope&) = delete;
    OpenDialogScope& operator=(const OpenDialogScope&) = delete;

private:
    QPointer<QWidget> previous_;
};

struct ScriptedInput {
    bool accepted = true;
    QString text;
};

}  // namespace

// Messages and inputs wait in separate queues, each first in, first out, so a message box never
// uses up a queued input.
struct ScriptedDialogs::State {
    QQueue<Answer> answers;
    QQueue<ScriptedInput> inputs;
    QList<DialogRecord> records;
    Unanswered policy = Unanswered::Fatal;
    int unanswered = 0;
    Observer observer;

    // Stores the answered record and tells the observer.
    void done(DialogRecord record)
    {
        // Stored before the observer is told, so the observer already finds this box in records().
        records.append(record);
        if (observer)
            observer(records.last());
    }
};

namespace {
using ScriptState = ScriptedDialogs::State;

// The innermost scripted answerer, if any.
ScriptState*& activeScript()
{
    // Null means that real boxes are shown.
    static ScriptState* script = nullptr;
    return script;
}

QString shownTitle(const QString& title)
{
    return title.isEmpty() ? ProgramTitle() : title;
}

QWidget* ownerFor(QWidget* parent)
{
    // With no parent given, the active window becomes the owner; that can be null as well, and the
    // box then has no owner.
    return parent ? parent : QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Boxes shown so far; only the main thread shows them.
std::atomic<quint64> boxesShown{0};

}  // namespace

quint64 BoxesShown() { return boxesShown.load(std::memory_order_relaxed); }

void SetProgramTitle(const QString& title) { programTitle() = title; }

QString ProgramTitle()
{
    if (!programTitle().isEmpty())
        return programTitle();
    return QCoreApplication::applicationName();
}

bool DialogOpen() { return openDialogs() > 0; }

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon, QWidget* parent)
{
    // Scripted boxes count too. Relaxed order is enough because the counter guards no other data.
    boxesShown.fetch_add(1, std::memory_order_relaxed);
    const QString caption = shownTitle(title);
    if (ScriptState* script = activeScript()) {
        DialogRecord record;
        record.kind = DialogRecord::Kind::Message;
        record.text = text;
        record.title = caption;
        record.buttons = buttons;
        record.icon = icon;
        const bool queued = !script->answers.isEmpty();
        // The Cancel taken for an empty queue is only a filler; queued tells it from a scripted
        // Cancel. A scripted Cancel does not fit a box that has only an OK button.
        const Answer a = queued ? script->answers.dequeue() : Answer::Cancel;
        const bool fits = queued && !(a == Answer::Cancel && buttons == Buttons::Ok);
        // This policy covers an empty queue only, and such a box does not raise the unanswered
        // count. A scripted Cancel that does not fit still goes through the check below.
        if (!queued && script->policy == ScriptedDialogs::Unanswered::Ok) {
            record.answer = Answer::Ok;
            script->done(record);
            return record.answer;
        }
        if (!fits) {
            // qFatal ends the program, so the counting below is reached only under another policy.
            if (script->policy == ScriptedDialogs::Unanswered::Fatal) {
                if (!queued)
                    qFatal("Unanswered message box \"%s\" (title \"%s\"): queue an answer first",
                           qUtf8Printable(text), qUtf8Printable(caption));
                qFatal("Scripted Cancel for the message box \"%s\", which has only an OK button",
                       qUtf8Printable(text));
            }
            ++script->unanswered;
            record.answered = false;
        }
        // A queued answer that fits is returned as it is. Otherwise the box gets its most cautious
        // button: an OK/Cancel box with nothing queued gives Cancel, an OK-only box with a queued
        // Cancel gives Ok.
        record.answer = fits ? a : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok);
        script->done(record);
        return record.answer;
    }

    QMessageBox box(ownerFor(parent));
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    // Buttons of its own instead of Qt's standard ones, so the captions do not depend on an
    // installed translation.
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (buttons == Buttons::OkCancel)
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Escape and the window's close button count as a click on this button, so an OK-only box can
    // be dismissed and gives Ok.
    box.setEscapeButton(cancel ? cancel : ok);
    {
        // The inner braces end the scope right after exec(), while the box still exists, so the
        // owner is active again before the caller gets the answer.
        OpenDialogScope scope(box.parentWidget());
        box.exec();
    }
    return (cancel && box.clickedButton() == cancel) ? Answer::Cancel : Answer::Ok;
}

InputResult InputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent)
{
    boxesShown.fetch_add(1, std::memory_order_relaxed);
    const QString caption = shownTitle(title);
    if (ScriptState* script = activeScript()) {
        DialogRecord record;
        record.kind = DialogRecord::Kind::Input;
        record.text = prompt;
        record.title = caption;
        record.buttons = Buttons::OkCancel;
        record.defaultText = defaultText;
        if (script->inputs.isEmpty()) {
            // Fatal is the only policy singled out here. Under the others an empty queue is
            // counted, and the caller gets the record's initial accepted and inputText.
            if (script->policy == ScriptedDialogs::Unanswered::Fatal)
                qFatal("Unanswered input box \"%s\" (title \"%s\"): queue an input first", qUtf8Printable(prompt),
                       qUtf8Printable(caption));
            ++script->unanswered;
            record.answered = false;
        } else {
            const ScriptedInput in = script->inputs.dequeue();
            record.accepted = in.accepted;
            // A cancelled input carries no text, matching what the real dialog returns below.
            record.inputText = in.accepted ? in.text : QString();
        }
        script->done(record);
        return InputResult{record.accepted, record.inputText};
    }

    QInputDialog dialog(ownerFor(parent));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    int result = QDialog::Rejected;
    {
        OpenDialogScope scope(dialog.parentWidget());
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return InputResult{false, QString()};
    return InputResult{true, dialog.textValue()};
}

// ---- scripted answers ----

ScriptedDialogs::ScriptedDialogs() : state_(new State), previous_(activeScript())
{
    // previous_ took the outer script in the initialiser list, before this line replaces it.
    activeScript() = state_;
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Hands the boxes back to the outer script, or to the real ones if there was none, before the
    // state is deleted.
    if (activeScript() == state_)
        activeScript() = previous_;
    delete state_;
}

void ScriptedDialogs::answer(Answer a) { state_->answers.enqueue(a); }

void ScriptedDialogs::input(const QString& text) { state_->inputs.enqueue(ScriptedInput{true, text}); }

void ScriptedDialogs::cancelInput() { state_->inputs.enqueue(ScriptedInput{false, QString()}); }

const QList<DialogRecord>& ScriptedDialogs::records() const { return state_->records; }

// Counts what is left in both queues; 0 means that the script was used up.
int ScriptedDialogs::pending() const { return static_cast<int>(state_->answers.size() + state_->inputs.size()); }

// Empties the queues, the records and the count, but keeps the policy and the observer.
void ScriptedDialogs::clear()
{
    state_->answers.clear();
    state_->inputs.clear();
    state_->records.clear();
    state_->unanswered = 0;
}

void ScriptedDialogs::setUnanswered(Unanswered policy) { state_->policy = policy; }

int ScriptedDialogs::unanswered() const { return state_->unanswered; }

void ScriptedDialogs::setObserver(Observer observer) { state_->observer = std::move(observer); }

}  // namespace platform
