/*
 * Picks a cargo type from a tree, showing one level per screen. The top screen fetches the whole
 * tree through the query-all manager and acts as that manager's parameter source, delegate and
 * validator. A row with sub-types pushes a new instance of this controller that holds the sub list
 * and has this one as its delegate. A leaf row calls didSelectCargoType, which passes the type to
 * this screen's delegate. In nested screens that delegate is the screen above, so a pick climbs
 * each level up to the first screen's delegate.
 */
#include "lines/TNCargoTypeSelectViewController.h"

#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNCargoTypeSelectViewController)

namespace {
const QString kItemCell = QStringLiteral("TNCargoTypeListItemCell");
}

TNCargoTypeSelectViewController::TNCargoTypeSelectViewController(QObject *parent) : tk::TableViewController(parent) {}

TNCargoTypeSelectViewController::~TNCargoTypeSelectViewController()
{
    // Cancels any request still running before the controller that is its delegate and validator
    // goes away.
    if (m_manager)
        m_manager->cancelAllRequests();
}

std::shared_ptr<TNCargoTypeQueryAllAPIManager> TNCargoTypeSelectViewController::cargoTypeQueryAllAPIManager()
{
    if (!m_manager) {
        // Made once; the same controller supplies its (empty) parameters, receives its result and
        // checks its answer.
        m_manager = std::make_shared<TNCargoTypeQueryAllAPIManager>();
        m_manager->setParamSource(this);
        m_manager->setDelegate(this);
        m_manager->setValidator(this);
    }
    return m_manager;
}

QStringList TNCargoTypeSelectViewController::cellIdArray() const { return {kItemCell}; }

void TNCargoTypeSelectViewController::viewDidLoad()
{
    tk::TableViewController::viewDidLoad();
    initView();
}

void TNCargoTypeSelectViewController::initView()
{
    navigationItem()->setTitle(QStringLiteral("选择货物类型"));
    if (tk::NavigationController *navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(tk::Image::named(QStringLiteral("topbar.png")));
    configTableView();
    // Nested screens receive their items through setItems before they are pushed, so only a screen
    // with an empty list, such as the top one, sends the request.
    if (m_items.isEmpty())
        cargoTypeQueryAllAPIManager()->loadData();
}

void TNCargoTypeSelectViewController::configTableView()
{
    tk::TableView *table = tableView();
    // Rows size themselves to their content, estimated at 44 high for scrolling.
    table->setRowHeight(tk::TableView::kAutomaticDimension);
    table->setEstimatedRowHeight(44);
    table->setSeparatorStyle(tk::TableView::SeparatorStyle::None);
    // Each cell id is registered as its own class name.
    for (const QString &name : cellIdArray())
        table->registerClass(name, name);
}

void TNCargoTypeSelectViewController::viewWillAppear(bool animated)
{
    tk::TableViewController::viewWillAppear(animated);
    if (tk::NavigationController *navigation = navigationController()) {
        // On every appearance the bar is shown without animation and made opaque, whatever the
        // previous screen left.
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setTranslucent(false);
    }
}

int TNCargoTypeSelectViewController::numberOfRowsInSection(tk::TableView *, int) { return int(m_items.size()); }

tk::TableViewCell *TNCargoTypeSelectViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                          const tk::IndexPath &indexPath)
{
    tk::TableViewCell *cell = tableView->dequeueReusableCell(kItemCell, indexPath);
    // QList::value gives a null pointer for a row outside the list, which then shows empty text.
    const auto item = m_items.value(indexPath.row());
    if (cell)
        cell->textLabel()->setText(item ? item->name() : QString());
    return cell;
}

std::optional<QString> TNCargoTypeSelectViewController::titleForHeaderInSection(tk::TableView *, int)
{
    // The top screen reads "商品大类"; a nested screen shows the name of the type it was opened from.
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
    // Example: a type with three sub-types opens a screen of three rows headed by that type's
    // name.
    if (!item->sub().isEmpty()) {
        auto *level = new TNCargoTypeSelectViewController;
        level->setDelegate(this);
        level->setItems(item->sub());
        level->setParentType(item);
        // Without a navigation controller nothing takes the new screen, so it is deleted here.
        if (tk::NavigationController *navigation = navigationController())
            navigation->pushViewController(level, true);
        else
            delete level;
        return;
    }
    didSelectCargoType(item);
}

void TNCargoTypeSelectViewController::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    if (TNCargoTypeSelectViewControllerDelegate *target = m_delegate.get())
        target->didSelectCargoType(cargoType);
}

QVariantMap TNCargoTypeSelectViewController::paramsForApi(RTAPIBaseManager *) { return {}; }

bool TNCargoTypeSelectViewController::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) { return true; }

bool TNCargoTypeSelectViewController::isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data)
{
    // The answer is judged by the shared default validator.
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
}

void TNCargoTypeSelectViewController::managerCallAPIDidSuccess(RTAPIBaseManager *manager)
{
    // Callbacks from any manager other than this screen's own are ignored.
    if (!m_manager || manager != m_manager.get())
        return;
    // The reformer turns the answer into a list that replaces the current items entirely.
    m_items = manager->fetchDataWithReformer(&m_reformer).value<TNCargoTypeList>();
    tableView()->reloadData();
}

// A failure leaves the list as it was, empty on the top screen.
void TNCargoTypeSelectViewController::managerCallAPIDidFailed(RTAPIBaseManager *) {}
