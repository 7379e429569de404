#include "ordering/TNCargoOrderSubmitBaseViewController.h"

#include <QDebug>

#include "ordering/TNCargoDestinationCell.h"
#include "ui/TNOrderToolbar.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"

TNCargoOrderSubmitBaseViewController::TNCargoOrderSubmitBaseViewController(QObject *parent)
    : TNTableViewController(parent)
{
    BarLook look;
    look.navigationBar = BarLook::Show::Shown;
    look.backgroundImage = QStringLiteral("topbar.png");
    setBarLook(look);
}

TNCargoOrderSubmitBaseViewController::~TNCargoOrderSubmitBaseViewController()
{
    // Lent to the toolbar while on screen; it goes with the screen.
    delete m_toolbarView.data();
}

QStringList TNCargoOrderSubmitBaseViewController::stepViewControllerClass()
{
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
    if (!m_toolbarView) {
        QRect frame;
        if (tk::NavigationController *navigation = navigationController())
            frame = navigation->toolbar()->rect();
        m_toolbarView = new TNNextButtonView(frame);
        m_toolbarView->setObjectName(QStringLiteral("toolbarView"));
        m_toolbarView->setDelegate(this);
    }
    return m_toolbarView;
}

void TNCargoOrderSubmitBaseViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    initView();
}

void TNCargoOrderSubmitBaseViewController::initView()
{
    navigationItem()->setTitle(QStringLiteral("提交运单"));
    setTitle(QStringLiteral("提交运单"));
    setAutomaticallyAdjustsScrollViewInsets(false);
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNCargoOrderSubmitBaseViewController::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    TNOrderToolbar::show(this, toolbarView());
}

void TNCargoOrderSubmitBaseViewController::viewWillDisappear(bool animated)
{
    TNTableViewController::viewWillDisappear(animated);
    TNOrderToolbar::hide(this, m_toolbarView);
}

void TNCargoOrderSubmitBaseViewController::configureCell(tk::TableViewCell *cell, const QString &,
                                                         const tk::IndexPath &)
{
    if (auto *steps = qobject_cast<TNCargoDeliverStepCell *>(cell)) {
        steps->setCurStep(curStep());
        steps->setDelegate(this);
    } else if (auto *route = qobject_cast<TNCargoDestinationCell *>(cell)) {
        route->setLine(m_orderInfo ? m_orderInfo->line() : nullptr);
    }
}

std::optional<qreal> TNCargoOrderSubmitBaseViewController::heightForFooterInSection(tk::TableView *, int)
{
    return kFooterHeight;
}

QWidget *TNCargoOrderSubmitBaseViewController::viewForFooterInSection(tk::TableView *, int)
{
    return new tk::View;
}

void TNCargoOrderSubmitBaseViewController::didTouchUpNextButton(tk::Button *)
{
    const QStringList classes = stepViewControllerClass();
    if (curStep() >= quint64(classes.size() - 1))
        return;
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // Steps not built yet are not registered: then there is nowhere to go.
    auto *next = tk::ClassRegistry::instance().createAs<TNCargoOrderSubmitBaseViewController>(
        classes.at(int(curStep() + 1)));
    if (!next)
        return;
    next->setOrderInfo(m_orderInfo);
    navigation->pushViewController(next, true);
}

void TNCargoOrderSubmitBaseViewController::didTouchUpStepNumber(qint64 step)
{
    const QStringList classes = stepViewControllerClass();
    const quint64 index = quint64(step);
    if (index >= quint64(classes.size())) {
        qWarning("%s", Q_FUNC_INFO);
        qWarning("error step");
        return;
    }
    if (index >= curStep())
        return;
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    tk::ViewController *target = nullptr;
    for (tk::ViewController *screen : navigation->viewControllers())
        if (tk::ClassRegistry::isKindOf(screen, classes.at(int(index))))
            target = screen;
    if (target)
        navigation->popToViewController(target, true);
}

#include "moc_TNCargoOrderSubmitBaseViewController.cpp"
