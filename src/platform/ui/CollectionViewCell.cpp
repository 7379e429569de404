/*
 * Builds a cell around a child content view and keeps that view covering the whole cell after
 * every resize.
 */
#include "platform/ui/CollectionViewCell.h"

#include <QResizeEvent>

namespace tk {

CollectionViewCell::CollectionViewCell(QWidget *parent) : View(parent), m_contentView(new View(this))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void CollectionViewCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

} // namespace tk

#include "moc_CollectionViewCell.cpp"
