#include "orders/TNOrderTransportTraceCell.h"

#include <QVBoxLayout>
#include <algorithm>

#include "orders/TNOrderWorkflowTraceCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNOrderTransportTraceCell)

namespace {
constexpr int kOrderTransportTraceCellMargin = 8;
constexpr int kLineX = TNOrderWorkflowTraceCell::kLineX;
constexpr int kOrderTransportTraceCellTextLeft = TNOrderWorkflowTraceCell::kTextLeft;

tk::Label *traceLabel(QWidget *parent, const QString &name)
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

TNOrderTransportTraceCell::TNOrderTransportTraceCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_flowLineView = new tk::View(contentView());
    m_flowLineView->setObjectName(QStringLiteral("flowLineView"));
    m_flowLineView->setBackgroundColor(TNUIColors::lineGrey());
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("timeline_dot_gray.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kDotSize, kDotSize);
    m_timeLabel = traceLabel(contentView(), QStringLiteral("timeLabel"));
    m_locationLabel = traceLabel(contentView(), QStringLiteral("locationLabel"));
    m_detailLabel = traceLabel(contentView(), QStringLiteral("detailLabel"));
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(kOrderTransportTraceCellTextLeft, kOrderTransportTraceCellMargin,
                               kOrderTransportTraceCellMargin, kOrderTransportTraceCellMargin);
    column->setSpacing(kOrderTransportTraceCellMargin);
    column->addWidget(m_timeLabel);
    column->addWidget(m_locationLabel);
    column->addWidget(m_detailLabel);
    m_bottomLine = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), 0.5, contentView());
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
}

void TNOrderTransportTraceCell::setTrackPoint(const std::shared_ptr<TNOrderTrackPoint> &trackPoint)
{
    m_trackPoint = trackPoint;
    m_timeLabel->setText(trackPoint ? trackPoint->recordTimeDesc() : QString());
    m_locationLabel->setText(trackPoint ? trackPoint->addressFormatted() : QString());
    m_detailLabel->setText(trackPoint ? trackPoint->contentDesc() : QString());
    placeTimeline();
}

void TNOrderTransportTraceCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    placeTimeline();
}

void TNOrderTransportTraceCell::placeTimeline()
{
    const QRect content = contentView()->rect();
    m_flowLineView->setGeometry(kLineX, 0, 1, content.height());
    const int timeCentre = m_timeLabel->height() > 0
        ? m_timeLabel->geometry().center().y()
        : kOrderTransportTraceCellMargin + m_timeLabel->sizeHint().height() / 2;
    m_iconImageView->move(kLineX - kDotSize / 2, timeCentre - kDotSize / 2);
    m_iconImageView->raise();
    m_bottomLine->setGeometry(
        kOrderTransportTraceCellTextLeft, content.height() - 1,
        std::max(0, content.width() - kOrderTransportTraceCellTextLeft - kOrderTransportTraceCellMargin), 1);
}

#include "moc_TNOrderTransportTraceCell.cpp"
