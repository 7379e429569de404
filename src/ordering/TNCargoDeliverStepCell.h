#pragma once
// The order flow's step indicator: four steps side by side on the bar's blue, joined by thin lines, the screen's
// own step active. A tap on a step asks the screen to go to it.
#include <QList>

#include "ordering/TNStepView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/foundation/WeakTarget.h"

class TNCargoDeliverStepCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoDeliverStepCellDelegate() = default;
    // Optional: the step at `step` (0 to 3) was tapped.
    virtual void didTouchUpStepNumber(qint64 step) { Q_UNUSED(step); }
};

class TNCargoDeliverStepCell : public tk::TableViewCell, public TNStepViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kContainerHeight = 80;

    explicit TNCargoDeliverStepCell(QWidget *parent = nullptr);

    // Titles and icons of the four steps, in step order.
    static QStringList stepTitles();
    static QStringList stepImageNames();

    tk::View *containerView() const { return m_containerView; }
    QList<TNStepView *> stepViews() const { return m_stepViews; }
    QList<QWidget *> lineViews() const { return m_lineViews; }

    quint64 curStep() const { return m_curStep; }
    // Shows the step with this index active, the others not.
    void setCurStep(quint64 step);

    TNCargoDeliverStepCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoDeliverStepCellDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpStepView(TNStepView *stepView) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    TNStepView *stepViewWithTitle(const QString &title, const tk::Image &image);
    void layoutContainer();

    tk::View *m_containerView = nullptr;
    QList<TNStepView *> m_stepViews;
    QList<QWidget *> m_lineViews;
    quint64 m_curStep = 0;
    tk::WeakRef<TNCargoDeliverStepCellDelegate> m_delegate;
};
