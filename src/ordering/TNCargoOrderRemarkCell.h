#pragma once
// The remark row of the last order step; forwards to its view.
#include "ordering/TNCargoOrderRemarkView.h"
#include "ui/TNHostCell.h"

class TNCargoOrderRemarkCell : public TNHostCell<TNCargoOrderRemarkView>
{
    Q_OBJECT
public:
    explicit TNCargoOrderRemarkCell(QWidget *parent = nullptr)
        : TNHostCell(QStringLiteral("remarkView"), {8, 0, 8, 0}, parent) {}

    TNCargoOrderRemarkView *remarkView() const { return hostedView(); }

    QString remark() { return remarkView()->remark(); }
    void setRemark(const QString &remark) { remarkView()->setRemark(remark); }
};
