#pragma once
// A date picker in date mode (a day, no time), with an earliest selectable moment.
#include <QDateTime>
#include <QWidget>

class QCalendarWidget;

namespace tk {

class DatePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Date };

    explicit DatePicker(QWidget *parent = nullptr);

    Mode mode() const { return Mode::Date; }
    void setMode(Mode) {}

    // The chosen moment: the chosen day with the time of day the picker started with (now, or the minimum).
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    // No day before the minimum's day can be chosen; a date before the minimum is moved up to it.
    QDateTime minimumDate() const { return m_minimum; }
    void setMinimumDate(const QDateTime &minimum);

    QCalendarWidget *calendar() const { return m_calendar; }
    // Chooses a day as a tap in the calendar would (days before the minimum are refused).
    bool selectDay(const QDate &day);

signals:
    void valueChanged(const QDateTime &date);

private:
    QDateTime clamped(const QDateTime &date) const;
    QCalendarWidget *m_calendar;
    QDateTime m_date;
    QDateTime m_minimum;
};

} // namespace tk
