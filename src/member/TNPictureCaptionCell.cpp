#include "member/TNPictureCaptionCell.h"

#include <QVBoxLayout>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TNPictureCaptionCell::TNPictureCaptionCell(const QString &picture, const QString &caption, const QString &captionName,
                                           const QColor &captionColor, QWidget *parent)
    : tk::TableViewCell(parent),
      m_iconImageView(new tk::ImageView(tk::Image::named(picture), contentView())),
      m_captionLabel(new tk::Label(caption, contentView()))
{
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_captionLabel->setObjectName(captionName);
    m_captionLabel->setFont(tk::Font::system(14));
    m_captionLabel->setTextColor(captionColor);
    m_captionLabel->setTextAlignment(Qt::AlignCenter);
    setSelectionStyle(SelectionStyle::None);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(20);
    column->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_captionLabel, 0, Qt::AlignHCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNPictureCaptionCell.cpp"
