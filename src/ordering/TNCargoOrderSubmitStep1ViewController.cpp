/*
 * Step 1 lists the order's cargo items below the listed rows, and switches the last listed row
 * between the title cell and the empty title cell by item count. Both title buttons push the cargo
 * list, which is handed the same order and reports changes through didListValueChange. That call
 * and every viewWillAppear rebuild the row list and reload the table. Data rows come from
 * dataRowCount and dataCell and are numbered from 1.
 */
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"

#include "ordering/TNCargoInfoTitleCell.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "ui/TNCargoListItemCell.h"
#include "ordering/TNCargoListViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNCargoOrderSubmitStep1ViewController)

namespace {
// Shown in the last listed row while the order has at least one item.
const QString kTitleCell = QStringLiteral("TNCargoInfoTitleCell");
// Shown in the last listed row while the order has no items.
const QString kTitleEmptyCell = QStringLiteral("TNCargoInfoTitleEmptyCell");
// The cell for each cargo item row below the listed rows.
const QString kCargoOrderSubmitStep1ScreenItemCell = QStringLiteral("TNCargoListItemCell");
} // namespace

TNCargoOrderSubmitStep1ViewController::TNCargoOrderSubmitStep1ViewController(QObject *parent)
    : TNCargoOrderSubmitBaseViewController(parent)
{
}

QStringList TNCargoOrderSubmitStep1ViewController::makeCellIdArray() const
{
    // The list starts with the empty title as its last entry; didListValueChange swaps that entry
    // by item count.
    return baseCellIds() + QStringList{kTitleEmptyCell};
}

QString TNCargoOrderSubmitStep1ViewController::checkOrder(const TNOrderInfo &order)
{
    // An order with no items is refused.
    if (order.cargos().isEmpty())
        return QStringLiteral("请添加货物信息");
    return {};
}

void TNCargoOrderSubmitStep1ViewController::configTableView()
{
    TNCargoOrderSubmitBaseViewController::configTableView();
    // The item cell is never a listed row, and the title cell becomes one only after a swap, so
    // both are registered here to be dequeued by these names.
    registerCellClasses({kCargoOrderSubmitStep1ScreenItemCell, kTitleCell});
}

int TNCargoOrderSubmitStep1ViewController::itemCount() const
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    // With no order there are no data rows.
    return order ? int(order->cargos().size()) : 0;
}

tk::TableViewCell *TNCargoOrderSubmitStep1ViewController::dataCell(tk::TableView *tableView,
                                                                  const tk::IndexPath &indexPath, int row)
{
    auto *cell = qobject_cast<TNCargoListItemCell *>(
        tableView->dequeueReusableCell(kCargoOrderSubmitStep1ScreenItemCell, indexPath));
    // If the dequeued cell is not an item cell, the row gets no cell.
    if (!cell)
        return nullptr;
    // row runs from 0 to itemCount() - 1, the range that dataRowCount reports.
    cell->setCargos(orderInfo()->cargos().at(row));
    // Numbers are 1-based: row 0 shows 1.
    cell->setNumber(row + 1);
    return cell;
}

void TNCargoOrderSubmitStep1ViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                          const tk::IndexPath &indexPath)
{
    TNCargoOrderSubmitBaseViewController::configureCell(cell, cellId, indexPath);
    if (auto *title = qobject_cast<TNCargoInfoTitleCell *>(cell)) {
        title->setDelegate(this);
        // The title's empty view is hidden as soon as the order holds an item.
        title->setEmptyViewHidden(itemCount() > 0);
    } else if (auto *empty = qobject_cast<TNCargoInfoTitleEmptyCell *>(cell)) {
        // The empty title's buttons also report to this screen.
        empty->setDelegate(this);
    }
}

void TNCargoOrderSubmitStep1ViewController::viewWillAppear(bool animated)
{
    TNCargoOrderSubmitBaseViewController::viewWillAppear(animated);
    // Edits made in the cargo list appear when the list is popped and this screen shows again.
    didListValueChange();
}

void TNCargoOrderSubmitStep1ViewController::didListValueChange()
{
    QStringList rows = cellIdArray();
    // Only the last entry changes. With the four listed rows this is index 3, right after the
    // three base rows.
    rows.last() = itemCount() > 0 ? kTitleCell : kTitleEmptyCell;
    setCellIdArray(rows);
    // The whole table reloads, because both the title row and the number of data rows may have
    // changed.
    tableView()->reloadData();
}

void TNCargoOrderSubmitStep1ViewController::didTouchUpCargoSelectButton(tk::Button *) { openCargoList(); }

void TNCargoOrderSubmitStep1ViewController::didTouchUpCargoAddButton(tk::Button *) { openCargoList(); }

void TNCargoOrderSubmitStep1ViewController::openCargoList()
{
    auto *list = new TNCargoListViewController;
    // The list is given the same shared order, so it edits the items this step counts.
    list->setOrderInfo(orderInfo());
    list->setDelegate(this);
    push(list);
}

// A cell whose height changed triggers a layout pass.
void TNCargoOrderSubmitStep1ViewController::didHeightChangeTableViewCell(tk::TableViewCell *)
{
    // The rows' heights are asked again.
    tableView()->layoutIfNeeded();
}

void TNCargoOrderSubmitStep1ViewController::didTouchUpNextButton(tk::Button *button)
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    if (!order)
        return;
    const QString refusal = checkOrder(*order);
    if (!refusal.isEmpty()) {
        TNUIUtils::showErrorMsg(refusal);
        return;
    }
    // The base runs only after the item check passes.
    TNCargoOrderSubmitBaseViewController::didTouchUpNextButton(button);
}

#include "moc_TNCargoOrderSubmitStep1ViewController.cpp"
