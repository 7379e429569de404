#pragma once
// The top row of the login screen: the logo and "客户版" below it.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNLoginHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kLabelBottom = 44;
    static constexpr int kLogoToLabel = 8;

    explicit TNLoginHeaderCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *logoImageView() const { return m_logoImageView; }
    tk::Label *nameLabel() const { return m_nameLabel; }

private:
    tk::View *m_containerView;
    tk::ImageView *m_logoImageView;
    tk::Label *m_nameLabel;
};
