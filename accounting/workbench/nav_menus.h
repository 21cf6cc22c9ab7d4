#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The main window's four menus and the items of the navigation list each one drops.
// Items are numbered from 1 within their menu, separators not counted; a separator follows
// an item when its flag says so.
struct NavItemSpec {
    QString caption;
    QString picture;  // file name in the program folder's ico folder
    bool separatorAfter = false;
};

struct NavMenuSpec {
    QString caption;
    QList<NavItemSpec> items;
};

// Menus 1..4 in order (element 0 is menu 1).
const QList<NavMenuSpec>& NavMenus();

// The six pictures the list uses, in the order the list builds their paths.
QStringList NavPictureNames();

// Caption of item `item` of menu `menu`, empty when there is none.
QString NavItemCaption(int menu, int item);
