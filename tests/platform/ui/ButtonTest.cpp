// Buttons as screens use them: titles, colours and pictures per state, enabled and selected flags, tags,
// decoration, and touch-up-inside targets added and removed, driven by taps.
#include <QPainter>
#include <QPixmap>
#include <optional>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {
tk::Image filled(const QColor &color, int w = 20, int h = 20)
{
    QImage pixels(w, h, QImage::Format_ARGB32);
    pixels.fill(color);
    return tk::Image(pixels);
}
} // namespace

TEST(Button, StatesFallBackToNormalAndCombineSelectedWithDisabled)
{
    tk::Button button(tk::Button::Type::Custom);
    button.setTitle(QStringLiteral("获取验证码"));
    button.setTitle(QStringLiteral("已发送"), tk::Button::Disabled);
    button.setTitleColor(QColor(0xFF7F00));
    button.setTitleColor(Qt::gray, tk::Button::Disabled);
    button.setImage(filled(Qt::red), tk::Button::Selected);
    button.setBackgroundImage(filled(Qt::blue, 9, 9).resizable(QMargins(4, 4, 4, 4)));

    struct Case
    {
        bool enabled;
        bool selected;
        QString title;
        QColor color;
        bool redPicture;
    };
    const Case cases[] = {
        {true, false, "获取验证码", QColor(0xFF7F00), false},
        {false, false, "已发送", Qt::gray, false},
        {true, true, "获取验证码", QColor(0xFF7F00), true},
        // Disabled and selected: the disabled title, the selected picture.
        {false, true, "已发送", Qt::gray, true},
    };
    for (const Case &c : cases) {
        button.setEnabled(c.enabled);
        button.setSelected(c.selected);
        EXPECT_EQ(button.currentTitle(), c.title) << c.enabled << c.selected;
        EXPECT_EQ(button.currentTitleColor(), c.color) << c.enabled << c.selected;
        EXPECT_EQ(!button.currentImage().isNull(), c.redPicture) << c.enabled << c.selected;
        EXPECT_EQ(button.currentBackgroundImage().capInsets(), QMargins(4, 4, 4, 4));
    }
    // A system button without colours of its own takes the tint, greyed when disabled.
    tk::Button system(tk::Button::Type::System);
    EXPECT_EQ(system.titleColor(), QColor(0x007AFF));
    EXPECT_EQ(system.titleColor(tk::Button::Disabled), QColor(0x8E8E93));
}

TEST(Button, TapsRunTargetsUntilRemovedAndNotWhileDisabledOrHidden)
{
    tk::View screen;
    screen.resize(375, 200);
    auto *button = new tk::Button(tk::Button::Type::Custom, &screen);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setTitle(QStringLiteral("提交"));
    button->setTag(7);
    button->setGeometry(20, 20, 335, 44);
    button->setCornerRadius(5);
    button->setBorder(1, QColor(0xE5E5E5));
    screen.show();

    QObject first, second;
    QStringList ran;
    button->addTarget(&first, [&] { ran << "first"; });
    button->addTarget(&second, [&] { ran << "second"; });
    EXPECT_EQ(button->targetCount(), 2);
    ASSERT_TRUE(ui::tap(QStringLiteral("提交"), &screen));
    EXPECT_EQ(ran, (QStringList{"first", "second"}));

    button->removeTarget(&first);
    ASSERT_TRUE(ui::tap(QStringLiteral("submitButton"), &screen));
    EXPECT_EQ(ran, (QStringList{"first", "second", "second"}));

    button->setEnabled(false);
    EXPECT_FALSE(ui::tap(button));
    button->setEnabled(true);
    button->hide();
    EXPECT_EQ(ui::findButton(QStringLiteral("提交"), &screen), nullptr);
    button->show();
    button->removeAllTargets();
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(ran.size(), 3);
    EXPECT_EQ(tk::View::viewWithTag(&screen, 7), button);
    EXPECT_EQ(button->cornerRadius(), 5);
    EXPECT_EQ(button->borderColor(), QColor(0xE5E5E5));
}

TEST(Button, PictureWithoutAStateOfItsOwnIsLighterWhileDisabledAndDarkerWhileHeld)
{
    const QColor orange(0xFF9900);
    tk::View screen;
    // Dark, as the toolbar behind the payment screen's button: lighter must not come from what lies behind.
    screen.setBackgroundColor(QColor(0x333333));
    screen.resize(200, 100);
    auto *custom = new tk::Button(tk::Button::Type::Custom, &screen);
    custom->setBackgroundImage(filled(orange));
    custom->setGeometry(10, 10, 80, 40);
    // A button with a picture of its own for the disabled state draws that picture as it is.
    auto *own = new tk::Button(tk::Button::Type::Custom, &screen);
    own->setBackgroundImage(filled(orange));
    own->setBackgroundImage(filled(Qt::blue), tk::Button::Disabled);
    own->setGeometry(110, 10, 80, 40);
    screen.show();
    const auto centreOf = [&screen](const tk::Button *button) {
        return QColor(screen.grab().toImage().pixel(button->geometry().center()));
    };

    const QColor normal = centreOf(custom);
    EXPECT_EQ(normal, orange);
    custom->setEnabled(false);
    const QColor disabled = centreOf(custom);
    EXPECT_GT(disabled.lightness(), normal.lightness() + 30) << disabled.name().toStdString();
    EXPECT_EQ(disabled.red(), 255);
    custom->setEnabled(true);
    custom->setDown(true);
    const QColor held = centreOf(custom);
    EXPECT_LT(held.lightness(), normal.lightness() - 30) << held.name().toStdString();
    custom->setDown(false);
    EXPECT_EQ(centreOf(custom), orange);

    own->setEnabled(false);
    EXPECT_EQ(centreOf(own), QColor(Qt::blue));
}

TEST(Button, TargetGoesWithItsReceiver)
{
    tk::Button button;
    button.resize(100, 40);
    button.show();
    int runs = 0;
    {
        QObject receiver;
        button.addTarget(&receiver, [&] { ++runs; });
        ASSERT_TRUE(ui::tap(&button));
    }
    ASSERT_TRUE(ui::tap(&button));
    EXPECT_EQ(runs, 1);
}

TEST(Button, ContactAddIsARoundPlusInTheTintThatTaps)
{
    tk::View screen;
    screen.resize(100, 60);
    screen.setBackgroundColor(Qt::white);
    auto *add = new tk::Button(tk::Button::Type::ContactAdd, &screen);
    add->setObjectName(QStringLiteral("addButton"));
    EXPECT_EQ(add->sizeHint(), QSize(22, 22));
    add->setGeometry(10, 10, 44, 44);
    screen.show();
    int taps = 0;
    add->addTarget(&screen, [&] { ++taps; });
    ASSERT_TRUE(ui::tap(QStringLiteral("addButton"), &screen));
    EXPECT_EQ(taps, 1);
    // The plus crosses the centre in the tint colour.
    const QImage drawn = add->grab().toImage();
    const QColor centre(drawn.pixel(22, 22));
    EXPECT_GT(centre.blue(), 0xE0);
    EXPECT_LT(centre.red(), 0x80);
}

namespace {
// Leftmost and rightmost columns holding dark title ink, on the button's white background.
std::pair<int, int> inkColumns(const QImage &drawn)
{
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

QImage drawnButton(const QString &title, int pointSize, int width)
{
    tk::Button button(tk::Button::Type::Custom);
    button.setBackgroundColor(Qt::white);
    button.setTitleColor(Qt::black);
    button.setTitleFont(tk::Font::system(pointSize));
    button.setTitle(title);
    button.resize(width, 40);
    return button.grab().toImage();
}
} // namespace

TEST(Button, TitleThatFitsIsDrawnWholeAndOnlyATooLongOneIsElided)
{
    struct Case
    {
        QString title;
        int pointSize;
        int width;
    };
    const Case fitting[] = {
        {QStringLiteral("登 录"), 17, 100}, {QStringLiteral("登 录"), 15, 100}, {QStringLiteral("注 册"), 16, 100},
        {QStringLiteral("获取验证码"), 13, 100}, {QStringLiteral("获取验证码"), 14, 100}, {QStringLiteral("Login"), 17, 100},
    };
    for (const Case &c : fitting) {
        const QImage drawn = drawnButton(c.title, c.pointSize, c.width);
        const auto [left, right] = inkColumns(drawn);
        // The whole title's ink, not an ellipsis (which is a fraction of it).
        const qreal whole = QFontMetricsF(tk::Font::system(c.pointSize)).boundingRect(c.title).width();
        EXPECT_GE(right - left + 1, whole * 0.8) << c.title.toStdString() << " " << c.pointSize;
    }

    // Far too long for its width: shortened to fit, and something still shows.
    const QString longTitle = QStringLiteral("获取验证码获取验证码");
    const QImage drawn = drawnButton(longTitle, 17, 60);
    const auto [left, right] = inkColumns(drawn);
    ASSERT_LE(left, right);
    QPixmap expected(60, 40);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setFont(tk::Font::system(17));
        painter.setPen(Qt::black);
        const QFontMetrics fm(tk::Font::system(17));
        painter.drawText(QRect(0, 0, 60, 40), Qt::AlignCenter | Qt::TextSingleLine,
                         fm.elidedText(longTitle, Qt::ElideMiddle, 60));
    }
    // The shortened title, centred: where its ink lies matches the elided text drawn across the width.
    const auto [expectedLeft, expectedRight] = inkColumns(expected.toImage());
    EXPECT_NEAR(left, expectedLeft, 1);
    EXPECT_NEAR(right, expectedRight, 1);
}

// Title drawn where the content alignment says: at the left or right edge, or in the middle by default.
TEST(Button, ContentSitsWhereItsAlignmentSays)
{
    constexpr int kWidth = 200;
    struct Case
    {
        const char *name;
        std::optional<Qt::Alignment> alignment; // none: the default
        bool centred;                           // the ink's middle within 3 of the button's
        int leftAtMost;                         // the ink's first column
        int rightAtLeast;                       // the ink's last column
    };
    const Case cases[] = {
        {"default", std::nullopt, true, kWidth, -1},
        {"centre", Qt::AlignHCenter, true, kWidth, -1},
        {"left", Qt::AlignLeft, false, 3, -1},
        {"right", Qt::AlignRight, false, kWidth, kWidth - 4},
    };
    for (const Case &c : cases) {
        tk::Button button(tk::Button::Type::Custom);
        button.setBackgroundColor(Qt::white);
        button.setTitleColor(Qt::black);
        button.setTitleFont(tk::Font::system(15));
        button.setTitle(QStringLiteral("修改"));
        if (c.alignment) {
            button.setContentHorizontalAlignment(*c.alignment);
        }
        button.resize(kWidth, 40);
        const auto [left, right] = inkColumns(button.grab().toImage());
        ASSERT_LE(left, right) << c.name;
        if (c.centred) {
            EXPECT_NEAR((left + right) / 2, kWidth / 2, 3) << c.name;
        }
        EXPECT_LE(left, c.leftAtMost) << c.name;
        EXPECT_GE(right, c.rightAtLeast) << c.name;
    }
}
