#include "ordering/TNContactListViewController.h"

#include <QEvent>

#include "ordering/TNContactEditViewController.h"
#include "ordering/TNOrderToolbar.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNContactListViewController)

namespace {
const QString kTypeCell = QStringLiteral("TNContactListTypeCell");
const QString kItemCell = QStringLiteral("TNContactListItemCell");
const QString kFillSender = QStringLiteral("填写到发货人信息");
const QString kFillReceiver = QStringLiteral("填写到收货人信息");
const QString kEdit = QStringLiteral("编辑");
const QString kCancel = QStringLiteral("取消");
} // namespace

TNContactListViewController::TNContactListViewController(QObject *parent) : TNTableViewController(parent)
{
    BarLook look;
    look.navigationBar = BarLook::Show::Shown;
    look.background = BarLook::Background::Opaque;
    look.backgroundImage = QStringLiteral("topbar.png");
    setBarLook(look);
}

TNContactListViewController::~TNContactListViewController() { delete m_toolbarView.data(); }

QStringList TNContactListViewController::menuTitles(bool managerMode, qint64 contactType)
{
    QStringList titles;
    if (!managerMode) {
        if (contactType == 0 || contactType == 1)
            titles << kFillSender;
        if (contactType == 0 || contactType == 2)
            titles << kFillReceiver;
    }
    titles << kEdit << kCancel;
    return titles;
}

TNContactListViewController::Contacts TNContactListViewController::filtered(const Contacts &contacts,
                                                                            qint64 contactType)
{
    if (contactType == 0)
        return contacts;
    const QString type = contactType == 1 ? TNContactInfo::kTypeSender : TNContactInfo::kTypeReceiver;
    Contacts shown;
    for (const auto &contact : contacts)
        if (contact && contact->type() == type)
            shown.append(contact);
    return shown;
}

QStringList TNContactListViewController::makeCellIdArray() const { return {kTypeCell, kItemCell}; }

TNNextButtonView *TNContactListViewController::toolbarView()
{
    if (!m_toolbarView) {
        QRect frame;
        if (tk::NavigationController *navigation = navigationController())
            frame = navigation->toolbar()->rect();
        m_toolbarView = new TNNextButtonView(frame);
        m_toolbarView->setObjectName(QStringLiteral("toolbarView"));
        m_toolbarView->setButtonTitle(QStringLiteral("新建联系人"));
        m_toolbarView->setDelegate(this);
    }
    return m_toolbarView;
}

TNEmptyView *TNContactListViewController::emptyView()
{
    if (!m_emptyView) {
        m_emptyView = new TNEmptyView(view()->rect(), QStringLiteral("暂无记录"), tableView());
        m_emptyView->setObjectName(QStringLiteral("emptyView"));
        m_emptyView->hide();
        tableView()->installEventFilter(this);
    }
    return m_emptyView;
}

std::shared_ptr<TNContactListAPIManager> TNContactListViewController::contactListAPIManager()
{
    if (!m_contactListAPIManager) {
        TNCalls::Hooks hooks;
        hooks.success = [this](RTAPIBaseManager *manager) { loaded(manager); };
        // A failure leaves the rows as they were, without a message.
        m_contactListAPIManager = calls().make<TNContactListAPIManager>(std::move(hooks));
    }
    return m_contactListAPIManager;
}

void TNContactListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    initView();
    contactListAPIManager()->loadData();
}

void TNContactListViewController::initView()
{
    // Rows come from data: cells that scroll off serve other contacts.
    tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    setTitle(QStringLiteral("联系人列表"));
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    emptyView();
}

void TNContactListViewController::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    TNOrderToolbar::show(this, toolbarView());
}

void TNContactListViewController::viewWillDisappear(bool animated)
{
    TNTableViewController::viewWillDisappear(animated);
    TNOrderToolbar::hide(this, m_toolbarView);
}

int TNContactListViewController::numberOfRowsInSection(tk::TableView *, int section)
{
    return section == 0 ? int(m_items.size()) + 1 : 0;
}

tk::TableViewCell *TNContactListViewController::cellForRowAtIndexPath(tk::TableView *tableView,
                                                                      const tk::IndexPath &indexPath)
{
    if (indexPath.row() == 0) {
        auto *cell = qobject_cast<TNContactListTypeCell *>(tableView->dequeueReusableCell(kTypeCell, indexPath));
        if (cell) {
            cell->setDelegate(this);
            cell->setContactType(m_contactType);
        }
        return cell;
    }
    auto *cell = qobject_cast<TNContactListItemCell *>(tableView->dequeueReusableCell(kItemCell, indexPath));
    if (cell) {
        cell->setContactInfo(m_items.value(indexPath.row() - 1));
        cell->setDelegate(this);
    }
    return cell;
}

void TNContactListViewController::loaded(RTAPIBaseManager *manager)
{
    m_rawItems = manager->fetchDataWithReformer(&m_contactListReformer).value<Contacts>();
    applyFilter();
}

void TNContactListViewController::didValueChangeWithContactType(qint64 contactType)
{
    m_contactType = contactType;
    applyFilter();
}

void TNContactListViewController::applyFilter()
{
    if (m_contactType < 0 || m_contactType > 2)
        return;
    m_items = filtered(m_rawItems, m_contactType);
    tableView()->reloadData();
    emptyView()->setVisible(m_items.isEmpty());
    placeEmptyView();
}

bool TNContactListViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableView() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeEmptyView();
    return TNTableViewController::eventFilter(watched, event);
}

void TNContactListViewController::placeEmptyView()
{
    if (!m_emptyView)
        return;
    // Under the filter row, so the filter stays in reach while nothing is listed.
    tk::TableView *table = tableView();
    const QRect area = table->viewport()->geometry();
    const int filterBottom = table->rectForRowAtIndexPath(tk::IndexPath(0, 0)).bottom() + 1;
    const int top = std::clamp(filterBottom, 0, area.height());
    m_emptyView->setGeometry(area.x(), area.y() + top, area.width(), area.height() - top);
    m_emptyView->raise();
}

void TNContactListViewController::didTouchUpMenuButton(TNContactListItemCell *cell, tk::Button *)
{
    const std::shared_ptr<TNContactInfo> contact = cell ? cell->contactInfo() : nullptr;
    if (!contact)
        return;
    auto *sheet = new tk::AlertController(QString(), QString(), tk::AlertController::Style::ActionSheet);
    sheet->setObjectName(QStringLiteral("contactMenu"));
    const QPointer<TNContactListViewController> self(this);
    for (const QString &title : menuTitles(m_managerMode, m_contactType)) {
        if (title == kCancel) {
            sheet->addAction(title, tk::AlertAction::Style::Cancel);
        } else {
            sheet->addAction(title, tk::AlertAction::Style::Default, [self, contact, title](tk::AlertAction *) {
                if (!self)
                    return;
                if (title == kEdit) {
                    self->editContactInfo(contact);
                } else if (TNContactListViewControllerDelegate *delegate = self->delegate()) {
                    if (title == kFillSender)
                        delegate->didSelectSenderContactInfo(contact);
                    else
                        delegate->didSelectReceiverContactInfo(contact);
                }
            });
        }
    }
    presentViewController(sheet, true);
}

void TNContactListViewController::editContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    openEditor(contactInfo, QStringLiteral("编辑联系人"));
}

void TNContactListViewController::didTouchUpNextButton(tk::Button *)
{
    auto contact = std::make_shared<TNContactInfo>();
    contact->setType(m_contactType == 2 ? TNContactInfo::kTypeReceiver : TNContactInfo::kTypeSender);
    openEditor(contact, QStringLiteral("新建联系人"));
}

void TNContactListViewController::openEditor(const std::shared_ptr<TNContactInfo> &contactInfo, const QString &title)
{
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *editor = new TNContactEditViewController;
    editor->setContactInfo(contactInfo);
    editor->setContactEditDelegate(this);
    editor->setTitle(title);
    navigation->pushViewController(editor, true);
}

void TNContactListViewController::didSaveContactInfo(const std::shared_ptr<TNContactInfo> &)
{
    contactListAPIManager()->loadData();
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
}

#include "moc_TNContactListViewController.cpp"
