#pragma once
// Step 1 of the order flow ("货物信息"): the cargo title row ("请添加货物信息" while the order holds no item) and
// one numbered row per cargo item of the order, below the frame's rows. Both title rows open the cargo list, which
// changes the order's items and tells this step; the rows follow the order on every change and every appearance.
// "下一步" asks for at least one item.
#include "ordering/TNCargoInfoTitleCellDelegate.h"
#include "ordering/TNCargoListViewControllerDelegate.h"
#include "ordering/TNCargoOrderSubmitBaseViewController.h"

class TNCargoOrderSubmitStep1ViewController : public TNCargoOrderSubmitBaseViewController,
                                              public TNCargoInfoTitleCellDelegate,
                                              public TNCargoListViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNCargoOrderSubmitStep1ViewController(QObject *parent = nullptr);

    quint64 curStep() const override { return 1; }

    // The refusal of "下一步" for this order; empty when it may go on.
    static QString checkOrder(const TNOrderInfo &order);

    void didTouchUpCargoSelectButton(tk::Button *button) override;
    void didTouchUpCargoAddButton(tk::Button *button) override;
    void didHeightChangeTableViewCell(tk::TableViewCell *cell) override;
    // The title row for the number of items, and the whole table again.
    void didListValueChange() override;

    void didTouchUpNextButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configTableView() override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    // The cargo items below the listed rows; their cells are kept, as the frame's rows are.
    int dataRowCount() const override { return itemCount(); }
    tk::TableViewCell *dataCell(tk::TableView *tableView, const tk::IndexPath &indexPath, int row) override;
    void viewWillAppear(bool animated) override;

private:
    int itemCount() const;
    void openCargoList();
};
