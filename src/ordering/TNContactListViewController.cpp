/*
 * Shows the member's contacts under a filter row and lets the person use one as sender or
 * receiver, edit it, or create a new one. m_contacts loads and filters the rows with shows(),
 * which reads m_shownType; that field changes only when the filter reports a type from 0 to 2.
 * Each row's menu button opens an action sheet built from menuTitles. Its fill entries go to the
 * list's delegate, while editing and "新建联系人" push the editor with this controller as its delegate,
 * and a save reloads the list and pops back to it.
 */
#include "ordering/TNContactListViewController.h"

#include "ordering/TNContactEditViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNContactListViewController)

namespace {
const QString kContactListScreenItemCell = QStringLiteral("TNContactListItemCell");
const QString kFillSender = QStringLiteral("填写到发货人信息");
const QString kFillReceiver = QStringLiteral("填写到收货人信息");
const QString kEdit = QStringLiteral("编辑");
const QString kCancel = QStringLiteral("取消");
} // namespace

TNContactListViewController::TNContactListViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

// Manager mode offers only editing and cancelling. Otherwise filter 0 offers both fill entries, 1
// only the sender's and 2 only the receiver's, so (false, 2) gives 填写到收货人信息, 编辑, 取消.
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

bool TNContactListViewController::shows(const TNContactInfo &contact, qint64 contactType)
{
    // Filter 2, like any non-zero value other than 1, keeps only receivers.
    if (contactType == 0)
        return true;
    return contact.type() == (contactType == 1 ? TNContactInfo::kTypeSender : TNContactInfo::kTypeReceiver);
}

TNContactListViewController::Contacts TNContactListViewController::filtered(const Contacts &contacts,
                                                                            qint64 contactType)
{
    Contacts shown;
    // Null entries are dropped along with the filtered ones.
    for (const auto &contact : contacts)
        if (contact && shows(*contact, contactType))
            shown.append(contact);
    return shown;
}

// The filter row is the only fixed row; m_contacts adds the contact rows after the header rows.
QStringList TNContactListViewController::makeCellIdArray() const { return {QStringLiteral("TNContactListTypeCell")}; }

TNNextButtonView *TNContactListViewController::toolbarView()
{
    return toolbarContentAs<TNNextButtonView>([this] { return TNNextButtonView::make(this, QStringLiteral("新建联系人")); });
}

void TNContactListViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    // Rows come from data: cells that scroll off serve other contacts.
    tableView()->setCellReuse(tk::TableView::CellReuse::ByIdentifier);
    setTitle(QStringLiteral("联系人列表"));
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    registerCellClasses({kContactListScreenItemCell});
    // An out-of-range starting type leaves m_shownType as it was, though the filter row is still
    // given m_contactType.
    if (m_contactType >= 0 && m_contactType <= 2)
        m_shownType = m_contactType;
    // The predicate reads m_shownType on each call, so refilter() after a change applies the new
    // filter.
    m_contacts.setShown([this](const TNContactInfo &contact) { return shows(contact, m_shownType); });
    m_contacts.bind(tableView(), {.headerRows = headerRowCount(), .pullDown = false});
    toolbarView();
    // Loads only after the predicate and the binding are in place.
    m_contacts.reload();
}

void TNContactListViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *filter = qobject_cast<TNContactListTypeCell *>(cell)) {
        filter->setDelegate(this);
        // Set on every configure, so a rebuilt filter row shows the last stored type.
        filter->setContactType(m_contactType);
    }
}

tk::TableViewCell *TNContactListViewController::dataCell(tk::TableView *tableView, const tk::IndexPath &indexPath,
                                                         int row)
{
    auto *cell
        = qobject_cast<TNContactListItemCell *>(tableView->dequeueReusableCell(kContactListScreenItemCell, indexPath));
    if (cell) {
        // A dequeued cell may have shown another contact; setContactInfo replaces all of it.
        cell->setContactInfo(m_contacts.at(row));
        cell->setDelegate(this);
    }
    return cell;
}

void TNContactListViewController::didValueChangeWithContactType(qint64 contactType)
{
    m_contactType = contactType;
    // m_contactType keeps even an out-of-range value for the menu and for new contacts, but the
    // shown rows change only for 0 to 2.
    if (contactType < 0 || contactType > 2)
        return;
    m_shownType = contactType;
    m_contacts.refilter();
}

void TNContactListViewController::didTouchUpMenuButton(TNContactListItemCell *cell, tk::Button *)
{
    // The actions capture the contact, not the cell, so a cell reused before the tap still acts on
    // the contact it showed.
    const std::shared_ptr<TNContactInfo> contact = cell ? cell->contactInfo() : nullptr;
    if (!contact)
        return;
    auto *sheet = new tk::AlertController(QString(), QString(), tk::AlertController::Style::ActionSheet);
    sheet->setObjectName(QStringLiteral("contactMenu"));
    // A guarded pointer, so an action that fires after the list is gone does nothing.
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
    // A new contact is a receiver only when the filter shows receivers; otherwise it is a sender.
    contact->setType(m_contactType == 2 ? TNContactInfo::kTypeReceiver : TNContactInfo::kTypeSender);
    openEditor(contact, QStringLiteral("新建联系人"));
}

void TNContactListViewController::openEditor(const std::shared_ptr<TNContactInfo> &contactInfo, const QString &title)
{
    auto *editor = new TNContactEditViewController;
    editor->setContactInfo(contactInfo);
    editor->setContactEditDelegate(this);
    editor->setTitle(title);
    push(editor);
}

void TNContactListViewController::didSaveContactInfo(const std::shared_ptr<TNContactInfo> &)
{
    // Reloads so the saved contact appears, then pops the editor and anything else above this
    // list.
    m_contacts.reload();
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
}

#include "moc_TNContactListViewController.cpp"
