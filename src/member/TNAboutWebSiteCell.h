#pragma once
// The about row "官方网站": the web-site address (setting TARN_WEB_SITE_URL); a tap opens it outside the program.
#include "member/TNAboutBaseCell.h"

class TNAboutWebSiteCell : public TNAboutBaseCell
{
    Q_OBJECT
public:
    explicit TNAboutWebSiteCell(QWidget *parent = nullptr);

    // The address shown and opened.
    static QString webSiteAddress();
};
