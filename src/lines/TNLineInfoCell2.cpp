/*
 * A fixed-height table row that holds only a TNLineSearchHeaderView, filling it edge to edge over
 * the stretched bar picture. Data goes straight through to that view.
 */
#include "lines/TNLineInfoCell2.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

TK_REGISTER_CLASS(TNLineInfoCell2)

TNLineInfoCell2::TNLineInfoCell2(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

void TNLineInfoCell2::initView()
{
    setSelectionStyle(SelectionStyle::None);
    // The picture is the cell's background view, scaled to fill. The content view is made
    // transparent so the picture shows through.
    auto *background = new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png")));
    background->setContentMode(tk::ImageView::ContentMode::ScaleToFill);
    setBackgroundView(background);
    contentView()->setBackgroundColor(Qt::transparent);

    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setBackgroundColor(Qt::transparent);
    m_containerView->setFixedHeight(kHeight);
    auto *outer = new QVBoxLayout(contentView());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_containerView);

    m_headerView = new TNLineSearchHeaderView(QRect(), m_containerView);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    auto *inner = new QVBoxLayout(m_containerView);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_headerView);
}

// Passes the pointer on unchanged, null included.
void TNLineInfoCell2::updateViewWithData(const TNLineSearchResponse *data) { m_headerView->updateViewWithData(data); }

#include "moc_TNLineInfoCell2.cpp"
