#pragma once
// The about screen's first row: the logo and "当前版本: " with the application's short version.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNAboutVersionCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAboutVersionCell(QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *versionLabel() const { return m_versionLabel; }
    // The application's short version string.
    static QString versionNumberDisplayString();

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_versionLabel = nullptr;
};
