#pragma once
// One order of the valuation list: start and end cities, the grade ("未评价", "好评", "中评", "差评" in their
// colours), the cargo and the order's date. A reused row shows nothing of the one before.
#include <QColor>
#include <memory>

#include "model/TNOrderInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNValuationListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kIconSize = 49;
    static constexpr int kCityMinWidth = 50;

    explicit TNValuationListItemCell(Style style = Style::Default,
                                     const QString &reuseIdentifier = QStringLiteral("TNValuationListItemCell"),
                                     QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *startCityLabel() const { return m_startCityLabel; }
    tk::ImageView *toImageView() const { return m_toImageView; }
    tk::Label *endCityLabel() const { return m_endCityLabel; }
    tk::Label *valuationLabel() const { return m_valuationLabel; }
    tk::Label *cargoLabel() const { return m_cargoLabel; }
    tk::Label *createTimeLabel() const { return m_createTimeLabel; }

    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);

    // The grade's text colour: none 0x008EFF, "GOOD" 0x00A723, "MIDDLE" 0xFF9801, any other 0xFD2100.
    static QColor gradeColor(const std::shared_ptr<TNOrderValuation> &valuation);

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_startCityLabel = nullptr;
    tk::ImageView *m_toImageView = nullptr;
    tk::Label *m_endCityLabel = nullptr;
    tk::Label *m_valuationLabel = nullptr;
    tk::Label *m_cargoLabel = nullptr;
    tk::Label *m_createTimeLabel = nullptr;
    std::shared_ptr<TNOrderInfo> m_orderInfo;
};
