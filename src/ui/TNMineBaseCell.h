#pragma once
// A member-menu row: icon, grey title and the disclosure arrow. Subclasses set the icon and the title.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNMineBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    TNMineBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNMineBaseCell(QWidget *parent = nullptr) : TNMineBaseCell(Style::Default, QString(), parent) {}
    // A menu entry: its icon, its title and, with `lineUnder`, the grey line under the row.
    TNMineBaseCell(const QString &icon, const QString &title, bool lineUnder, QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::ImageView *m_iconImageView;
    tk::Label *m_titleLabel;
};
