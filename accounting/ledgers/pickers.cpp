#include "accounting/ledgers/pickers.h"

#include "accounting/ledgers/code_lookup.h"
#include "accounting/ledgers/gong_si_input.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/voucher_grid.h"
#include "common/fixed_width.h"
#include "forms/completion_guard.h"
#include "forms/input_helpers.h"
#include "platform/key_phases.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

namespace {

const QString kFontFamily = QStringLiteral("宋体");
const QString kPicture = QStringLiteral("ico/20040620103211879[1].jpg");
constexpr std::uint32_t kBoxBackground = 0xC0FFFF;  // light yellow
constexpr std::uint32_t kBoxText = 0xFF0000;        // blue
constexpr int kCtrlEnter = 10;                      // the character Ctrl+Enter types

struct Design {
    const char* objectName;
    const char* caption;
    int width;  // client area, twips
    int height;
};

Design designOf(CompanySide side)
{
    if (side == CompanySide::YingShou)
        return {"GongSiMing", "Form5", 4545, 5100};
    return {"GongSiMingYFK", "Form6", 4515, 5160};
}

// Every company of the table, in table order.
std::vector<int> allCompanies(const CompanyTable& table)
{
    std::vector<int> all(static_cast<size_t>(qMax(0, qMin(table.count, static_cast<int>(table.codes.size())))));
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    return all;
}

void setColours(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, platform::VbColor(kBoxBackground));
    pal.setColor(QPalette::Text, platform::VbColor(kBoxText));
    w->setPalette(pal);
}

}  // namespace

GongSiMing::GongSiMing(LedrinState& state, CompanySide side, VoucherGrid& grid, int row, QWidget* owner)
    : QWidget(owner, Qt::Dialog), InI(static_cast<qint16>(row)), state_(state), side_(side), grid_(&grid),
      owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Blocks the main window (and nothing else) until it closes, however it closes. Disabling
    // the main window instead would take the focus from the grid's box.
    setWindowModality(Qt::ApplicationModal);
    Build();
    InstallHandlers();
}

GongSiMing::~GongSiMing()
{
    // Let go of the focus while the window is whole: the box's handlers must not run on a
    // half-gone window.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
}

void GongSiMing::Build()
{
    const Design d = designOf(side_);
    setObjectName(QString::fromLatin1(d.objectName));
    setWindowTitle(QString::fromLatin1(d.caption));
    setFixedSize(platform::Twips(d.width), platform::Twips(d.height));
    QFont font(kFontFamily);
    font.setPointSize(9);
    setFont(font);
    QFont boxFont(kFontFamily);
    boxFont.setPointSizeF(10.5);

    auto heading = [this](const QString& name, const QString& text, int top) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        platform::SetTwipsGeometry(label, 240, top, 1020, 300);
        return label;
    };
    heading(QStringLiteral("Label2"), QStringLiteral("公司代码"), 225);
    heading(QStringLiteral("Label3"), QStringLiteral("公司名称"), 1140);

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    guard_ = new common::CompletionGuard(text1_);
    text1_->setFont(boxFont);
    setColours(text1_);
    platform::SetTwipsGeometry(text1_, 1320, 180, 1860, 390);

    // Names run up to 100 bytes: the label wraps them.
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::SetTwipsGeometry(label1_, 1320, 1140, d.width - 1440, 660);

    // Decoration only: the picker works without the picture.
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    platform::SetTwipsGeometry(image1_, 3360, 120, d.width - 3480, 900);

    // The list never takes the focus: the keys stay in the code box.
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(boxFont);
    list1_->setFocusPolicy(Qt::NoFocus);
    setColours(list1_);
    platform::SetTwipsGeometry(list1_, 240, 1860, d.width - 480, d.height - 1860 - 240);

    // Load: the list visible and holding every company, the picture.
    list1_->show();
    ShowList(allCompanies(Companies(state_, side_)));
    const QPixmap picture(platform::ProgramPath(kPicture));
    if (!picture.isNull())
        image1_->setPixmap(picture);
    text1_->setFocus(Qt::OtherFocusReason);
}

void GongSiMing::InstallHandlers()
{
    platform::KeyHandlers h;
    h.gotFocus = [this] { common::FocusColour(text1_); };
    h.lostFocus = [this] { common::BlurColour(text1_); };
    h.keyDown = [this](int& keyCode, int shift) { Text1KeyDown(keyCode, shift); };
    h.keyPress = [this](int& k) { Text1KeyPress(k); };
    platform::InstallKeyHandlers(text1_, h);
    connect(text1_, &QLineEdit::textChanged, this, [this] { Text1Change(); });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1Click(item); });
}

void GongSiMing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::CentreOnScreen(this);
}

// However the picker closes, the main window takes input again (the modality ends with the
// window) and is handed the activation back, so its focus box takes the keys.
void GongSiMing::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (QWidget* owner = owner_) {
        QMetaObject::invokeMethod(
            owner,
            [owner] {
                if (owner->isVisible() && QApplication::activeWindow() != owner)
                    owner->activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void GongSiMing::ShowList(const std::vector<int>& companies)
{
    const CompanyTable table = Companies(state_, side_);
    QStringList items;
    items.reserve(static_cast<qsizetype>(companies.size()));
    for (int i : companies)
        items << CodeListItem(table.codes.at(i), table.names.value(i));
    list1_->clear();
    list1_->addItems(items);
}

void GongSiMing::Text1Change()
{
    const QString upper = text1_->text().toUpper();
    if (upper != text1_->text()) {
        text1_->setText(upper);  // its own change does the rest
        return;
    }
    // A Backspace or Delete does not complete again: the bookkeeper could never shorten a code
    // that one company begins with. The empty box still offers its only company.
    const bool deleted = !guard_->TypedOn() && !upper.isEmpty();
    text1_->end(false);

    // The table as it stands now: a company added since the last key is offered.
    const CompanyTable table = Companies(state_, side_);
    const std::vector<int> shown =
        common::TrimBlanks(upper).isEmpty() ? allCompanies(table) : CodePrefixMatches(table.codes, table.count, upper);
    ShowList(shown);
    if (shown.size() != 1 || deleted)
        return;
    const int i = shown.front();
    const QString code = table.codes.at(i);
    label1_->setText(table.names.value(i));
    if (upper == code)
        return;
    text1_->setText(code);
    // The completed part stays selected, so the rest of the code typed as it stands replaces it
    // instead of being added after it (A, then 0 and 1, is A01, not A0101).
    if (code.startsWith(upper))
        text1_->setSelection(upper.size(), code.size() - upper.size());
    else
        text1_->end(false);
}

void GongSiMing::List1Click(QListWidgetItem* item)
{
    if (!item)
        return;
    const SplitItem picked = SplitGongSiItem(item->text());
    text1_->setText(picked.code);
    label1_->setText(picked.name);
    text1_->setFocus(Qt::OtherFocusReason);
}

void GongSiMing::Text1KeyDown(int& keyCode, int shift)
{
    if (keyCode == platform::KeyEnter && (shift & 2)) {
        keyCode = 0;
        OpenGongSiInput();
    }
}

void GongSiMing::Text1KeyPress(int& k)
{
    if (k == kCtrlEnter) {
        k = 0;
        OpenGongSiInput();
    } else if (k == platform::KeyEnter) {
        k = 0;
        const CompanyTable table = Companies(state_, side_);
        if (FindCode(table.codes, table.count, text1_->text()) >= 0)
            Choose(common::TrimBlanks(text1_->text()));
    } else if (k == platform::KeyEsc) {
        k = 0;
        Choose(QStringLiteral("0"));
    }
}

// The side's company-code window, modal over the picker and the main window. The picker carries
// on afterwards with the table as the window left it.
void GongSiMing::OpenGongSiInput()
{
    ShowGongSiInput(state_, side_, this);
    if (isVisible() && QApplication::activeWindow() != this)
        activateWindow();
}

void GongSiMing::Choose(const QString& code)
{
    if (grid_)
        grid_->SetCompanyCode(InI, code);
    close();
}

GongSiMing* ShowGongSiMing(LedrinState& state, int account, VoucherGrid& grid, int row, QWidget* owner)
{
    const CompanySide side = account == 204 ? CompanySide::YingFu : CompanySide::YingShou;
    auto* picker = new GongSiMing(state, side, grid, row, owner);
    picker->show();
    picker->activateWindow();
    return picker;
}

void InstallCompanyPickers(Form1& form, LedrinState& state)
{
    form.OnGridBuilt([&form, &state](VoucherGrid& grid) {
        grid.OpenCompanyPicker = [&form, &state, &grid](int account, int row) {
            ShowGongSiMing(state, account, grid, row, &form);
        };
    });
}
