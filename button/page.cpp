/*
 * Builds a page of option groups and keeps them in step with the first selected button. A user's
 * click goes from the group's idClicked signal to Write, which sets the property by name;
 * selections made in code go through Select, which checks the option and then calls Write itself.
 * A new selection runs the other way first: the button's values are read and then selected. Option
 * ids equal the property values, and the code relies on that throughout.
 */
#include "button/page.h"

#include "button/command.h"
#include "button/server_lifetime.h"
#include "platform/winlook.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace plinthex {

namespace {
// The frame is the parent, so it owns the option and the position in twips counts from the frame's
// corner.
QRadioButton* Option(QWidget* frame, const QString& caption, int left, int top, int width, int height)
{
    auto* r = new QRadioButton(caption, frame);
    platform::SetTwipsGeometry(r, left, top, width, height);
    return r;
}
}  // namespace

Page::Page(QWidget* parent) : QWidget(parent)
{
    // Paired with ServerObjectDestroyed in the destructor, so that each page is counted in once
    // and out once.
    ServerObjectCreated();
    setWindowTitle(QStringLiteral("TessalyPlinthex new 1.0"));
    resize(platform::Twips(5130), platform::Twips(4155));

    frame1_ = new QGroupBox(QStringLiteral("焦点"), this);
    platform::SetTwipsGeometry(frame1_, 0, 0, 2175, 1935);
    r1_[0] = Option(frame1_, QStringLiteral("按下后有虚线边框"), 240, 600, 1815, 255);
    r1_[1] = Option(frame1_, QStringLiteral("按下后无虚线边框"), 240, 1320, 1815, 255);

    frame2_ = new QGroupBox(QStringLiteral("失去焦点"), this);
    platform::SetTwipsGeometry(frame2_, 0, 2160, 2175, 1935);
    r2_[0] = Option(frame2_, QStringLiteral("白色"), 240, 480, 1575, 255);
    r2_[1] = Option(frame2_, QStringLiteral("蓝色"), 240, 1080, 1575, 255);

    frame3_ = new QGroupBox(QStringLiteral("风格"), this);
    platform::SetTwipsGeometry(frame3_, 2280, 0, 2535, 1815);
    const QString sampleCaptions[3] = {QStringLiteral("天蓝色"), QStringLiteral("橄榄绿"), QStringLiteral("银色")};
    for (int k = 0; k < 3; ++k) {
        auto* sample = new command(frame3_);
        sample->SetFontName(QStringLiteral("宋体"));
        sample->SetFontSize(9);
        sample->SetCaption(sampleCaptions[k]);
        sample->SetFengGe(k);
        // Sample and option both move down 480 twips per step, which keeps each circle beside its
        // sample: the samples start at 240, 720 and 1200.
        platform::SetTwipsGeometry(sample, 480, 240 + 480 * k, 1815, 375);
        samples_[static_cast<std::size_t>(k)] = sample;
        // Only the circle shows: the caption falls outside the option's 255 twips.
        ty_[static_cast<std::size_t>(k)] = Option(frame3_, QStringLiteral("Option1"), 240, 360 + 480 * k, 255, 255);
    }

    command1_ = new QPushButton(QStringLiteral("恢复默认值"), this);
    platform::SetTwipsGeometry(command1_, 2280, 2040, 2655, 255);

    r1Group_ = new QButtonGroup(this);
    r2Group_ = new QButtonGroup(this);
    tyGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        // The index becomes the button id, which is later written as the property value and used
        // to find the option for a value.
        r1Group_->addButton(r1_[static_cast<std::size_t>(i)], i);
        r2Group_->addButton(r2_[static_cast<std::size_t>(i)], i);
    }
    for (int k = 0; k < 3; ++k)
        tyGroup_->addButton(ty_[static_cast<std::size_t>(k)], k);
    // setChecked does not emit idClicked, so these initial choices write nothing.
    r1_[0]->setChecked(true);
    r2_[0]->setChecked(true);

    // Clicks by the user; selections made in code write through the Select steps.
    connect(r1Group_, &QButtonGroup::idClicked, this, [this](int id) { Write("虚线框", id == 0 ? 0 : 1); });
    connect(r2Group_, &QButtonGroup::idClicked, this, [this](int id) { Write("蓝色框", id == 0 ? 0 : 1); });
    connect(tyGroup_, &QButtonGroup::idClicked, this, [this](int id) { Write("风格", id); });
    // Clicking a sample acts like choosing the option beside it. The index is captured by value
    // because the loop variable is gone when the click arrives.
    for (int k = 0; k < 3; ++k)
        connect(samples_[static_cast<std::size_t>(k)], &command::Click, this, [this, k] { SelectTy(k); });
    // Puts 虚线框 and 蓝色框 back to 0; 风格 keeps its value.
    connect(command1_, &QPushButton::clicked, this, [this] {
        SelectR1(0);
        SelectR2(0);
    });

    // Starts with no selection, so the options stay disabled until SetSelectedControls brings a
    // button.
    SetSelectedControls({});
}

Page::~Page()
{
    ServerObjectDestroyed();
}

// Null with an empty selection, and also once the first button has been deleted, since QPointer
// clears itself. Later entries do not step in for it.
command* Page::First() const
{
    return selection_.isEmpty() ? nullptr : selection_.first().data();
}

void Page::Write(const char* name, std::int32_t value)
{
    // Only the first selected control is changed; with none, writes are ignored.
    if (command* c = First())
        c->SetByName(QString::fromUtf8(name), QVariant::fromValue(static_cast<short>(value)));
}

void Page::SelectNone(QButtonGroup* group)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and then restored.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void Page::Select(QButtonGroup* group, const char* property, std::int32_t value)
{
    QAbstractButton* option = group->button(value);
    // No option has this id, for example 3 for 风格. Returning before Write leaves the button's own
    // value untouched.
    if (!option) {
        SelectNone(group);
        return;
    }
    option->setChecked(true);
    Write(property, value);
}

void Page::SelectR1(std::int32_t value)
{
    Select(r1Group_, "虚线框", value);
}

void Page::SelectR2(std::int32_t value)
{
    Select(r2Group_, "蓝色框", value);
}

void Page::SelectTy(std::int32_t value)
{
    Select(tyGroup_, "风格", value);
}

void Page::SetSelectedControls(const QList<command*>& controls)
{
    selection_.clear();
    for (command* c : controls)
        selection_.append(c);
    const bool any = First() != nullptr;
    for (QAbstractButton* b : r1Group_->buttons() + r2Group_->buttons() + tyGroup_->buttons())
        b->setEnabled(any);
    command1_->setEnabled(any);
    if (!any)
        return;
    command* c = First();
    // All three values are read before the first SelectR1, because the Select calls write back to
    // the same button.
    const std::int32_t xuXianKuang = c->XuXianKuang();
    const std::int32_t lanSeKuang = c->LanSeKuang();  // the read refreshes the control's resting look
    const std::int32_t fengGe = c->FengGe();
    SelectR1(xuXianKuang);
    SelectR2(lanSeKuang);
    SelectTy(fengGe);
}

void Page::Apply()
{
    // checkedId is -1 when no option is checked, so a value that matched no option is not
    // overwritten on applying.
    if (r1Group_->checkedId() >= 0)
        Write("虚线框", r1Group_->checkedId() == 0 ? 0 : 1);
    if (r2Group_->checkedId() >= 0)
        Write("蓝色框", r2Group_->checkedId() == 0 ? 0 : 1);
    if (tyGroup_->checkedId() >= 0)
        Write("风格", tyGroup_->checkedId());
}

}  // namespace plinthex
