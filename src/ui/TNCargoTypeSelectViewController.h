#pragma once
// The cargo-type picker, one level per screen: the top level lists the root types under "商品大类" from
// "cargoType/queryAllCargoType.do" (answered from the response cache for five minutes); a type with sub-types
// opens a further level under its name; a type without is the choice, handed up the chain of pickers to the
// screen that opened the first one. The pickers never close themselves.
#include <QList>
#include <memory>

#include "ui/TNCargoTypeQueryAllAPIManager.h"
#include "ui/TNCargoTypeQueryAllReformer.h"
#include "ui/TNCargoTypeSelectViewControllerDelegate.h"
#include "model/TNCargoType.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNTableViewController.h"

class TNCargoTypeSelectViewController : public TNTableViewController, public TNCargoTypeSelectViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNCargoTypeSelectViewController(QObject *parent = nullptr);

    // Answered by this picker: no parameters; a refused answer ("status" not "QZ00000") is a failure, which
    // leaves the list empty and is not cached.
    std::shared_ptr<TNCargoTypeQueryAllAPIManager> cargoTypeQueryAllAPIManager();
    TNCargoTypeQueryAllReformer *cargoTypeQueryAllReformer() { return &m_reformer; }

    // The type whose sub-types this level lists; none at the top level.
    std::shared_ptr<TNCargoType> parentType() const { return m_parentType; }
    void setParentType(const std::shared_ptr<TNCargoType> &parentType) { m_parentType = parentType; }
    // The rows of this level; a picker given rows before its view loads never asks the server.
    TNCargoTypeList items() const { return m_items; }
    void setItems(const TNCargoTypeList &items) { m_items = items; }
    // Held weakly: the opening screen, or the picker of the level above.
    TNCargoTypeSelectViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoTypeSelectViewControllerDelegate *delegate) { m_delegate = delegate; }

    // Passes the choice on to the delegate.
    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    std::optional<QString> titleForHeaderInSection(tk::TableView *tableView, int section) override;
    void willDisplayHeaderView(tk::TableView *tableView, QWidget *view, int section) override;
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    // ["TNCargoTypeListItemCell"]: the one row class; the rows themselves are `items`.
    QStringList makeCellIdArray() const override;
    void viewDidLoad() override;

private:
    void initView();

    std::shared_ptr<TNCargoTypeQueryAllAPIManager> m_manager;
    TNCargoTypeQueryAllReformer m_reformer;
    std::shared_ptr<TNCargoType> m_parentType;
    TNCargoTypeList m_items;
    tk::WeakRef<TNCargoTypeSelectViewControllerDelegate> m_delegate;
};
