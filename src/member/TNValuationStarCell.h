#pragma once
// The five rated aspects of a valuation, one TNValuationItemView each, stacked: editable in the valuation form
// (every aspect starts at five stars), read-only in the valuation detail (setStars).
#include <QList>
#include <QStringList>
#include <memory>

#include "member/TNValuationItemView.h"
#include "model/TNValuationItem.h"
#include "platform/ui/TableViewCell.h"

class TNValuationStarCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNValuationStarCell(QWidget *parent = nullptr);

    // The aspects, in display and sending order.
    static const QStringList &items();
    const QList<TNValuationItemView *> &itemViews() const { return m_itemViews; }

    // The items of the views, in order: what the form sends.
    QList<std::shared_ptr<TNValuationItem>> stars() const;
    // View i shows stars[i] and takes no more taps, for each i below both counts; views beyond keep their own.
    void setStars(const QList<std::shared_ptr<TNValuationItem>> &stars);

private:
    QList<TNValuationItemView *> m_itemViews;
};
