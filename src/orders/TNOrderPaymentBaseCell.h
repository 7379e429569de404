#pragma once
// A payment channel row: the channel's logo, its name and note (from 100 from the left) and a radio image that is
// checked while the row is selected. The three channels fill texts and logo in their constructors.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTextLeft = 100;

    explicit TNOrderPaymentBaseCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *descLabel() const { return m_descLabel; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    // "radio_normal.png", highlighted "radio_checked.png".
    tk::ImageView *checkImageView() const { return m_checkImageView; }

    // The radio image follows the selection.
    void setSelected(bool selected, bool animated) override;

protected:
    void setChannel(const QString &title, const QString &note, const QString &logo);
    // A one-pixel 0xDDDDDD line along the content's bottom.
    tk::LineView *addBottomHairline();

private:
    tk::Label *m_titleLabel;
    tk::Label *m_descLabel;
    tk::ImageView *m_iconImageView;
    tk::ImageView *m_checkImageView;
};
