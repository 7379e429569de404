// The multi-line text view with the keyboard manager, and the pads that type only their keys (real key events).
#include "platform/ui/Button.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QInputMethodEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using tk::KeyboardManager;
using tk::TextField;
using tk::TextView;

namespace {
// Sends one key click per character through toLatin1, so only Latin-1 text can be typed this way;
// every string passed to it in this file is plain ASCII.
void typeKeys(QWidget *w, const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClick(w, c.toLatin1());
}
} // namespace

TEST(TextEntry, TextViewGetsTheDoneBarIsKeptVisibleAndDoneEndsEditing)
{
    QWidget window;
    window.resize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *field = new TextField(content);
    field->setFixedHeight(44);
    column->addWidget(field);
    // The 700-point gap puts the text view below the 667-point window, so the keyboard manager has
    // to scroll it into view.
    column->addSpacing(700);
    auto *note = new TextView(content);
    note->setFixedHeight(100);
    column->addWidget(note);
    area->setWidget(content);
    layout->addWidget(area);
    window.show();
    // Lets the scroll area lay out before positions are read.
    QCoreApplication::processEvents();

    int began = 0;
    int ended = 0;
    QObject::connect(note, &TextView::editingDidBegin, [&] { ++began; });
    QObject::connect(note, &TextView::editingDidEnd, [&] { ++ended; });
    KeyboardManager *manager = KeyboardManager::shared();
    // A click inside the viewport begins editing and should count exactly one begin.
    QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(note->isFirstResponder());
    EXPECT_EQ(began, 1);
    EXPECT_EQ(manager->editingView(), note);
    // The text view is reported as editingView and not as a field, so editingField stays null.
    EXPECT_EQ(manager->editingField(), nullptr);
    ASSERT_NE(manager->keyboardArea(), nullptr);
    EXPECT_FALSE(manager->previousButton()->isVisible()); // done alone
    EXPECT_FALSE(manager->nextButton()->isVisible());
    EXPECT_TRUE(manager->doneButton()->isVisible());
    // Kept above the keyboard area.
    const int noteBottom = note->mapTo(&window, QPoint(0, note->height())).y();
    EXPECT_LE(noteBottom, manager->keyboardArea()->geometry().top());

    typeKeys(note, "ab");
    EXPECT_EQ(note->text(), "ab");

    // Tapping Done resigns the text view, removes the keyboard area and scrolls the area back to
    // 0.
    QTest::mouseClick(manager->doneButton(), Qt::LeftButton, {}, manager->doneButton()->rect().center());
    EXPECT_FALSE(note->isFirstResponder());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->keyboardArea(), nullptr);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0); // back where it was

    // From the text view to a text field and back: the bar follows the responder.
    note->becomeFirstResponder();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(manager->editingView(), field);
    // Next shows for the field, while the text view alone got only Done.
    EXPECT_TRUE(manager->nextButton()->isVisible());
    // The keyboard manager is shared, so the field resigns here and later tests start with no
    // field editing.
    field->resignFirstResponder();
}

TEST(TextEntry, PadsTypeOnlyTheirKeys)
{
    struct Case
    {
        const char *name;
        TextField::KeyboardType type;
        QString keys;
        QString shown;
    };
    // Each pad drops keys it lacks: the number pad keeps 1, 2, 3, 4 from "1a23+ 4"; the decimal
    // pad keeps one point from "1.5.0x7", giving "1.507"; the phone pad keeps +, *, # and digits
    // but drops space, letter and hyphen, giving "+86138*#1".
    const QList<Case> cases{
        {"number pad", TextField::KeyboardType::NumberPad, "1a23+ 4", "1234"},
        {"decimal pad", TextField::KeyboardType::DecimalPad, "1.5.0x7", "1.507"},
        {"phone pad", TextField::KeyboardType::PhonePad, "+86 138*#a-1", "+86138*#1"},
        {"default", TextField::KeyboardType::Default, "a1 .", "a1 ."},
    };
    QWidget window;
    window.resize(375, 100);
    auto *field = new TextField(&window);
    field->setGeometry(0, 0, 375, 44);
    window.show();
    for (const Case &c : cases) {
        // Cleared before each case, so keys typed in one case do not stay in the next.
        field->setText(QString());
        field->setKeyboardType(c.type);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(field->isFirstResponder()) << c.name;
        typeKeys(field, c.keys);
        EXPECT_EQ(field->text(), c.shown) << c.name;
    }
    // A keyboard commit (as a Chinese keyboard sends) is refused on a pad; editing keys still work.
    field->setKeyboardType(TextField::KeyboardType::NumberPad);
    field->setText("12");
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("三"));
    QApplication::sendEvent(field, &commit);
    // The committed text is refused whole, and the field keeps "12".
    EXPECT_EQ(field->text(), "12");
    QTest::keyClick(field, Qt::Key_End);
    // End then Backspace removes the last digit, so "12" becomes "1".
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1");
    // The decimal pad takes a point again once the selection that held it is replaced.
    field->setKeyboardType(TextField::KeyboardType::DecimalPad);
    field->setText("1.5");
    // Select-all followed by a point replaces "1.5" with ".": the point the field held is gone
    // with the selection, so a new one is allowed.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, '.');
    EXPECT_EQ(field->text(), ".");
    field->resignFirstResponder();
}

// A desktop keyboard has a point and a comma the phone's number pad lacks: typed, committed or pasted, they never
// let the digits after them join the whole part, and the number pad says it reads whole numbers.
TEST(TextEntry, NumberPadKeepsTheWholePartOfTypedOrPastedDecimals)
{
    enum class How { Keys, Commit, Paste, MenuPaste };
    struct Case
    {
        const char *name;
        TextField::KeyboardType type;
        How how;
        QString input;
        QString shown;
        // Whether the shared overlay shows the whole-number message after the input.
        bool refusedMessage;
    };
    using KT = TextField::KeyboardType;
    // For "2.5a7": 2 is kept, the point is refused, the 5 after it is dropped, the letter is
    // dropped, and 7 is kept, giving "27". Spaces and full-width digits are accepted without a
    // message, and the phone pad keeps pasted text exactly as it is.
    const QList<Case> cases{
        {"typed 2.5", KT::NumberPad, How::Keys, "2.5", "2", true},
        {"typed 10000.50", KT::NumberPad, How::Keys, "10000.50", "10000", true},
        {"typed .5", KT::NumberPad, How::Keys, ".5", "", true},
        {"typed 1,5", KT::NumberPad, How::Keys, "1,5", "1", true},
        {"typed 2.5, then a key, then 7", KT::NumberPad, How::Keys, "2.5a7", "27", true},
        {"full-width 25 committed", KT::NumberPad, How::Commit, u"\uFF12\uFF15"_qs, "25", false},
        {"full-width 2.5 committed", KT::NumberPad, How::Commit, u"\uFF12\uFF0E\uFF15"_qs, "2", true},
        {"ideographic stop committed", KT::NumberPad, How::Commit, u"3\u30025"_qs, "3", true},
        {"pasted 2.5", KT::NumberPad, How::Paste, "2.5", "2", true},
        {"pasted 10000.50", KT::NumberPad, How::Paste, "10000.50", "10000", true},
        {"pasted .5", KT::NumberPad, How::Paste, ".5", "", true},
        {"pasted 1,5", KT::NumberPad, How::Paste, "1,5", "1", true},
        {"pasted full-width 25", KT::NumberPad, How::Paste, u"\uFF12\uFF15"_qs, "25", false},
        {"pasted 1 200", KT::NumberPad, How::Paste, "1 200", "1200", false},
        {"menu paste 7.9", KT::NumberPad, How::MenuPaste, "7.9", "7", true},
        {"decimal pad pasted 2.5.1", KT::DecimalPad, How::Paste, "2.5.1", "2.51", false},
        {"decimal pad full-width 2.5", KT::DecimalPad, How::Commit, u"\uFF12\uFF0E\uFF15"_qs, "2.5", false},
        {"phone pad pasted as it is", KT::PhonePad, How::Paste, "+86 138-0013", "+86 138-0013", false},
    };
    QWidget window;
    window.resize(375, 100);
    auto *field = new TextField(&window);
    field->setGeometry(0, 0, 375, 44);
    window.show();
    for (const Case &c : cases) {
        field->setText(QString());
        field->setKeyboardType(c.type);
        // Clears any message left by the previous case, so it cannot count as this case's refusal.
        tk::MessageOverlay::dismiss();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(field->isFirstResponder()) << c.name;
        switch (c.how) {
        case How::Keys:
            typeKeys(field, c.input);
            break;
        case How::Commit: {
            QInputMethodEvent commit;
            commit.setCommitString(c.input);
            QApplication::sendEvent(field, &commit);
            break;
        }
        case How::Paste:
            QApplication::clipboard()->setText(c.input);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case How::MenuPaste: {
            QApplication::clipboard()->setText(c.input);
            // Opens the field's context menu; the menu is then looked for among the top-level
            // widgets, and the first QMenu found is used.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &menuEvent);
            QMenu *menu = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                menu = menu ? menu : qobject_cast<QMenu *>(w);
            ASSERT_NE(menu, nullptr) << c.name;
            QAction *paste = nullptr;
            for (QAction *action : menu->actions())
                paste = action->text().startsWith(QLineEdit::tr("&Paste")) ? action : paste;
            ASSERT_NE(paste, nullptr) << c.name;
            paste->trigger();
            // Closed so this menu is not found again by a later case.
            menu->close();
            break;
        }
        }
        EXPECT_EQ(field->text(), c.shown) << c.name;
        tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
        // Only this exact message counts as a refusal; any other overlay text does not.
        const bool refused = overlay->isShowing() && overlay->text() == TextField::wholeNumberMessage();
        EXPECT_EQ(refused, c.refusedMessage) << c.name;
        field->resignFirstResponder();
    }
    tk::MessageOverlay::dismiss();
    // Pins the text that users see.
    EXPECT_EQ(TextField::wholeNumberMessage(), u"请输入整数"_qs);
}
