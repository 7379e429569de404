#pragma once
// The history of one order as a timeline: its workflow entries ("orderTrack/list.do", read once), each followed by
// the track points recorded under it. Without an order number nothing is asked; entries the answer holds that are
// no entry are left out; a failure leaves the timeline empty without a message.
#include <memory>
#include <vector>

#include "model/TNOrderTraceVo.h"
#include "model/TNOrderTrackPoint.h"
#include "orders/TNAPIOrderTraceListManager.h"
#include "ui/TNTableViewController.h"

class TNOrderTraceViewController : public TNTableViewController
{
    Q_OBJECT
public:
    // One row of the timeline: an entry or one of its points.
    struct TraceRow
    {
        std::shared_ptr<TNOrderTraceVo> entry;
        std::shared_ptr<TNOrderTrackPoint> point;
    };

    explicit TNOrderTraceViewController(QObject *parent = nullptr);

    QString orderNo() const { return m_orderNo; }
    void setOrderNo(const QString &orderNo) { m_orderNo = orderNo; }
    // The rows in display order; empty until the answer.
    const std::vector<TraceRow> &traceVoList() const { return m_traceVoList; }

    // Made on first use.
    std::shared_ptr<TNAPIOrderTraceListManager> orderTraceListManager();

    // The rows of an answer's "data": each entry that reads as one, then its points.
    static std::vector<TraceRow> flatten(const TNJsonValue &data);

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    void configTableView() override;
    void viewDidLoad() override;

private:
    QString m_orderNo;
    std::vector<TraceRow> m_traceVoList;
    std::shared_ptr<TNAPIOrderTraceListManager> m_orderTraceListManager;
};
