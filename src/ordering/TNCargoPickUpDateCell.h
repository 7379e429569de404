#pragma once
// The pick-up date row of the first order step: "装货日期", the chosen day in red ("12月05日 周五 (今天)"),
// 今天/明天/后天 and a calendar button that brings up a date picker (no day earlier than three days after the row
// was made) with cancel and done above it. A segment counts whole 86400-second days from the moment of the tap;
// the picker's day clears the segments.
#include <QDateTime>
#include <QPointer>

#include "app/account/TNInputDoneAccessoryView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

class TNCargoPickUpDateCell : public tk::TableViewCell,
                              public tk::TextFieldDelegate,
                              public TNInputDoneAccessoryViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kContainerHeight = 60;
    static constexpr int kButtonSize = 30;
    static constexpr int kEarliestPickerDays = 3;
    static inline const QString kDateFormat = QStringLiteral("MM月dd日 ddd");

    explicit TNCargoPickUpDateCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *dateLabel() const { return m_dateLabel; }
    tk::SegmentedControl *dateSegmentedControl() const { return m_dateSegmentedControl; }
    tk::Button *rightButton() const { return m_rightButton; }
    tk::TextField *dateTextField() const { return m_dateTextField; }
    tk::DatePicker *datePicker() const { return m_datePicker; }

    QDateTime pickUpDate() const { return m_pickUpDate; }
    // Keeps the date and rewrites the label.
    void setPickUpDate(const QDateTime &date);

    // A segment: now plus its index in days.
    void changeDateAction();
    // The calendar button: the picker comes up in place of a keyboard.
    void selectDateAction();
    void didTouchUpCancelButton(tk::BarButtonItem *item) override;
    void didTouchUpDoneButton(tk::BarButtonItem *item) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    void renderDateLabel();
    void layoutContainer();

    tk::View *m_containerView = nullptr;
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_dateLabel = nullptr;
    tk::SegmentedControl *m_dateSegmentedControl = nullptr;
    tk::Button *m_rightButton = nullptr;
    tk::TextField *m_dateTextField = nullptr;
    // Owned by the keyboard manager, which deletes it with the date field.
    QPointer<tk::DatePicker> m_datePicker;
    QDateTime m_pickUpDate;
};
