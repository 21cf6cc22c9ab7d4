#pragma once
#include "button/enums.h"
#include "button/plinthex_export.h"
#include "button/skin_pictures.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstdint>

namespace plinthex {

class PropertyBag;

// The suite's owner-drawn push button (component class Quorvel.command). Every window of Ledrin,
// Stockel and Quillet places its buttons as instances of it; hosts set the caption, font and look
// properties and handle Click.
//
// Geometry inside the control is kept in twips (15 twips = 1 pixel), as the hosts' layouts are.
// Properties whose names are Chinese have pinyin C++ names; GetByName/SetByName and the property bag
// use the Chinese names.
class PLINTHEX_EXPORT command : public QWidget {
    Q_OBJECT

public:
    explicit command(QWidget* parent = nullptr);
    ~command() override;

    // Dispatch interface _command, in its declaration order.
    QFont Font() const { return captionFont_; }
    void SetFont(const QFont& font);
    QImage icon() const { return iconPicture_; }
    void SetIcon(const QImage& picture);
    std::int32_t Tu() const { return tu_; }                      // 图
    void SetTu(std::int32_t value);
    std::int32_t FengGe() const { return fengGe_; }              // 风格
    void SetFengGe(std::int32_t value);
    std::int32_t XuXianKuang() const { return xuXianKuang_; }    // 虚线框
    void SetXuXianKuang(std::int32_t value);
    bool Enabled() const { return ownEnabled_; }
    void SetEnabled(bool value);
    std::int32_t LanSeKuang();  // 蓝色框; reading it refreshes the resting look
    std::int32_t StoredLanSeKuang() const { return lanSeKuang_; }
    void SetLanSeKuang(std::int32_t value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& text);
    bool FontBold() const { return captionFont_.bold(); }
    void SetFontBold(bool value);
    bool FontItalic() const { return captionFont_.italic(); }
    void SetFontItalic(bool value);
    QString FontName() const { return captionFont_.family(); }
    bool SetFontName(const QString& name);  // false for an empty name, which leaves the font as it was
    float FontSize() const { return static_cast<float>(captionFont_.pointSizeF()); }
    bool SetFontSize(float points);  // false for a size of 0 or less
    bool FontStrikethru() const { return captionFont_.strikeOut(); }
    void SetFontStrikethru(bool value);
    bool FontUnderline() const { return captionFont_.underline(); }
    void SetFontUnderline(bool value);
    std::uint32_t ForeColor() const { return foreColor_; }  // &HBBGGRR or &H800000nn
    void SetForeColor(std::uint32_t colour);

    void changeit(std::int32_t& num);        // shows image set num (0..2); any other value hides all
    void changeFengGe(std::int32_t& value);  // change风格: copies scheme value's pictures into the pieces
    void ChuLiTuBiao();                      // 处理图标: caption wrapping for 图, then re-lay-out

    // By-name access as the design environment and the property page use it (names matched without
    // regard to case, Chinese names as stored). SetByName returns false for an unknown name or a value
    // that cannot be applied.
    QVariant GetByName(const QString& name);
    bool SetByName(const QString& name, const QVariant& value);

    // Persistence in the host's property bag.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag);

    // Look state, for hosts and tests.
    int ShownImageSet() const { return shownSet_; }  // 0, 1, 2, or -1 when none
    bool Hovering() const { return hovering_; }
    bool Pressed() const { return pressed_; }
    bool Focused() const { return focused_; }
    bool FocusLinesShown() const { return linesShown_ && ownEnabled_; }
    bool IconShown() const { return iconVisible_; }
    bool InnerShowsPressedPicture() const { return innerPressed_; }
    QRect CaptionGeometry() const;  // twips, with the pressed offset
    QRect IconGeometry() const;     // twips, with the pressed offset

    QSize sizeHint() const override;

    static constexpr std::uint32_t ButtonTextColour = 0x80000012u;
    static constexpr std::uint32_t WindowColour = 0x80000005u;
    static constexpr std::uint32_t WindowTextColour = 0x80000008u;
    static constexpr std::uint32_t DisabledCaptionColour = 0x0092A1A1u;  // RGB(161, 161, 146)

signals:
    // Event interface __command; every argument is passed by reference so a handler may change it.
    void Click();
    void MouseGoOut();
    void mouseIsOver();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void DblClick();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void Resize();
    // The design environment is told that a property differs from its stored state.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int W() const;  // the control's size in twips
    int H() const;
    int EffectiveScheme() const;  // 风格, with scheme 0 standing in for values without pictures
    int EffectiveTu() const;      // 图, with lay-out 0 standing in for values without a lay-out

    // Look steps shared by the handlers.
    void ShowSet(int set);  // changeit without the by-reference argument
    void RefreshRestingLook();
    void SetInnerToPressed();
    void SetInnerToNormal();
    void FocusEnteredSteps();
    void FocusLeftSteps();
    void EndPress();  // clears the press and the caption's pressed offset
    void MoveInside(QMouseEvent* event);
    void MoveOutside();
    void ApplyEnabled(bool value);
    void DrawDisabledFace();
    void Changed(const char* name);

    // Lay-out (command_layout.cpp).
    void SizeCaption();
    void Relayout();
    void LayoutPass();
    void ResizeTwips(int w, int h);
    QSize IconPictureTwips() const;

    // Events raised to the host; each returns false when a handler has deleted the control.
    bool RaiseMouse(void (command::*signal)(short&, short&, float&, float&), QMouseEvent* event);

    // Stored property values.
    std::int32_t tu_ = 0;
    std::int32_t fengGe_ = 0;
    std::int32_t xuXianKuang_ = 0;
    std::int32_t lanSeKuang_ = 0;
    bool ownEnabled_ = true;

    // Caption label: text, font, colour, wrapping and its place in twips.
    QString caption_;
    QFont captionFont_;
    std::uint32_t foreColor_ = ButtonTextColour;
    bool wordWrap_ = true;
    QRect captionTw_;

    // Icon image.
    QImage iconPicture_;
    QRect iconTw_;
    bool iconVisible_ = false;

    // Image sets and their pieces; black keeps the normal inner picture of set 2.
    std::array<PictureSet, ImageSetCount> live_;
    QImage black_;
    int shownSet_ = 2;
    bool innerPressed_ = false;

    // Background and the disabled face drawn on it once.
    QColor backColour_;
    QImage disabledFace_;

    bool linesShown_ = false;
    bool hovering_ = false;
    bool pressed_ = false;
    bool focused_ = false;
    bool captionShifted_ = false;  // the 20-twip pressed offset of caption and icon, tied to a mouse press
    int focusLossCount_ = 0;       // tells whether a Click handler moved the focus away
    bool inRelayout_ = false;
    bool settingEnabled_ = false;
    bool inPaint_ = false;
};

}  // namespace plinthex
