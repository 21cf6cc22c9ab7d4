#pragma once
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace platform {

// A menu bar in the Office 2003 look: a row of menu captions without drop-downs of its own.
// It reports a click on a menu and the pointer passing over a menu, each with the menu's
// number (from 1) and its horizontal offset from the bar's left edge in pixels, so the window
// can drop its own navigation list under that menu.
class MenuBar : public QWidget {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

    // Adds a menu at the right end; returns its number.
    int AddMenu(const QString& caption);
    int MenuCount() const;
    QString MenuCaption(int number) const;
    int MenuOffset(int number) const;  // pixels from the bar's left edge
    QRect MenuRect(int number) const;  // in the bar's coordinates
    int MenuAt(const QPoint& pos) const;  // 0 when the point is on no menu

    // Clears the hover and pressed looks.
    void ResetHighlight();
    int HotMenu() const { return hot_; }
    int PressedMenu() const { return pressed_; }

    QSize sizeHint() const override;

signals:
    void MenuClicked(int number, int offset);
    // Sent when the pointer comes onto a menu (not on every move over the same one).
    void MenuHovered(int number, int offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutMenus();

    QStringList captions_;
    QList<QRect> rects_;
    int hot_ = 0;
    int pressed_ = 0;
};

}  // namespace platform
