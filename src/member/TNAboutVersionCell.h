#pragma once
// The about screen's first row: the logo and "当前版本: " with the application's short version.
#include "member/TNPictureCaptionCell.h"

class TNAboutVersionCell : public TNPictureCaptionCell
{
    Q_OBJECT
public:
    explicit TNAboutVersionCell(QWidget *parent = nullptr);

    // The application's short version string.
    static QString versionNumberDisplayString();
};
