#pragma once
// The feedback screen's first row: the feedback picture and "欢迎留下宝贵的建议".
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNAdviseEditHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditHeaderCell(QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *descLabel() const { return m_descLabel; }

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_descLabel = nullptr;
};
