#include "ordering/TNCargoInsureInfoCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoInsureInfoCell)

TNCargoInsureInfoCell::TNCargoInsureInfoCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(insureInfoView());
}

TNCargoInsureInfoView *TNCargoInsureInfoCell::insureInfoView()
{
    if (!m_insureInfoView) {
        m_insureInfoView = new TNCargoInsureInfoView(contentView());
        m_insureInfoView->setObjectName(QStringLiteral("insureInfoView"));
    }
    return m_insureInfoView;
}

#include "moc_TNCargoInsureInfoCell.cpp"
