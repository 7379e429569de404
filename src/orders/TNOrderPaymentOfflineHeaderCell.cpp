#include "orders/TNOrderPaymentOfflineHeaderCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNOrderPaymentOfflineHeaderCell)

TNOrderPaymentOfflineHeaderCell::TNOrderPaymentOfflineHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = new tk::Label(QStringLiteral("线下支付"), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNColor::colorWithRGB(0x333333));
    m_descLabel = new tk::Label(QStringLiteral("银行汇款将在1-3个工作日到账"), contentView());
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    m_descLabel->setFont(tk::Font::system(14));
    m_descLabel->setTextColor(TNColor::colorWithRGB(0xEA5451));

    constexpr int kMargin = 8;
    // The title keeps a fixed column, so the note starts 100 from the left.
    m_titleLabel->setFixedWidth(kNoteLeft - kMargin);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kMargin, kMargin, kMargin, 0);
    row->setSpacing(0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_descLabel, 1, Qt::AlignVCenter);
}

#include "moc_TNOrderPaymentOfflineHeaderCell.cpp"
