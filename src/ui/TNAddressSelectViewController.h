#pragma once
// The province and city picker: the located city, the municipalities, then the provinces of the "Address"
// place list; a province opens its city list. The choice goes to the select delegate as a TNAddressBean, then
// the picker closes itself (with a city list above it) in one step.
#include <QList>
#include <QStringList>
#include <memory>

#include "ui/TNAPIProvinceManager.h"
#include "ui/TNAddressSelectDelegate.h"
#include "ui/TNProvinceReformer.h"
#include "model/TNAddress.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNTableViewController.h"

class TNAddressSelectViewController : public TNTableViewController, public TNAddressSelectDelegate
{
    Q_OBJECT
public:
    explicit TNAddressSelectViewController(QObject *parent = nullptr);

    TNAddressSelectDelegate *selectDelegate() const { return m_selectDelegate.get(); }
    void setSelectDelegate(TNAddressSelectDelegate *delegate) { m_selectDelegate = delegate; }

    QStringList sectionTitleArray() const;
    QList<std::shared_ptr<TNAddress>> provinces() const { return m_provinces; }
    QList<std::shared_ptr<TNAddress>> directCities() const { return m_directCities; }
    std::shared_ptr<TNAPIProvinceManager> provinceManager() const { return TNAPIProvinceManager::instance(); }
    TNProvinceReformer *provinceReformer() { return &m_provinceReformer; }

    // Passes the choice on unchanged (also nullptr), then closes the picker.
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override;
    void didTouchUpBackButton(QObject *sender = nullptr);

    std::optional<int> numberOfSectionsInTableView(tk::TableView *) override { return 3; }
    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<QString> titleForHeaderInSection(tk::TableView *tableView, int section) override;
    void willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    // A row class a section: the located city, the municipalities, the provinces.
    QStringList makeCellIdArray() const override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    void initView();

    tk::WeakRef<TNAddressSelectDelegate> m_selectDelegate;
    QList<std::shared_ptr<TNAddress>> m_provinces;
    QList<std::shared_ptr<TNAddress>> m_directCities;
    TNProvinceReformer m_provinceReformer;
};
