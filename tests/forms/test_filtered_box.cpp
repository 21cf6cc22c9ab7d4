// Boxes behind a key filter take text by no other way.
#include "forms/filtered_box.h"

#include <QLineEdit>
#include <QTest>

class TestFilteredBox : public QObject {
    Q_OBJECT
private slots:
    void sideDoorsAreClosed()
    {
        QLineEdit box;
        box.setText(QStringLiteral("12345"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        filtered_box::CloseSideDoors(&box);
        QCOMPARE(box.contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!box.acceptDrops());
        QVERIFY(!box.testAttribute(Qt::WA_InputMethodEnabled));

        // A middle click (the selection's paste on X11) never reaches the box: the caret stays.
        box.setCursorPosition(5);
        QTest::mouseClick(&box, Qt::MiddleButton, {}, QPoint(2, box.height() / 2));
        QCOMPARE(box.cursorPosition(), 5);
        // A left click still places the caret.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() / 2));
        QCOMPARE(box.cursorPosition(), 0);
    }

    void pasteKeys()
    {
        QVERIFY(filtered_box::IsPasteKey('V', 2));
        QVERIFY(filtered_box::IsPasteKey(45, 1));
        QVERIFY(!filtered_box::IsPasteKey('V', 0));
        QVERIFY(!filtered_box::IsPasteKey(45, 0));
    }
};

QTEST_MAIN(TestFilteredBox)
#include "test_filtered_box.moc"
