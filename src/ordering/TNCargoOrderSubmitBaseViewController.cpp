/*
 * Shared frame of the four order steps. It sets the bar look, title and page colour, fills the
 * step indicator and route rows, and moves between steps. Going forward, it takes the next class
 * name from stepViewControllerClass() by curStep() + 1, creates it through the class registry,
 * hands it the same shared order and pushes it. Going back, it searches the navigation stack for a
 * screen of the tapped step's class and pops to it. configureCell runs on every dequeue, so a
 * subclass calls it before filling its own rows.
 */
#include "ordering/TNCargoOrderSubmitBaseViewController.h"

#include <QDebug>

#include "ordering/TNCargoDestinationCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"

TNCargoOrderSubmitBaseViewController::TNCargoOrderSubmitBaseViewController(QObject *parent)
    : TNTableViewController(parent)
{
    // The navigation bar stays shown and uses the topbar image as its background.
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .backgroundImage = QStringLiteral("topbar.png")});
}

QStringList TNCargoOrderSubmitBaseViewController::stepViewControllerClass()
{
    // The position in this list is the step index: forward reads entry curStep() + 1, and backward
    // reads entry `step`.
    return {QStringLiteral("TNCargoOrderSubmitStep0ViewController"),
            QStringLiteral("TNCargoOrderSubmitStep1ViewController"),
            QStringLiteral("TNCargoOrderSubmitStep2ViewController"),
            QStringLiteral("TNCargoOrderSubmitStep3ViewController")};
}

QStringList TNCargoOrderSubmitBaseViewController::baseCellIds()
{
    return {QStringLiteral("TNCargoDeliverStepCell"), QStringLiteral("TNCargoDestinationCell"),
            QStringLiteral("TNSeparatorLineCell")};
}

TNNextButtonView *TNCargoOrderSubmitBaseViewController::toolbarView()
{
    // The factory runs only when the toolbar holds no TNNextButtonView yet, so repeated calls
    // return the same button view.
    return toolbarContentAs<TNNextButtonView>([this] { return TNNextButtonView::make(this); });
}

void TNCargoOrderSubmitBaseViewController::viewDidLoad()
{
    // The base sets up the table first, so tableView() exists when initView colours it.
    TNTableViewController::viewDidLoad();
    initView();
}

void TNCargoOrderSubmitBaseViewController::initView()
{
    navigationItem()->setTitle(QStringLiteral("提交运单"));
    setTitle(QStringLiteral("提交运单"));
    setAutomaticallyAdjustsScrollViewInsets(false);
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    // The call is made only for its effect: it creates the "下一步" toolbar button with this screen
    // as its delegate.
    toolbarView();
}

void TNCargoOrderSubmitBaseViewController::configureCell(tk::TableViewCell *cell, const QString &,
                                                         const tk::IndexPath &)
{
    if (auto *steps = qobject_cast<TNCargoDeliverStepCell *>(cell)) {
        // A reused indicator cell is set to this screen's step on every dequeue, and its delegate
        // is set so taps reach didTouchUpStepNumber.
        steps->setCurStep(curStep());
        steps->setDelegate(this);
    } else if (auto *route = qobject_cast<TNCargoDestinationCell *>(cell)) {
        // With no order, the route row gets a null line.
        route->setLine(m_orderInfo ? m_orderInfo->line() : nullptr);
    }
}

std::optional<qreal> TNCargoOrderSubmitBaseViewController::heightForFooterInSection(tk::TableView *, int)
{
    // Together with the empty footer view below, this leaves a 48-pixel blank gap under the single
    // section.
    return kFooterHeight;
}

QWidget *TNCargoOrderSubmitBaseViewController::viewForFooterInSection(tk::TableView *, int)
{
    return new tk::View;
}

void TNCargoOrderSubmitBaseViewController::didTouchUpNextButton(tk::Button *)
{
    const QStringList classes = stepViewControllerClass();
    // The last step has no next screen. With four classes, step 3 gives 3 >= 3 and returns.
    if (curStep() >= quint64(classes.size() - 1))
        return;
    if (!navigationController())
        return;
    // Steps not built yet are not registered: then there is nowhere to go.
    auto *next = tk::ClassRegistry::instance().createAs<TNCargoOrderSubmitBaseViewController>(
        classes.at(int(curStep() + 1)));
    // The registry gives null for a class name that is not registered, so an unregistered step
    // does nothing.
    if (!next)
        return;
    // The same shared order is passed on, not a copy, so later steps write into the order the
    // earlier screens read.
    next->setOrderInfo(m_orderInfo);
    push(next);
}

void TNCargoOrderSubmitBaseViewController::didTouchUpStepNumber(qint64 step)
{
    const QStringList classes = stepViewControllerClass();
    // A negative step turns into a huge unsigned value and fails the range check: -1 becomes 2^64
    // - 1, which is >= 4.
    const quint64 index = quint64(step);
    if (index >= quint64(classes.size())) {
        qWarning("%s", Q_FUNC_INFO);
        qWarning("error step");
        return;
    }
    // Taps on this step or a later one are ignored; moving forward goes only through "下一步".
    if (index >= curStep())
        return;
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    tk::ViewController *target = nullptr;
    // The loop does not stop at the first match, so the target is the matching screen nearest the
    // top of the stack.
    for (tk::ViewController *screen : navigation->viewControllers())
        if (tk::ClassRegistry::isKindOf(screen, classes.at(int(index))))
            target = screen;
    // When no screen of that class is on the stack, nothing happens.
    if (target)
        navigation->popToViewController(target, true);
}

#include "moc_TNCargoOrderSubmitBaseViewController.cpp"
