#pragma once
// The cargo list ("货物信息") of the order being submitted: one numbered row per cargo item, then the photo strip
// bound to the order's pictures. "添加货物" opens the edit form for a new item, a tap on an item opens it for that
// item, a swipe deletes one. It works on the order's own lists and tells its delegate (the cargo step) after each
// change of the items.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "model/TNOrderInfo.h"
#include "ordering/TNCargoEditViewControllerDelegate.h"
#include "ordering/TNCargoListViewControllerDelegate.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNTableViewController.h"

class TNCargoListViewController : public TNTableViewController,
                                  public TNNextButtonViewDelegate,
                                  public TNCargoEditViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNCargoListViewController(QObject *parent = nullptr);

    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) { m_orderInfo = orderInfo; }
    TNCargoListViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoListViewControllerDelegate *delegate) { m_delegate = delegate; }

    TNNextButtonView *toolbarView();

    // "添加货物": the edit form for a new item.
    void didTouchUpNextButton(tk::Button *button) override;
    // From the edit form: a new item is appended; then the table reloads and the delegate is told.
    void didSubmitCargo(const std::shared_ptr<TNCargos> &cargos, bool isNew) override;

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<bool> canEditRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void commitEditingStyle(tk::TableView *tableView, EditingStyle style, const tk::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    // ["TNCargoListItemCell", "TNCargoPhotoUploadCell"]: the row kinds; the rows are the items and the strip.
    QStringList makeCellIdArray() const override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    int itemCount() const;
    void tellDelegate();

    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::WeakRef<TNCargoListViewControllerDelegate> m_delegate;
};
