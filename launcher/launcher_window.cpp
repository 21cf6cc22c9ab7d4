/*
 * Builds the start window from fixed twip coordinates and turns clicks into program starts, an
 * opened web address or the end of the launcher. The constructor makes face_ first, because
 * AddPicture and AddButton hang their widgets on it, and calls LoadPictures last, because that
 * fills labels which must exist by then. The buttons report through their Click signal, while the
 * exit picture is a plain label whose click eventFilter puts together from a press and a release.
 * A resize moves face_ alone, so the controls keep their places relative to each other.
 */
#include "launcher/launcher_window.h"

#include "button/command.h"
#include "forms/input_helpers.h"
#include "launcher/launcher_pictures.h"
#include "launcher/upgrade_address.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/window_manager.h"
#include "platform/winlook.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#ifndef QUILLET_LEDRIN_DIR
#error "QUILLET_LEDRIN_DIR names Ledrin's program folder"
#endif
#ifndef QUILLET_STOCKEL_DIR
#error "QUILLET_STOCKEL_DIR names Stockel's program folder"
#endif

namespace {

// A twip is 1/1440 inch. At 96 dpi 15 twips make a pixel, so the frame is 421 by 328 pixels.
constexpr int WidthTwips = 6315;
constexpr int HeightTwips = 4920;
constexpr std::uint32_t CaptionColour = 0xC00000;
constexpr int FaceMarginTwips = 120;  // the button keeps its caption 60 twips from each side
constexpr int MinCaptionPoints = 12;

const QString Title = QStringLiteral("Quillet");

}  // namespace

LauncherStyle LauncherStyleForDesktop()
{
    return platform::UndecoratedWindowsStayOnTop() ? LauncherStyle::Application : LauncherStyle::Frameless;
}

LauncherWindow::LauncherWindow(QWidget* parent, LauncherStyle style)
    : QWidget(parent, style == LauncherStyle::Frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      style_(style)
{
    setWindowTitle(Title);
    setWindowIcon(QIcon(WindowIconPicture()));
    const QSize frame(platform::Twips(WidthTwips), platform::Twips(HeightTwips));
    // resizeEvent uses face_ without a null check, so it is made before the window is given a
    // size.
    face_ = new QWidget(this);
    face_->setObjectName(QStringLiteral("Face"));
    face_->setFixedSize(frame);
    if (style == LauncherStyle::Frameless)
        setFixedSize(frame);
    else
        setMinimumSize(frame);

    // Back to front: each control lies above those made before it.
    background_ = AddPicture("Picture", 180, 165, 5925, 4620);
    // AddPicture has already set the geometry, so size() below is final (395 by 308 pixels at 96
    // dpi) and the picture is painted at the size it is shown.
    background_->setScaledContents(true);
    background_->setPixmap(BackgroundPicture(background_->size()));
    // Image2, Image4, Image5 and Image3 are the four edges of the frame, 180 twips thick. They
    // start at negative offsets or run past the face; Qt clips children to their parent, so the
    // excess does not show.
    image2_ = AddPicture("Image2", 0, 0, 180, 6405);
    image4_ = AddPicture("Image4", -135, -15, 6405, 180);
    image6_ = AddPicture("Image6", 930, 195, 1650, 1650);
    image7_ = AddPicture("Image7", 2580, 180, 1650, 1650);
    image8_ = AddPicture("Image8", 930, 1620, 1650, 1650);
    image9_ = AddPicture("Image9", 2565, 1620, 1650, 1650);
    image11_ = AddPicture("Image11", 945, 3060, 1650, 1650);
    image5_ = AddPicture("Image5", 6105, -210, 180, 6405);
    image3_ = AddPicture("Image3", -240, 4740, 6405, 180);
    image1_ = AddPicture("Image1", 5010, 3720, 720, 720);
    image10_ = AddPicture("Image10", 2565, 3060, 1650, 1650);
    // QLabel has no click signal; without the filter, a click on this picture would do nothing.
    image1_->installEventFilter(this);

    niceButton1_ = AddButton("NiceButton1", QStringLiteral("Ledrin"), 1125, 390, 2925, 1200);
    niceButton2_ = AddButton("NiceButton2", QStringLiteral("S  t  o  c  k  e  l"), 1155, 1815, 2925, 1260);
    command1_ = AddButton("command1", QStringLiteral("软件升级"), 1215, 3270, 2895, 1260);
    connect(niceButton1_, &plinthex::command::Click, this, &LauncherWindow::NiceButton1Click);
    connect(niceButton2_, &plinthex::command::Click, this, &LauncherWindow::NiceButton2Click);
    connect(command1_, &plinthex::command::Click, this, &LauncherWindow::Command1Click);

    LoadPictures();
}

// The label belongs to face_, which deletes it. Top-left alignment pins an unscaled picture to the
// corner, so one larger than its label loses its right and bottom parts.
QLabel* LauncherWindow::AddPicture(const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(face_);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::SetTwipsGeometry(label, left, top, width, height);
    return label;
}

plinthex::command* LauncherWindow::AddButton(const char* name, const QString& caption, int left, int top, int width,
                                             int height)
{
    auto* button = new plinthex::command(face_);
    button->setObjectName(QString::fromLatin1(name));
    platform::SetTwipsGeometry(button, left, top, width, height);
    // In the order a stored button reads its properties: the font first, the caption colour last.
    QFont font(QStringLiteral("华文行楷"));
    font.setPointSize(36);
    // Bold widens the glyphs, so it is set before the caption is fitted. For a button 2925 twips
    // wide the caption gets 2925 - 120 = 2805 twips, 187 pixels at 96 dpi.
    font.setBold(true);
    // At 36 pt the Stockel and upgrade captions are wider than their faces and were shown cut off
    // ("S t o c", "软件升"); such a caption steps down until it fits on one line.
    font.setPointSize(common::FittingPointSize(font, caption, platform::Twips(width - FaceMarginTwips), MinCaptionPoints));
    button->SetFont(font);
    button->SetXuXianKuang(0);
    button->SetLanSeKuang(0);
    button->SetCaption(caption);
    button->SetFengGe(2);
    button->SetTu(0);
    button->SetForeColor(CaptionColour);
    return button;
}

void LauncherWindow::LoadPictures()
{
    // A picture missing from ico leaves its control empty; the window is still of use.
    const auto load = [](const char* file) { return QPixmap(platform::ProgramPath(QStringLiteral("ico/") + QString::fromLatin1(file))); };
    // Go by the geometry, not the file names: left.bmp fills the bottom and top edges, Right.bmp
    // the left and right ones. The capital R matters on a case-sensitive file system.
    const QPixmap left = load("left.bmp");
    image3_->setPixmap(left);
    image4_->setPixmap(left);
    const QPixmap right = load("Right.bmp");
    image2_->setPixmap(right);
    image5_->setPixmap(right);
    image1_->setPixmap(load("098.gif"));
    const QPixmap decoration = load("gifxk058.gif");
    for (QLabel* image : {image6_, image7_, image8_, image9_, image10_, image11_})
        image->setPixmap(decoration);
}

void LauncherWindow::ShowCentred()
{
    // Placed before show(), so that the window does not appear elsewhere first and then jump.
    if (style_ == LauncherStyle::Frameless)
        platform::CentreOnScreen(this);
    show();
    raise();
    activateWindow();
}

// As an application window the window manager sizes the window; the frame stays in its middle.
void LauncherWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An 800 by 480 window with a 421 by 328 face puts the face at (189, 76), the odd pixel being
    // dropped. A frameless window has the face's own size, which gives (0, 0).
    face_->move((width() - face_->width()) / 2, (height() - face_->height()) / 2);
}

// The failure box names the full path that was tried. The launcher stays open whether or not the
// start succeeds.
void LauncherWindow::StartProgram(const QString& relativePath)
{
    const QString program = platform::ProgramPath(relativePath);
    if (!platform::Processes::Start(program))
        platform::MsgBox(QStringLiteral("无法启动程序：") + program, platform::Buttons::Ok, Title,
                         platform::Icon::Exclamation, this);
}

// The folder macro must expand to a plain string literal, because the compiler joins it with the
// program name that follows.
void LauncherWindow::NiceButton1Click() { StartProgram(QStringLiteral(QUILLET_LEDRIN_DIR "/Ledrin")); }

void LauncherWindow::NiceButton2Click() { StartProgram(QStringLiteral(QUILLET_STOCKEL_DIR "/Stockel")); }

void LauncherWindow::Command1Click()
{
    // Empty stands for a missing setting as well as for one that is not a web address, so both
    // lead to the same box.
    const QString address = UpgradeAddress();
    if (address.isEmpty()) {
        platform::MsgBox(QStringLiteral("没有设置软件升级的网址。"), platform::Buttons::Ok, Title,
                         platform::Icon::Information, this);
        return;
    }
    platform::OpenWithDesktop(address);
}

void LauncherWindow::Image1Click() { platform::Processes::End(0); }

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click needs the left button to go down on the picture and come up inside it, so dragging
    // off before the release cancels it. Qt keeps sending mouse events to the label while the
    // button is held, so the release arrives here even from outside.
    if (watched == image1_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Another button's press clears the flag: left down, right down, left up is no click.
            image1Pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // position() is relative to the label, which is why it is tested against the label's
            // own rect().
            const bool click = image1Pressed_ && mouse->button() == Qt::LeftButton
                && image1_->rect().contains(mouse->position().toPoint());
            image1Pressed_ = false;
            if (click)
                Image1Click();
        }
    }
    // The base class returns false, so the event still goes on to the label.
    return QWidget::eventFilter(watched, event);
}
