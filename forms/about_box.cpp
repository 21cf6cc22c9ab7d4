/*
 * Builds the About box at fixed twip positions, fills its labels and connects its two buttons. The
 * system-information button runs StartSysInfo, which asks GetKeyValue for up to two registry
 * places, starts the program found through platform::Processes and shows a message when nothing
 * starts. OK and the other ways of closing meet in done(), where the unload hook runs before
 * QDialog finishes. The constructor keeps the hook, and an empty one is skipped.
 */
#include "forms/about_box.h"

#include "forms/stored_pictures.h"
#include "forms/form_button.h"
#include "button/command.h"
#include "platform/dialogs.h"
#include "platform/machine_root.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/registry.h"
#include "platform/winlook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QVersionNumber>

namespace {
// A twip is 1/1440 inch, so at 96 dpi 15 make a pixel and the client area is 413 by 293 pixels.
constexpr int ClientWidthTwips = 6195;
constexpr int ClientHeightTwips = 4395;

QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font)
{
    auto* label = new QLabel(parent);
    platform::SetTwipsGeometry(label, left, top, width, height);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* MakeLine(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    platform::SetTwipsGeometry(line, left, top, width, 30);
    return line;
}

// A path the registry holds may be a Windows path ("C:\Program Files\..."), which lives under
// the machine root here; any other path is taken as it is.
QString LocalPath(const QString& path)
{
    // Needs a slash or backslash after the colon, so C:\Tools and C:/Tools match while C:Tools
    // does not. Static, so the pattern is built once.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return drive.match(path).hasMatch() ? platform::MapWindowsPath(path) : path;
}
}  // namespace

frmAbout::frmAbout(const QString& systemTitle, std::function<void()> onUnload, QWidget* parent)
    : QDialog(parent), onUnload_(std::move(onUnload))
{
    setFixedSize(platform::Twips(ClientWidthTwips), platform::Twips(ClientHeightTwips));
    const QFont plain(QStringLiteral("宋体"), 9);
    QFont titleFont(QStringLiteral("宋体"), 11);
    titleFont.setBold(true);

    picIcon_ = new QLabel(this);
    platform::SetTwipsGeometry(picIcon_, 240, 240, 540, 540);
    // The picture is asked for at the label's size, so the geometry has to be set first.
    picIcon_->setPixmap(AboutIconPicture(picIcon_->size()));

    image1_ = new QLabel(this);
    platform::SetTwipsGeometry(image1_, 240, 900, 3180, 2700);
    image1_->setScaledContents(true);

    lblTitle_ = MakeLabel(this, 3615, 585, 2040, 315, titleFont);
    lblVersion_ = MakeLabel(this, 3615, 960, 2040, 225, plain);
    lblDescription_ = MakeLabel(this, 3615, 1350, 2040, 1050, plain);
    lblDisclaimer_ = MakeLabel(this, 3630, 2475, 2040, 1200, plain);
    lblDisclaimer_->setText(QStringLiteral("注意：本系统的数据文件都保存在程序文件夹中，请定期备份整个程序文件夹。"));
    MakeLine(this, 3615, 2415, 2325);
    MakeLine(this, 120, 3705, 5955);

    cmdSysInfo_ = MakeFormButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("系统信息"));
    platform::SetTwipsGeometry(cmdSysInfo_, 4800, 3795, 1140, 360);
    cmdOK_ = MakeFormButton(this, QStringLiteral("cmdOK"), QStringLiteral("确    定"));
    platform::SetTwipsGeometry(cmdOK_, 3645, 3795, 1140, 360);
    // Tab order: OK comes after the system-information button.
    setTabOrder(cmdSysInfo_, cmdOK_);
    connect(cmdSysInfo_, &plinthex::command::Click, this, &frmAbout::StartSysInfo);
    connect(cmdOK_, &plinthex::command::Click, this, [this] {
        if (onUnload_)
            onUnload_();
        // accept() calls done(), so the hook must bear being run twice for one click.
        accept();
    });

    // Opening.
    const QPixmap picture(platform::ProgramPath(QStringLiteral("ico/20040620103211879[1].jpg")));
    if (!picture.isNull())  // a missing picture leaves the place empty
        image1_->setPixmap(picture);
    setWindowTitle(QStringLiteral("关于本系统 "));
    lblVersion_->setText(VersionLine());
    lblTitle_->setText(systemTitle);
    lblDescription_->setText(QStringLiteral("基础类应用程序"));
    platform::CentreOnScreen(this);
}

// Parts absent from the application version count as 0: 2.5 gives 2.5.0, and an empty version
// 0.0.0.
QString frmAbout::VersionLine()
{
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("    版本 %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

// QDialog brings accept(), reject() and the closing of a visible box here, so the hook needs no
// close handler of its own.
void frmAbout::done(int result)
{
    // Every unloading of the box, whatever closed it.
    if (onUnload_)
        onUnload_();
    QDialog::done(result);
}

bool frmAbout::GetKeyValue(platform::Hive keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal)
{
    const platform::RegKey key = platform::Registry::Open(keyRoot, keyName, platform::RegAccess::Read);
    platform::RegValue value;
    if (!key.isOpen() || key.query(subKeyRef, value) != platform::RegStatus::Ok) {
        // Emptied so that a caller reusing one string for several lookups, as StartSysInfo does,
        // cannot take an earlier answer for this one.
        keyVal.clear();
        return false;
    }
    switch (value.type) {
    case platform::RegType::Sz: {
        const qsizetype nul = value.text.indexOf(QChar(u'\0'));
        keyVal = nul < 0 ? value.text : value.text.left(nul);
        break;
    }
    case platform::RegType::Dword:
        // Hexadecimal without prefix or padding: 255 becomes FF, 10 becomes A.
        keyVal = QString::number(value.number, 16).toUpper();
        break;
    }
    return true;
}

void frmAbout::StartSysInfo()
{
    const platform::Hive hklm = platform::Hive::LocalMachine;
    QString program;
    QString value;
    // This value is taken as the program's full path. The fallback value names only a folder, so
    // the file name is added to it and the file must exist.
    if (GetKeyValue(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), value)) {
        program = value;
    } else if (GetKeyValue(hklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                           value)) {
        const QString candidate = LocalPath(value) + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo(candidate).isFile())
            program = candidate;
    }
    // An empty program skips the start and goes straight to the message, which a failed start
    // shows too.
    if (program.isEmpty() || !platform::Processes::Start(LocalPath(program)))
        platform::MsgBox(QStringLiteral("此时系统信息不可用"), platform::Buttons::Ok, QString(), platform::Icon::None, this);
}
