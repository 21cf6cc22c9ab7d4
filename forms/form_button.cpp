/*
 * Creates a button with the small windows' shared look; placing it and connecting its click are
 * left to the caller.
 */
#include "forms/form_button.h"

#include "button/command.h"

plinthex::command* MakeFormButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new plinthex::command(parent);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->SetFontName(QStringLiteral("宋体"));
    button->SetFontSize(9);
    button->SetLanSeKuang(0);
    button->SetXuXianKuang(0);
    button->SetTu(0);
    return button;
}
