// Stand-in for the voucher entry grid until its own implementation lands: the day box and the
// entry-number label only, so that the main window can be built and tested.
#include "accounting/workbench/voucher_grid.h"

#include <QLabel>
#include <QLineEdit>

struct VoucherGrid::Controls {
    QLineEdit* riQi = nullptr;
    QLabel* label10 = nullptr;
};

VoucherGrid::VoucherGrid(LedrinState& state, QWidget* parent) : QWidget(parent), c_(new Controls), state_(state)
{
    c_->riQi = new QLineEdit(this);
    c_->riQi->setObjectName(QStringLiteral("RiQi"));
    c_->riQi->setGeometry(60, 40, 40, 22);
    c_->label10 = new QLabel(this);
    c_->label10->setObjectName(QStringLiteral("Label10"));
    c_->label10->setGeometry(200, 40, 60, 22);
}

VoucherGrid::~VoucherGrid() { delete c_; }

void VoucherGrid::InitGrid() { c_->riQi->clear(); }
void VoucherGrid::ResetEntryState() {}
void VoucherGrid::ShuChu() {}
QLineEdit* VoucherGrid::RiQi() const { return c_->riQi; }
void VoucherGrid::SetEntryNumber(int luRuHao) { c_->label10->setText(QString::number(luRuHao)); }
void VoucherGrid::SetCompanyCode(int, const QString&) {}
