/*
 * Drives one message type's inbox through the paged list. viewDidLoad sets the title, the extra
 * "type" parameter, the mark-read hook and the binding, then loads page 1. A tap opens the order
 * detail directly when the message carries its order; otherwise an opener made from the class
 * registry by name opens it. The read manager is built once: its params join the unread ids of all
 * held rows, and an empty map stops the request in checkParams.
 */
#include "member/TNMessageListViewController.h"

#include "app/TNEvents.h"
#include "app/TNOrderDetailScreen.h"
#include "app/TNOrderDetailOpening.h"
#include "member/TNOrderMessageListItemCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNMessageListViewController)

TNMessageListViewController::TNMessageListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

void TNMessageListViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNMessageListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    const QString title = TNMessage::typeName(m_messageType);
    // An unknown type keeps whatever title the screen already has.
    if (!title.isEmpty())
        setTitle(title);
    // The lambda reads m_messageType on each request, so the type in force when a page is asked
    // for is the one sent.
    m_messages.setExtraParams([this] { return QVariantMap{{QStringLiteral("type"), m_messageType}}; });
    // Each page that arrives marks the unread messages of every held row.
    connect(&m_messages, &TNPagedListBase::changed, this, [this] {
        // Every held row is scanned, not only the page that just arrived.
        if (m_messages.isLoaded())
            messageReadManager()->loadData();
    });
    m_messages.bind(tableView(), {.emptyText = QStringLiteral("暂无记录")});
    m_messages.reload();
}

void TNMessageListViewController::configureDataCell(tk::TableViewCell *cell, int row)
{
    if (auto *item = qobject_cast<TNOrderMessageListItemCell *>(cell))
        item->setMessage(messageAt(row));
}

void TNMessageListViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // A null message, or no navigation controller, returns with nothing opened.
    const std::shared_ptr<TNOrderMessage> message = messageAt(dataRowOf(indexPath));
    tk::NavigationController *navigation = navigationController();
    if (!message || !navigation)
        return;
    if (message->bizObject()) {
        push(TNOrderDetailScreen::makeWithOrder(message->bizObject()));
        return;
    }
    // A message without its order: the opener reads the order of its number; without a number there is nothing
    // to open.
    const QString orderNo = message->bizKey().trimmed();
    // A blank or all-space bizKey opens nothing.
    if (orderNo.isEmpty())
        return;
    if (TNOrderDetailOpening *opener = orderOpener())
        opener->openWithViewController(navigation, orderNo);
}

TNOrderDetailOpening *TNMessageListViewController::orderOpener()
{
    if (!m_orderOpener) {
        // Made by name through the registry; parenting it to this screen deletes it with the
        // screen, and the QPointer clears if it goes first.
        m_orderOpener = tk::ClassRegistry::instance().create(QStringLiteral("TNOrderDetailOpenHelper"));
        if (m_orderOpener)
            m_orderOpener->setParent(this);
    }
    // A missing class, or one that is not a TNOrderDetailOpening, yields nullptr here.
    return dynamic_cast<TNOrderDetailOpening *>(m_orderOpener.data());
}

QStringList TNMessageListViewController::unreadIds() const
{
    QStringList ids;
    for (const std::shared_ptr<TNOrderMessage> &message : m_messages.allRows())
        if (message && !message->read())
            ids << message->id();
    return ids;
}

std::shared_ptr<TNAPIMessageReadManager> TNMessageListViewController::messageReadManager()
{
    if (!m_messageReadManager) {
        TNCalls::Hooks hooks;
        hooks.params = [this]() -> QVariantMap {
            const QStringList ids = unreadIds();
            // An empty map rather than an empty "ids" value, so checkParams can tell there is
            // nothing to send.
            if (ids.isEmpty())
                return {};
            // The ids go as one comma-joined string, e.g. "7,9,12" for three unread rows.
            return {{QStringLiteral("ids"), ids.join(QLatin1Char(','))}};
        };
        // Nothing unread: nothing is sent and no event follows.
        hooks.checkParams = [](RTAPIBaseManager *, const QVariantMap &params) { return !params.isEmpty(); };
        hooks.success = [](RTAPIBaseManager *) {
            fd::NotificationCenter::instance().post(TNEvents::kEventMessageRead);
        };
        m_messageReadManager = calls().make<TNAPIMessageReadManager>(std::move(hooks));
    }
    return m_messageReadManager;
}

#include "moc_TNMessageListViewController.cpp"
