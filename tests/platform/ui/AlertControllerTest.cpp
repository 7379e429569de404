// Alerts and action sheets beyond the sample screens: button order and colours, disabled actions, a tap
// outside a sheet, alerts presented over a presented screen, and the keyboard while an alert is up.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyCombination>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "platform/foundation/Pasteboard.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {
struct Shown
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    Shown()
    {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
};
} // namespace

TEST(AlertController, PairPutsCancelFirstAndDestructiveIsRed)
{
    Shown shown;
    auto *alert = new tk::AlertController(QString(), QStringLiteral("确定删除该联系人？"), tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("删除"), tk::AlertAction::Style::Destructive);
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    ASSERT_TRUE(shown.root->presentViewController(alert, true));
    tk::Button *cancel = alert->buttonForAction(alert->actionWithTitle(QStringLiteral("取消")));
    tk::Button *remove = alert->buttonForAction(alert->actionWithTitle(QStringLiteral("删除")));
    ASSERT_TRUE(cancel && remove);
    EXPECT_LT(cancel->mapTo(&shown.window, QPoint()).x(), remove->mapTo(&shown.window, QPoint()).x());
    EXPECT_EQ(remove->currentTitleColor(), QColor(0xFF3B30));
    EXPECT_EQ(alert->cancelAction(), alert->actionWithTitle(QStringLiteral("取消")));
    // The alert lays over the screen, which stays shown.
    EXPECT_TRUE(shown.root->isVisible());
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("取消")));
    EXPECT_EQ(ui::visibleAlert(), nullptr);
}

TEST(AlertController, DisabledActionCannotBeChosen)
{
    Shown shown;
    auto *alert
        = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("请选择"), tk::AlertController::Style::Alert);
    int runs = 0;
    tk::AlertAction *ok = alert->addAction(QStringLiteral("确定"), tk::AlertAction::Style::Default,
                                           [&](tk::AlertAction *) { ++runs; });
    alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    ok->setEnabled(false);
    ASSERT_TRUE(shown.root->presentViewController(alert, false));
    EXPECT_FALSE(ui::chooseAlertAction(QStringLiteral("确定")));
    EXPECT_FALSE(alert->chooseAction(ok));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ui::visibleAlert(), alert);
    ok->setEnabled(true);
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("确定")));
    EXPECT_EQ(runs, 1);
}

TEST(AlertController, TapOutsideASheetIsItsCancel)
{
    Shown shown;
    auto *sheet = new tk::AlertController(QString(), QString(), tk::AlertController::Style::ActionSheet);
    QStringList chosen;
    sheet->addAction(QStringLiteral("拍照"), tk::AlertAction::Style::Default,
                     [&](tk::AlertAction *a) { chosen << a->title(); });
    sheet->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel,
                     [&](tk::AlertAction *a) { chosen << a->title(); });
    QPointer<tk::AlertController> guard(sheet);
    ASSERT_TRUE(shown.root->presentViewController(sheet, true));
    ASSERT_TRUE(ui::tapAt(sheet->view(), QPoint(187, 40)));
    EXPECT_EQ(chosen, QStringList{"取消"});
    EXPECT_EQ(shown.root->presentedViewController(), nullptr);
    TARN_WAIT_UNTIL(guard.isNull());
}

TEST(AlertController, AlertOverAPresentedScreenComesFromThatScreen)
{
    Shown shown;
    auto *form = new tk::ViewController;
    auto *nav = new tk::NavigationController(form);
    ASSERT_TRUE(shown.root->presentViewController(nav, false));
    auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("保存成功"),
                                          tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("好"), tk::AlertAction::Style::Default);
    // The root already presents: refused there, accepted from the presented screen.
    EXPECT_FALSE(shown.root->presentViewController(alert, false));
    ASSERT_TRUE(form->presentViewController(alert, false));
    EXPECT_EQ(alert->presentingViewController(), nav);
    EXPECT_EQ(shown.window.layers().size(), 2);
    EXPECT_EQ(ui::visibleAlert(), alert);
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("好")));
    // The form is still presented.
    EXPECT_EQ(shown.root->presentedViewController(), nav);
    EXPECT_EQ(shown.window.layers().size(), 1);
}

// A message that fits one line across the window but wraps in the alert's width gets the height of all its lines
// (the push alert "您的运单…已付款，等待装货" was cut to one line's height).
TEST(AlertController, AWrappedMessageGetsTheHeightOfItsLines)
{
    Shown shown;
    auto *alert = new tk::AlertController(QString(), QString(), tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
    alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default);
    ASSERT_TRUE(shown.root->presentViewController(alert, false));
    tarn::test::waitUntil([&] { return alert->messageLabel() != nullptr; });
    ASSERT_NE(alert->messageLabel(), nullptr);
    // Wider than the alert's text column (270 less the margins), narrower than the window's.
    const QFontMetrics metrics(alert->messageLabel()->font());
    QString message = QStringLiteral("您的运单TN20261213800001");
    while (metrics.horizontalAdvance(message) < 300)
        message += QStringLiteral("已");
    ASSERT_LT(metrics.horizontalAdvance(message), shown.window.width() - 40);
    alert->setMessage(message);
    tarn::test::settle();
    tk::Label *label = alert->messageLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the message is cut";
    EXPECT_GT(label->height(), metrics.height() * 3 / 2) << "two lines";
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("关闭")));
}

// An alert over a field that has the keyboard (the waybill search's "清空历史搜索" over its bar): once it goes, by
// either button, typed keys and Return reach the field again without a tap on it, also when the alert was asked
// for by a button inside a list, whose click took the window's focus into the list.
TEST(AlertController, TheFieldThatHadTheKeyboardGetsTheKeysBackWhenTheAlertGoes)
{
    Shown shown;
    // Another field first in the window's focus chain, where Qt would hand the focus on its own.
    auto *other = new tk::TextField(shown.root->view());
    other->setObjectName(QStringLiteral("otherField"));
    other->setGeometry(10, 50, 200, 30);
    other->show();
    auto *field = new tk::TextField(shown.root->view());
    field->setObjectName(QStringLiteral("searchField"));
    field->setGeometry(10, 10, 200, 30);
    field->show();
    // A list holding the button that asks for the alert, as the search history's header holds "清空".
    auto *list = new QScrollArea(shown.root->view());
    list->setGeometry(10, 100, 200, 100);
    auto *clear = new tk::Button(tk::Button::Type::Custom);
    clear->setTitle(QStringLiteral("清空"));
    clear->setFixedSize(80, 30);
    list->setWidget(clear);
    list->show();
    tarn::test::settle();
    QList<std::pair<QString, bool>> cases; // the button that ends the alert; whether the list's button asked for it
    for (bool fromList : {false, true})
        for (const QString &button : {QStringLiteral("取消"), QStringLiteral("确定")})
            cases.append({button, fromList});
    for (const auto &[button, fromList] : cases) {
        SCOPED_TRACE(button.toStdString() + (fromList ? " (from the list)" : ""));
        field->clear();
        ASSERT_TRUE(ui::type(field, QStringLiteral("TN")));
        auto *alert = new tk::AlertController(QString(), QStringLiteral("确定清空历史搜索吗?"),
                                              tk::AlertController::Style::Alert);
        alert->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
        alert->addAction(QStringLiteral("确定"), tk::AlertAction::Style::Destructive);
        if (fromList) {
            const QMetaObject::Connection asked = QObject::connect(clear, &tk::Button::touchUpInside, clear, [&] {
                shown.root->presentViewController(alert, true);
            });
            ASSERT_TRUE(ui::tap(clear));
            QObject::disconnect(asked);
            ASSERT_EQ(ui::visibleAlert(), alert);
        } else {
            ASSERT_TRUE(shown.root->presentViewController(alert, true));
        }
        tarn::test::settle();
        // A tap on the alert's button, as a person makes it.
        ASSERT_TRUE(ui::tap(alert->buttonForAction(alert->actionWithTitle(button))));
        tarn::test::settle();
        EXPECT_EQ(ui::visibleAlert(), nullptr);
        EXPECT_TRUE(field->isFirstResponder());
        // Keys go where the window sends them: its focus.
        QWidget *keys = shown.window.focusWidget();
        ASSERT_EQ(keys, field);
        QTest::keyClicks(keys, QStringLiteral("12"));
        EXPECT_EQ(field->text(), "TN12");
    }
}

// On a desktop an alert takes the keyboard as a dialog does: Esc its cancel action (or its only one), Return, Enter
// and Space its default one; and Esc goes back no further while it is up.
TEST(AlertController, KeysChooseAsADialogsDoAndGoNoFurther)
{
    struct Case
    {
        const char *name;
        QList<std::pair<QString, tk::AlertAction::Style>> actions;
        Qt::Key key;
        QString chosen; // "" when the key chooses nothing and the alert stays
    };
    using S = tk::AlertAction::Style;
    const QList<std::pair<QString, S>> pair{{"查看", S::Default}, {"关闭", S::Cancel}};
    const QList<std::pair<QString, S>> one{{"确定", S::Default}};
    const QList<std::pair<QString, S>> sheet{{"相册", S::Default}, {"拍摄", S::Default}, {"取消", S::Cancel}};
    const QList<Case> cases{
        {"Esc, cancel", pair, Qt::Key_Escape, "关闭"},       {"Return, default", pair, Qt::Key_Return, "查看"},
        {"Enter, default", pair, Qt::Key_Enter, "查看"},     {"Space, default", pair, Qt::Key_Space, "查看"},
        {"Esc, the only one", one, Qt::Key_Escape, "确定"},  {"Return, the only one", one, Qt::Key_Return, "确定"},
        {"Return, two of a kind", sheet, Qt::Key_Return, ""}, {"Esc, a sheet", sheet, Qt::Key_Escape, "取消"},
        {"another key", pair, Qt::Key_A, ""},
    };
    tk::Window window;
    auto *root = new tk::ViewController;
    auto *nav = new tk::NavigationController(root);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    auto *pushed = new tk::ViewController;
    pushed->setTitle(QStringLiteral("详情"));
    nav->pushViewController(pushed, false);
    tarn::test::settle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString ran;
        auto *alert = new tk::AlertController(QStringLiteral("提示"), QStringLiteral("运单已送达"),
                                              c.actions.size() > 2 ? tk::AlertController::Style::ActionSheet
                                                                   : tk::AlertController::Style::Alert);
        for (const auto &[title, style] : c.actions)
            alert->addAction(title, style, [&ran, title](tk::AlertAction *) { ran = title; });
        ASSERT_TRUE(pushed->presentViewController(alert, true));
        tarn::test::settle();
        QWidget *keys = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(keys, c.key);
        tarn::test::settle();
        EXPECT_EQ(ran, c.chosen);
        EXPECT_EQ(ui::visibleAlert() != nullptr, c.chosen.isEmpty());
        EXPECT_EQ(nav->topViewController(), pushed) << "the screen beneath stays";
        if (ui::visibleAlert()) {
            ASSERT_TRUE(ui::chooseAlertAction(c.actions.last().first));
        }
        tarn::test::settle();
    }

    // The program's own alert of an address it cannot open: Return copies, Esc closes.
    for (const auto &[key, copied] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        fd::Pasteboard::general().setText(QString());
        tk::Window::showUnopened(QStringLiteral("https://www.tarn.example"), false);
        tarn::test::settle();
        ASSERT_NE(ui::visibleAlert(), nullptr);
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
        tarn::test::settle();
        EXPECT_EQ(ui::visibleAlert(), nullptr);
        EXPECT_EQ(fd::Pasteboard::general().text(), copied ? "https://www.tarn.example" : "");
        EXPECT_EQ(nav->topViewController(), pushed);
    }
}

// The push alert (关闭 / 查看) over a field that has the keyboard and a text: no key reaches the field or the screen
// beneath while the alert is up, neither through the window's focus (as a keyboard types) nor sent at the field
// itself; the alert holds the focus, Tab included. However the alert goes, the focus is back in the field.
TEST(AlertController, NoKeyReachesTheFieldBeneathAndTheFocusComesBack)
{
    tk::Window window;
    auto *nav = new tk::NavigationController(new tk::ViewController);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    auto *screen = new tk::ViewController;
    screen->setTitle(QStringLiteral("运单查询"));
    nav->pushViewController(screen, false);
    auto *field = new tk::TextField(screen->view());
    field->setObjectName(QStringLiteral("searchField"));
    field->setGeometry(10, 80, 200, 30);
    // Where Tab would take the focus next.
    auto *next = new tk::TextField(screen->view());
    next->setObjectName(QStringLiteral("nextField"));
    next->setGeometry(10, 120, 200, 30);
    field->show();
    next->show();
    tarn::test::settle();
    QWindow *keyboard = window.windowHandle();
    ASSERT_NE(keyboard, nullptr);

    const QList<std::pair<const char *, QList<QKeyCombination>>> typed{
        {"letters", {Qt::Key_X, Qt::Key_8, Qt::Key_0}},
        {"Backspace", {Qt::Key_Backspace, Qt::Key_Backspace}},
        {"Delete", {Qt::Key_Home, Qt::Key_Delete}},
        {"paste", {Qt::ControlModifier | Qt::Key_V}},
        {"Tab", {Qt::Key_Tab}},
        {"Shift+Tab", {Qt::ShiftModifier | Qt::Key_Backtab}},
        {"Alt+Left", {Qt::AltModifier | Qt::Key_Left}},
    };
    struct Ending
    {
        const char *name;
        tk::AlertController::Style style;
        std::function<void(tk::AlertController *)> end;
        QString ran; // the action that ran ("" for none)
    };
    const QList<Ending> endings{
        {"Esc", tk::AlertController::Style::Alert, [&](auto *) { ui::keyClick(keyboard, Qt::Key_Escape); }, "关闭"},
        {"Return", tk::AlertController::Style::Alert, [&](auto *) { ui::keyClick(keyboard, Qt::Key_Return); },
         "查看"},
        {"a tap on 关闭", tk::AlertController::Style::Alert,
         [](tk::AlertController *a) { ui::tap(a->buttonForAction(a->actionWithTitle(QStringLiteral("关闭")))); },
         "关闭"},
        {"dismissed by the program", tk::AlertController::Style::Alert,
         [](tk::AlertController *a) { a->dismissViewController(true); }, ""},
        {"an action sheet, Esc", tk::AlertController::Style::ActionSheet,
         [&](auto *) { ui::keyClick(keyboard, Qt::Key_Escape); }, "关闭"},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        fd::Pasteboard::general().setText(QStringLiteral("PASTED"));
        ASSERT_TRUE(ui::type(field, QStringLiteral("TN2026")));
        ASSERT_EQ(window.focusWidget(), field);
        QString ran;
        auto *alert = new tk::AlertController(QString(), QStringLiteral("您的运单TN2026已付款，等待装货"), ending.style);
        alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel, [&ran](auto *) { ran = "关闭"; });
        alert->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [&ran](auto *) { ran = "查看"; });
        ASSERT_TRUE(screen->presentViewController(alert, true));
        tarn::test::settle();
        QPointer<QWidget> alertView = alert->view();
        const auto inAlert = [&](QWidget *w) { return w && alertView && (w == alertView || alertView->isAncestorOf(w)); };
        EXPECT_TRUE(inAlert(window.focusWidget())) << "the alert takes the focus";

        for (const auto &[name, keys] : typed) {
            SCOPED_TRACE(name);
            for (QKeyCombination key : keys)
                ui::keyClick(keyboard, key.key(), key.keyboardModifiers());
            // Keys meant for the field itself, as they would come were the focus still there.
            for (QKeyCombination key : keys)
                QTest::keyClick(field, key.key(), key.keyboardModifiers());
            tarn::test::settle();
            EXPECT_EQ(field->text(), "TN2026");
            EXPECT_TRUE(inAlert(window.focusWidget())) << "the focus stays in the alert";
            EXPECT_EQ(ui::visibleAlert(), alert);
            EXPECT_EQ(nav->topViewController(), screen) << "the screen beneath stays";
        }
        // An input method's text for the field (Chinese typed with pinyin).
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("运"));
        QApplication::sendEvent(field, &commit);
        EXPECT_EQ(field->text(), "TN2026");
        EXPECT_TRUE(field->isFirstResponder()) << "the field keeps the keyboard for when the alert goes";
        EXPECT_TRUE(ran.isEmpty());

        ending.end(alert);
        tarn::test::settle();
        EXPECT_EQ(ran, ending.ran);
        EXPECT_EQ(ui::visibleAlert(), nullptr);
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_EQ(window.focusWidget(), field) << "the focus is back in the field";
        ui::keyClick(keyboard, Qt::Key_9);
        EXPECT_EQ(field->text(), "TN20269");
    }

    // The widget that had the focus goes while the alert is up: the focus is left nowhere in the alert.
    auto *gone = new tk::TextField(screen->view());
    gone->setGeometry(10, 160, 200, 30);
    gone->show();
    ASSERT_TRUE(ui::type(gone, QStringLiteral("甲")));
    auto *alert = new tk::AlertController(QString(), QStringLiteral("提示"), tk::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
    ASSERT_TRUE(screen->presentViewController(alert, true));
    tarn::test::settle();
    QPointer<QWidget> alertView = alert->view();
    delete gone;
    ui::keyClick(keyboard, Qt::Key_Escape);
    EXPECT_EQ(ui::visibleAlert(), nullptr);
    QWidget *focus = window.focusWidget();
    EXPECT_FALSE(focus && alertView && (focus == alertView || alertView->isAncestorOf(focus)));
    tarn::test::settle();
    EXPECT_EQ(nav->topViewController(), screen);
}

// 无法拨打电话 shows the number to dial by hand, selectable: without a selection the copy shortcut copies nothing;
// with the number dragged over by the mouse it copies the number and the alert stays; once the alert has gone the
// number pastes into the field that had the keyboard.
TEST(AlertController, TheCopyShortcutCopiesTheTextSelectedInTheAlert)
{
    tk::Window window;
    auto *root = new tk::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto *field = new tk::TextField(root->view());
    field->setGeometry(10, 80, 240, 30);
    field->show();
    tarn::test::settle();
    ASSERT_TRUE(field->becomeFirstResponder());
    QWindow *keyboard = window.windowHandle();
    const QString number = QStringLiteral("400-820-1234");
    fd::Pasteboard::general().setText(QStringLiteral("earlier"));

    tk::Window::showUnopened(number, true);
    tarn::test::settle();
    QPointer<tk::AlertController> alert = ui::visibleAlert();
    ASSERT_TRUE(alert);
    tk::Label *message = alert->messageLabel();
    ASSERT_NE(message, nullptr);
    ui::keyClick(keyboard, Qt::Key_C, Qt::ControlModifier);
    tarn::test::settle();
    EXPECT_EQ(fd::Pasteboard::general().text(), "earlier") << "nothing selected, nothing copied";

    // The number's line, the last of the message, from its left edge to its right.
    const int lineY = message->height() - message->fontMetrics().height() / 2 - 1;
    QTest::mousePress(message, Qt::LeftButton, {}, QPoint(1, lineY));
    QTest::mouseMove(message, QPoint(message->width() / 2, lineY));
    QTest::mouseMove(message, QPoint(message->width() - 1, lineY));
    QTest::mouseRelease(message, Qt::LeftButton, {}, QPoint(message->width() - 1, lineY));
    ASSERT_EQ(message->selectedText(), number);
    ui::keyClick(keyboard, Qt::Key_C, Qt::ControlModifier);
    tarn::test::settle();
    EXPECT_EQ(fd::Pasteboard::general().text(), number);
    ASSERT_EQ(ui::visibleAlert(), alert.data()) << "copying leaves the alert up";
    EXPECT_EQ(field->text(), "");

    ui::keyClick(keyboard, Qt::Key_Escape);
    tarn::test::settle();
    ASSERT_EQ(ui::visibleAlert(), nullptr);
    ASSERT_EQ(window.focusWidget(), field);
    ui::keyClick(keyboard, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), number);
}
