/*
 * Exercises FormModel, which holds FormField entries by key and binds each to a QLineEdit or
 * tk::TextField in both directions. Values set in code show in the bound control, typing writes
 * back into the entry, and every change reaches the delegate and the fieldChanged signal. An entry
 * added with the second argument true is read trimmed, though its control shows the text as
 * stored. The tests also cover unbinding and rebinding, required fields and rules, FormField
 * subclasses that override the value hooks, the order of responders, and how binding a
 * tk::TextField makes the entry its delegate while forwarding to, and later restoring, the
 * delegate it had before.
 */
#include "platform/ui/FormModel.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using tk::FormField;
using tk::FormModel;

namespace {

// Types text as an input method commits it (works for any script).
void typeText(QWidget *w, const QString &text)
{
    // A commit string goes through the input method path, so characters that no key click can
    // produce still reach the edit as typed text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Logs the key of each field the form reports as changed, in order; once an instance is deleted
// the form's delegate() turns null, as DelegateIsHeldWeakly checks.
struct RecordingFormDelegate : QObject, tk::FormModelDelegate
{
    QStringList changedKeys;
    void formFieldDidChange(FormModel *, FormField *field) override { changedKeys << field->key(); }
};

// A field whose value is a pair of names and never takes typed input.
class PairField : public FormField
{
public:
    using FormField::FormField;
    // Returning false keeps this field out of the form's next and previous responder order, which
    // CustomFieldKindsAndResponderOrder relies on.
    bool canBecomeFirstResponder() const override { return false; }
    QStringList pair;

protected:
    // An invalid QVariant, as in setValue(QVariant()), leaves an empty pair.
    void setActualValue(const QVariant &value) override { pair = value.toStringList(); }
    // An empty pair reads back as an invalid QVariant, so clearing the field makes
    // form.value("city").isValid() false.
    QVariant actualValue() const override { return pair.isEmpty() ? QVariant() : QVariant(pair); }
    // Puts the pair into the bound control joined by one space, e.g. {"广东省", "深圳市"} shows as "广东省
    // 深圳市"; with no control bound there is nothing to update.
    void refreshControl() override
    {
        if (boundControl())
            boundControl()->setText(pair.join(' '));
    }
};

} // namespace

TEST(FormModelTest, BindsTwoWayAndTrims)
{
    FormModel form;
    RecordingFormDelegate delegate;
    form.setDelegate(&delegate);
    // The true asks for trimming: "name" is read trimmed, while "count", added without it, is read
    // exactly as typed.
    form.addTextField("name", true);
    form.addTextField("count");
    // The leading spaces and the trailing space and newline are stored as given; only reading
    // strips them.
    form.setValue("name", "  木材 \n");
    form.setValue("count", 12);

    QLineEdit nameEdit, countEdit;
    ASSERT_TRUE(form.bind("name", &nameEdit));
    ASSERT_TRUE(form.bind("count", &countEdit));
    // Binding a key the form does not hold fails, and nameEdit stays bound to "name".
    EXPECT_FALSE(form.bind("missing", &nameEdit));
    // The field shows the value as stored; the form reads it trimmed.
    EXPECT_EQ(nameEdit.text(), "  木材 \n");
    EXPECT_EQ(form.value("name").toString(), "木材");
    EXPECT_EQ(countEdit.text(), "12"); // a number is kept as its decimal text
    EXPECT_EQ(form.value("count").toString(), "12");

    // Cleared so that the checks below see only the changes made by typing.
    delegate.changedKeys.clear();
    countEdit.clear();
    // Each key click changes the line edit's text, and each change is written back into "count".
    QTest::keyClicks(&countEdit, " 7 ");
    EXPECT_EQ(form.value("count").toString(), " 7 "); // no trimming asked
    nameEdit.selectAll();
    // selectAll first, so the commit replaces the old text instead of adding to it.
    typeText(&nameEdit, " 钢材 ");
    EXPECT_EQ(form.value("name").toString(), "钢材");
    EXPECT_TRUE(delegate.changedKeys.contains("count"));
    EXPECT_TRUE(delegate.changedKeys.contains("name"));
    EXPECT_EQ(form.values().value("name").toString(), "钢材");

    // Setting in code shows in the bound field.
    form.setValue("name", "煤");
    EXPECT_EQ(nameEdit.text(), "煤");
}

TEST(FormModelTest, UnboundFieldNoLongerWritesAndRebindingShowsTheValue)
{
    FormModel form;
    form.addTextField("a");
    form.addTextField("b");
    QLineEdit edit;
    form.bind("a", &edit);
    QTest::keyClicks(&edit, "one");
    EXPECT_EQ(form.value("a").toString(), "one");

    // From here typing no longer reaches "a" and setting "a" no longer changes the edit, so the
    // two drift apart: the edit reads "onetwo" while "a" holds "three".
    form.unbindAll();
    QTest::keyClicks(&edit, "two");
    EXPECT_EQ(form.value("a").toString(), "one");
    form.setValue("a", "three");
    EXPECT_EQ(edit.text(), "onetwo");

    // A reused text field handed to another entry leaves the first one.
    form.bind("a", &edit);
    EXPECT_EQ(edit.text(), "three");
    // Binding "b" to the same edit takes it from "a" and shows the empty value of "b"; from then
    // on typing reaches only "b".
    form.bind("b", &edit);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(form.field("a")->boundControl(), nullptr);
    QTest::keyClicks(&edit, "bee");
    EXPECT_EQ(form.value("a").toString(), "three");
    EXPECT_EQ(form.value("b").toString(), "bee");

    // A destroyed field lets go by itself.
    {
        // Destroyed at the end of this scope while still bound; the entry drops the binding by
        // itself, so the setValue after the scope touches no deleted control.
        QLineEdit temporary;
        form.bind("a", &temporary);
    }
    EXPECT_EQ(form.field("a")->boundControl(), nullptr);
    form.setValue("a", "safe");
    EXPECT_EQ(form.value("a").toString(), "safe");
}

TEST(FormModelTest, RulesAndRequired)
{
    FormModel form;
    FormField *name = form.addTextField("name", true);
    // With trimming on, a name of only spaces reads as empty and fails as required, just like "".
    name->setRequired(true);
    FormField *phone = form.addTextField("phone", true);
    // Empty text passes, so the phone may be left out, but any phone given must be exactly 11
    // characters.
    phone->addRule("手机号码格式不正确",
                   [](const QVariant &v) { return v.toString().isEmpty() || v.toString().size() == 11; });

    // Expected failures per case: {"", "123", 2} fails once on the required name and once on the
    // 3-character phone, while {"张三", "1380000", 1} fails only on the 7-character phone.
    const struct
    {
        QString name, phone;
        int failures;
    } cases[] = {
        {"", "", 1}, {"   ", "", 1}, {"张三", "", 0}, {"张三", "1380000", 1}, {"", "123", 2}, {"张三", "13800000000", 0},
    };
    for (const auto &c : cases) {
        form.setValue("name", c.name);
        form.setValue("phone", c.phone);
        EXPECT_EQ(form.validate().size(), c.failures) << c.name.toStdString() << "/" << c.phone.toStdString();
    }
    form.setValue("phone", "123");
    // A field's own validate() checks only that field and returns the message of each rule it
    // breaks.
    EXPECT_EQ(phone->validate(), QStringList{"手机号码格式不正确"});

    // A rule whose context is gone refuses.
    auto *context = new QObject;
    FormField *extra = form.addTextField("extra");
    // The rule is tied to context: while context lives its lambda decides, and once context is
    // deleted the rule fails whatever the value.
    extra->addRule("gone", [](const QVariant &) { return true; }, context);
    EXPECT_TRUE(extra->isValid());
    delete context;
    EXPECT_FALSE(extra->isValid());
}

TEST(FormModelTest, CustomFieldKindsAndResponderOrder)
{
    FormModel form;
    FormField *name = form.addTextField("name");
    auto *city = new PairField("city");
    form.addField(city);
    FormField *address = form.addTextField("address");

    QStringList changes;
    QObject::connect(&form, &FormModel::fieldChanged, [&](FormField *f) { changes << f->key(); });
    QLineEdit cityEdit;
    // Binding on the entry itself shows its current value, empty here because no pair has been
    // set.
    city->bind(&cityEdit);
    EXPECT_EQ(cityEdit.text(), "");
    city->setValue(QStringList{"广东省", "深圳市"});
    EXPECT_EQ(form.value("city").toStringList(), (QStringList{"广东省", "深圳市"}));
    EXPECT_EQ(cityEdit.text(), "广东省 深圳市");
    city->setValue(QVariant());
    EXPECT_FALSE(form.value("city").isValid());
    // Going to an invalid value still counts as a change, so fieldChanged fires once for each
    // setValue.
    EXPECT_EQ(changes, (QStringList{"city", "city"})); // also the change to nothing

    // city sits between name and address, but because it cannot become first responder the order
    // goes straight from one to the other; past either end the answer is nullptr.
    EXPECT_EQ(form.nextResponder(name), address);
    EXPECT_EQ(form.previousResponder(address), name);
    EXPECT_EQ(form.nextResponder(address), nullptr);
    EXPECT_EQ(form.previousResponder(name), nullptr);
}

TEST(FormModelTest, DelegateIsHeldWeakly)
{
    FormModel form;
    form.addTextField("x");
    auto *delegate = new RecordingFormDelegate;
    form.setDelegate(delegate);
    form.setValue("x", "1");
    EXPECT_EQ(delegate->changedKeys, QStringList{"x"});
    delete delegate;
    // Deleting the delegate clears the form's pointer to it, so the setValue below finds no
    // delegate to call.
    EXPECT_EQ(form.delegate(), nullptr);
    form.setValue("x", "2"); // must not reach the gone delegate
    EXPECT_EQ(form.value("x").toString(), "2");
}

namespace {
// A field that never takes the keyboard: a tap opens a chooser instead (unless the keyboard manager probes).
class ChooserField : public FormField
{
public:
    using FormField::FormField;
    // Counts only real taps; the keyboard manager's probes are left out.
    int opened = 0;
    bool canBecomeFirstResponder() const override { return false; }
    // Returning false refuses editing in both cases, so the text field never takes focus and
    // opening the chooser stands in for editing.
    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override
    {
        if (!tk::KeyboardManager::isProbing(field))
            ++opened;
        return false;
    }
};
} // namespace

TEST(FormModelTest, BoundTextFieldTakesTheEntryAsDelegate)
{
    FormModel form;
    auto *city = new ChooserField("city");
    form.addField(city);
    form.addTextField("name");
    QWidget window;
    auto *cityEdit = new tk::TextField(&window);
    auto *nameEdit = new tk::TextField(&window);
    // Moved down so the click at (3, 3) lands on cityEdit alone.
    nameEdit->move(0, 50);
    window.show();
    form.bind("city", cityEdit);
    form.bind("name", nameEdit);
    // bind made the entry the text field's delegate, which is how the begin-editing question
    // reaches ChooserField.
    EXPECT_EQ(cityEdit->delegate(), city);

    QTest::mouseClick(cityEdit, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_GT(city->opened, 0);
    EXPECT_FALSE(cityEdit->isFirstResponder());

    // The keyboard manager's previous/next passes over it without opening anything.
    const int openedBefore = city->opened;
    ASSERT_TRUE(nameEdit->becomeFirstResponder());
    // The keyboard manager probes cityEdit, the only field before nameEdit; the entry refuses
    // without counting, so there is no previous field and opened stays the same.
    EXPECT_EQ(tk::KeyboardManager::shared()->previousField(), nullptr);
    EXPECT_EQ(city->opened, openedBefore);
    nameEdit->resignFirstResponder();

    form.unbindAll();
    // Unbinding hands back the delegate the edit had before, none in this test.
    EXPECT_EQ(cityEdit->delegate(), nullptr);
}

namespace {
// The row's own delegate of its text field, there before the form binds the field.
struct RowDelegate : QObject, tk::TextFieldDelegate
{
    QStringList log;
    // Returning false refuses the return key, so the field keeps focus.
    std::optional<bool> textFieldShouldReturn(tk::TextField *) override
    {
        log << "return";
        return false;
    }
    void textFieldDidBeginEditing(tk::TextField *) override { log << "begin"; }
};
} // namespace

TEST(FormModelTest, TheFieldsEarlierDelegateStillHearsAndGetsItBack)
{
    FormModel form;
    form.addTextField("phone");
    QWidget window;
    auto *edit = new tk::TextField(&window);
    window.show();
    RowDelegate row;
    edit->setDelegate(&row);
    form.bind("phone", edit);
    // The entry takes the delegate's place but still passes the calls on to the row, as the log
    // below shows.
    EXPECT_EQ(edit->delegate(), form.field("phone"));

    ASSERT_TRUE(edit->becomeFirstResponder());
    QTest::keyClick(edit, Qt::Key_Return);
    // "begin" comes from becomeFirstResponder and "return" from the key click.
    EXPECT_EQ(row.log, (QStringList{"begin", "return"}));
    EXPECT_TRUE(edit->isFirstResponder()); // the row said no to the return key
    edit->resignFirstResponder();

    form.field("phone")->unbind();
    // Unbinding gives the edit its earlier delegate back.
    EXPECT_EQ(edit->delegate(), &row);
}
