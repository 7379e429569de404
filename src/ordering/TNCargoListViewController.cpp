/*
 * Drives the cargo list table: rows 0 to n-1 show the order's cargo items and the last row the
 * photo strip, so the table always has one row more than there are items. Selecting an item or
 * pressing the toolbar button pushes a TNCargoEditViewController with this controller as its
 * delegate. A submission from that form, or a swipe delete, changes the order's list in place and
 * ends in tellDelegate. Every path reads m_orderInfo, which setOrderInfo must supply for any item
 * rows to appear.
 */
#include "ordering/TNCargoListViewController.h"

#include "ordering/TNCargoEditViewController.h"
#include "ui/TNCargoListItemCell.h"
#include "ui/TNCargoPhotoUploadCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNCargoListViewController)

namespace {
const QString kCargoListScreenItemCell = QStringLiteral("TNCargoListItemCell");
const QString kPhotoCell = QStringLiteral("TNCargoPhotoUploadCell");
} // namespace

TNCargoListViewController::TNCargoListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

QStringList TNCargoListViewController::makeCellIdArray() const { return {kCargoListScreenItemCell, kPhotoCell}; }

void TNCargoListViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setEstimatedRowHeight(80);
}

void TNCargoListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    navigationItem()->setTitle(QStringLiteral("货物信息"));
    setTitle(QStringLiteral("货物信息"));
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    // Called for its effect alone, so the toolbar's "添加货物" button is in place when the list first
    // shows.
    toolbarView();
}

TNNextButtonView *TNCargoListViewController::toolbarView()
{
    return toolbarContentAs<TNNextButtonView>([this] { return TNNextButtonView::make(this, QStringLiteral("添加货物")); });
}

int TNCargoListViewController::itemCount() const { return m_orderInfo ? int(m_orderInfo->cargos().size()) : 0; }

// The strip row is always counted: 3 cargos give 4 rows, no order gives 1.
int TNCargoListViewController::numberOfRowsInSection(tk::TableView *, int) { return itemCount() + 1; }

tk::TableViewCell *TNCargoListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                    const tk::IndexPath &indexPath)
{
    const int row = indexPath.row();
    if (row < itemCount()) {
        auto *cell
            = qobject_cast<TNCargoListItemCell *>(tableView->dequeueReusableCell(kCargoListScreenItemCell, indexPath));
        if (!cell)
            return nullptr;
        cell->setCargos(m_orderInfo->cargos().at(row));
        // Numbers are 1-based: row 0 shows item 1.
        cell->setNumber(row + 1);
        cell->setAccessoryType(tk::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    auto *strip = qobject_cast<TNCargoPhotoUploadCell *>(tableView->dequeueReusableCell(kPhotoCell, indexPath));
    if (strip && m_orderInfo) {
        // The order's own list: what is picked there belongs to the order at once.
        const std::shared_ptr<TNOrderInfo> order = m_orderInfo;
        // The aliasing shared_ptr points at the order's picture list but shares ownership of the
        // whole order, so the strip keeps the order alive for as long as it holds the list.
        strip->setPhotos(std::shared_ptr<QVariantList>(order, &order->cargo_img()));
    }
    return strip;
}

std::optional<bool> TNCargoListViewController::canEditRowAtIndexPath(tk::TableView *, const tk::IndexPath &indexPath)
{
    // Only item rows can be swiped; the strip row at index itemCount() cannot.
    return indexPath.row() < itemCount();
}

void TNCargoListViewController::commitEditingStyle(tk::TableView *tableView, EditingStyle style,
                                                   const tk::IndexPath &indexPath)
{
    // Besides non-delete styles, this rejects a missing order and the strip row.
    if (style != EditingStyle::Delete || !m_orderInfo || indexPath.row() >= itemCount())
        return;
    m_orderInfo->cargos().removeAt(indexPath.row());
    // Removed from the model first, so the count the table reads back is one lower. For example,
    // deleting row 1 of 4 items leaves 3; the loop then renumbers rows 1 and 2 as 2 and 3, but
    // only for cells already on screen.
    tableView->deleteRowsAtIndexPaths({indexPath});
    // The rows below moved up: each shows its position again.
    for (int row = indexPath.row(); row < itemCount(); ++row)
        if (auto *cell = qobject_cast<TNCargoListItemCell *>(tableView->existingCellForRow(tk::IndexPath(row, 0))))
            cell->setNumber(row + 1);
    tellDelegate();
}

void TNCargoListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    if (indexPath.row() >= itemCount())
        return;
    // Deselected without animation before the push, so the row is not left highlighted on return.
    tableView->deselectRowAtIndexPath(indexPath, false);
    auto *edit = new TNCargoEditViewController;
    edit->setDelegate(this);
    // The form gets the item held at this row; since isNew stays unset, didSubmitCargo appends
    // nothing for it and only reloads and tells the delegate.
    edit->setCargos(m_orderInfo->cargos().at(indexPath.row()));
    edit->setTitle(QStringLiteral("编辑货物信息"));
    edit->navigationItem()->setTitle(QStringLiteral("编辑货物信息"));
    push(edit);
}

void TNCargoListViewController::didTouchUpNextButton(tk::Button *)
{
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The service keeps 50 items of an order.
    constexpr int kMaxCargos = 50;
    // Checked before any form opens: at 50 items an error shows and nothing is pushed; without an
    // order the limit is not checked.
    if (m_orderInfo && m_orderInfo->cargos().size() >= kMaxCargos) {
        TNUIUtils::showErrorMsg(QStringLiteral("货物不能超过%1项").arg(kMaxCargos));
        return;
    }
    auto *edit = new TNCargoEditViewController;
    edit->setDelegate(this);
    // isNew makes didSubmitCargo append the submitted item.
    edit->setIsNew(true);
    edit->setTitle(QStringLiteral("添加货物信息"));
    edit->navigationItem()->setTitle(QStringLiteral("添加货物信息"));
    push(edit);
}

void TNCargoListViewController::didSubmitCargo(const std::shared_ptr<TNCargos> &cargos, bool isNew)
{
    if (!m_orderInfo || !cargos)
        return;
    // Edited items are not appended again; the reload alone shows their changes.
    if (isNew)
        m_orderInfo->cargos().append(cargos);
    tableView()->reloadData();
    tellDelegate();
}

void TNCargoListViewController::tellDelegate()
{
    // Weak delegate: nothing is sent once it is gone.
    if (TNCargoListViewControllerDelegate *delegate = m_delegate.get())
        delegate->didListValueChange();
}

#include "moc_TNCargoListViewController.cpp"
