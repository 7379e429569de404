#include "member/TNPictureCaptionCell.h"

#include <QVBoxLayout>

#include "ui/TNRowLabel.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TNPictureCaptionCell::TNPictureCaptionCell(const QString &picture, const QString &caption, const QString &captionName,
                                           const QColor &captionColor, QWidget *parent)
    : tk::TableViewCell(parent),
      m_iconImageView(new tk::ImageView(tk::Image::named(picture), contentView())),
      m_captionLabel(TNRowLabel::make(contentView(), captionName, captionColor, caption))
{
    setSelectionStyle(SelectionStyle::None);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_captionLabel->setTextAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(20);
    column->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_captionLabel, 0, Qt::AlignHCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNPictureCaptionCell.cpp"
