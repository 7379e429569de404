// The login and registration screens under their see-through bar, in the program's own set-up: the background
// picture shows behind the bar, the white back arrow and title show on it, and the rows start below it.
#include <gtest/gtest.h>

#include <QImage>

#include "DemoService.h"
#include "ShellTestSupport.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "app/account/TNRegisterViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using namespace tarn::test;

namespace {

bool isWhite(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }
bool isLight(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

struct Grabbed
{
    QImage window;     // what the person sees
    QImage background; // the screen's background picture alone, as laid out behind the table
    tk::Window *host;
    QWidget *backgroundView;

    QRgb seen(QWidget *from, const QPoint &p) const { return window.pixel(from->mapTo(host, p)); }
    QRgb picture(QWidget *from, const QPoint &p) const
    {
        return background.pixel(backgroundView->mapFrom(host, from->mapTo(host, p)));
    }
    // Pixels of `widget`'s area that differ from the picture behind them, and how many of those are light.
    QPair<int, int> inkOver(QWidget *widget) const
    {
        int differing = 0;
        int light = 0;
        for (int x = 0; x < widget->width(); ++x) {
            for (int y = 0; y < widget->height(); ++y) {
                const QRgb s = seen(widget, {x, y});
                if (s != picture(widget, {x, y})) {
                    ++differing;
                    light += isLight(s) ? 1 : 0;
                }
            }
        }
        return {differing, light};
    }
};

Grabbed grab(tk::Window *window, tk::TableViewController *screen)
{
    QWidget *background = screen->tableView()->backgroundView();
    return {window->grab().toImage(), background->grab().toImage(), window, background};
}

// Points of the bar clear of its items: the status strip and the stretch between back button and title.
const QList<QPoint> kClearOfItems{{5, 5}, {187, 8}, {370, 15}, {70, 40}, {330, 50}, {200, 63}};

void expectPictureBehindBar(const Grabbed &g, tk::NavigationBar *bar)
{
    for (const QPoint &p : kClearOfItems) {
        const QRgb s = g.seen(bar, p);
        EXPECT_FALSE(isWhite(s)) << p.x() << "," << p.y();
        EXPECT_EQ(s, g.picture(bar, p)) << p.x() << "," << p.y();
    }
}

class SeeThroughBarTest : public ::testing::Test
{
protected:
    void SetUp() override { shelltest::useService(demo.baseUrl()); }
    void TearDown() override { shelltest::closeConnections(); }
    demo::InProcess demo;
};

} // namespace

TEST_F(SeeThroughBarTest, LoginAndRegistrationShowTheirPictureBehindTheBar)
{
    AppDelegate *delegate = shelltest::launchProgram();
    ASSERT_NE(delegate, nullptr);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *login = ui::waitForScreen<TNLoginViewController>(delegate->window()->rootViewController());
    ASSERT_NE(login, nullptr);
    tk::NavigationController *navigation = login->navigationController();
    tk::NavigationBar *bar = navigation->navigationBar();
    settle();

    // The screen lies under the bar; its rows start below it.
    EXPECT_TRUE(bar->isSeeThrough());
    EXPECT_TRUE(navigation->isContentUnderBar());
    EXPECT_EQ(login->view()->mapTo(navigation->view(), QPoint()).y(), 0);
    tk::TableViewCell *header = login->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(header, nullptr);
    EXPECT_GE(header->mapTo(navigation->view(), QPoint()).y(), tk::NavigationBar::kHeight);

    Grabbed g = grab(delegate->window(), login);
    ui::saveShot(delegate->window(), "login_see_through_bar");
    expectPictureBehindBar(g, bar);
    // The white back arrow draws over the picture.
    auto *back = ui::find<tk::Button>(QStringLiteral("backButton"), bar);
    ASSERT_NE(back, nullptr);
    const auto [backInk, backLight] = g.inkOver(back);
    EXPECT_GT(backInk, 20);
    EXPECT_GT(backLight, 20);

    // Registration: the same picture behind the bar, its white title over it; its header lies under the bar.
    ASSERT_TRUE(ui::tap(QStringLiteral("注册帐户")));
    auto *registration = ui::waitForScreen<TNRegisterViewController>(delegate->window()->rootViewController());
    ASSERT_NE(registration, nullptr);
    settle();
    EXPECT_TRUE(navigation->isContentUnderBar());
    EXPECT_EQ(registration->view()->mapTo(navigation->view(), QPoint()).y(), 0);
    g = grab(delegate->window(), registration);
    ui::saveShot(delegate->window(), "register_see_through_bar");
    expectPictureBehindBar(g, bar);
    EXPECT_EQ(bar->titleText(), "客户注册");
    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    const auto [titleInk, titleLight] = g.inkOver(bar->titleLabel());
    EXPECT_GT(titleInk, 20);
    EXPECT_GT(titleLight, 100); // white glyphs; their anti-aliased edges blend into the picture
}

TEST_F(SeeThroughBarTest, APaintedBarLaysTheScreenBelowIt)
{
    AppDelegate *delegate = shelltest::launchProgram();
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *login = ui::waitForScreen<TNLoginViewController>(delegate->window()->rootViewController());
    ASSERT_NE(login, nullptr);
    tk::NavigationController *navigation = login->navigationController();
    const int insetUnder = login->tableView()->contentInset().top();
    EXPECT_EQ(insetUnder, tk::NavigationBar::kHeight);

    // The program's bar picture again: the bar covers, the screen moves below and loses the bar's inset.
    navigation->navigationBar()->setBackgroundImage(tk::Image::named(QStringLiteral("topbar.png")));
    EXPECT_FALSE(navigation->isContentUnderBar());
    EXPECT_EQ(login->view()->mapTo(navigation->view(), QPoint()).y(), tk::NavigationBar::kHeight);
    EXPECT_EQ(login->tableView()->contentInset().top(), 0);
    // See-through again on the next appearance's look.
    navigation->navigationBar()->setBackgroundImage(tk::Image());
    EXPECT_TRUE(navigation->isContentUnderBar());
    EXPECT_EQ(login->tableView()->contentInset().top(), tk::NavigationBar::kHeight);
}
