#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Answers the real box that is open when the timer fires by clicking the button with the
// given text; records the texts of all its buttons. The box is found by polling, so the
// test never waits on it for long.
struct RealBoxClicker {
    QStringList buttonTexts;
    QString title;
    bool clicked = false;

    void clickSoon(const QString& buttonText)
    {
        QTimer::singleShot(10, [this, buttonText] { tryClick(buttonText, 0); });
    }
    void tryClick(const QString& buttonText, int attempt)
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            if (attempt < 200)
                QTimer::singleShot(10, [this, buttonText, attempt] { tryClick(buttonText, attempt + 1); });
            return;
        }
        title = box->windowTitle();
        QPushButton* target = nullptr;
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            buttonTexts << b->text();
            if (b->text() == buttonText)
                target = b;
        }
        if (auto* input = box->findChild<QLineEdit*>())
            input->setText(QStringLiteral("答复"));
        if (target) {
            clicked = true;
            target->click();
        } else {
            box->close();
        }
    }
};

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() { SetProgramTitle(QStringLiteral("Fenmark")); }

    void scriptedAnswersReachTheCaller()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Cancel);
        dialogs.answer(Answer::Ok);
        dialogs.input(QStringLiteral("298"));
        dialogs.cancelInput();
        dialogs.input(QString());

        QCOMPARE(MsgBox(QStringLiteral("要打印输入内容表格吗?"), Buttons::OkCancel, QStringLiteral("表输出")), Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("输入错误!"), Buttons::Ok, QStringLiteral("警告")), Answer::Ok);
        const InputResult tax = InputBox(QStringLiteral("请输入进项税金代号298或销项税金代号299!"), QStringLiteral("税务"),
                                         QStringLiteral("298"));
        QVERIFY(tax.accepted);
        QCOMPARE(tax.text, QStringLiteral("298"));
        const InputResult cancelled = InputBox(QStringLiteral("请输入要打印的字体规格!"), QStringLiteral("字体"), QStringLiteral("8"));
        QVERIFY(!cancelled.accepted);
        const InputResult empty = InputBox(QStringLiteral("请输入要打印的字体规格!"), QStringLiteral("字体"), QStringLiteral("8"));
        QVERIFY(empty.accepted);  // an empty answer is not a Cancel
        QCOMPARE(empty.text, QString());

        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.records().size(), 5);
        const DialogRecord& first = dialogs.records().at(0);
        QCOMPARE(first.kind, DialogRecord::Kind::Message);
        QCOMPARE(first.text, QStringLiteral("要打印输入内容表格吗?"));
        QCOMPARE(first.title, QStringLiteral("表输出"));
        QCOMPARE(first.buttons, Buttons::OkCancel);
        const DialogRecord& input = dialogs.records().at(2);
        QCOMPARE(input.kind, DialogRecord::Kind::Input);
        QCOMPARE(input.title, QStringLiteral("税务"));
        QCOMPARE(input.defaultText, QStringLiteral("298"));
    }

    void untitledBoxBearsTheProgramTitle()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        dialogs.input(QStringLiteral("x"));
        MsgBox(QStringLiteral("此时系统信息不可用"));
        InputBox(QStringLiteral("提示文字"));
        QCOMPARE(dialogs.records().at(0).title, QStringLiteral("Fenmark"));
        QCOMPARE(dialogs.records().at(0).buttons, Buttons::Ok);
        QCOMPARE(dialogs.records().at(1).title, QStringLiteral("Fenmark"));
    }

    void answerersNest()
    {
        ScriptedDialogs outer;
        outer.answer(Answer::Cancel);
        {
            ScriptedDialogs inner;
            inner.answer(Answer::Ok);
            QCOMPARE(MsgBox(QStringLiteral("a"), Buttons::OkCancel), Answer::Ok);
            QCOMPARE(inner.records().size(), 1);
        }
        QCOMPARE(MsgBox(QStringLiteral("b"), Buttons::OkCancel), Answer::Cancel);
        QCOMPARE(outer.records().size(), 1);
        QCOMPARE(outer.records().at(0).text, QStringLiteral("b"));
    }

    // The Record policy answers what the script lacks (Cancel where there is one, else OK) and
    // counts it; the observer sees every box with its answer, before the caller goes on.
    void unansweredBoxesAreRecorded()
    {
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Record);
        QStringList seen;
        dialogs.setObserver([&](const DialogRecord& r) {
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(r.text)
                        .arg(r.answered)
                        .arg(r.kind == DialogRecord::Kind::Input ? (r.accepted ? r.inputText : QStringLiteral("cancel"))
                                                                 : (r.answer == Answer::Ok ? QStringLiteral("ok")
                                                                                           : QStringLiteral("cancel")))
                        .arg(dialogs.records().size());
        });
        dialogs.answer(Answer::Ok);
        dialogs.input(QStringLiteral("10"));
        QCOMPARE(MsgBox(QStringLiteral("a"), Buttons::OkCancel), Answer::Ok);
        QCOMPARE(MsgBox(QStringLiteral("b"), Buttons::OkCancel), Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("c"), Buttons::Ok), Answer::Ok);
        QCOMPARE(InputBox(QStringLiteral("d")).text, QStringLiteral("10"));
        QVERIFY(!InputBox(QStringLiteral("e")).accepted);
        // A Cancel for a box with OK only is a fault of the script: the box gets OK.
        dialogs.answer(Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("f"), Buttons::Ok), Answer::Ok);
        QCOMPARE(seen, (QStringList{"a 1 ok 1", "b 0 cancel 2", "c 0 ok 3", "d 1 10 4", "e 0 cancel 5", "f 0 ok 6"}));
        QCOMPARE(dialogs.unanswered(), 4);
        QCOMPARE(dialogs.pending(), 0);
    }

    // The Ok policy: queued answers first, then OK for every message box without counting it;
    // input boxes and a Cancel for an OK-only box are still faults of the script.
    void okPolicyAnswersTheRestOk()
    {
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        dialogs.answer(Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("a"), Buttons::OkCancel), Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("b"), Buttons::OkCancel), Answer::Ok);
        QCOMPARE(MsgBox(QStringLiteral("c"), Buttons::Ok), Answer::Ok);
        QCOMPARE(dialogs.unanswered(), 0);
        QVERIFY(dialogs.records().at(1).answered);
        QVERIFY(!InputBox(QStringLiteral("d")).accepted);
        dialogs.answer(Answer::Cancel);
        QCOMPARE(MsgBox(QStringLiteral("e"), Buttons::Ok), Answer::Ok);
        QCOMPARE(dialogs.unanswered(), 2);
    }

    // The real boxes: Chinese buttons, the program title, Cancel told apart.
    void realMessageBox()
    {
        RealBoxClicker clicker;
        clicker.clickSoon(QStringLiteral("取消"));
        QVERIFY(!DialogOpen());
        const Answer a = MsgBox(QStringLiteral("是否退出程序,是按确定,否按取消!"), Buttons::OkCancel);
        QVERIFY(clicker.clicked);
        QCOMPARE(a, Answer::Cancel);
        QCOMPARE(clicker.title, QStringLiteral("Fenmark"));
        QVERIFY(clicker.buttonTexts.contains(QStringLiteral("确定")));
        QVERIFY(clicker.buttonTexts.contains(QStringLiteral("取消")));
        QVERIFY(!DialogOpen());

        RealBoxClicker okOnly;
        okOnly.clickSoon(QStringLiteral("确定"));
        QCOMPARE(MsgBox(QStringLiteral("输入错误!"), Buttons::Ok, QStringLiteral("警告")), Answer::Ok);
        QCOMPARE(okOnly.buttonTexts, QStringList{QStringLiteral("确定")});
    }

    void realInputBox()
    {
        RealBoxClicker accept;
        accept.clickSoon(QStringLiteral("确定"));
        const InputResult r = InputBox(QStringLiteral("请输入要打印的字体规格!"), QStringLiteral("字体"), QStringLiteral("8"));
        QVERIFY(accept.clicked);
        QVERIFY(r.accepted);
        QCOMPARE(r.text, QStringLiteral("答复"));
        QCOMPARE(accept.title, QStringLiteral("字体"));

        RealBoxClicker cancel;
        cancel.clickSoon(QStringLiteral("取消"));
        const InputResult c = InputBox(QStringLiteral("请输入要打印的字体规格!"), QStringLiteral("字体"), QStringLiteral("8"));
        QVERIFY(cancel.clicked);
        QVERIFY(!c.accepted);
    }

    // A Tab queued by a handler that then opens a box goes to the window once the box is gone,
    // not to the box's buttons.
    void queuedKeysWaitForTheBox()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* a = new QLineEdit(&window);
        auto* b = new QLineEdit(&window);
        layout->addWidget(a);
        layout->addWidget(b);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), a);

        QueueTab();
        RealBoxClicker clicker;
        clicker.clickSoon(QStringLiteral("确定"));
        MsgBox(QStringLiteral("不在列表中，是否添加?"), Buttons::OkCancel);
        QVERIFY(clicker.clicked);
        // The window's own focus (the application's once the window is active again).
        QTRY_COMPARE(window.focusWidget(), b);
        QTest::qWait(20);
        QCOMPARE(window.focusWidget(), b);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
