#pragma once
// One cargo item of an order with its position: a round number badge, the name, the cargo type, the weight (heavy
// goods) or volume (light goods) in whole units, and the number of pieces. Shown by the cargo step, the cargo
// list and the order detail, each registering it under its class name.
#include <memory>

#include "model/TNCargos.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"

class TNCargoListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBadgeSize = 20;
    static constexpr int kCountLeft = 180;

    explicit TNCargoListItemCell(QWidget *parent = nullptr);

    // Rewrites every text from the item, so a reused row keeps nothing of an earlier one.
    void setCargos(const std::shared_ptr<TNCargos> &cargos);
    std::shared_ptr<TNCargos> cargos() const { return m_cargos; }
    void setNumber(qint64 number);
    qint64 number() const { return m_number; }

    // The texts of the type, quantity and count labels for an item (as the row shows them).
    static QString typeText(const TNCargos &cargos);
    static QString quantityText(const TNCargos &cargos);
    static QString countText(const TNCargos &cargos);

    tk::Label *numberLabel() const { return m_numberLabel; }
    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *typeLabel() const { return m_typeLabel; }
    tk::Label *quantityLabel() const { return m_quantityLabel; }
    tk::Label *countLabel() const { return m_countLabel; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeGreyLabel(const QString &name);

    std::shared_ptr<TNCargos> m_cargos;
    qint64 m_number = 0;
    // Children, made in this order (the stacking order).
    tk::Label *m_nameLabel;
    tk::Label *m_typeLabel;
    tk::Label *m_quantityLabel;
    tk::Label *m_countLabel;
    tk::Label *m_numberLabel;
    tk::LineView *m_bottomLine;
};
