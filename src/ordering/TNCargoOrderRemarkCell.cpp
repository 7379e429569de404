#include "ordering/TNCargoOrderRemarkCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoOrderRemarkCell)

TNCargoOrderRemarkCell::TNCargoOrderRemarkCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(remarkView());
}

TNCargoOrderRemarkView *TNCargoOrderRemarkCell::remarkView()
{
    if (!m_remarkView) {
        m_remarkView = new TNCargoOrderRemarkView(contentView());
        m_remarkView->setObjectName(QStringLiteral("remarkView"));
    }
    return m_remarkView;
}

#include "moc_TNCargoOrderRemarkCell.cpp"
