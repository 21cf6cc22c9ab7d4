/*
 * Keeps one text file in a plain-text widget and moves it between screen and disk. openFile fills
 * the widget and records the path, line end, read-only flag and disk stamp; save compares that
 * stamp with the disk before handing the text to SaveText, and saveAs switches path and stamp
 * first, then goes through save. Signals connected in the constructor keep the title in step with
 * the modified flag and the status bar in step with the caret. closeEvent uses the result of save
 * to decide whether the window may close.
 */
#include "tools/notepad/editor_window.h"

#include "common/gbk.h"
#include "platform/dialogs.h"
#include "tools/notepad/gbk_document.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>

namespace notepad {

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), editor_(new QPlainTextEdit(this)), caretInfo_(new QLabel(this))
{
    setCentralWidget(editor_);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont face(QStringLiteral("WenQuanYi Zen Hei Mono"));
    face.setStyleHint(QFont::Monospace);
    face.setPointSize(11);
    editor_->setFont(face);
    statusBar()->addPermanentWidget(caretInfo_);
    // Must run before openFile, which uses saveAction_; that pointer is null until the menus
    // exist.
    buildMenus();
    // setPlainText keeps the same QTextDocument, so this one connection still holds after a file
    // is loaded.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { updateCaretInfo(); });
    resize(800, 600);
    // The signals report changes only, so the first title and caret text are set by hand.
    updateTitle();
    updateCaretInfo();
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    saveAction_ = file->addAction(QStringLiteral("保存(&S)"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("另存为(&A)..."), this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("退出(&X)"), this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    edit->addAction(QStringLiteral("撤销(&U)"), QKeySequence::Undo, editor_, &QPlainTextEdit::undo);
    edit->addAction(QStringLiteral("重做(&R)"), QKeySequence::Redo, editor_, &QPlainTextEdit::redo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("剪切(&T)"), QKeySequence::Cut, editor_, &QPlainTextEdit::cut);
    edit->addAction(QStringLiteral("复制(&C)"), QKeySequence::Copy, editor_, &QPlainTextEdit::copy);
    edit->addAction(QStringLiteral("粘贴(&P)"), QKeySequence::Paste, editor_, &QPlainTextEdit::paste);
    edit->addSeparator();
    edit->addAction(QStringLiteral("查找(&F)..."), QKeySequence::Find, this, [this] { find(); });
    edit->addAction(QStringLiteral("查找下一个(&N)"), QKeySequence::FindNext, this, [this] { findNext(); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("全选(&A)"), QKeySequence::SelectAll, editor_, &QPlainTextEdit::selectAll);

    QMenu* format = menuBar()->addMenu(QStringLiteral("格式(&O)"));
    QAction* wrap = format->addAction(QStringLiteral("自动换行(&W)"));
    wrap->setCheckable(true);
    // The action starts unchecked, which matches the NoWrap mode set in the constructor.
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        editor_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
}

void EditorWindow::openFile(const QString& path)
{
    // Made absolute so that a later change of the working directory cannot send the save
    // elsewhere.
    path_ = QFileInfo(path).absoluteFilePath();
    // Taken before the file is read: a write that lands between the two steps leaves an outdated
    // stamp, and save then asks. In the opposite order that write would go unnoticed. A missing
    // file gives a stamp with exists false, which still matches at the first save unless someone
    // has created the file meanwhile.
    stamp_ = StampOf(path_);
    const LoadedText loaded = LoadText(path_);
    lineEnd_ = loaded.lineEnd;
    readOnly_ = loaded.readOnly;
    editor_->setPlainText(loaded.text);
    editor_->setReadOnly(readOnly_);
    saveAction_->setEnabled(!readOnly_);
    // Loading is not an edit; with the flag cleared, closing an untouched file asks nothing.
    editor_->document()->setModified(false);
    if (!loaded.error.isEmpty())
        platform::MsgBox(loaded.error, platform::Buttons::Ok, QStringLiteral("记事本"), platform::Icon::Exclamation, this);
    if (!loaded.exists)
        statusBar()->showMessage(QStringLiteral("新文件，保存时建立"));
    else if (loaded.mixedLineEnds)
        statusBar()->showMessage(QStringLiteral("文件的行尾不一致，保存时统一为 %1")
                                     .arg(lineEnd_ == QStringLiteral("\r\n") ? QStringLiteral("CR LF") : QStringLiteral("LF")));
    // A new path or read-only flag does not by itself emit modificationChanged, so the title is
    // refreshed here.
    updateTitle();
}

// Returns true once the file holds the text, even if syncing its folder failed. An untitled
// document is passed to saveAs, which calls back here with a path set.
bool EditorWindow::save()
{
    if (readOnly_)
        return false;
    if (path_.isEmpty())
        return saveAs();
    // The document's raw text keeps every character as typed; only its paragraph marks become
    // line ends.
    QString text = editor_->document()->toRawText();
    // Both replacements swap one character for one, so an index into text is also a position in
    // the document. The selection of a character that cannot be encoded depends on this.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Ledrin may have saved vouchers into this file since it was opened here; writing the old
    // text over them would lose them without a word.
    if (StampOf(path_) != stamp_
        && platform::MsgBox(QStringLiteral("文件“%1”打开后已被其他程序改动（例如Ledrin又存了凭证）。"
                                           "现在保存会丢掉那些改动。\n仍要保存请点击确定，否则点击取消，"
                                           "再关闭并重新打开该文件。")
                                .arg(path_),
                            platform::Buttons::OkCancel, QStringLiteral("记事本"), platform::Icon::Exclamation, this)
               != platform::Answer::Ok)
        return false;
    const EncodeResult result = SaveText(path_, text, lineEnd_);
    if (result.placed) {
        // Saved: only the folder's sync failed. The text is the file's now.
        platform::MsgBox(result.error, platform::Buttons::Ok, QStringLiteral("记事本"), platform::Icon::Exclamation, this);
    } else if (!result.ok) {
        // The position stays -1 when encoding succeeded and the write failed; then there is no
        // character to select.
        if (result.position >= 0) {
            QTextCursor c = editor_->textCursor();
            c.setPosition(static_cast<int>(result.position));
            c.setPosition(static_cast<int>(result.position) + 1, QTextCursor::KeepAnchor);
            editor_->setTextCursor(c);
        }
        platform::MsgBox(result.error, platform::Buttons::Ok, QStringLiteral("记事本"), platform::Icon::Critical, this);
        return false;
    }
    // Our own write changes the file's identity, size or time. Without a fresh stamp the next save
    // would take it for another program's change.
    stamp_ = StampOf(path_);
    editor_->document()->setModified(false);
    statusBar()->showMessage(QStringLiteral("已保存"), 3000);
    return true;
}

bool EditorWindow::saveAs()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("另存为"), path_);
    if (chosen.isEmpty())
        return false;
    const QString old = path_;
    const FileStamp oldStamp = stamp_;
    // save works on path_ and stamp_, so both are switched before the call. The path must not be
    // empty here, or save would come straight back to saveAs.
    path_ = chosen;
    stamp_ = StampOf(chosen);  // the file dialog has asked before replacing it
    readOnly_ = false;
    if (!save()) {
        // Path and stamp go back together, because a stamp means something only for the file it
        // was taken from.
        path_ = old;
        stamp_ = oldStamp;
        return false;
    }
    // save refreshes the title only if the modified flag flips; saving an unmodified document
    // under a new name needs this call.
    updateTitle();
    return true;
}

void EditorWindow::find()
{
    const platform::InputResult r = platform::InputBox(QStringLiteral("查找内容："), QStringLiteral("查找"), lastSearch_, this);
    if (!r.accepted || r.text.isEmpty())
        return;
    lastSearch_ = r.text;
    findNext();
}

// With no search text yet it calls find, which calls back only after storing a non-empty text, so
// a cancelled prompt ends the exchange.
void EditorWindow::findNext()
{
    if (lastSearch_.isEmpty()) {
        find();
        return;
    }
    // A hit becomes the selection and the next search starts after it, so repeated calls step
    // through the matches.
    if (editor_->find(lastSearch_))
        return;
    // Go round once from the top.
    QTextCursor top = editor_->textCursor();
    top.movePosition(QTextCursor::Start);
    // Kept because the second search has to move the caret to the top; when that fails too, the
    // user's caret and selection are put back.
    const QTextCursor before = editor_->textCursor();
    editor_->setTextCursor(top);
    if (!editor_->find(lastSearch_)) {
        editor_->setTextCursor(before);
        platform::MsgBox(QStringLiteral("找不到“%1”").arg(lastSearch_), platform::Buttons::Ok, QStringLiteral("记事本"),
                         platform::Icon::Information, this);
    }
}

void EditorWindow::updateTitle()
{
    const QString name = path_.isEmpty() ? QStringLiteral("无标题") : QFileInfo(path_).fileName();
    const QString mark = editor_->document()->isModified() ? QStringLiteral("*") : QString();
    const QString ro = readOnly_ ? QStringLiteral(" [只读]") : QString();
    setWindowTitle(mark + name + ro + QStringLiteral(" - 记事本"));
}

// Column counts UTF-16 units and byte counts GBK bytes, both from 1. With the caret after “中a” the
// column is 3, while the byte is 4, since “中” takes two bytes.
void EditorWindow::updateCaretInfo()
{
    const QTextCursor c = editor_->textCursor();
    const QString before = c.block().text().left(c.positionInBlock());
    caretInfo_->setText(QStringLiteral("第 %1 行，第 %2 列，字节 %3")
                            .arg(c.blockNumber() + 1)
                            .arg(c.positionInBlock() + 1)
                            .arg(common::ByteLen(before) + 1));
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (readOnly_ || !editor_->document()->isModified()) {
        event->accept();
        return;
    }
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("记事本"));
    box.setIcon(QMessageBox::Question);
    box.setText(QStringLiteral("是否保存对“%1”的修改？")
                    .arg(path_.isEmpty() ? QStringLiteral("无标题") : QFileInfo(path_).fileName()));
    QPushButton* yes = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // save runs only if its button was clicked. If it returns false, through an error or a
    // cancelled dialog, the close is refused and the edits stay in the window.
    if (box.clickedButton() == no || (box.clickedButton() == yes && save()))
        event->accept();
    else
        event->ignore();
}

}  // namespace notepad
