/*
 * Shows one level of the cargo-type tree as a table. The top level fetches the whole tree once
 * through the cached query manager and the reformer, then reloads. Tapping a type with sub-types
 * pushes a new picker that is given those rows and this picker as its delegate. Tapping a leaf
 * passes the type to the delegate, so a choice climbs the chain of pickers level by level.
 */
#include "ui/TNCargoTypeSelectViewController.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNCargoTypeSelectViewController)

namespace {
// The identifier used to dequeue rows, matching the single class returned by makeCellIdArray.
const QString kItemCell = QStringLiteral("TNCargoTypeListItemCell");
}

TNCargoTypeSelectViewController::TNCargoTypeSelectViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

std::shared_ptr<TNCargoTypeQueryAllAPIManager> TNCargoTypeSelectViewController::cargoTypeQueryAllAPIManager()
{
    // The manager is made lazily, once per picker, together with its success hook.
    if (!m_manager) {
        TNCalls::Hooks hooks;
        hooks.success = [this](RTAPIBaseManager *manager) {
            // Replaces the rows with the reformed roots and redraws the table.
            m_items = manager->fetch<TNCargoTypeList>(&m_reformer);
            tableView()->reloadData();
        };
        // A failure leaves the list empty; the back button leaves.
        m_manager = calls().make<TNCargoTypeQueryAllAPIManager>(std::move(hooks));
    }
    return m_manager;
}

QStringList TNCargoTypeSelectViewController::makeCellIdArray() const { return {kItemCell}; }

void TNCargoTypeSelectViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad(); // the table: automatic heights, estimate 44, no separators, the row class
    initView();
}

void TNCargoTypeSelectViewController::initView()
{
    navigationItem()->setTitle(QStringLiteral("选择货物类型"));
    // Once per picker: a level opened with its rows never asks.
    if (m_items.isEmpty())
        cargoTypeQueryAllAPIManager()->loadData();
}

int TNCargoTypeSelectViewController::numberOfRowsInSection(tk::TableView *, int) { return int(m_items.size()); }

tk::TableViewCell *TNCargoTypeSelectViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                          const tk::IndexPath &indexPath)
{
    tk::TableViewCell *cell = tableView->dequeueReusableCell(kItemCell, indexPath);
    // value() yields a null pointer for a row out of range, and such a row shows empty text.
    const auto item = m_items.value(indexPath.row());
    if (cell)
        cell->textLabel()->setText(item ? item->name() : QString());
    return cell;
}

std::optional<QString> TNCargoTypeSelectViewController::titleForHeaderInSection(tk::TableView *, int)
{
    // The top level, which has no parent type, uses the fixed category heading.
    return m_parentType ? m_parentType->name() : QStringLiteral("商品大类");
}

void TNCargoTypeSelectViewController::willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section)
{
    TNUIUtils::customTableView(tableView, view, section);
}

void TNCargoTypeSelectViewController::didSelectRowAtIndexPath(tk::TableView *, const tk::IndexPath &indexPath)
{
    const auto item = m_items.value(indexPath.row());
    if (!item)
        return;
    // The new level gets the sub-types as its rows, so it never calls the server. With this picker
    // as its delegate, its choice comes back through didSelectCargoType.
    if (!item->sub().isEmpty()) {
        auto *level = new TNCargoTypeSelectViewController;
        level->setDelegate(this);
        level->setItems(item->sub());
        level->setParentType(item);
        push(level);
        return;
    }
    didSelectCargoType(item);
}

void TNCargoTypeSelectViewController::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    // If the weakly held delegate is gone, the choice is dropped.
    if (TNCargoTypeSelectViewControllerDelegate *target = m_delegate.get())
        target->didSelectCargoType(cargoType);
}

#include "moc_TNCargoTypeSelectViewController.cpp"
