/*
 * Shows an order's trace as a one-section table. The list manager fetches the trace for m_orderNo,
 * and flatten() turns the answer's "data" into rows, each entry followed by its track points.
 * Entry rows are drawn with workflow cells and point rows with transport cells. The order number
 * must be set before viewDidLoad(), which starts the load; a success replaces all rows and reloads
 * the table.
 */
#include "orders/TNOrderTraceViewController.h"

#include "orders/TNOrderTransportTraceCell.h"
#include "orders/TNOrderWorkflowTraceCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNOrderTraceViewController)

namespace {
const QString kWorkflowCell = QStringLiteral("TNOrderWorkflowTraceCell");
const QString kTransportCell = QStringLiteral("TNOrderTransportTraceCell");
} // namespace

TNOrderTraceViewController::TNOrderTraceViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = false, .noShadow = true});
}

void TNOrderTraceViewController::configTableView()
{
    TNTableViewController::configTableView();
    // Cells are dequeued by kWorkflowCell and kTransportCell, which hold the same class names the
    // cell files register.
    tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    tableView()->setBackgroundColor(Qt::white);
    registerCellClasses({kWorkflowCell, kTransportCell});
}

void TNOrderTraceViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    setTitle(QStringLiteral("运单轨迹"));
    navigationItem()->setTitle(QStringLiteral("运单轨迹"));
    orderTraceListManager()->loadData();
}

std::shared_ptr<TNAPIOrderTraceListManager> TNOrderTraceViewController::orderTraceListManager()
{
    if (!m_orderTraceListManager) {
        // Made once and then kept. The params lambda reads m_orderNo each time it is called, so it
        // sees the number as it stands then, not as it was when the manager was made.
        m_orderTraceListManager = calls().make<TNAPIOrderTraceListManager>({
            .params = [this] { return QVariantMap{{QStringLiteral("orderNo"), m_orderNo}}; },
            .success =
                [this](RTAPIBaseManager *m) {
                    // The whole list is replaced, not appended to, so loading the same order again
                    // shows each row once.
                    m_traceVoList = flatten(m->fetchedAnswer().value("data"));
                    tableView()->reloadData();
                },
            // A number is needed to ask for anything.
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &params) {
                // An all-blank number such as "  " trims to empty and is refused like a missing
                // one.
                return !params.value(QStringLiteral("orderNo")).toString().trimmed().isEmpty();
            },
        });
    }
    return m_orderTraceListManager;
}

std::vector<TNOrderTraceViewController::TraceRow> TNOrderTraceViewController::flatten(const TNJsonValue &data)
{
    std::vector<TraceRow> rows;
    data.forEachElement([&rows](const TNJsonValue &element) {
        // An element that does not read as an entry is dropped together with every point under it;
        // the callback returns true on every path.
        const std::shared_ptr<TNOrderTraceVo> entry = TNOrderTraceVo::initWithJson(element);
        if (!entry)
            return true;
        // Example: entry A with points p1 and p2, then entry B with none, give the rows A, p1, p2,
        // B; null points are skipped.
        rows.push_back({entry, nullptr});
        if (const auto &points = entry->trackPoints()) {
            for (const std::shared_ptr<TNOrderTrackPoint> &point : *points)
                if (point)
                    rows.push_back({nullptr, point});
        }
        return true;
    });
    return rows;
}

int TNOrderTraceViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? int(m_traceVoList.size()) : 0;
}

tk::TableViewCell *TNOrderTraceViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                     const tk::IndexPath &indexPath)
{
    const int row = indexPath.row();
    const int count = int(m_traceVoList.size());
    // A row outside the list, or any other section, gets no cell.
    if (indexPath.section() != 0 || row < 0 || row >= count)
        return nullptr;
    const TraceRow &item = m_traceVoList.at(size_t(row));
    // Rows built by flatten() carry exactly one of entry and point, so a set point picks the
    // transport cell.
    if (item.point) {
        auto *cell = qobject_cast<TNOrderTransportTraceCell *>(tableView->dequeueReusableCell(kTransportCell, indexPath));
        if (cell)
            cell->setTrackPoint(item.point);
        return cell;
    }
    auto *cell = qobject_cast<TNOrderWorkflowTraceCell *>(tableView->dequeueReusableCell(kWorkflowCell, indexPath));
    if (cell) {
        // First and last count every row, entries and points alike; only the first row keeps its hairline.
        cell->setFirst(row == 0, row == count - 1);
        // With the rows A, p1, p2, B, row 0 (A) is first and keeps its hairline, while row 3 (B)
        // is last and has none.
        cell->setBottomLineHidden(row != 0);
        cell->setOrderTraceVo(item.entry);
    }
    return cell;
}

#include "moc_TNOrderTraceViewController.cpp"
