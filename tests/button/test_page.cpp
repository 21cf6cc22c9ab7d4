// The button's property page: what it shows for a selection and what it writes.
#include "button/command.h"
#include "button/page.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using plinthex::command;
using plinthex::Page;

// The cases drive the page through its radio buttons, samples and Apply(), then read the result
// from the buttons handed to SetSelectedControls(). An option's index is also the value it stands
// for.
class TestPage : public QObject {
    Q_OBJECT
private slots:
    // No selection is set here, so these are the page's own starting values, with option 0 checked
    // in both frame groups.
    void layoutAndStart()
    {
        Page page;
        QCOMPARE(page.windowTitle(), QStringLiteral("TessalyPlinthex new 1.0"));
        QCOMPARE(page.size(), QSize(342, 277));
        QCOMPARE(page.r1(0)->text(), QStringLiteral("按下后有虚线边框"));
        QCOMPARE(page.r2(1)->text(), QStringLiteral("蓝色"));
        QCOMPARE(page.Sample(1)->Caption(), QStringLiteral("橄榄绿"));
        QCOMPARE(page.Sample(2)->FengGe(), 2);
        QCOMPARE(page.Command1()->text(), QStringLiteral("恢复默认值"));
        QVERIFY(page.r1(0)->isChecked());
        QVERIFY(page.r2(0)->isChecked());
    }

    // The values 1, 0 and 2 must check r1(1), r2(0) and ty(2). The 0 is the button's untouched
    // default.
    void openingShowsTheFirstControl()
    {
        QWidget form;
        auto* b = new command(&form);
        b->SetXuXianKuang(1);
        b->SetFengGe(2);
        Page page;
        page.SetSelectedControls({b});
        QVERIFY(page.r1(1)->isChecked());
        QVERIFY(page.r2(0)->isChecked());
        QVERIFY(page.ty(2)->isChecked());
        QVERIFY(page.r1(0)->isEnabled());
    }

    // Apply() is never called, so the clicks alone must do the writing. The second button keeps 0
    // in all three properties although it is part of the selection.
    void choicesWriteAtOnceToTheFirstOnly()
    {
        QWidget form;
        auto* first = new command(&form);
        auto* second = new command(&form);
        Page page;
        page.SetSelectedControls({first, second});
        page.r1(1)->click();
        page.r2(1)->click();
        page.ty(1)->click();
        QCOMPARE(first->XuXianKuang(), 1);
        QCOMPARE(first->StoredLanSeKuang(), 1);
        QCOMPARE(first->FengGe(), 1);
        QCOMPARE(second->XuXianKuang(), 0);
        QCOMPARE(second->StoredLanSeKuang(), 0);
        QCOMPARE(second->FengGe(), 0);
    }

    void sampleClickSelectsItsScheme()
    {
        Page page;
        QWidget form;
        auto* b = new command(&form);
        b->resize(100, 30);
        // Caption and size are made equal to those of the olive button below, so that the scheme
        // is the only thing that can make the two pictures differ.
        b->SetCaption(QString());
        page.SetSelectedControls({b});
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The click lands on the sample itself, not on the radio button beside it; the page has to
        // pass it on to ty(1) and to the selected button.
        QTest::mouseClick(page.Sample(1), Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(page.ty(1)->isChecked());
        QCOMPARE(b->FengGe(), 1);
        command olive;
        olive.resize(100, 30);
        olive.SetCaption(QString());
        olive.SetFengGe(1);
        QCOMPARE(b->grab().toImage(), olive.grab().toImage());  // the pieces took the olive pictures
    }

    // Only the two frame properties go back to 0, and their radio buttons follow. Scheme 2 must
    // survive.
    void restoreDefaultsKeepsTheScheme()
    {
        QWidget form;
        auto* b = new command(&form);
        b->SetXuXianKuang(1);
        b->SetLanSeKuang(1);
        b->SetFengGe(2);
        Page page;
        page.SetSelectedControls({b});
        page.Command1()->click();
        QCOMPARE(b->XuXianKuang(), 0);
        QCOMPARE(b->StoredLanSeKuang(), 0);
        QCOMPARE(b->FengGe(), 2);
        QVERIFY(page.r1(0)->isChecked());
        QVERIFY(page.r2(0)->isChecked());
    }

    void applyWritesTheChosenValues()
    {
        QWidget form;
        auto* b = new command(&form);
        Page page;
        page.SetSelectedControls({b});
        // setChecked() emits toggled() but not clicked(), unlike the click() used in the other
        // cases.
        page.r1(1)->setChecked(true);  // chosen without a write, so Apply is what writes
        page.r2(1)->setChecked(true);
        page.Apply();
        QCOMPARE(b->XuXianKuang(), 1);
        QCOMPARE(b->StoredLanSeKuang(), 1);
        QCOMPARE(b->FengGe(), 0);
    }

    // With 5, -1 and 9 no radio button stands for the value, so none is checked. Apply() must then
    // leave each property alone instead of writing some fallback. A later click still writes as
    // usual.
    void valuesOutsideTheOptionsSelectNothing()
    {
        QWidget form;
        auto* b = new command(&form);
        b->SetXuXianKuang(5);
        b->SetLanSeKuang(-1);
        b->SetFengGe(9);
        Page page;
        page.SetSelectedControls({b});
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!page.r1(i)->isChecked());
            QVERIFY(!page.r2(i)->isChecked());
        }
        for (int k = 0; k < 3; ++k)
            QVERIFY(!page.ty(k)->isChecked());
        page.Apply();
        QCOMPARE(b->XuXianKuang(), 5);
        QCOMPARE(b->StoredLanSeKuang(), -1);
        QCOMPARE(b->FengGe(), 9);
        page.ty(0)->click();
        QCOMPARE(b->FengGe(), 0);
    }

    void emptySelectionDisablesAndIgnores()
    {
        QWidget form;
        auto* b = new command(&form);
        Page page;
        page.SetSelectedControls({b});
        // Going from one button to none must also disable the options that the first selection had
        // enabled.
        page.SetSelectedControls({});
        QVERIFY(!page.r1(0)->isEnabled());
        QVERIFY(!page.ty(2)->isEnabled());
        QVERIFY(!page.Command1()->isEnabled());
        page.Apply();
        // A deleted selection is an empty one.
        page.SetSelectedControls({b});
        // Deleting the button also takes it out of the form's children, so the form does not
        // delete it a second time. The page still has it selected, and the calls below must not
        // reach the dead object.
        delete b;
        page.Apply();
        page.ty(1)->click();
    }
};

QTEST_MAIN(TestPage)
#include "test_page.moc"
