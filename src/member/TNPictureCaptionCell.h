#pragma once
// A first row of a member screen (about, feedback): a picture over a centred 14-point caption, 20 points apart and
// 20 from the row's top and bottom, a bottom line and no selection highlight.
#include <QColor>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNPictureCaptionCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *captionLabel() const { return m_captionLabel; }

protected:
    // The caption is named `captionName` for tests.
    TNPictureCaptionCell(const QString &picture, const QString &caption, const QString &captionName,
                         const QColor &captionColor, QWidget *parent);

private:
    tk::ImageView *m_iconImageView;
    tk::Label *m_captionLabel;
};
