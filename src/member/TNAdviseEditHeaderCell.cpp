#include "member/TNAdviseEditHeaderCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAdviseEditHeaderCell)

TNAdviseEditHeaderCell::TNAdviseEditHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("feedback_icon_big.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_descLabel = new tk::Label(QStringLiteral("欢迎留下宝贵的建议"), contentView());
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    m_descLabel->setFont(tk::Font::system(14));
    m_descLabel->setTextColor(QColor::fromRgb(0xFF9800));
    m_descLabel->setTextAlignment(Qt::AlignCenter);
    setSelectionStyle(SelectionStyle::None);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(20);
    column->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_descLabel, 0, Qt::AlignHCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAdviseEditHeaderCell.cpp"
