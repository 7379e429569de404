// The rows and views of the login family, including those no screen places.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "app/account/TNBackgroundView.h"
#include "app/account/TNInputDoneAccessoryView.h"
#include "app/account/TNLoginAccountCell.h"
#include "app/account/TNLoginHeaderCell.h"
#include "app/account/TNLoginPasswordCell.h"
#include "app/account/TNLoginRegisterCell.h"
#include "app/account/TNLoginRememberCell.h"
#include "app/account/TNRegisterBackCell.h"
#include "app/account/TNRegisterVerifyCodeCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"

namespace ui = tarn::test::ui;

namespace {

// A row shown at the phone's width so its layout runs.
template <typename Row>
Row *shown(QWidget &host)
{
    // The host is sized to the 375-point phone width before the row is made, and the row's height
    // is asked for at that same width. Showing the host and settling lets any pending layout run
    // before a caller reads geometry.
    host.resize(375, 200);
    // The row is made through the class registry by its meta-object class name, so the name lookup
    // is exercised as well. qobject_cast gives null if the registry returns an object of another
    // type.
    auto *row = qobject_cast<Row *>(tk::ClassRegistry::instance().create(Row::staticMetaObject.className()));
    row->setParent(&host);
    row->setGeometry(0, 0, 375, row->preferredHeight(375));
    host.show();
    tarn::test::settle();
    return row;
}

// Records each delegate callback as a string in call order, so a test can compare the whole
// sequence at once. The cancel and done entries append the passed item's title, which shows which
// bar item was handed to the delegate.
class Taps : public QObject, public TNLoginRegisterCellDelegate, public TNInputDoneAccessoryViewDelegate
{
public:
    QStringList taps;
    void didTouchUpRegisterButton(tk::Button *) override { taps << "register"; }
    void didTouchUpFindPasswordButton(tk::Button *) override { taps << "find"; }
    void didTouchUpCancelButton(tk::BarButtonItem *item) override { taps << "cancel:" + item->title(); }
    void didTouchUpDoneButton(tk::BarButtonItem *item) override { taps << "done:" + item->title(); }
};

// Implements nothing: the rows must not call what is not there.
class Silent : public QObject, public TNLoginRegisterCellDelegate, public TNInputDoneAccessoryViewDelegate
{
};

} // namespace

// One table gives each registered input row its own placeholder, icon and secure flag. The shared
// styling checks (colours, 16-point text inset, 50-point container and row height, hairline bottom
// line, no selection) must hold for all six rows. Streaming the class name onto each check names
// the row that failed.
TEST(AccountRows, InputRowsDeclaredValues)
{
    QWidget host;
    struct Case { const char *cls; QString placeholder; QString icon; bool secure; };
    const QList<Case> cases{
        {"TNLoginAccountCell", "手机号码", "icon_input_phone.png", false},
        {"TNLoginPasswordCell", "密码", "icon_input_password.png", true},
        {"TNRegisterNameCell", "姓名", "icon_input_user.png", false},
        {"TNRegisterPasswordCell", "密码", "icon_input_password.png", true},
        {"TNRegisterPasswordConfirmCell", "确认密码", "icon_input_password.png", true},
        {"TNRegisterVerifyCodeCell", "手机验证码", "icon_input_phone.png", false},
    };
    for (const Case &c : cases) {
        // The assertion stops the test when the registry cannot make the name or the result is not
        // a TNLoginBaseCell.
        auto *row = qobject_cast<TNLoginBaseCell *>(tk::ClassRegistry::instance().create(c.cls));
        ASSERT_NE(row, nullptr) << c.cls;
        row->setParent(&host);
        row->setGeometry(0, 0, 375, row->preferredHeight(375));
        TNLoginTextField *field = row->valueTextField();
        EXPECT_EQ(field->placeholder(), c.placeholder) << c.cls;
        EXPECT_EQ(field->leftImg().name(), c.icon) << c.cls;
        // A matching icon name alone would pass with a missing picture, so this also checks that
        // the image actually loaded.
        EXPECT_FALSE(field->leftImg().isNull()) << c.cls;
        EXPECT_EQ(field->leftViewMode(), tk::TextField::ViewMode::Always) << c.cls;
        EXPECT_EQ(field->isSecureTextEntry(), c.secure) << c.cls;
        EXPECT_EQ(field->placeholderColor(), QColor(0xCCC7F3)) << c.cls;
        EXPECT_EQ(field->textColor(), QColor(Qt::white)) << c.cls;
        EXPECT_EQ(field->textInsets().left(), 16) << c.cls;
        EXPECT_EQ(row->containerView()->height(), 50) << c.cls;
        EXPECT_EQ(row->preferredHeight(375), 50) << c.cls;
        EXPECT_EQ(row->bottomLine()->backgroundColor(), QColor(0xDDDDDD)) << c.cls;
        // The line's height is read back from its "declaredHeight" property as a double and
        // compared with the screen hairline.
        EXPECT_DOUBLE_EQ(row->bottomLine()->property("declaredHeight").toDouble(), tk::Screen::hairline()) << c.cls;
        EXPECT_EQ(row->selectionStyle(), tk::TableViewCell::SelectionStyle::None) << c.cls;
    }
}

// At a width of 375 the container spans x 20 to 354, which is 335 wide, and the field spans 8 to
// 326 inside it, which is 319 wide. QRect::right() is inclusive, so width - right - 1 gives the
// trailing gap: 375 - 354 - 1 = 20 and 335 - 326 - 1 = 8.
TEST(AccountRows, ContainerIsInsetTwentyPointsAndTheFieldEight)
{
    QWidget host;
    auto *row = shown<TNLoginAccountCell>(host);
    const QRect container = row->containerView()->geometry();
    EXPECT_EQ(container.left(), 20);
    EXPECT_EQ(row->contentView()->width() - container.right() - 1, 20);
    const QRect field = row->valueTextField()->geometry();
    EXPECT_EQ(field.left(), 8);
    EXPECT_EQ(container.width() - field.right() - 1, 8);
}

TEST(AccountRows, HeaderRowsShowTheirTexts)
{
    QWidget host;
    auto *login = shown<TNLoginHeaderCell>(host);
    EXPECT_EQ(login->nameLabel()->text(), "客户版");
    EXPECT_EQ(login->nameLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(login->logoImageView()->imageName(), "login_logo_02.png");
    EXPECT_FALSE(login->logoImageView()->image().isNull());
    // The name sits 44 above the row's bottom, the logo 8 above the name.
    EXPECT_EQ(login->height() - login->nameLabel()->geometry().bottom() - 1, 44);
    EXPECT_EQ(login->nameLabel()->geometry().top() - login->logoImageView()->geometry().bottom() - 1, 8);
}

TEST(AccountRows, RegisterCellTellsItsDelegateOnlyWhatItImplements)
{
    QWidget host;
    auto *row = shown<TNLoginRegisterCell>(host);
    EXPECT_EQ(row->regButton()->currentTitle(), "注册帐户");
    EXPECT_EQ(row->findPasswdButton()->currentTitle(), "找回密码");
    // The register button must lie to the left of the find-password button.
    EXPECT_LT(row->regButton()->geometry().center().x(), row->findPasswdButton()->geometry().center().x());
    EXPECT_TRUE(ui::tap(row->regButton())); // no delegate: nothing happens
    Taps taps;
    row->setDelegate(&taps);
    ASSERT_TRUE(ui::tap(row->regButton()));
    ASSERT_TRUE(ui::tap(row->findPasswdButton()));
    EXPECT_EQ(taps.taps, (QStringList{"register", "find"}));
    {
        // Silent lives only inside this block, so it is destroyed while still set as the row's
        // delegate. The tap after the block then runs with that delegate gone and must neither
        // fail nor record anything.
        Silent silent;
        row->setDelegate(&silent);
        EXPECT_TRUE(ui::tap(row->regButton()));
    }
    EXPECT_TRUE(ui::tap(row->findPasswdButton())); // the delegate is gone
    // The two entries come from the register and find-password taps made while Taps was the
    // delegate; no later tap may add to them.
    EXPECT_EQ(taps.taps.size(), 2);
}

// The row starts remembered. Tapping either the box or the title button flips the state.
// setRemember must also update the box's selected state, since the on and off pictures hang off
// Selected and Normal.
TEST(AccountRows, RememberRowTogglesFromTheBoxAndTheTitle)
{
    QWidget host;
    auto *row = shown<TNLoginRememberCell>(host);
    EXPECT_EQ(row->titleLabel()->text(), "记住密码");
    EXPECT_TRUE(row->isRemember());
    EXPECT_EQ(row->iconCheckButton()->image(tk::Button::Selected).name(), "login_checkbox_on.png");
    EXPECT_EQ(row->iconCheckButton()->image(tk::Button::Normal).name(), "login_checkbox_off.png");
    ASSERT_TRUE(ui::tap(row->iconCheckButton()));
    EXPECT_FALSE(row->isRemember());
    ASSERT_TRUE(ui::tap(row->checkButton()));
    EXPECT_TRUE(row->isRemember());
    row->setRemember(false);
    EXPECT_FALSE(row->iconCheckButton()->isSelected());
    EXPECT_EQ(row->containerView()->height(), 50);
}

TEST(AccountRows, DoneAccessoryBarReportsItsItems)
{
    TNInputDoneAccessoryView accessory;
    tk::Toolbar *bar = accessory.accessoryView();
    EXPECT_EQ(bar, accessory.accessoryView()); // made once
    // The accessory is not placed in any host, so its bar takes its width from the screen bounds
    // and a fixed height of 50.
    EXPECT_EQ(bar->size(), QSize(tk::Screen::bounds().width(), 50));
    EXPECT_EQ(accessory.cancelItem()->title(), "取消");
    EXPECT_EQ(accessory.doneItem()->title(), "确定");
    // The bar is shown and settled so that tapping by title can find its items on screen.
    bar->show();
    tarn::test::settle();
    // Before any delegate is set, the tap must still land without recording anything.
    ASSERT_TRUE(ui::tap(QStringLiteral("取消"), bar)); // no delegate yet
    Taps taps;
    accessory.setDelegate(&taps);
    ASSERT_TRUE(ui::tap(QStringLiteral("取消"), bar));
    ASSERT_TRUE(ui::tap(QStringLiteral("确定"), bar));
    EXPECT_EQ(taps.taps, (QStringList{"cancel:取消", "done:确定"}));
    Silent silent;
    accessory.setDelegate(&silent);
    // Silent replaces Taps as the delegate, so this tap must not reach Taps and the count stays at
    // two.
    ASSERT_TRUE(ui::tap(QStringLiteral("确定"), bar));
    EXPECT_EQ(taps.taps.size(), 2);
}

TEST(AccountRows, VerifyCodeAccessoryEndsEditing)
{
    QWidget host;
    auto *row = shown<TNRegisterVerifyCodeCell>(host);
    // The field is made first responder first, so the done tap has editing to end.
    ASSERT_TRUE(row->valueTextField()->becomeFirstResponder());
    // The row's accessory bar is not otherwise on screen, so it is shown explicitly for the tap to
    // find its item.
    row->doneAccessoryView()->accessoryView()->show();
    ASSERT_TRUE(ui::tap(QStringLiteral("确定"), row->doneAccessoryView()->accessoryView()));
    EXPECT_FALSE(row->valueTextField()->isFirstResponder());
}

TEST(AccountRows, BackRowIsTaggedTwoAndTitled)
{
    TNRegisterBackCell row;
    EXPECT_EQ(row.submitButton()->tag(), 2);
    EXPECT_EQ(row.submitButton()->currentTitle(), "已有帐号登录");
    // submitTitle must agree with the title the button displays.
    EXPECT_EQ(row.submitTitle(), "已有帐号登录");
}

TEST(AccountRows, BackgroundViewFillsItsFrameWithThePicture)
{
    // The frame is given in the constructor. The image view must cover the view's own rect, which
    // is in local coordinates starting at 0,0.
    TNBackgroundView view(QRect(0, 0, 375, 667), tk::Image::named(QStringLiteral("login_bg.png")));
    view.show();
    tarn::test::settle();
    EXPECT_EQ(view.size(), QSize(375, 667));
    EXPECT_EQ(view.imageView()->geometry(), view.rect());
    EXPECT_FALSE(view.imageView()->image().isNull());
}

TEST(AccountRows, ScreensAndRowsAreRegisteredByName)
{
    // Every screen and row name, including rows no screen places, must be creatable from the
    // registry and report itself as a kind of that same name.
    for (const char *name : {"TNLoginViewController", "TNRegisterViewController", "TNLoginHeaderCell",
                             "TNLoginAccountCell", "TNLoginPasswordCell", "TNLoginRegisterCell", "TNLoginRememberCell",
                             "TNRegisterHeaderCell", "TNRegisterNameCell", "TNRegisterPasswordCell",
                             "TNRegisterPasswordConfirmCell", "TNRegisterPhoneCell", "TNRegisterVerifyCodeCell",
                             "TNRegisterButtonCell", "TNRegisterBackCell"}) {
        // unique_ptr deletes each made object at the end of its pass, so parentless objects do not
        // pile up across names.
        std::unique_ptr<QObject> made(tk::ClassRegistry::instance().create(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(tk::ClassRegistry::isKindOf(made.get(), name)) << name;
    }
}
