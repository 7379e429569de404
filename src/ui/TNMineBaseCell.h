#pragma once
// A member-menu row: icon, grey title and the disclosure arrow. Subclasses set the icon and the title.
#include <QPointer>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNMineBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNMineBaseCell(Style style = Style::Default, const QString &reuseIdentifier = QStringLiteral("TNMineBaseCell"),
                            QWidget *parent = nullptr);

    tk::ImageView *iconImageView();
    tk::Label *titleLabel();

private:
    QPointer<tk::ImageView> m_iconImageView;
    QPointer<tk::Label> m_titleLabel;
};
