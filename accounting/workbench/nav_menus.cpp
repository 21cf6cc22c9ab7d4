/*
 * Builds the fixed table of navigation menus, with a caption, a picture name and a flag for each
 * item, and answers lookups in it. The table is made once, on the first call of NavMenus, and
 * later calls share it read-only. Menus and items have no stored number: their place in the lists,
 * counted from 1, is what NavItemCaption looks them up by.
 */
#include "accounting/workbench/nav_menus.h"

namespace {
// The menu items and NavPictureNames share these constants, so a picture's file name is spelled in
// one place.
const QString Gif143 = QStringLiteral("143.gif");
const QString Gif166 = QStringLiteral("166.gif");
const QString Gif178 = QStringLiteral("178.gif");
const QString Pencil = QStringLiteral("BigPencil.ico");
const QString Question = QStringLiteral("Question3.ico");
const QString Exit = QStringLiteral("bebox.ico");

// The append order fixes the menu numbers, and the order inside each list fixes the item numbers.
// Inserting or moving an entry renumbers those after it, so code that picks items by number must
// change with it.
QList<NavMenuSpec> buildMenus()
{
    QList<NavMenuSpec> menus;
    menus.append({QStringLiteral("会计资料"),
                  {
                      {QStringLiteral("凭证输入"), Pencil, true},
                      {QStringLiteral("凭证打印"), Gif178, false},
                      {QStringLiteral("科目明细打印"), Gif178, false},
                      {QStringLiteral("科目汇总表打印"), Gif178, true},
                      {QStringLiteral("打印字体大"), Gif166, false},
                      {QStringLiteral("打印字体小"), Gif166, true},
                      {QStringLiteral("退    出"), Exit, false},
                  }});
    menus.append({QStringLiteral("文件输入输出"),
                  {
                      {QStringLiteral("本月应收款明细"), Gif178, false},
                      {QStringLiteral("初始应收款数据输入"), Pencil, false},
                      {QStringLiteral("应收款公司代码输入"), Pencil, true},
                      {QStringLiteral("本月应付款明细"), Gif178, false},
                      {QStringLiteral("初始应付款数据输入"), Pencil, false},
                      {QStringLiteral("应付款公司代码输入"), Pencil, true},
                      {QStringLiteral("本月明细账"), Gif178, false},
                      {QStringLiteral("初始明细账数据输入"), Pencil, true},
                      {QStringLiteral("本月会计报表"), Gif178, false},
                      {QStringLiteral("初始平衡表数据输入"), Pencil, true},
                      {QStringLiteral("库存准备"), Gif143, false},
                      {QStringLiteral("应收应付本年累计"), Gif178, false},
                  }});
    // Menu 3 by position: its item 4 is 科目排序 and its item 17, the last, is 合并代码.
    menus.append({QStringLiteral("编辑数据代码"),
                  {
                      {QStringLiteral("凭证内容"), Gif143, false},
                      {QStringLiteral("进销项税金内容"), Gif143, true},
                      {QStringLiteral("会计科目"), Gif143, false},
                      {QStringLiteral("科目排序"), Gif143, true},
                      {QStringLiteral("上月应收款数据"), Gif143, false},
                      {QStringLiteral("应收款公司代码"), Gif143, true},
                      {QStringLiteral("上月应付款数据"), Gif143, false},
                      {QStringLiteral("应付款公司代码"), Gif143, true},
                      {QStringLiteral("上月明细账数据"), Gif143, false},
                      {QStringLiteral("明细账科目"), Gif143, true},
                      {QStringLiteral("上月平衡表数据"), Gif143, false},
                      {QStringLiteral("上月损益表数据"), Gif143, false},
                      {QStringLiteral("损益表代码"), Gif143, false},
                      {QStringLiteral("借方代码"), Gif143, false},
                      {QStringLiteral("贷方代码"), Gif143, false},
                      {QStringLiteral("借方_贷方代码"), Gif143, false},
                      {QStringLiteral("合并代码"), Gif143, false},
                  }});
    menus.append({QStringLiteral("帮  助"),
                  {
                      {QStringLiteral("关于"), Question, false},
                      {QStringLiteral("帮助"), Question, false},
                  }});
    return menus;
}
}  // namespace

const QList<NavMenuSpec>& NavMenus()
{
    // The function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until static objects are destroyed at exit.
    static const QList<NavMenuSpec> menus = buildMenus();
    return menus;
}

// Lists each picture once, however many items use it. It is kept by hand, so a new picture
// constant must be added here too.
QStringList NavPictureNames() { return {Gif143, Gif166, Gif178, Pencil, Question, Exit}; }

QString NavItemCaption(int menu, int item)
{
    const QList<NavMenuSpec>& menus = NavMenus();
    // Menu 0 or a number past the last yields an empty string; the test must come before at(),
    // which requires a valid index.
    if (menu < 1 || menu > menus.size())
        return QString();
    const QList<NavItemSpec>& items = menus.at(menu - 1).items;
    // Item numbers get the same treatment: menu 4, item 2 reads index 1 of the list at index 3 and
    // gives 帮助, while item 3 gives an empty string.
    return item >= 1 && item <= items.size() ? items.at(item - 1).caption : QString();
}
