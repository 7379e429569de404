#pragma once
// The cities of one province, pushed by the province and city picker; a tap hands the province with that city
// to the picker, which closes both screens. The list never closes itself.
#include <QList>
#include <QStringList>
#include <memory>

#include "ui/TNAddressSelectDelegate.h"
#include "model/TNAddress.h"
#include "model/TNAddressBean.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNTableViewController.h"

class TNAddressCityViewController : public TNTableViewController
{
    Q_OBJECT
public:
    explicit TNAddressCityViewController(QObject *parent = nullptr);

    // A bean whose province is the chosen province.
    std::shared_ptr<TNAddressBean> addressBean() const { return m_addressBean; }
    void setAddressBean(const std::shared_ptr<TNAddressBean> &bean) { m_addressBean = bean; }
    QList<std::shared_ptr<TNAddress>> cities() const { return m_cities; }
    void setCities(const QList<std::shared_ptr<TNAddress>> &cities) { m_cities = cities; }
    TNAddressSelectDelegate *selectDelegate() const { return m_selectDelegate.get(); }
    void setSelectDelegate(TNAddressSelectDelegate *delegate) { m_selectDelegate = delegate; }

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<QString> titleForHeaderInSection(tk::TableView *tableView, int section) override;
    void willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    // The one row class of the cities.
    QStringList makeCellIdArray() const override { return {QStringLiteral("TNAddressCell")}; }
    void configTableView() override;
    void viewDidLoad() override;

    std::shared_ptr<TNAddressBean> m_addressBean;
    QList<std::shared_ptr<TNAddress>> m_cities;
    tk::WeakRef<TNAddressSelectDelegate> m_selectDelegate;
};
