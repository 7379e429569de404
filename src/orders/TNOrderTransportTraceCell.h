#pragma once
// A track point of the order's trace: a dot on the timeline, the recorded time, the place ("province city") and
// "[type] content". The timeline runs through the whole row and the hairline under the text always shows.
#include <memory>

#include "model/TNOrderTrackPoint.h"
#include "orders/TNOrderTraceCell.h"

class TNOrderTransportTraceCell : public TNOrderTraceCell
{
    Q_OBJECT
public:
    static constexpr int kDotSize = 8;

    explicit TNOrderTransportTraceCell(QWidget *parent = nullptr);

    void setTrackPoint(const std::shared_ptr<TNOrderTrackPoint> &trackPoint);
    std::shared_ptr<TNOrderTrackPoint> trackPoint() const { return m_trackPoint; }

    tk::Label *timeLabel() const { return line(0); }
    tk::Label *locationLabel() const { return line(1); }
    tk::Label *detailLabel() const { return line(2); }

private:
    std::shared_ptr<TNOrderTrackPoint> m_trackPoint;
};
