/*
 * Tests tk::DatePicker in its default date mode: a minimum date clamps the starting value, the
 * days that can be chosen and setDate, and valueChanged fires only for an accepted choice. A
 * second test checks that the calendar uses a Chinese locale even when the default locale is C.
 */
#include "platform/ui/DatePicker.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

TEST(DatePickerTest, MinimumDateBoundsTheChoice)
{
    tk::DatePicker picker;
    EXPECT_EQ(picker.mode(), tk::DatePicker::Mode::Date);
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime minimum = now.addDays(3);
    picker.setMinimumDate(minimum);
    // The current moment lies before the minimum: the picker starts on it.
    EXPECT_EQ(picker.date(), minimum);
    EXPECT_EQ(picker.calendar()->minimumDate(), minimum.date());

    QList<QDateTime> changes;
    QObject::connect(&picker, &tk::DatePicker::valueChanged, [&](const QDateTime &d) { changes << d; });
    // Tomorrow lies before the minimum three days ahead, so it is refused and no signal fires.
    EXPECT_FALSE(picker.selectDay(now.date().addDays(1)));
    EXPECT_EQ(picker.date(), minimum);
    EXPECT_TRUE(changes.isEmpty());

    // Only the date part is compared, since the test does not check the time of day.
    EXPECT_TRUE(picker.selectDay(now.date().addDays(10)));
    EXPECT_EQ(picker.date().date(), now.date().addDays(10));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().date(), now.date().addDays(10));

    picker.setDate(now);
    // A date before the minimum is clamped to it rather than refused.
    EXPECT_EQ(picker.date(), minimum);
}

// On a machine whose locale is C or English, the calendar still reads in Chinese.
TEST(DatePickerTest, TheCalendarSpeaksChineseWhateverTheMachinesLocale)
{
    const QLocale before;
    // The C locale is the default only while the picker is built, and restoring it straight after
    // keeps later tests unaffected.
    QLocale::setDefault(QLocale::c());
    tk::DatePicker picker;
    QLocale::setDefault(before);
    const QLocale shown = picker.calendar()->locale();
    EXPECT_EQ(shown.language(), QLocale::Chinese);
    EXPECT_EQ(shown.standaloneMonthName(12), QStringLiteral("十二月"));
    EXPECT_EQ(shown.dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
}
