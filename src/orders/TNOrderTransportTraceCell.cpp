/*
 * Fills a timeline row for one track point: the base cell gets a gray dot and three labels, and
 * setTrackPoint() writes the point's time, formatted address and content into them.
 */
#include "orders/TNOrderTransportTraceCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderTransportTraceCell)

TNOrderTransportTraceCell::TNOrderTransportTraceCell(QWidget *parent)
    : TNOrderTraceCell(QStringLiteral("timeline_dot_gray.png"), kDotSize,
                       {QStringLiteral("timeLabel"), QStringLiteral("locationLabel"), QStringLiteral("detailLabel")},
                       parent)
{
}

void TNOrderTransportTraceCell::setTrackPoint(const std::shared_ptr<TNOrderTrackPoint> &trackPoint)
{
    m_trackPoint = trackPoint;
    // A null point clears all three lines, so a reused cell shows nothing of its last point.
    if (trackPoint)
        setLines(trackPoint->recordTimeDesc(), trackPoint->addressFormatted(), trackPoint->contentDesc());
    else
        setLines({}, {}, {});
}

#include "moc_TNOrderTransportTraceCell.cpp"
