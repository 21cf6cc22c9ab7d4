#pragma once
#include <QWidget>

class QLabel;
namespace plinthex {
class command;
}

// How the launcher sits among the other windows. Frameless: a window of the picture frame's own
// size without decorations. Application: an ordinary application window with the frame in its
// middle, for a window manager that keeps undecorated windows above every application
// (matchbox): there a frameless launcher would cover the programs it starts and their questions,
// and its own boxes would fight it for the focus.
enum class LauncherStyle { Frameless, Application };
LauncherStyle LauncherStyleForDesktop();

// Quillet's start window: a frameless picture frame with three buttons that start Ledrin, start
// Stockel and open the upgrade page; the small picture at the bottom right ends the launcher.
// It cannot be moved and does not watch the programs it starts. Its boxes are its transient
// children.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    explicit LauncherWindow(QWidget* parent = nullptr, LauncherStyle style = LauncherStyleForDesktop());

    // Shows the window in the middle of the screen (as an application window, where the window
    // manager puts it), above the others and active, so that the first click reaches a button
    // even where no window manager hands out the focus.
    void ShowCentred();

    // Click handlers.
    void NiceButton1Click();
    void NiceButton2Click();
    void Command1Click();
    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* AddPicture(const char* name, int left, int top, int width, int height);
    plinthex::command* AddButton(const char* name, const QString& caption, int left, int top, int width, int height);
    void LoadPictures();
    void StartProgram(const QString& relativePath);

    QWidget* face_ = nullptr;  // the picture frame with its buttons, the whole window when frameless
    LauncherStyle style_;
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
