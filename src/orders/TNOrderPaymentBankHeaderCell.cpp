#include "orders/TNOrderPaymentBankHeaderCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNOrderPaymentBankHeaderCell)

tk::Label *TNOrderPaymentBankHeaderCell::addSectionTitle(tk::TableViewCell *cell, const QString &title)
{
    cell->setSelectionStyle(SelectionStyle::None);
    auto *label = new tk::Label(title, cell->contentView());
    label->setObjectName(QStringLiteral("titleLabel"));
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNColor::colorWithRGB(0x333333));
    auto *row = new QHBoxLayout(cell->contentView());
    row->setContentsMargins(8, 8, 8, 0);
    row->addWidget(label);
    return label;
}

TNOrderPaymentBankHeaderCell::TNOrderPaymentBankHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_titleLabel(addSectionTitle(this, QStringLiteral("网银支付")))
{
}

#include "moc_TNOrderPaymentBankHeaderCell.cpp"
