#pragma once
#include "platform/registry.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
namespace plinthex {
class command;
}

// The About box: the system's title, the program's version, a short description and a notice,
// and a button that starts the system-information program recorded in the registry. Ledrin
// parks the day box of its entry grid while the box is open: it passes its EndPrintRun as
// `onUnload`, which the box runs when OK is clicked and again whenever the box is unloaded
// (OK, the close button or Esc). Stockel shows it with its own title and no hook.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const QString& systemTitle, std::function<void()> onUnload, QWidget* parent = nullptr);

    // Starts the system-information program, or says that none is available.
    void StartSysInfo();

    // Reads the value `subKeyRef` of the key `keyName` under the root `keyRoot`, opening the key
    // for reading only (an ordinary user may read what it may not change). Text values come back up to
    // their first NUL, 32-bit numbers as hexadecimal text. False (and keyVal empty) when the key
    // or the value is missing.
    static bool GetKeyValue(platform::Hive keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal);

    // "    版本 " and the version of the running program as major.minor.revision.
    static QString VersionLine();

    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QLabel* lblDisclaimer() const { return lblDisclaimer_; }
    QLabel* Image1() const { return image1_; }
    plinthex::command* cmdOK() const { return cmdOK_; }
    plinthex::command* cmdSysInfo() const { return cmdSysInfo_; }

public slots:
    void done(int result) override;

private:
    std::function<void()> onUnload_;
    QLabel* picIcon_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* lblDisclaimer_ = nullptr;
    plinthex::command* cmdOK_ = nullptr;
    plinthex::command* cmdSysInfo_ = nullptr;
};
