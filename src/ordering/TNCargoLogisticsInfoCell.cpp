#include "ordering/TNCargoLogisticsInfoCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoLogisticsInfoCell)

TNCargoLogisticsInfoCell::TNCargoLogisticsInfoCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(infoView());
}

TNCargoLogisticsInfoView *TNCargoLogisticsInfoCell::infoView()
{
    if (!m_infoView) {
        m_infoView = new TNCargoLogisticsInfoView(contentView());
        m_infoView->setObjectName(QStringLiteral("infoView"));
    }
    return m_infoView;
}

#include "moc_TNCargoLogisticsInfoCell.cpp"
