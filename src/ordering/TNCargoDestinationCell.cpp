/*
 * Holds the route view in a table row with 8-point insets at both sides and no selection look. It
 * keeps the line it is given and passes it on to the route view.
 */
#include "ordering/TNCargoDestinationCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoDestinationCell)

TNCargoDestinationCell::TNCargoDestinationCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_destinationView = new TNCargoDestinationView(contentView());
    m_destinationView->setObjectName(QStringLiteral("destinationView"));
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    // 8 at left and right only; the route view's own minimum height sets the row's height.
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(m_destinationView);
}

void TNCargoDestinationCell::setLine(const std::shared_ptr<TNLine> &line)
{
    m_line = line;
    m_destinationView->setLine(line);
}

#include "moc_TNCargoDestinationCell.cpp"
