#pragma once
#include "button/plinthex_export.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace plinthex {

class command;

// The design-time property page of the button: edits 虚线框, 蓝色框 and 风格 of the first selected
// button. Every choice is written to that button at once; applying writes the same values again.
class PLINTHEX_EXPORT Page : public QWidget {
    Q_OBJECT

public:
    explicit Page(QWidget* parent = nullptr);
    ~Page() override;

    // The design environment hands the page a new selection. An empty selection disables the options.
    void SetSelectedControls(const QList<command*>& controls);
    // The design environment applies the page.
    void Apply();

    // The page's controls, by their names.
    QRadioButton* r1(int index) const { return r1_[static_cast<std::size_t>(index)]; }
    QRadioButton* r2(int index) const { return r2_[static_cast<std::size_t>(index)]; }
    QRadioButton* ty(int index) const { return ty_[static_cast<std::size_t>(index)]; }
    command* Sample(int index) const { return samples_[static_cast<std::size_t>(index)]; }  // command(k)
    QPushButton* Command1() const { return command1_; }

private:
    command* First() const;
    void Write(const char* name, std::int32_t value);
    // Selecting an option in code counts as a click on it: the value is written at once. A value
    // outside the group's options selects none of them and writes nothing.
    void SelectR1(std::int32_t value);
    void SelectR2(std::int32_t value);
    void SelectTy(std::int32_t value);
    void Select(QButtonGroup* group, const char* property, std::int32_t value);
    static void SelectNone(QButtonGroup* group);

    std::array<QRadioButton*, 2> r1_{};
    std::array<QRadioButton*, 2> r2_{};
    std::array<QRadioButton*, 3> ty_{};
    std::array<command*, 3> samples_{};
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QButtonGroup* r1Group_ = nullptr;
    QButtonGroup* r2Group_ = nullptr;
    QButtonGroup* tyGroup_ = nullptr;
    QPushButton* command1_ = nullptr;
    QList<QPointer<command>> selection_;
};

}  // namespace plinthex
