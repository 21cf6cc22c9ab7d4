// The button's properties by name and their persistence in the host's property bag.
#include "button/command.h"
#include "button/property_bag.h"

#include <QSignalSpy>
#include <QTest>

using plinthex::command;
using plinthex::PropertyBag;

namespace {
// family() of this font gives back the name that was asked for, whichever face the system puts in
// its place, so the cases can compare names without the face being installed.
QFont Song9()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    return f;
}
}  // namespace

// QtTest runs each private slot as a case of its own. Every case makes its own button, and its own
// bag where it needs one, so no case depends on another having run.
class TestCommandProperties : public QObject {
    Q_OBJECT
private slots:
    // The list is compared whole, so an extra name, a missing one or a changed order fails. Of the
    // fifteen names a button can write here, the nine left out are Enabled, 风格, icon, Font, the
    // four style flags and ForeColor.
    void defaultsAreLeftOut()
    {
        QWidget host;
        auto* b = new command(&host);
        PropertyBag bag;
        b->WriteProperties(bag);
        // Font equals the ambient font; the single font names and size are never at their defaults.
        QCOMPARE(bag.Names(), (QStringList{"蓝色框", "虚线框", "Caption", "图", "FontName", "FontSize"}));
    }

    void everythingWrittenInOrder()
    {
        QWidget host;
        auto* b = new command(&host);
        // The font goes in ahead of the four style flags: Song9() has none of them set, so setting
        // it later could take them away again.
        b->SetFont(Song9());
        b->SetFontBold(true);
        b->SetFontItalic(true);
        b->SetFontStrikethru(true);
        b->SetFontUnderline(true);
        b->SetFengGe(2);
        // Only the name of the entry is checked, so the uninitialised pixels of this image do not
        // matter; it only has to be non-null.
        b->SetIcon(QImage(4, 4, QImage::Format_RGB32));
        b->SetEnabled(false);
        b->SetForeColor(0xC00000);
        PropertyBag bag;
        b->WriteProperties(bag);
        QCOMPARE(bag.Names(), (QStringList{"蓝色框", "虚线框", "Caption", "Enabled", "风格", "图", "icon", "Font",
                                           "FontBold", "FontItalic", "FontName", "FontSize", "FontStrikethru",
                                           "FontUnderline", "ForeColor"}));
    }

    // The values go from one button through the bag into a second, fresh one. The checks use the
    // literal values, and nearly all of them differ from a fresh button's, so a property that was
    // not carried over shows up.
    void roundTrip()
    {
        QWidget host;
        auto* a = new command(&host);
        a->SetCaption(QStringLiteral("确    定"));
        a->SetFont(Song9());
        a->SetXuXianKuang(1);
        a->SetLanSeKuang(1);
        a->SetFengGe(9);  // outside the schemes: kept as it is
        a->SetTu(12);
        // The top bit is set, so the value does not fit a signed 32-bit integer. It has to come
        // out of the bag as the same unsigned number, not as a negative one.
        a->SetForeColor(0x80000008u);
        PropertyBag bag;
        a->WriteProperties(bag);
        auto* b = new command(&host);
        b->ReadProperties(bag);
        QCOMPARE(b->Caption(), QStringLiteral("确    定"));
        QCOMPARE(b->XuXianKuang(), 1);
        QCOMPARE(b->StoredLanSeKuang(), 1);
        QCOMPARE(b->FengGe(), 9);
        QCOMPARE(b->Tu(), 12);
        QCOMPARE(b->FontName(), Song9().family());
        QCOMPARE(b->FontSize(), 9.0f);
        QCOMPARE(b->ForeColor(), 0x80000008u);
    }

    // A name missing from the bag puts its property back to the default; it does not leave the old
    // value standing. Compare unusableValuesLeaveThePropertyAsItWas(), where the name is present
    // but its value cannot be used.
    void bagWithOnlyTheAlwaysWrittenNames()
    {
        QWidget host;
        QFont ambient(QStringLiteral("宋体"));
        ambient.setPointSize(11);
        // 11 points differs from the 9 used elsewhere, so the later check can only pass if the
        // size came from the host's font.
        host.setFont(ambient);
        auto* b = new command(&host);
        // Set before the read so that the check for a plain font proves a reset, not just an
        // untouched start.
        b->SetFontBold(true);
        PropertyBag bag;
        bag.Write(QStringLiteral("蓝色框"), 0);
        bag.Write(QStringLiteral("虚线框"), 0);
        bag.Write(QStringLiteral("Caption"), QStringLiteral("系统信息"));
        bag.Write(QStringLiteral("图"), 0);
        b->ReadProperties(bag);
        QVERIFY(b->Enabled());
        QCOMPARE(b->FengGe(), 0);
        QVERIFY(b->icon().isNull());
        QCOMPARE(b->FontName(), ambient.family());
        QCOMPARE(b->FontSize(), 11.0f);
        QVERIFY(!b->FontBold() && !b->FontItalic() && !b->FontStrikethru() && !b->FontUnderline());
        QCOMPARE(b->ForeColor(), command::ButtonTextColour);
        QCOMPARE(b->Caption(), QStringLiteral("系统信息"));
    }

    // Case is ignored on both routes: when ReadProperties() looks up names in the bag, and when
    // GetByName() is given one directly.
    void namesMatchWithoutCase()
    {
        QWidget host;
        auto* b = new command(&host);
        PropertyBag bag;
        bag.Write(QStringLiteral("caption"), QStringLiteral("取  消"));
        bag.Write(QStringLiteral("fontname"), QStringLiteral("宋体"));
        bag.Write(QStringLiteral("fontsize"), 9.0f);
        bag.Write(QStringLiteral("ENABLED"), false);
        b->ReadProperties(bag);
        QCOMPARE(b->Caption(), QStringLiteral("取  消"));
        QCOMPARE(b->FontName(), Song9().family());
        QCOMPARE(b->FontSize(), 9.0f);
        QVERIFY(!b->Enabled());
        QCOMPARE(b->GetByName(QStringLiteral("CAPTION")).toString(), QStringLiteral("取  消"));
    }

    // The bag has no Enabled entry, so reading also applies the default for it. The stored colour
    // must still be there after that, whatever enabling does to the text colour.
    void storedForeColorWinsOverEnabling()
    {
        QWidget host;
        auto* b = new command(&host);
        PropertyBag bag;
        bag.Write(QStringLiteral("ForeColor"), 0xC00000u);
        b->ReadProperties(bag);
        QCOMPARE(b->ForeColor(), 0xC00000u);
    }

    // A bad entry is skipped without disturbing the value already set, and the rest of the bag is
    // still read. SetByName() reports the same refusal by returning false, both for a size of 0
    // and for a name it does not know.
    void unusableValuesLeaveThePropertyAsItWas()
    {
        QWidget host;
        auto* b = new command(&host);
        b->SetFengGe(2);
        b->SetCaption(QStringLiteral("确定"));
        PropertyBag bag;
        bag.Write(QStringLiteral("风格"), QStringLiteral("abc"));
        bag.Write(QStringLiteral("Caption"), QVariant::fromValue(QFont()));
        bag.Write(QStringLiteral("Font"), 12);
        bag.Write(QStringLiteral("FontName"), QString());
        bag.Write(QStringLiteral("FontSize"), 0);
        // Taken before the read, because the family depends on the system's default font and
        // cannot be written here as a literal.
        const QString family = b->FontName();
        b->ReadProperties(bag);
        QCOMPARE(b->FengGe(), 2);
        QCOMPARE(b->Caption(), QStringLiteral("确定"));
        QCOMPARE(b->FontName(), family);
        QVERIFY(b->FontSize() > 0);
        QVERIFY(!b->SetByName(QStringLiteral("FontSize"), 0));
        QVERIFY(!b->SetByName(QStringLiteral("没有"), 1));
    }

    void byNameAccessAndChangeMarks()
    {
        command b;
        QSignalSpy changed(&b, &command::PropertyChanged);
        QVERIFY(b.SetByName(QStringLiteral("风格"), short(1)));
        QVERIFY(b.SetByName(QStringLiteral("虚线框"), short(1)));
        QVERIFY(b.SetByName(QStringLiteral("蓝色框"), short(1)));
        QCOMPARE(b.GetByName(QStringLiteral("风格")).toInt(), 1);
        QCOMPARE(b.GetByName(QStringLiteral("虚线框")).toInt(), 1);
        // Setting 蓝色框 to 1 has stored the value but not yet changed the pictures. This check must
        // stay ahead of the GetByName() call below, since that read moves the shown set from 2 to
        // 0.
        QCOMPARE(b.ShownImageSet(), 2);
        QCOMPARE(b.GetByName(QStringLiteral("蓝色框")).toInt(), 1);  // the read refreshes the look
        QCOMPARE(b.ShownImageSet(), 0);
        // One signal for each of the three writes. The reads add none, not even the one that
        // refreshes the look. The signal's argument is the name of the property.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("风格"));
    }
};

// The include of the moc output has to follow the class, because a Q_OBJECT class defined in a
// .cpp file gets its meta-object code that way.
QTEST_MAIN(TestCommandProperties)
#include "test_command_properties.moc"
