#pragma once
// The delivery modes row of the payment and delivery step; forwards to its view.
#include <memory>

#include "ordering/TNCargoLogisticsInfoView.h"
#include "ui/TNHostCell.h"

class TNCargoLogisticsInfoCell : public TNHostCell<TNCargoLogisticsInfoView>
{
    Q_OBJECT
public:
    explicit TNCargoLogisticsInfoCell(QWidget *parent = nullptr)
        : TNHostCell(QStringLiteral("infoView"), {8, 0, 8, 0}, parent) {}

    TNCargoLogisticsInfoView *infoView() const { return hostedView(); }

    void setLogisticsInfo(const std::shared_ptr<TNLogisticsInfo> &logisticsInfo)
    {
        infoView()->setLogisticsInfo(logisticsInfo);
    }
    std::shared_ptr<TNLogisticsInfo> logisticsInfo() { return infoView()->logisticsInfo(); }
};
