#pragma once
// The home's fixed news line "云驼物流上线啦!" with its title picture; it never changes and reacts to nothing.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNHomeNewsCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;

    explicit TNHomeNewsCell(QWidget *parent = nullptr);

    tk::Label *infoLabel() const { return m_infoLabel; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }

private:
    tk::ImageView *m_iconImageView;
    tk::Label *m_infoLabel;
};
