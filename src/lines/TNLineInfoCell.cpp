/*
 * One row that stacks the figures panel and the manual-quote panel on the same spot and shows
 * exactly one of them. updateViewWithData chooses by whether a result is given, then
 * updateConstraints sets the container height for whichever panel is visible.
 */
#include "lines/TNLineInfoCell.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

TK_REGISTER_CLASS(TNLineInfoCell)

TNLineInfoCell::TNLineInfoCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

void TNLineInfoCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *background = new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png")));
    background->setContentMode(tk::ImageView::ContentMode::ScaleToFill);
    setBackgroundView(background);
    contentView()->setBackgroundColor(Qt::transparent);

    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setBackgroundColor(Qt::transparent);
    auto *outer = new QVBoxLayout(contentView());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_containerView);

    m_headerView = new TNLineSearchHeaderView(QRect(), m_containerView);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_emptyView = new TNLineSearchEmptyView(QRect(), m_containerView);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    auto *stack = new QStackedLayout(m_containerView);
    // StackAll keeps both panels in the layout at once, so visibility alone decides which one is
    // seen.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_headerView);
    stack->addWidget(m_emptyView);
    // Starts in the empty state, 100 high, until a result arrives.
    updateViewWithData(nullptr);
}

void TNLineInfoCell::updateViewWithData(const TNLineSearchResponse *data)
{
    m_emptyView->setVisible(!data);
    m_headerView->setVisible(data != nullptr);
    if (data)
        m_headerView->updateViewWithData(data);
    updateConstraints();
}

void TNLineInfoCell::updateConstraints()
{
    // Reads the choice back from visibility: a hidden header gives 100, and a hidden empty panel
    // gives 180.
    if (m_headerView->isHidden())
        m_containerView->setFixedHeight(100);
    else if (m_emptyView->isHidden())
        m_containerView->setFixedHeight(180);
}

#include "moc_TNLineInfoCell.cpp"
