#pragma once
// One order of the valuation list: the order's card (see TNOrderCardCell) with the grade ("未评价", "好评",
// "中评", "差评" in their colours) as its mark and the order's date as its third line. A reused row shows nothing
// of the one before.
#include <QColor>
#include <memory>

#include "member/TNOrderCardCell.h"
#include "model/TNOrderInfo.h"

class TNValuationListItemCell : public TNOrderCardCell
{
    Q_OBJECT
public:
    explicit TNValuationListItemCell(QWidget *parent = nullptr);

    tk::Label *valuationLabel() const { return markLabel(); }
    tk::Label *createTimeLabel() const { return footLabel(); }

    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);

    // The grade's text colour: none 0x008EFF, "GOOD" 0x00A723, "MIDDLE" 0xFF9801, any other 0xFD2100.
    static QColor gradeColor(const std::shared_ptr<TNOrderValuation> &valuation);

private:
    std::shared_ptr<TNOrderInfo> m_orderInfo;
};
