/*
 * Shows one order as a table of four sections. The first section's cells come from the base class
 * by the ids in makeCellIdArray and are filled in configureCell; the cargo, picture and remark
 * cells are dequeued here by class name. The order comes either from setOrderInfo or from the
 * detail manager, which reads m_orderNo. Every section stays empty until m_orderInfo is set. A
 * remote notification naming the shown order reloads it. Taps push the trace screen or a picture
 * preview.
 */
#include "orders/TNOrderDetailViewController.h"

#include "ui/TNCargoListItemCell.h"
#include "app/TNEvents.h"
#include "orders/TNCargoPhotoCell.h"
#include "orders/TNCargoRemarkCell.h"
#include "orders/TNOrderDetailContactCell.h"
#include "orders/TNOrderDetailHeaderCell.h"
#include "orders/TNOrderDetailTimeCell.h"
#include "orders/TNOrderDetailTraceCell.h"
#include "orders/TNOrderTraceViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "ui/TNPreviewController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNOrderDetailViewController)

namespace {
// The ids are the cell class names, registered in configTableView and dequeued with the same
// strings in cellForRowAtIndexPath.
const QString kCargoCell = QStringLiteral("TNCargoListItemCell");
const QString kOrderDetailScreenPhotoCell = QStringLiteral("TNCargoPhotoCell");
const QString kOrderDetailScreenRemarkCell = QStringLiteral("TNCargoRemarkCell");
} // namespace

TNOrderDetailViewController::TNOrderDetailViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .animated = true,
                .backgroundImage = QStringLiteral("topbar.png"),
                .noShadow = true});
}

void TNOrderDetailViewController::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    // Before the view is loaded there is no table to reload; the first data pass reads m_orderInfo
    // anyway.
    if (isViewLoaded())
        tableView()->reloadData();
}

QStringList TNOrderDetailViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNOrderDetailHeaderCell"), QStringLiteral("TNOrderDetailTimeCell"),
            QStringLiteral("TNOrderDetailContactCell"), QStringLiteral("TNOrderDetailTraceCell")};
}

void TNOrderDetailViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setEstimatedRowHeight(140);
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    registerCellClasses({kCargoCell, kOrderDetailScreenPhotoCell, kOrderDetailScreenRemarkCell});
}

void TNOrderDetailViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    setTitle(QStringLiteral("运单详情"));
    navigationItem()->setTitle(QStringLiteral("运单详情"));
    if (auto *background = qobject_cast<tk::View *>(view()))
        background->setBackgroundColor(TNUIColors::pageBackground());
    // Loaded once when only a number was handed over, and again when a push tells the order moved on.
    if (!m_orderInfo && !m_orderNo.isEmpty())
        orderDetailManager()->loadData();
    // The pushed "orderNo" is compared with the shown order's id, or with m_orderNo while no order
    // is held. An empty or different number is ignored.
    fd::NotificationCenter::instance().addObserver(
        this, TNEvents::kEventRemoteNotification, [this](const fd::Notification &note) {
            const QString pushed = note.userInfo.value(QStringLiteral("orderNo")).toString();
            const QString shown = m_orderInfo ? m_orderInfo->id() : m_orderNo;
            if (pushed.isEmpty() || pushed != shown)
                return;
            // Storing the number matters even when a whole order was handed over, because the
            // manager's params read m_orderNo when the request is built.
            m_orderNo = pushed;
            orderDetailManager()->loadData();
        });
}

std::shared_ptr<TNAPIOrderDetailManager> TNOrderDetailViewController::orderDetailManager()
{
    if (!m_orderDetailManager) {
        // Params are a lambda, so each load sends m_orderNo as it is at that moment, not as it was
        // when the manager was made.
        m_orderDetailManager = calls().make<TNAPIOrderDetailManager>({
            .params = [this] { return QVariantMap{{QStringLiteral("orderNo"), m_orderNo}}; },
            .success = [this](RTAPIBaseManager *m) { loaded(m); },
            .failure = [](RTAPIBaseManager *) { TNUIUtils::showErrorMsg(QStringLiteral("订单不存在")); },
        });
    }
    return m_orderDetailManager;
}

void TNOrderDetailViewController::loaded(RTAPIBaseManager *manager)
{
    TNUIUtils::hideMsg();
    // An answer whose "data" is no order leaves the screen empty (the model logs why).
    m_orderInfo = TNOrderInfo::initWithJson(manager->fetchedAnswer().value("data"));
    tableView()->reloadData();
}

std::optional<int> TNOrderDetailViewController::numberOfSectionsInTableView(tk::TableView *)
{
    return SectionCount;
}

int TNOrderDetailViewController::numberOfRowsInSection(tk::TableView *tableView, int section)
{
    // With no order, all four sections have zero rows, so no cell or header below is asked for.
    if (!m_orderInfo)
        return 0;
    switch (section) {
    case HeaderSection:
        // The header section's row count comes from the base class, which reads the four ids of
        // makeCellIdArray.
        return TNTableViewController::numberOfRowsInSection(tableView, section);
    case CargoSection:
        return int(m_orderInfo->cargos().size());
    case PhotoSection:
        // All pictures share one row, and the row is absent when cargo_img is empty.
        return m_orderInfo->cargo_img().isEmpty() ? 0 : 1;
    case RemarkSection:
        // The remark row is always present once there is an order, even when the remark is empty.
        return 1;
    default:
        return 0;
    }
}

tk::TableViewCell *TNOrderDetailViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                      const tk::IndexPath &indexPath)
{
    if (!m_orderInfo)
        return nullptr;
    switch (indexPath.section()) {
    case HeaderSection:
        return TNTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    case CargoSection: {
        auto *cell = qobject_cast<TNCargoListItemCell *>(tableView->dequeueReusableCell(kCargoCell, indexPath));
        const auto &cargos = m_orderInfo->cargos();
        // A cell of another class, or a row past the cargo list, is returned unfilled. setNumber
        // gets row + 1, so the first cargo is numbered 1.
        if (cell && indexPath.row() < cargos.size()) {
            cell->setCargos(cargos.at(indexPath.row()));
            cell->setNumber(indexPath.row() + 1);
        }
        return cell;
    }
    case PhotoSection: {
        auto *cell
            = qobject_cast<TNCargoPhotoCell *>(tableView->dequeueReusableCell(kOrderDetailScreenPhotoCell, indexPath));
        if (cell) {
            QStringList photos;
            for (const QVariant &photo : m_orderInfo->cargo_img())
                photos.append(photo.toString());
            cell->setPhotos(photos);
            // This screen is the photo cell's delegate, so a thumbnail tap reaches didTapPhoto.
            cell->setDelegate(this);
        }
        return cell;
    }
    case RemarkSection: {
        auto *cell = qobject_cast<TNCargoRemarkCell *>(
            tableView->dequeueReusableCell(kOrderDetailScreenRemarkCell, indexPath));
        if (cell)
            cell->setRemark(m_orderInfo->remark());
        return cell;
    }
    default:
        return nullptr;
    }
}

void TNOrderDetailViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    // Cells are matched by class, not by path, so reordering makeCellIdArray needs no change here.
    // The contact cell also gets this screen as its view controller.
    if (auto *header = qobject_cast<TNOrderDetailHeaderCell *>(cell))
        header->setOrderInfo(m_orderInfo);
    else if (auto *time = qobject_cast<TNOrderDetailTimeCell *>(cell))
        time->setOrderInfo(m_orderInfo);
    else if (auto *contact = qobject_cast<TNOrderDetailContactCell *>(cell)) {
        contact->setSender(m_orderInfo->sender());
        contact->setReceiver(m_orderInfo->receiver());
        contact->setViewController(this);
    }
}

std::optional<QString> TNOrderDetailViewController::titleForHeaderInSection(tk::TableView *, int section)
{
    if (section != CargoSection || !m_orderInfo)
        return std::nullopt;
    // The count is the size of the cargo list; three cargos read "运单货物 (3)".
    return QStringLiteral("运单货物 (%1)").arg(m_orderInfo->cargos().size());
}

void TNOrderDetailViewController::willDisplayHeaderView(tk::TableView *, QWidget *view, int)
{
    // Only header views that are labels are restyled; any other header view is left as the table
    // made it.
    if (auto *label = qobject_cast<tk::Label *>(view)) {
        label->setFont(tk::Font::system(15));
        label->setTextColor(TNColor::colorWithRGB(0x303030));
    }
}

void TNOrderDetailViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // The row is recognised by the class of the cell at the tapped path, after deselecting it, so
    // nothing happens for the other rows or without an order.
    if (!m_orderInfo || !qobject_cast<TNOrderDetailTraceCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        return;
    auto *trace = new TNOrderTraceViewController;
    // The trace screen gets the loaded order's id, not m_orderNo.
    trace->setOrderNo(m_orderInfo->id());
    push(trace);
}

void TNOrderDetailViewController::didTapPhoto(const QString &url)
{
    auto *preview = new TNPreviewController;
    preview->setFileUrl(url);
    push(preview);
}

#include "moc_TNOrderDetailViewController.cpp"
