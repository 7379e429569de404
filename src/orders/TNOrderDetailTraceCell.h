#pragma once
// The order detail's link to the order's trace: an icon, "运单轨迹" and a disclosure arrow. The screen knows the row
// by its class when it is tapped.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderDetailTraceCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderDetailTraceCell(QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_titleLabel = nullptr;
};
