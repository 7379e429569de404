#pragma once
// Base of the four order steps ("提交运单"). One TNOrderInfo travels through the flow: each step reads what it
// shows from orderInfo() and writes what its rows collect into it.
//
// What the base gives a step:
//   - rows from cellIdArray() (class names, each also the reuse identifier), the first three being the step
//     indicator, the route row and a gap; the indicator and the route row are filled here on every dequeue;
//   - "下一步" in the navigation toolbar while the step is on screen (only the top step's button is there);
//   - forward: didTouchUpNextButton() creates the next step by class name (nothing when it is not registered,
//     or on the last step), hands it the same order and pushes it;
//   - backward: a tap on an earlier step in the indicator pops to the last screen of that step's class;
//   - cellForCellId(): a row's cell, made now when it is off screen, so a step reads the current entry.
//
// A step states:
//   quint64 curStep() const override;              its index, 0 to 3
//   QStringList makeCellIdArray() const override;  its rows (start with baseCellIds())
//   void configureCell(cell, cellId, indexPath)    call the base first, then fill its own rows
//   void didTouchUpNextButton(tk::Button *)        its checks, then the base's (the last step submits instead)
// and registers itself with TK_REGISTER_CLASS so that the step before it can create it.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "model/TNOrderInfo.h"
#include "ordering/TNCargoDeliverStepCell.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNTableViewController.h"

class TNCargoOrderSubmitBaseViewController : public TNTableViewController,
                                             public TNNextButtonViewDelegate,
                                             public TNCargoDeliverStepCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kFooterHeight = 48;

    explicit TNCargoOrderSubmitBaseViewController(QObject *parent = nullptr);

    // The step classes in order, step 0 to step 3.
    static QStringList stepViewControllerClass();
    // The three rows every step begins with.
    static QStringList baseCellIds();

    // This screen's step index (0 to 3).
    virtual quint64 curStep() const = 0;

    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    // Invokable: the line search hands step 0 its order by name, without this header.
    Q_INVOKABLE void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) { m_orderInfo = orderInfo; }

    // The toolbar content with "下一步", made on first access with this screen as its delegate.
    TNNextButtonView *toolbarView();

    // The cell of the first row listed under `cellId`, on screen or not; nullptr when the name is not listed.
    tk::TableViewCell *cellForCellId(const QString &cellId) { return cellFor(cellId); }

    // Forward: the next step with the same order, pushed; nothing on the last step or when it is not registered.
    void didTouchUpNextButton(tk::Button *button) override;
    // Backward: pops to the last screen of step `step` when it is earlier than this one.
    void didTouchUpStepNumber(qint64 step) override;

    std::optional<int> numberOfSectionsInTableView(tk::TableView *) override { return 1; }
    std::optional<qreal> heightForFooterInSection(tk::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(tk::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;

private:
    void initView();

    std::shared_ptr<TNOrderInfo> m_orderInfo;
};
