/*
 * A row that wraps a TNLineRoutePlanView in a white, fixed-height container and forwards route
 * requests to it. Both views are made on first use by their getters, so every caller gets the same
 * instances, and the route view is always parented to the container.
 */
#include "lines/TNLineRoutePlanCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLineRoutePlanCell)

TNLineRoutePlanCell::TNLineRoutePlanCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

tk::View *TNLineRoutePlanCell::containerView()
{
    if (!m_containerView) {
        m_containerView = new tk::View(contentView());
        m_containerView->setObjectName(QStringLiteral("containerView"));
    }
    return m_containerView;
}

TNLineRoutePlanView *TNLineRoutePlanCell::routePlanView()
{
    if (!m_routePlanView) {
        // This calls containerView, so asking for the route view first still creates the container
        // before it.
        m_routePlanView = new TNLineRoutePlanView(QRect(), containerView());
        m_routePlanView->setObjectName(QStringLiteral("routePlanView"));
    }
    return m_routePlanView;
}

void TNLineRoutePlanCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    containerView()->setBackgroundColor(Qt::white);
    containerView()->setFixedHeight(kHeight);
    auto *outer = new QVBoxLayout(contentView());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(containerView());
    auto *inner = new QVBoxLayout(containerView());
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(routePlanView());
}

void TNLineRoutePlanCell::searchRoutePlanningDrive(const TNLocation *startLocation, const TNLocation *endLocation)
{
    routePlanView()->searchRoutePlanningDrive(startLocation, endLocation);
}

#include "moc_TNLineRoutePlanCell.cpp"
