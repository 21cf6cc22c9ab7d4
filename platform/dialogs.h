#pragma once
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Message and input boxes. Buttons read "确定" and "取消". A box given no title bears the
// program's title. Tests install a ScriptedDialogs, which answers instead of the user.
enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };
enum class Icon { None, Information, Exclamation, Critical, Question };

Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = QString(),
              Icon icon = Icon::None, QWidget* parent = nullptr);

struct InputResult {
    bool accepted = false;  // false: Cancel (VB would give "", which callers must not confuse)
    QString text;
};
InputResult InputBox(const QString& prompt, const QString& title = QString(),
                     const QString& defaultText = QString(), QWidget* parent = nullptr);

void SetProgramTitle(const QString& title);
QString ProgramTitle();

// How many message and input boxes this program has shown, answered or scripted: what was looked
// at before a box may have changed while it was up.
quint64 BoxesShown();

// True while a message or input box is open (focus-loss handlers must not react to it).
bool DialogOpen();

struct DialogRecord {
    enum class Kind { Message, Input } kind = Kind::Message;
    QString text;   // message text or prompt
    QString title;  // title as shown (program title when none was given)
    Buttons buttons = Buttons::Ok;
    QString defaultText;
    Icon icon = Icon::None;  // message boxes only

    // How it was answered. answered is false when no fitting answer was queued and the Record
    // policy answered instead.
    bool answered = true;
    Answer answer = Answer::Ok;  // message boxes
    bool accepted = false;       // input boxes: OK (with inputText) or Cancel
    QString inputText;
};

// Scripted answers for tests: queue answers, run the code, read the records. Message boxes and
// input boxes take their answers from two queues, each in order. A box shown with no answer
// queued, or a Cancel queued for a box that has only OK, is a fault of the script. By default
// (Fatal) it fails the test at once (qFatal), so no test can hang on a dialog. The Record policy
// lets a run go on to its end instead (the headless runner's choice, so that the pages it has
// saved are whole): the box is answered Cancel where it has one, else OK, and counted in
// unanswered(). The Ok policy answers a message box that has no answer queued with OK and does
// not count it (the runner's --all-ok); everything else goes as under Record. Answerers nest:
// the innermost one answers.
class ScriptedDialogs {
public:
    enum class Unanswered { Fatal, Record, Ok };
    using Observer = std::function<void(const DialogRecord&)>;

    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answer(Answer a);                 // next message box
    void input(const QString& text);       // next input box, accepted with text
    void cancelInput();                    // next input box, cancelled
    const QList<DialogRecord>& records() const;
    int pending() const;                   // answers queued but not used
    void clear();

    void setUnanswered(Unanswered policy);
    int unanswered() const;                // boxes the Record policy answered
    // Told of every box once it has its answer, before the code that showed it goes on.
    void setObserver(Observer observer);

    struct State;

private:
    State* state_;
    State* previous_;  // the answerer this one replaced (they may nest)
};

}  // namespace platform
