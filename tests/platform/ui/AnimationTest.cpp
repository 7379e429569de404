// View animations on Qt's animation framework, view transparency and rotation, placement by fractions.
#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QPainter>
#include <QPointer>
#include <QtMath>

#include "platform/ui/Anchor.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewEffect.h"
#include "support/TestSupport.h"

namespace {
// A view whose left half is red and right half blue.
class HalfView : public tk::View
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

// Qt's animation clock, moved by the test alone: an animation's time passes only in step(), whatever the load of
// the machine, and each step is one turn of the animations.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }
    qint64 elapsed() const override { return m_elapsed; }
    void step(qint64 ms)
    {
        m_elapsed += ms;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

QColor pixel(QWidget *root, QPoint at)
{
    return root->grab().toImage().pixelColor(at);
}
} // namespace

TEST(Animation, RotationTakesAThirdOfASecondOnTheEventLoop)
{
    tk::View root;
    root.resize(100, 100);
    auto *arrow = new tk::View(&root);
    arrow->setGeometry(10, 10, 20, 20);
    root.show();
    SteppedAnimationClock clock;
    QPointer<QAbstractAnimation> animation = tk::Animation::rotate(arrow, M_PI);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->duration(), 300);
    EXPECT_EQ(tk::Animation::runningCount(), 1);
    // It turns on the way rather than in one jump, and is not over early.
    tarn::test::settle();
    clock.step(150);
    EXPECT_GT(tk::ViewEffect::rotation(arrow), 0.0);
    EXPECT_LT(tk::ViewEffect::rotation(arrow), M_PI);
    clock.step(140);
    EXPECT_EQ(tk::Animation::runningCount(), 1) << "still turning at 290 ms";
    EXPECT_LT(tk::ViewEffect::rotation(arrow), M_PI);
    clock.step(10);
    EXPECT_EQ(tk::Animation::runningCount(), 0);
    EXPECT_DOUBLE_EQ(tk::ViewEffect::rotation(arrow), M_PI);
    tarn::test::settle();
    EXPECT_TRUE(animation.isNull()); // gone once stopped
}

TEST(Animation, TestsEndRunningAnimationsAtOnceOrMakeThemInstant)
{
    tk::View bar;
    bar.resize(375, 44);
    auto *marker = new tk::View(&bar);
    marker->setGeometry(0, 34, 20, 10);
    auto *arrow = new tk::View(&bar);
    bar.show();

    int finished = 0;
    QObject::connect(tk::Animation::slideCenterX(marker, 187), &QAbstractAnimation::finished, [&] { ++finished; });
    tk::Animation::rotate(arrow, M_PI);
    EXPECT_EQ(tk::Animation::runningCount(), 2);
    tk::Animation::finishAllForTesting();
    EXPECT_EQ(tk::Animation::runningCount(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(marker->geometry(), QRect(177, 34, 20, 10)); // centre at 187, height and y kept
    EXPECT_DOUBLE_EQ(tk::ViewEffect::rotation(arrow), M_PI);

    tk::Animation::setInstantForTesting(true);
    tk::Animation::rotate(arrow, 0);
    tk::Animation::slideCenterX(marker, 50);
    EXPECT_EQ(tk::Animation::runningCount(), 0);
    EXPECT_DOUBLE_EQ(tk::ViewEffect::rotation(arrow), 0.0);
    EXPECT_EQ(marker->x(), 40);
    tk::Animation::setInstantForTesting(false);
}

TEST(Animation, ANewAnimationReplacesTheRunningOneAndEndsWithItsView)
{
    auto *bar = new tk::View;
    bar->resize(375, 44);
    auto *marker = new tk::View(bar);
    marker->setGeometry(0, 34, 20, 10);
    QPointer<QAbstractAnimation> first = tk::Animation::slideCenterX(marker, 300);
    tarn::test::settle();
    const int between = marker->x();
    tk::Animation::slideCenterX(marker, 10);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(tk::Animation::runningCount(), 1);
    EXPECT_EQ(marker->x(), between); // starts from where the first one stood
    delete bar;                       // the view goes: its animation with it
    EXPECT_EQ(tk::Animation::runningCount(), 0);
}

TEST(ViewEffect, AlphaAndRotationChangeWhatIsDrawn)
{
    tk::View root;
    root.setBackgroundColor(Qt::white);
    root.resize(100, 50);
    auto *half = new HalfView;
    half->setParent(&root);
    half->setGeometry(0, 0, 100, 50);
    root.show();
    EXPECT_EQ(half->alpha(), 1.0);
    EXPECT_EQ(pixel(&root, QPoint(10, 25)), QColor(Qt::red));

    half->setAlpha(0.5);
    EXPECT_DOUBLE_EQ(half->alpha(), 0.5);
    const QColor faded = pixel(&root, QPoint(10, 25));
    EXPECT_EQ(faded.red(), 255);
    EXPECT_NEAR(faded.green(), 127, 2); // half red over white
    half->setAlpha(7);
    EXPECT_DOUBLE_EQ(half->alpha(), 1.0);

    tk::ViewEffect::setRotation(half, M_PI); // half a turn: the halves swap sides
    EXPECT_EQ(pixel(&root, QPoint(10, 25)), QColor(Qt::blue));
    EXPECT_EQ(pixel(&root, QPoint(90, 25)), QColor(Qt::red));
    EXPECT_EQ(half->geometry(), QRect(0, 0, 100, 50)); // the frame stays
}

TEST(Anchor, PlacesByFractionsOfTheTarget)
{
    tk::View band;
    band.resize(320, 66);
    QList<tk::View *> columns;
    const qreal centres[] = {1.0 / 8, 3.0 / 8, 5.0 / 8, 7.0 / 8};
    for (qreal c : centres) {
        auto *label = new tk::View(&band);
        label->setFixedSize(40, 20);
        tk::AnchorFractions f;
        f.centerX = c;
        f.top = 8;
        tk::Anchor::byFractions(label, &band, f);
        columns << label;
    }
    auto *button = new tk::View(&band);
    tk::AnchorFractions third;
    third.centerX = 0.75;
    third.width = 0.33;
    third.height = 0.5;
    tk::Anchor::byFractions(button, &band, third);
    auto *marker = new tk::View(&band);
    marker->setFixedSize(12, 6);
    tk::AnchorFractions bottom;
    bottom.centerX = 0.25;
    bottom.bottom = 0;
    tk::Anchor::byFractions(marker, &band, bottom);
    band.show();

    EXPECT_EQ(columns[0]->geometry(), QRect(20, 8, 40, 20));  // centre 40
    EXPECT_EQ(columns[3]->geometry(), QRect(260, 8, 40, 20)); // centre 280
    EXPECT_EQ(button->geometry(), QRect(187, 17, 106, 33));   // 0.33 of 320, centred at 240 and vertically
    EXPECT_EQ(marker->geometry(), QRect(74, 60, 12, 6));      // on the bottom edge

    band.resize(640, 66); // follows its target
    EXPECT_EQ(columns[1]->geometry().center().x() + 1, 240);
    EXPECT_EQ(button->width(), 211);
}
