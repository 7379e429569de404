// Text fields as form screens use them: the delegate's hooks honoured by taps and the Return key, the first
// responder passed between fields, side views by mode, secure entry and shrinking text.
#include <QPointer>
#include <QStyle>
#include <gtest/gtest.h>

#include "platform/ui/FirstResponder.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

// Logs each hook with the field's object name; allowBegin decides whether editing may start, and
// next is where Return moves.
class FormDelegate : public QObject, public tk::TextFieldDelegate
{
public:
    QStringList calls;
    bool allowBegin = true;
    tk::TextField *next = nullptr;

    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *f) override
    {
        // The keyboard bar asks too, to know where "next" can go; only real begins are logged.
        if (tk::KeyboardManager::isProbing(f))
            return allowBegin;
        calls << "shouldBegin:" + f->objectName();
        return allowBegin;
    }
    void textFieldDidBeginEditing(tk::TextField *f) override { calls << "didBegin:" + f->objectName(); }
    std::optional<bool> textFieldShouldReturn(tk::TextField *f) override
    {
        calls << "shouldReturn:" + f->objectName();
        // Return moves on to the next field, as the login form does.
        if (next)
            next->becomeFirstResponder();
        else
            f->resignFirstResponder();
        return true;
    }
    void textFieldDidEndEditing(tk::TextField *f) override { calls << "didEnd:" + f->objectName(); }
};

// Two 44-point fields stacked at y 20 and 80, inside a 375 by 667 view.
struct FieldForm
{
    tk::View screen;
    tk::TextField *phone;
    tk::TextField *password;
    FieldForm()
    {
        // A phone's window: the keyboard's area covers its bottom, not the fields.
        screen.resize(375, 667);
        phone = new tk::TextField(&screen);
        phone->setObjectName(QStringLiteral("phone"));
        phone->setPlaceholder(QStringLiteral("请输入手机号"));
        phone->setGeometry(15, 20, 345, 44);
        password = new tk::TextField(&screen);
        password->setObjectName(QStringLiteral("password"));
        password->setPlaceholder(QStringLiteral("请输入密码"));
        password->setGeometry(15, 80, 345, 44);
        screen.show();
    }
};

} // namespace

TEST(TextField, DelegateHooksFollowTapsAndTheReturnKey)
{
    FieldForm form;
    FormDelegate delegate;
    delegate.next = form.password;
    form.phone->setDelegate(&delegate);
    form.password->setDelegate(&delegate);

    // Finds the field by its placeholder inside the screen, then taps and types into it.
    ASSERT_TRUE(ui::type(QStringLiteral("请输入手机号"), QStringLiteral("13800138000"), &form.screen));
    EXPECT_EQ(form.phone->text(), QStringLiteral("13800138000"));
    ASSERT_TRUE(ui::pressReturn(form.phone));
    EXPECT_TRUE(form.password->isFirstResponder());
    EXPECT_EQ(delegate.calls, (QStringList{"shouldBegin:phone", "didBegin:phone", "shouldReturn:phone",
                                           "shouldBegin:password", "didEnd:phone", "didBegin:password"}));
    delegate.calls.clear();
    delegate.next = nullptr;
    ASSERT_TRUE(ui::pressReturn(form.password));
    // With no next field, Return resigns and leaves no first responder.
    EXPECT_EQ(tk::FirstResponder::current(), nullptr);
    EXPECT_EQ(delegate.calls, (QStringList{"shouldReturn:password", "didEnd:password"}));

    // A field whose delegate refuses to begin takes neither the keyboard nor text.
    delegate.calls.clear();
    delegate.allowBegin = false;
    // The refused begin makes ui::type fail, and the earlier text is left as it was.
    EXPECT_FALSE(ui::type(form.phone, QStringLiteral("1")));
    EXPECT_FALSE(form.phone->isFirstResponder());
    EXPECT_EQ(form.phone->text(), QStringLiteral("13800138000"));
}

TEST(TextField, EndingEditingOfAScreenResignsItsField)
{
    tk::ViewController screen;
    auto *field = new tk::TextField(screen.view());
    field->setGeometry(10, 10, 200, 40);
    screen.view()->show();
    int ended = 0;
    QObject::connect(field, &tk::TextField::editingDidEnd, [&] { ++ended; });
    ASSERT_TRUE(ui::type(field, QStringLiteral("上海")));
    // endEditing is true here because it had a field to resign, and the field reports the end
    // exactly once.
    EXPECT_TRUE(screen.endEditing());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(ended, 1);
    // A disabled field cannot become first responder.
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
}

TEST(TextField, SideViewsShowByTheirModes)
{
    FieldForm form;
    auto *icon = new tk::View;
    icon->resize(30, 30);
    auto *clear = new tk::View;
    clear->resize(24, 24);
    form.phone->setLeftView(icon);
    form.phone->setLeftViewMode(tk::TextField::ViewMode::Always);
    form.phone->setRightView(clear);
    form.phone->setRightViewMode(tk::TextField::ViewMode::WhileEditing);
    form.phone->setTextInsets(QMargins(5, 0, 5, 0));

    EXPECT_TRUE(form.phone->isLeftViewShown());
    EXPECT_FALSE(form.phone->isRightViewShown());
    EXPECT_EQ(icon->parentWidget(), form.phone);
    // The 30-point icon is centred in the 44-point field: (44 - 30) / 2 = 7.
    EXPECT_EQ(icon->geometry(), QRect(0, 7, 30, 30));
    // Text starts after the left view and the inset.
    EXPECT_EQ(form.phone->textMargins().left(), 35);
    ASSERT_TRUE(ui::tap(form.phone));
    EXPECT_TRUE(form.phone->isRightViewShown());
    EXPECT_TRUE(clear->isVisible());
    // 24 for the clear view plus the 5-point right inset.
    EXPECT_EQ(form.phone->textMargins().right(), 29);
    ASSERT_TRUE(ui::tap(form.password));
    // Tapping the other field ends editing here, which hides the while-editing view.
    EXPECT_FALSE(clear->isVisible());

    form.phone->setLeftViewMode(tk::TextField::ViewMode::UnlessEditing);
    ASSERT_TRUE(ui::tap(form.phone));
    EXPECT_FALSE(form.phone->isLeftViewShown());
}

TEST(TextField, SecureEntryKeyboardKindAndShrinkingText)
{
    FieldForm form;
    form.password->setSecureTextEntry(true);
    form.password->setKeyboardType(tk::TextField::KeyboardType::ASCIICapable);
    form.password->setPlaceholderColor(QColor(0x999999));
    form.password->setBorderStyle(tk::TextField::BorderStyle::RoundedRect);
    ASSERT_TRUE(ui::type(form.password, QStringLiteral("secret12")));
    EXPECT_TRUE(form.password->isSecureTextEntry());
    // Masked text has the same length as the real text (8 characters) but different characters,
    // while text() keeps the real value.
    EXPECT_EQ(form.password->displayText().size(), 8);
    EXPECT_NE(form.password->displayText(), QStringLiteral("secret12"));
    EXPECT_EQ(form.password->text(), QStringLiteral("secret12"));
    EXPECT_EQ(form.password->keyboardType(), tk::TextField::KeyboardType::ASCIICapable);
    EXPECT_EQ(form.password->placeholderColor(), QColor(0x999999));

    form.phone->setFont(tk::Font::system(17));
    form.phone->setAdjustsFontSizeToFitWidth(true);
    form.phone->setMinimumFontSize(12);
    form.phone->resize(120, 44);
    ASSERT_TRUE(ui::type(form.phone, QStringLiteral("北京市朝阳区建国路八十八号")));
    // The long text at 17 points does not fit in 120 points, so it shrinks, but not below the
    // 12-point minimum; the declared font keeps 17.
    EXPECT_EQ(form.phone->effectiveFontSize(), 12);
    EXPECT_EQ(tk::Font::sizeOf(form.phone->declaredFont()), 17);
    ASSERT_TRUE(ui::type(form.phone, QStringLiteral("北京")));
    // Once the text fits at 17 again, the effective size goes back to the declared one.
    EXPECT_EQ(form.phone->effectiveFontSize(), 17);
}

TEST(TextField, AHiddenCaretIsDrawnNoWideWhileTheFieldEdits)
{
    QWidget window;
    window.resize(200, 44);
    auto *field = new tk::TextField(&window);
    field->setGeometry(0, 0, 200, 44);
    window.show();
    // Lets the window show before the field becomes first responder.
    tarn::test::settle();
    ASSERT_TRUE(field->becomeFirstResponder());
    // The line edit draws its caret as wide as its style's text cursor width.
    auto caretWidth = [field] { return field->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field); };
    EXPECT_GT(caretWidth(), 0);
    field->setCaretHidden(true);
    EXPECT_TRUE(field->isCaretHidden());
    EXPECT_EQ(caretWidth(), 0);
    // Hiding the caret does not end editing.
    EXPECT_TRUE(field->isFirstResponder()) << "it still edits";
    field->setCaretHidden(false);
    EXPECT_GT(caretWidth(), 0);
    field->resignFirstResponder();
}
