// Plain views as screens use them: background colours, hairlines of one device pixel at the screen's scale,
// tags, and the controller a view belongs to.
#include <QBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/LineView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

TEST(View, HairlinesAreOneDevicePixelAtTheScreensScale)
{
    struct Case
    {
        qreal scale;
        qreal hairline;
    };
    // Hairline is 1 / scale: 1 gives 1, 2 gives 0.5, 3 gives 1/3.
    for (const Case c : {Case{1, 1.0}, Case{2, 0.5}, Case{3, 1.0 / 3}}) {
        tk::Screen::setScale(c.scale);
        EXPECT_DOUBLE_EQ(tk::Screen::hairline(), c.hairline);
        tk::LineView line(Qt::Horizontal, QColor(0xE5E5E5));
        EXPECT_DOUBLE_EQ(line.thickness(), c.hairline);
        // Drawn at least one logical pixel high, stretching along a layout.
        EXPECT_EQ(line.maximumHeight(), 1);
        tk::View view;
        // A thickness of -1 yields the hairline, as the check below shows; 15 lands in insetStart.
        view.addLine(tk::ViewDecoration::Edge::Bottom, QColor(0xDDDDDD), -1, 15, 0);
        ASSERT_EQ(view.lines().size(), 1);
        EXPECT_DOUBLE_EQ(view.lines().first().thickness, c.hairline);
        EXPECT_EQ(view.lines().first().insetStart, 15);
    }
    // Set after the loop so its last scale of 3 does not carry into what follows.
    tk::Screen::setScale(0);
    // A declared thickness is kept as given.
    tk::LineView thick(Qt::Vertical, Qt::red, 0.5);
    EXPECT_DOUBLE_EQ(thick.thickness(), 0.5);
    // A declared 0.5 is still drawn one logical pixel wide.
    EXPECT_EQ(thick.maximumWidth(), 1);
}

TEST(View, BackgroundLinesAndTagsAreDrawnAndFound)
{
    tk::View view;
    view.resize(100, 40);
    view.setBackgroundColor(QColor(0xF0F2F5));
    view.addLine(tk::ViewDecoration::Edge::Top, Qt::red, 1);
    auto *inner = new tk::View(&view);
    inner->setTag(42);
    const QImage drawn = view.grab().toImage();
    // A line of thickness 1 on the top edge covers row 0; row 20 shows the background.
    EXPECT_EQ(QColor(drawn.pixel(50, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(drawn.pixel(50, 20)), QColor(0xF0F2F5));
    // The tag is found on a child of the view; a tag no view has gives null.
    EXPECT_EQ(tk::View::viewWithTag(&view, 42), inner);
    EXPECT_EQ(tk::View::viewWithTag(&view, 7), nullptr);
    view.removeLines();
    EXPECT_TRUE(view.lines().isEmpty());
}

TEST(View, NearestControllerOfAView)
{
    tk::ViewController outer;
    tk::ViewController inner;
    auto *holder = new QWidget(outer.view());
    auto *row = new QHBoxLayout(holder);
    // The inner controller's view sits in a layout inside the outer one's view, so
    // ViewController::of finds the nearest controller: inner for deep, outer for holder.
    inner.view()->setParent(holder);
    auto *deep = new QWidget(inner.view());
    row->addWidget(inner.view());
    EXPECT_EQ(tk::ViewController::of(deep), &inner);
    EXPECT_EQ(tk::ViewController::of(holder), &outer);
    QWidget loose;
    EXPECT_EQ(tk::ViewController::of(&loose), nullptr);
    // Taken out of holder before both controllers are destroyed.
    inner.view()->setParent(nullptr);
}
