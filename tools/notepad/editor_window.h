#pragma once
#include <QMainWindow>
#include <QString>

#include "tools/notepad/gbk_document.h"

class QAction;
class QLabel;
class QPlainTextEdit;

namespace notepad {

// The editor's window: one file, plain text without wrapping in a fixed-width CJK face (so that
// the fields of the data files stand in columns), the caret's line, column and GBK byte column
// in the status bar.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);

    // Opens a file; a missing one is a new, empty file that the first save creates.
    void openFile(const QString& path);
    bool save();  // false when nothing was written (the reason has been shown)

    QPlainTextEdit* editor() const { return editor_; }
    QString filePath() const { return path_; }
    QString lineEnd() const { return lineEnd_; }
    bool isReadOnly() const { return readOnly_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateTitle();
    void updateCaretInfo();
    bool saveAs();
    void find();
    void findNext();

    QPlainTextEdit* editor_;
    QLabel* caretInfo_;
    QAction* saveAction_ = nullptr;
    QString path_;
    QString lineEnd_ = QStringLiteral("\r\n");
    QString lastSearch_;
    bool readOnly_ = false;
    FileStamp stamp_;  // the file as it was when opened or last saved
};

}  // namespace notepad
