/*
 * Wraps a calendar widget as a day picker whose value keeps the time of day it started with. Taps
 * in the calendar arrive through selectionChanged, are combined with that time, moved up to the
 * minimum by clamped() and emitted. setDate and setMinimumDate update the calendar with its
 * signals blocked, so changes made in code emit nothing. selectDay drives the same path a tap
 * does.
 */
#include "platform/ui/DatePicker.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

#include "platform/foundation/Clock.h"
#include "platform/ui/DeviceLanguage.h"

namespace tk {

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_calendar(new QCalendarWidget(this)), m_date(fd::Clock::now())
{
    setObjectName(QStringLiteral("datePicker"));
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // Month and day names in the program's language, not the machine's.
    m_calendar->setLocale(DeviceLanguage::locale());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    setFixedHeight(216);
    m_calendar->setSelectedDate(m_date.date());
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate day = m_calendar->selectedDate();
        // Reselecting the day already held changes nothing and emits nothing.
        if (day == m_date.date())
            return;
        // Example: minimum today 15:00, value tomorrow 09:00; picking today gives today 09:00,
        // which clamped() moves up to today 15:00.
        const QDateTime next = clamped(QDateTime(day, m_date.time()));
        if (next == m_date)
            return;
        m_date = next;
        emit valueChanged(m_date);
    });
}

QDateTime DatePicker::clamped(const QDateTime &date) const
{
    if (m_minimum.isValid() && date < m_minimum)
        return m_minimum;
    return date;
}

void DatePicker::setDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    m_date = clamped(date);
    // Blocked so a value set in code does not come back through the selection handler and emit
    // valueChanged.
    const QSignalBlocker block(m_calendar);
    m_calendar->setSelectedDate(m_date.date());
}

void DatePicker::setMinimumDate(const QDateTime &minimum)
{
    m_minimum = minimum;
    {
        const QSignalBlocker block(m_calendar);
        m_calendar->setMinimumDate(minimum.isValid() ? minimum.date() : QDate(1752, 9, 14));
    }
    // Re-clamps the current value against the new minimum and moves the calendar's selection along
    // with it.
    setDate(m_date);
}

bool DatePicker::selectDay(const QDate &day)
{
    if (!day.isValid() || (m_minimum.isValid() && day < m_minimum.date()))
        return false;
    m_calendar->setSelectedDate(day);
    // The selection handler runs synchronously, so this tells whether it took the day; choosing
    // the day already held also answers true.
    return m_date.date() == day;
}

} // namespace tk

#include "moc_DatePicker.cpp"
