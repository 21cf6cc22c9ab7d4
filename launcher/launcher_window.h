#pragma once
#include <QWidget>

class QLabel;
namespace plinthex {
class command;
}

// Quillet's start window: a frameless picture frame with three buttons that start Ledrin, start
// Stockel and open the upgrade page; the small picture at the bottom right ends the launcher.
// It cannot be moved and does not watch the programs it starts.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    explicit LauncherWindow(QWidget* parent = nullptr);

    // Shows the window in the middle of the screen, above the others and active, so that the
    // first click reaches a button even where no window manager hands out the focus.
    void ShowCentred();

    // Click handlers.
    void NiceButton1Click();
    void NiceButton2Click();
    void Command1Click();
    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddPicture(const char* name, int left, int top, int width, int height);
    plinthex::command* AddButton(const char* name, const QString& caption, int left, int top, int width, int height);
    void LoadPictures();
    void StartProgram(const QString& relativePath);

    QLabel* background_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* image3_ = nullptr;
    QLabel* image4_ = nullptr;
    QLabel* image5_ = nullptr;
    QLabel* image6_ = nullptr;
    QLabel* image7_ = nullptr;
    QLabel* image8_ = nullptr;
    QLabel* image9_ = nullptr;
    QLabel* image10_ = nullptr;
    QLabel* image11_ = nullptr;
    plinthex::command* niceButton1_ = nullptr;
    plinthex::command* niceButton2_ = nullptr;
    plinthex::command* command1_ = nullptr;
    bool image1Pressed_ = false;
};
