/*
 * Drives the shared keyboard manager through real widgets: mouse clicks and becomeFirstResponder()
 * change the first responder, and the tests check the bar's buttons, where the keyboard area sits,
 * scrolling and lifting, input views and cancel/done actions. Form builds a window with a scroll
 * area of fixed-height fields, one of which refuses the keyboard through OpensInsteadDelegate.
 * FieldRows and FormScreen build a table screen inside a navigation stack with a toolbar. Every
 * test uses the one KeyboardManager::shared() instance, so most end with done() or by tapping
 * Done, and no editing field is carried into the next test.
 */
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using tk::KeyboardManager;
using tk::TextField;

namespace {

// A field that never takes the keyboard and opens something instead, unless it is only being probed.
struct OpensInsteadDelegate : QObject, tk::TextFieldDelegate
{
    // Counts real requests to start editing, the ones a user's tap makes.
    int opened = 0;
    // Counts the requests the manager makes while only checking whether the field could take
    // focus, which isProbing() reports.
    int probes = 0;
    // Returns false in both cases, so this field never becomes first responder: Next and Previous
    // pass over it, and a real tap only raises opened.
    std::optional<bool> textFieldShouldBeginEditing(TextField *field) override
    {
        if (KeyboardManager::isProbing(field))
            ++probes;
        else
            ++opened;
        return false;
    }
};

// A 375x667 window holding a resizable scroll area. Its column has count fields, each 44 high with
// 10 between them, so the column can be taller than the window and scroll.
struct Form
{
    QWidget window;
    QScrollArea *area;
    QList<TextField *> fields;
    OpensInsteadDelegate cityDelegate;
    // cityIndex picks the field that gets the refusing delegate; -1 gives none, because no index
    // matches it.
    explicit Form(int count = 12, int cityIndex = 2)
    {
        window.resize(375, 667);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setSpacing(10);
        for (int i = 0; i < count; ++i) {
            auto *f = new TextField(content);
            f->setObjectName(QString("field%1").arg(i));
            f->setFixedHeight(44);
            if (i == cityIndex)
                f->setDelegate(&cityDelegate);
            column->addWidget(f);
            fields << f;
        }
        area->setWidget(content);
        layout->addWidget(area);
        window.show();
        // Lets the layout run so the fields have their geometry before any tap or mapTo() reads
        // it.
        QCoreApplication::processEvents();
    }
    // Clicks near the field's top-left corner, inside it, as a finger starting an edit would.
    void tap(TextField *f) { QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(5, 5)); }
};

// Asserts that the button exists and is shown before clicking its centre, so a hidden bar button
// fails the test instead of taking a click that does nothing.
void tapButton(tk::Button *b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

} // namespace

TEST(KeyboardManagerTest, OnFromLaunchWithPreviousNextDone)
{
    Form form;
    form.tap(form.fields[0]);
    ASSERT_TRUE(form.fields[0]->isFirstResponder());
    // Nothing called the manager: its bar is there all the same.
    auto *area = form.window.findChild<QWidget *>("keyboardArea");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->geometry().bottom(), form.window.height() - 1);

    auto *km = KeyboardManager::shared();
    EXPECT_EQ(km->editingField(), form.fields[0]);
    // On the first field there is nothing before it, so Previous is off.
    EXPECT_FALSE(km->previousButton()->isEnabled());
    EXPECT_TRUE(km->nextButton()->isEnabled());
    EXPECT_FALSE(km->cancelButton()->isVisible());

    tapButton(km->nextButton());
    EXPECT_TRUE(form.fields[1]->isFirstResponder());
    // Next passes over the field that refuses the keyboard, and the probe opens nothing.
    tapButton(km->nextButton());
    EXPECT_TRUE(form.fields[3]->isFirstResponder());
    EXPECT_EQ(form.cityDelegate.opened, 0);
    EXPECT_GT(form.cityDelegate.probes, 0);
    // Previous also passes over the refusing field, going back from 3 to 1.
    tapButton(km->previousButton());
    EXPECT_TRUE(form.fields[1]->isFirstResponder());

    tapButton(km->doneButton());
    EXPECT_EQ(tk::FirstResponder::current(), nullptr);
    // After Done the area is hidden and keyboardArea() returns null, not just a hidden widget.
    EXPECT_FALSE(area->isVisible());
    EXPECT_EQ(km->keyboardArea(), nullptr);

    // A real tap on the refusing field opens its own thing, without a keyboard.
    form.tap(form.fields[2]);
    EXPECT_GT(form.cityDelegate.opened, 0);
    EXPECT_EQ(km->keyboardArea(), nullptr);
}

TEST(KeyboardManagerTest, KeepsTheEditedFieldAboveTheKeyboard)
{
    Form form(16);
    TextField *low = form.fields[9];
    // The lowest y the edited field's bottom may reach: the window height less the bar and the
    // keyboard.
    const int limit = form.window.height() - KeyboardManager::kBarHeight - KeyboardManager::kKeyboardHeight;
    // A precondition: field 9 must start below that line, or the scroll check would prove nothing.
    ASSERT_GT(low->mapTo(&form.window, QPoint(0, low->height())).y(), limit);
    // Zero margins scroll just far enough to show the field, so before is the offset the manager
    // must put back after done().
    form.area->ensureWidgetVisible(low, 0, 0);
    const int before = form.area->verticalScrollBar()->value();
    form.tap(low);
    ASSERT_TRUE(low->isFirstResponder());
    EXPECT_GT(form.area->verticalScrollBar()->value(), before);
    EXPECT_LE(low->mapTo(&form.window, QPoint(0, low->height())).y(), limit);
    KeyboardManager::shared()->done();
    EXPECT_EQ(form.area->verticalScrollBar()->value(), before);

    // At the end of the content the scroll area cannot help: the screen is lifted, and put back after.
    form.area->verticalScrollBar()->setValue(form.area->verticalScrollBar()->maximum());
    TextField *last = form.fields.last();
    const QPoint areaPos = form.area->pos();
    form.tap(last);
    ASSERT_TRUE(last->isFirstResponder());
    EXPECT_LE(last->mapTo(&form.window, QPoint(0, last->height())).y(), limit);
    EXPECT_LT(form.area->y(), areaPos.y());
    KeyboardManager::shared()->done();
    EXPECT_EQ(form.area->pos(), areaPos);
}

TEST(KeyboardManagerTest, CancelDoneBarAboveAnInputView)
{
    // Three fields and -1, so no field refuses the keyboard.
    Form form(3, -1);
    TextField *dateField = form.fields[1];
    auto *picker = new tk::DatePicker;
    picker->setMinimumDate(QDateTime::currentDateTime().addDays(3));
    auto *km = KeyboardManager::shared();
    // The picker takes the keyboard's place inside the keyboard area while dateField is being
    // edited.
    km->setInputView(dateField, picker);
    QObject receiver;
    int cancels = 0, dones = 0;
    // Registering cancel/done changes the bar to Cancel and Done only. Each handler resigns the
    // field itself, and the test then expects the picker to be hidden.
    km->addCancelDone(dateField, &receiver,
                      [&] { ++cancels; dateField->resignFirstResponder(); },
                      [&] { ++dones; dateField->resignFirstResponder(); });
    EXPECT_TRUE(km->hasCancelDone(dateField));

    ASSERT_TRUE(dateField->becomeFirstResponder());
    ASSERT_NE(km->keyboardArea(), nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(km->keyboardArea()->isAncestorOf(picker));
    EXPECT_TRUE(km->cancelButton()->isVisible());
    EXPECT_FALSE(km->previousButton()->isVisible());
    EXPECT_FALSE(km->nextButton()->isVisible());
    tapButton(km->cancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(dateField->isFirstResponder());
    EXPECT_FALSE(picker->isVisible());

    ASSERT_TRUE(dateField->becomeFirstResponder());
    tapButton(km->doneButton());
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(cancels, 1);

    // Another field gets the plain bar and the keyboard's place, not the picker.
    ASSERT_TRUE(form.fields[0]->becomeFirstResponder());
    EXPECT_TRUE(km->nextButton()->isVisible());
    EXPECT_FALSE(picker->isVisible());
    km->done();
}

// The field has no parent, so deleting it is the only thing that ends it.
TEST(KeyboardManagerTest, AnInputViewGoesWithItsField)
{
    auto *km = KeyboardManager::shared();
    auto *field = new TextField;
    QPointer<QWidget> first = new tk::DatePicker;
    QPointer<QWidget> second = new tk::DatePicker;
    km->setInputView(field, first);
    // A second setInputView() replaces the first view; the test expects the replaced one to be
    // deleted too.
    km->setInputView(field, second); // set again: still one watch on the field
    QObject receiver;
    km->addCancelDone(field, &receiver, [] {}, [] {});
    ASSERT_EQ(km->inputView(field), second.data());

    delete field;
    // Runs the pending deleteLater() calls, so views released that way are gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()); // replaced, let go
    EXPECT_TRUE(second.isNull()); // went with its field
    // The manager's records for the field are expected to be gone once the field is deleted; the
    // dangling pointer is used only as a lookup key.
    EXPECT_FALSE(km->hasCancelDone(field));
    EXPECT_EQ(km->inputView(field), nullptr);
}

// viewControllerOf() walks up from a widget to the nearest controller whose view contains it.
// innerField resolves to inner even though inner's view sits inside outer's view.
TEST(KeyboardManagerTest, FindsTheControllerThatHoldsAField)
{
    tk::ViewController outer;
    auto *inner = new tk::ViewController(&outer);
    auto *box = new QWidget(outer.view());
    auto *outerField = new TextField(box);
    inner->view()->setParent(outer.view()); // a screen's view laid inside another's
    auto *innerField = new TextField(inner->view());
    EXPECT_EQ(KeyboardManager::viewControllerOf(outerField), &outer);
    EXPECT_EQ(KeyboardManager::viewControllerOf(innerField), inner);
    EXPECT_EQ(KeyboardManager::viewControllerOf(inner->view()), inner);

    QWidget loose;
    TextField field(&loose);
    // A field under no controller's view gives null, and a null widget gives null as well.
    EXPECT_EQ(KeyboardManager::viewControllerOf(&field), nullptr);
    EXPECT_EQ(KeyboardManager::viewControllerOf(nullptr), nullptr);
}

// Pad keyboards have no return key, so Enter there acts as Done: the field resigns and
// returnKeyPressed is not emitted. The Default keyboard emits it once and keeps editing.
TEST(KeyboardManagerTest, EnterOnAPadFieldIsTheDoneButtonAndOnOthersTheReturnKey)
{
    Form form(3, -1);
    auto *km = KeyboardManager::shared();
    struct Case { TextField::KeyboardType type; bool ends; };
    const QList<Case> cases{{TextField::KeyboardType::NumberPad, true},
                            {TextField::KeyboardType::DecimalPad, true},
                            {TextField::KeyboardType::PhonePad, true},
                            {TextField::KeyboardType::Default, false}};
    for (const Case &c : cases) {
        TextField *field = form.fields[0];
        field->setKeyboardType(c.type);
        ASSERT_TRUE(field->becomeFirstResponder());
        int returns = 0;
        const auto watch = QObject::connect(field, &TextField::returnKeyPressed, [&returns] { ++returns; });
        QTest::keyClick(field, Qt::Key_Return);
        QObject::disconnect(watch);
        // ends means the field is no longer first responder after the key.
        EXPECT_EQ(!field->isFirstResponder(), c.ends) << int(c.type);
        EXPECT_EQ(returns, c.ends ? 0 : 1) << int(c.type);
        // Resets the manager between cases, because each case reuses field 0.
        km->done();
    }

    // A field with its own done action (a date field) runs that action, as the bar's button does.
    TextField *dateField = form.fields[1];
    dateField->setKeyboardType(TextField::KeyboardType::NumberPad);
    QObject receiver;
    int dones = 0;
    km->addCancelDone(dateField, &receiver, [] {}, [&] { ++dones; dateField->resignFirstResponder(); });
    ASSERT_TRUE(dateField->becomeFirstResponder());
    // Key_Enter here, not Key_Return; the test expects it to run the registered done action
    // exactly once.
    QTest::keyClick(dateField, Qt::Key_Enter);
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(dateField->isFirstResponder());
}

namespace {
// A form screen as the app's are: a table of field rows in a navigation stack, its button in the toolbar.
struct FieldRows : QObject, tk::TableViewDataSource, tk::TableViewDelegate
{
    int numberOfRowsInSection(tk::TableView *, int) override { return 12; }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const tk::IndexPath &ip) override
    {
        tk::TableViewCell *cell = table->dequeueReusableCell("Field", ip);
        if (!cell->findChild<TextField *>()) {
            auto *field = new TextField(cell->contentView());
            field->setObjectName(QString("field%1").arg(ip.row()));
            field->setGeometry(10, 5, 300, 34);
        }
        return cell;
    }
    std::optional<qreal> heightForRowAtIndexPath(tk::TableView *, const tk::IndexPath &) override { return 44; }
};

// loadView() builds the table, registers the "Field" cell factory and uses rows, a member that
// lives as long as the screen, as both data source and delegate.
class FormScreen : public tk::ViewController
{
public:
    FieldRows rows;
    tk::TableView *table = nullptr;

protected:
    void loadView() override
    {
        table = new tk::TableView;
        table->registerFactory("Field",
                               [] { return new tk::TableViewCell(tk::TableViewCell::Style::Default, "Field"); });
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        setView(table);
    }
};
} // namespace

// A toolbar with a full-width button under a table screen. The first and last rows are edited in
// turn, and the test expects the keyboard to dock on the toolbar, the navigation bar to stay at y
// 0, and the table's content inset to be restored after done().
TEST(KeyboardManagerTest, TheFormsToolbarButtonAndBarStayInViewAndTheLastFieldAboveTheKeyboard)
{
    auto *screen = new FormScreen;
    auto *navigation = new tk::NavigationController(screen);
    tk::Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    navigation->setToolbarHidden(false);
    auto *next = new tk::Button(tk::Button::Type::System, navigation->toolbar());
    next->setTitle(QStringLiteral("下一步"));
    next->setGeometry(navigation->toolbar()->rect());
    next->show();
    screen->table->reloadData();
    screen->table->layoutIfNeeded();
    const QMargins insetBefore = screen->table->contentInset();

    for (int row : {0, 11}) {
        SCOPED_TRACE(row);
        // Scrolls without animation so the row's cell exists and findChild() can reach its field.
        screen->table->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::None, false);
        auto *field = screen->table->findChild<TextField *>(QString("field%1").arg(row));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(field->isFirstResponder());
        QWidget *area = KeyboardManager::shared()->keyboardArea();
        ASSERT_NE(area, nullptr);
        // Docked on the toolbar: its button is not covered.
        const QRect toolbar(navigation->toolbar()->mapTo(&window, QPoint(0, 0)), navigation->toolbar()->size());
        // The area's bottom edge meets the toolbar's top edge, so the toolbar button is not
        // covered.
        EXPECT_EQ(area->geometry().bottom() + 1, toolbar.top());
        EXPECT_TRUE(next->isVisible());
        // The navigation bar stays where it is; the field shows between it and the keyboard.
        EXPECT_EQ(navigation->navigationBar()->mapTo(&window, QPoint(0, 0)).y(), 0);
        const int fieldTop = field->mapTo(&window, QPoint(0, 0)).y();
        EXPECT_GE(fieldTop, tk::NavigationBar::kHeight);
        EXPECT_LE(fieldTop + field->height(), area->geometry().top());
        KeyboardManager::shared()->done();
        EXPECT_EQ(screen->table->contentInset(), insetBefore);
        EXPECT_EQ(navigation->navigationBar()->mapTo(&window, QPoint(0, 0)).y(), 0);
    }
}
