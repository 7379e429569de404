/*
 * Runs the screen at the end of the order flow and sends no request. viewDidLoad builds a
 * TNCargoOrderSubmitSuccessView that fills the root view, and every button tap reaches
 * didTouchUpButton, which dispatches on the tag. setOrderNo must be called before "查看运单" is
 * tapped, since openOrder reads m_orderNo only at that moment.
 */
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"

#include <QDebug>
#include <QVBoxLayout>

#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPIViewController.h"
#include "app/TNOrderDetailScreen.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNCargoOrderSubmitSuccessViewController)

TNCargoOrderSubmitSuccessViewController::TNCargoOrderSubmitSuccessViewController(QObject *parent)
    : TNViewController(parent)
{
    // The navigation bar is left as the previous screen had it, and the toolbar is hidden.
    setBarLook({.navigationBar = BarLook::Show::Leave, .toolbar = BarLook::Show::Hidden});
}

void TNCargoOrderSubmitSuccessViewController::viewDidLoad()
{
    TNViewController::viewDidLoad();
    setTitle(QStringLiteral("提交运单"));
    navigationItem()->setTitle(QStringLiteral("提交运单"));
    configView();
}

void TNCargoOrderSubmitSuccessViewController::configView()
{
    QWidget *root = view();
    // The grey background is set only when the root is a tk::View; any other root keeps its own
    // background.
    if (auto *background = qobject_cast<tk::View *>(root))
        background->setBackgroundColor(TNColor::colorWithRGB(0xF2F2F2));
    m_successView = new TNCargoOrderSubmitSuccessView(root);
    m_successView->setObjectName(QStringLiteral("successView"));
    // The zero-margin layout makes the success view fill the root and follow its size, which
    // triggers the view's own resize layout.
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_successView);
    for (tk::Button *button :
         {m_successView->backButton(), m_successView->telButton(), m_successView->openOrderButton()})
        connect(button, &tk::Button::touchUpInside, this, [this, button] { didTouchUpButton(button); });
}

void TNCargoOrderSubmitSuccessViewController::didTouchUpButton(tk::Button *button)
{
    if (!button)
        return;
    switch (button->tag()) {
    case TNCargoOrderSubmitSuccessView::OpenOrder:
        openOrder();
        break;
    case TNCargoOrderSubmitSuccessView::Back:
        backHome();
        break;
    case TNCargoOrderSubmitSuccessView::Tel:
        // The hotline is read from the config at tap time, not from the button's title.
        TNViewController::callPhone(this, TNAPIConfigGetManager::instance()->configForHotLine(),
                                    QStringLiteral("客服电话"));
        break;
    default:
        break;
    }
}

void TNCargoOrderSubmitSuccessViewController::openOrder()
{
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    tk::ViewController *detail = TNOrderDetailScreen::makeWithOrderNo(m_orderNo);
    // A null screen means the detail screen is not available. The tap then only logs, and the
    // stack stays as it is.
    if (!detail) {
        qInfo("%s is not built in: the order %s is not opened", TNOrderDetailScreen::kClassName,
              qPrintable(m_orderNo));
        return;
    }
    const QList<tk::ViewController *> stack = navigation->viewControllers();
    QList<tk::ViewController *> replaced;
    // The new stack keeps the first controller unless it is this screen, then adds the detail
    // screen. For example, [root, step1, step2, step3, success] becomes [root, detail], and
    // [success] becomes [detail].
    if (!stack.isEmpty() && stack.first() != this)
        replaced << stack.first();
    replaced << detail;
    navigation->setViewControllers(replaced, true);
}

void TNCargoOrderSubmitSuccessViewController::backHome()
{
    // The pop is not animated. The tab switch runs even when there is no navigation controller.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
    TNAPIViewController::toTab(1);
}

#include "moc_TNCargoOrderSubmitSuccessViewController.cpp"
