#pragma once
// The contacts book ("联系人列表"): the member's senders and receivers from "contactInfo/query.do", a filter row
// ("所有", "发货人", "收货人"), a menu per contact and "新建联系人" in the toolbar. As the order step's picker it
// offers to fill a contact into the order (the delegate decides and closes it); in manager mode (the member
// centre) the menu only edits. A failed request leaves the rows as they were.
#include <QStringList>
#include <memory>

#include "app/TNContactBookScreen.h"
#include "model/TNContactInfo.h"
#include "ordering/TNContactEditViewControllerDelegate.h"
#include "ordering/TNContactListAPIManager.h"
#include "ordering/TNContactListItemCell.h"
#include "ordering/TNContactListTypeCell.h"
#include "ordering/TNContactListViewControllerDelegate.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNEmptyView.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

class TNContactListViewController : public TNTableViewController,
                                    public TNContactListItemCellDelegate,
                                    public TNContactEditViewControllerDelegate,
                                    public TNNextButtonViewDelegate,
                                    public TNContactListTypeCellDelegate,
                                    public TNContactBookScreen
{
    Q_OBJECT
public:
    using Contacts = TNPagedList<TNContactInfo>::Rows;

    explicit TNContactListViewController(QObject *parent = nullptr);

    // The menu's actions for this mode and filter, in order, "取消" last.
    static QStringList menuTitles(bool managerMode, qint64 contactType);
    // The contacts of `contacts` that the filter shows (0 all, 1 type "0", 2 type "1"), in their order.
    static Contacts filtered(const Contacts &contacts, qint64 contactType);
    static bool shows(const TNContactInfo &contact, qint64 contactType);

    TNContactListViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNContactListViewControllerDelegate *delegate) { m_delegate = delegate; }
    qint64 contactType() const { return m_contactType; }
    // Set by the opener before the screen loads; then by the filter row.
    void setContactType(qint64 contactType) { m_contactType = contactType; }
    bool managerMode() const { return m_managerMode; }
    void setManagerMode(bool managerMode) override { m_managerMode = managerMode; }

    // The contacts shown (after the filter) and those of the last answer.
    Contacts items() const { return m_contacts.rows(); }
    Contacts rawItems() const { return m_contacts.allRows(); }
    TNNextButtonView *toolbarView();
    TNEmptyView *emptyView() { return m_contacts.emptyView(); }
    // The list's manager (the list owns it).
    std::shared_ptr<TNContactListAPIManager> contactListAPIManager() const
    {
        return std::static_pointer_cast<TNContactListAPIManager>(m_contacts.manager());
    }

    // Opens the editor on the contact, titled "编辑联系人".
    void editContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    void didTouchUpMenuButton(TNContactListItemCell *cell, tk::Button *button) override;
    // Reloads and returns to this screen.
    void didSaveContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) override;
    // "新建联系人": a new contact of the filter's type.
    void didTouchUpNextButton(tk::Button *button) override;
    void didValueChangeWithContactType(qint64 contactType) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    int dataRowCount() const override { return m_contacts.count(); }
    tk::TableViewCell *dataCell(tk::TableView *tableView, const tk::IndexPath &indexPath, int row) override;
    void viewDidLoad() override;

private:
    void openEditor(const std::shared_ptr<TNContactInfo> &contactInfo, const QString &title);

    tk::WeakRef<TNContactListViewControllerDelegate> m_delegate;
    qint64 m_contactType = 0;
    qint64 m_shownType = 0; // the last filter value in range: another value leaves the rows as they are
    bool m_managerMode = false;
    // One page: "data" is the whole book. A failure leaves the rows as they were, without a message.
    TNPagedList<TNContactInfo> m_contacts{std::make_shared<TNContactListAPIManager>(), 0};
};
