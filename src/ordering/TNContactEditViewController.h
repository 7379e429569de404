#pragma once
// The contact editor: creates or changes one sender or receiver of the member's contacts book and saves it with
// "contactInfo/save.do" ("保存" in the toolbar). The typed values go into a copy of the contact; the contact the
// opener gave changes only after a successful save, then the opener is told (didSaveContactInfo).
#include <QPointer>
#include <QStringList>
#include <memory>

#include "ui/TNAddressSelectDelegate.h"
#include "model/TNContactInfo.h"
#include "ordering/TNContactEditViewControllerDelegate.h"
#include "ordering/TNContactSaveAPIManager.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNTableViewController.h"

class TNContactEditViewController : public TNTableViewController,
                                    public TNNextButtonViewDelegate,
                                    public TNAddressSelectDelegate
{
    Q_OBJECT
public:
    explicit TNContactEditViewController(QObject *parent = nullptr);

    // The mobile-number rule of the editor's phone check.
    static QString mobileNumberRule();
    // The first refusal of the checks for a contact, in their order; empty when it may be saved.
    static QString checkContact(const TNContactInfo &contact);

    // The contact being edited (the opener's object); an empty one is made when none was given.
    std::shared_ptr<TNContactInfo> contactInfo();
    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    TNContactEditViewControllerDelegate *contactEditDelegate() const { return m_contactEditDelegate.get(); }
    void setContactEditDelegate(TNContactEditViewControllerDelegate *delegate) { m_contactEditDelegate = delegate; }

    TNNextButtonView *toolbarView();
    std::shared_ptr<TNContactSaveAPIManager> contactSaveAPIManager();

    // "保存".
    void didTouchUpNextButton(tk::Button *button) override;
    // The province and city chosen in the picker become the city field's value.
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override;

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configForm(tk::FormModel *form) override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void initView();
    void fillForm();
    // Writes the form and the type row into the draft and answers its dictionary.
    QVariantMap writeDraft();
    int chosenType();
    void saved();

    std::shared_ptr<TNContactInfo> m_contactInfo;
    std::shared_ptr<TNContactInfo> m_draft;
    tk::WeakRef<TNContactEditViewControllerDelegate> m_contactEditDelegate;
    std::shared_ptr<TNContactSaveAPIManager> m_contactSaveAPIManager;
    bool m_typeShown = false;
};
