#pragma once
#include <QDialog>
#include <functional>

class ChartWatch;
class QLabel;
class QLineEdit;
class QWidget;
struct LedrinState;

// The small window "Form5" that adds one account to the chart of accounts while a voucher is
// typed. The grid opens it modally with the code the chart lacks; OK appends the account line
// to DaiMa, reloads the chart and hands code and name back to the grid row; Cancel (or the
// frame's close) writes nothing.
class Add_KeMu : public QDialog {
    Q_OBJECT
public:
    // Writes the added account into the grid row that asked for it.
    using FillRow = std::function<void(int row, const QString& code, const QString& name)>;

    Add_KeMu(LedrinState& state, ChartWatch& chart, FillRow fillRow, QWidget* parent = nullptr);
    ~Add_KeMu() override;

    qint16 Add_Index = 0;     // grid row (0..7) that receives the account
    bool Add_KeMu_B = false;  // true once OK has appended the account

    QLineEdit* Text1() const;  // code
    QLineEdit* Text2() const;  // name
    QWidget* Cmd_OK() const;
    QWidget* Cmd_Cancle() const;

    void Cmd_OK_Click();
    void Cmd_Cancle_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Controls;
    void CodeLostFocus();
    void Tell(const QString& message, const QString& title = QStringLiteral("提示"));

    Controls* c_ = nullptr;
    LedrinState& state_;
    ChartWatch& chart_;
    FillRow fillRow_;
    bool closed_ = false;
};
