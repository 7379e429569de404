#pragma once
// The feedback screen's first row: the feedback picture and "欢迎留下宝贵的建议".
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNAdviseEditHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditHeaderCell(Style style = Style::Default,
                                    const QString &reuseIdentifier = QStringLiteral("TNAdviseEditHeaderCell"),
                                    QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *descLabel() const { return m_descLabel; }

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_descLabel = nullptr;
};
