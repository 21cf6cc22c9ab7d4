#pragma once
#include <QPixmap>
#include <QSize>

// Pictures that belong to the windows themselves rather than to the program folder's ico
// folder: drawn here, so they are there even when the ico folder is damaged.

// The picture on the cover of the main window: the system's name over a ledger page.
QPixmap CoverPicture(const QSize& size);
// The small emblem in a corner of the main window's entry area.
QPixmap EmblemPicture(const QSize& size);
// The icon at the top left of the About box.
QPixmap AboutIconPicture(const QSize& size);
