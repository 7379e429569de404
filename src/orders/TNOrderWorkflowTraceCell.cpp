#include "orders/TNOrderWorkflowTraceCell.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNOrderWorkflowTraceCell)

namespace {
constexpr int kWorkflowMargin = 8;

tk::Label *workflowTraceLabel(QWidget *parent, const QString &name)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    label->setWordWrap(true);
    label->setNumberOfLines(0);
    return label;
}
} // namespace

TNOrderWorkflowTraceCell::TNOrderWorkflowTraceCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_flowLineView = new tk::View(contentView());
    m_flowLineView->setObjectName(QStringLiteral("flowLineView"));
    m_flowLineView->setBackgroundColor(TNUIColors::lineGrey());
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("state_icon_tree_01.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_titleLabel = workflowTraceLabel(contentView(), QStringLiteral("titleLabel"));
    m_timeLabel = workflowTraceLabel(contentView(), QStringLiteral("timeLabel"));
    m_detailLabel = workflowTraceLabel(contentView(), QStringLiteral("detailLabel"));
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(kTextLeft, kWorkflowMargin, kWorkflowMargin, kWorkflowMargin);
    column->setSpacing(kWorkflowMargin);
    column->addWidget(m_titleLabel);
    column->addWidget(m_timeLabel);
    column->addWidget(m_detailLabel);
    m_bottomLine = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), 0.5, contentView());
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
}

void TNOrderWorkflowTraceCell::setOrderTraceVo(const std::shared_ptr<TNOrderTraceVo> &orderTraceVo)
{
    m_orderTraceVo = orderTraceVo;
    m_detailLabel->setText(orderTraceVo ? orderTraceVo->content() : QString());
    m_titleLabel->setText(orderTraceVo ? orderTraceVo->title() : QString());
    m_timeLabel->setText(orderTraceVo ? orderTraceVo->dateDesc() : QString());
    placeTimeline();
}

void TNOrderWorkflowTraceCell::setFirst(bool first, bool last)
{
    m_first = first;
    m_last = last;
    placeTimeline();
}

void TNOrderWorkflowTraceCell::setBottomLineHidden(bool hidden) { m_bottomLine->setHidden(hidden); }

void TNOrderWorkflowTraceCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    placeTimeline();
}

void TNOrderWorkflowTraceCell::placeTimeline()
{
    const QRect content = contentView()->rect();
    const int top = flowLineTop();
    m_flowLineView->setGeometry(kLineX, top, 1, std::max(0, content.height() - top));
    // The icon sits on the timeline, level with the title.
    const int titleCentre = m_titleLabel->geometry().isValid() && m_titleLabel->height() > 0
                                ? m_titleLabel->geometry().center().y()
                                : kWorkflowMargin + m_titleLabel->sizeHint().height() / 2;
    m_iconImageView->move(kLineX - kIconSize / 2, titleCentre - kIconSize / 2);
    m_iconImageView->raise();
    m_bottomLine->setGeometry(kTextLeft, content.height() - 1,
                              std::max(0, content.width() - kTextLeft - kWorkflowMargin), 1);
    m_bottomLine->raise();
}

#include "moc_TNOrderWorkflowTraceCell.cpp"
