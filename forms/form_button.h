#pragma once
#include <QString>

class QWidget;
namespace plinthex {
class command;
}

// The push buttons of the programs' small windows: caption in SimSun 9 pt, no blue frame, no dotted
// frame, no icon; everything else as the button's defaults.
plinthex::command* MakeFormButton(QWidget* parent, const QString& name, const QString& caption);
