#pragma once
// The delivery modes row of the payment and delivery step; forwards to its view.
#include <QPointer>
#include <memory>

#include "ordering/TNCargoLogisticsInfoView.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNCargoLogisticsInfoCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoLogisticsInfoCell(Style style = Style::Default,
                                      const QString &reuseIdentifier = QStringLiteral("TNCargoLogisticsInfoCell"),
                                      QWidget *parent = nullptr);

    TNCargoLogisticsInfoView *infoView();

    void setLogisticsInfo(const std::shared_ptr<TNLogisticsInfo> &logisticsInfo)
    {
        infoView()->setLogisticsInfo(logisticsInfo);
    }
    std::shared_ptr<TNLogisticsInfo> logisticsInfo() { return infoView()->logisticsInfo(); }

private:
    QPointer<TNCargoLogisticsInfoView> m_infoView;
};
