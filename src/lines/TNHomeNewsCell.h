#pragma once
// The home's fixed news line "云驼物流上线啦!" with its title picture; it never changes and reacts to nothing.
#include <QPointer>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNHomeNewsCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;

    explicit TNHomeNewsCell(QWidget *parent = nullptr);

    tk::Label *infoLabel();
    tk::ImageView *iconImageView();

protected:
    void initView();

private:
    QPointer<tk::Label> m_infoLabel;
    QPointer<tk::ImageView> m_iconImageView;
};
