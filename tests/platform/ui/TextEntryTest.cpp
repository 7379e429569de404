// The multi-line text view with the keyboard manager, and the pads that type only their keys (real key events).
#include "platform/ui/Button.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QApplication>
#include <QClipboard>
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
    column->addSpacing(700);
    auto *note = new TextView(content);
    note->setFixedHeight(100);
    column->addWidget(note);
    area->setWidget(content);
    layout->addWidget(area);
    window.show();
    QCoreApplication::processEvents();

    int began = 0;
    int ended = 0;
    QObject::connect(note, &TextView::editingDidBegin, [&] { ++began; });
    QObject::connect(note, &TextView::editingDidEnd, [&] { ++ended; });
    KeyboardManager *manager = KeyboardManager::shared();
    QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(note->isFirstResponder());
    EXPECT_EQ(began, 1);
    EXPECT_EQ(manager->editingView(), note);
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
    EXPECT_TRUE(manager->nextButton()->isVisible());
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
    const QList<Case> cases{
        {"number pad", TextField::KeyboardType::NumberPad, "1a2.3+ 4", "1234"},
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
    EXPECT_EQ(field->text(), "12");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1");
    // The decimal pad takes a point again once the selection that held it is replaced.
    field->setKeyboardType(TextField::KeyboardType::DecimalPad);
    field->setText("1.5");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, '.');
    EXPECT_EQ(field->text(), ".");
    field->resignFirstResponder();
}
