#pragma once
#include <QPixmap>
#include <QSize>

// The pictures that belong to the launcher window itself rather than to the ico folder: drawn
// here, so they are there even when the ico folder is damaged.

// The picture behind the buttons: a pale sky over the ruled lines of a ledger page.
QPixmap BackgroundPicture(const QSize& size);

// The window's icon: a quill over an open account book.
QPixmap WindowIconPicture();
