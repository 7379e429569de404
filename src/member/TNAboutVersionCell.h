#pragma once
// The about screen's first row: the logo and "当前版本: " with the application's short version.
#include <QPointer>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNAboutVersionCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAboutVersionCell(Style style = Style::Default,
                                const QString &reuseIdentifier = QStringLiteral("TNAboutVersionCell"),
                                QWidget *parent = nullptr);

    tk::ImageView *iconImageView();
    tk::Label *versionLabel();
    // The application's short version string.
    static QString versionNumberDisplayString();

private:
    QPointer<tk::ImageView> m_iconImageView;
    QPointer<tk::Label> m_versionLabel;
};
