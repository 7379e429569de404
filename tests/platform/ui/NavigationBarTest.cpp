// What a navigation bar draws behind its items: its picture, its fill, or - with an empty picture on a translucent
// bar - nothing, so what lies under it shows.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace {
tk::Image filledBar(const QColor &color)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(color);
    return tk::Image(pixels);
}
} // namespace

TEST(NavigationBar, EmptyPictureOnATranslucentBarDrawsNothingBehindTheItems)
{
    enum class Picture { NeverSet, Empty, Blue };
    struct Case
    {
        const char *name;
        Picture picture;
        bool translucent;
        bool emptyShadow;
        bool underShows;
    };
    const Case cases[] = {
        {"see-through", Picture::Empty, true, true, true},
        {"empty picture, opaque bar", Picture::Empty, false, true, false},
        {"default bar", Picture::NeverSet, true, false, false},
        {"picture", Picture::Blue, true, true, false},
    };
    for (const Case &c : cases) {
        tk::View under;
        under.setBackgroundColor(Qt::red);
        under.resize(375, 200);
        auto *bar = new tk::NavigationBar(&under);
        bar->setGeometry(0, 0, 375, tk::NavigationBar::kHeight);
        auto *item = new tk::NavigationItem(bar);
        item->setTitle(QStringLiteral("登录"));
        bar->showItem(item, QString(), nullptr);
        if (c.picture == Picture::Empty)
            bar->setBackgroundImage(tk::Image());
        else if (c.picture == Picture::Blue)
            bar->setBackgroundImage(filledBar(Qt::blue));
        if (c.emptyShadow)
            bar->setShadowImage(tk::Image());
        bar->setTranslucent(c.translucent);

        const QImage drawn = under.grab().toImage();
        // Clear of the centred title: a corner of the status strip, the bar's left end, its bottom line.
        for (const QPoint p : {QPoint(2, 2), QPoint(20, 40), QPoint(300, tk::NavigationBar::kHeight - 1)}) {
            const QColor seen(drawn.pixel(p));
            EXPECT_EQ(seen == QColor(Qt::red), c.underShows)
                << c.name << " at " << p.x() << "," << p.y() << ": " << seen.name().toStdString();
        }
        if (c.picture == Picture::Blue) {
            EXPECT_EQ(QColor(drawn.pixel(20, 40)), QColor(Qt::blue));
        }
    }
}

// A screen shown again under a new bar (the login screen, presented anew after its first bar went with its
// navigation controller) still shows its own left item and title view, not an empty stand-in.
TEST(NavigationBar, ItemViewsOutliveABarThatGoes)
{
    tk::NavigationItem item;
    auto *back = new tk::View;
    back->setObjectName(QStringLiteral("backButton"));
    item.setLeftBarButtonItem(new tk::BarButtonItem(back));
    auto *titleView = new tk::View;
    titleView->setObjectName(QStringLiteral("titleView"));
    item.setTitleView(titleView);
    for (int shown = 0; shown < 2; ++shown) {
        tk::View window;
        auto *bar = new tk::NavigationBar(&window);
        bar->showItem(&item, QString(), nullptr);
        ASSERT_EQ(bar->leftItemViews().size(), 1) << "showing " << shown;
        EXPECT_EQ(bar->leftItemViews().first(), back) << "showing " << shown;
        EXPECT_EQ(back->parentWidget(), bar);
        EXPECT_EQ(titleView->parentWidget(), bar);
    }
    EXPECT_EQ(back->parentWidget(), nullptr) << "handed back to its item";
    EXPECT_EQ(item.titleView(), titleView);
}
