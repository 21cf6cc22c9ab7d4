#pragma once
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace platform {

// The drop-down navigation list that a window shows under a menu of its MenuBar: pictured
// items in the Office 2003 look, with separators. An item added with an empty caption is a
// separator. Items are numbered from 1 without counting separators; a click reports that
// number. The window places, shows and hides the list itself.
class NavList : public QWidget {
    Q_OBJECT
public:
    explicit NavList(QWidget* parent = nullptr);

    void Clear();
    // checked: drawn with a tick beside the picture.
    void AddItem(const QString& caption, const QPixmap& picture = QPixmap(), bool checked = false);

    int ItemCount() const;       // numbered items
    int SeparatorCount() const;
    int EntryCount() const;      // items and separators
    QString ItemCaption(int number) const;
    bool ItemHasPicture(int number) const;
    // True when a separator follows the numbered item directly.
    bool SeparatorAfter(int number) const;
    QRect ItemRect(int number) const;  // in the list's coordinates
    int ItemAt(const QPoint& pos) const;  // 0 on a separator or outside
    int HotItem() const { return hot_; }

    // The window tells the list that it has been put away: the hover look is cleared.
    void CloseNotify();

    QSize sizeHint() const override;

signals:
    void ItemClicked(int number);
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Entry {
        QString caption;
        QPixmap picture;
        bool checked = false;
        bool separator = false;
        int number = 0;  // 0 for a separator
        QRect rect;
    };
    void layoutEntries();
    int entryIndexOf(int number) const;

    QList<Entry> entries_;
    int hot_ = 0;
    int pressedItem_ = 0;
};

}  // namespace platform
