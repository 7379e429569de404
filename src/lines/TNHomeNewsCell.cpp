#include "lines/TNHomeNewsCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeNewsCell)

TNHomeNewsCell::TNHomeNewsCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_iconImageView(new tk::ImageView(tk::Image::named(QStringLiteral("home_news_title.png")), contentView())),
      m_infoLabel(new tk::Label(QStringLiteral("云驼物流上线啦!"), contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(TNColor::colorWithRGB(0xF6F6F6));
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    // As high as the row, as wide as the picture at that height.
    const QSizeF size = m_iconImageView->image().size();
    const int width = size.height() > 0 ? int(size.width() * kHeight / size.height()) : kHeight;
    m_iconImageView->setFixedSize(width, kHeight);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setFont(tk::Font::system(14));
    m_infoLabel->setTextColor(TNColor::colorWithRGB(0x888888));

    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The picture as high as the row, at its left edge; the text beside it.
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addWidget(m_infoLabel, 1, Qt::AlignVCenter);
    contentView()->setMinimumHeight(kHeight);
}

#include "moc_TNHomeNewsCell.cpp"
