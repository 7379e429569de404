#pragma once
// A track point of the order's trace: a dot on the timeline, the recorded time, the place ("province city") and
// "[type] content". The timeline runs through the whole row and the hairline under the text always shows.
#include <memory>

#include "model/TNOrderTrackPoint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNOrderTransportTraceCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kDotSize = 8;

    explicit TNOrderTransportTraceCell(Style style = Style::Default,
                                       const QString &reuseIdentifier = QStringLiteral("TNOrderTransportTraceCell"),
                                       QWidget *parent = nullptr);

    void setTrackPoint(const std::shared_ptr<TNOrderTrackPoint> &trackPoint);
    std::shared_ptr<TNOrderTrackPoint> trackPoint() const { return m_trackPoint; }

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *timeLabel() const { return m_timeLabel; }
    tk::Label *locationLabel() const { return m_locationLabel; }
    tk::Label *detailLabel() const { return m_detailLabel; }
    tk::View *flowLineView() const { return m_flowLineView; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTimeline();

    std::shared_ptr<TNOrderTrackPoint> m_trackPoint;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_timeLabel = nullptr;
    tk::Label *m_locationLabel = nullptr;
    tk::Label *m_detailLabel = nullptr;
    tk::View *m_flowLineView = nullptr;
    tk::LineView *m_bottomLine = nullptr;
};
