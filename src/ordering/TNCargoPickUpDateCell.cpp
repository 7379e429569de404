/*
 * Runs the pick-up date row. m_pickUpDate is the chosen date, and setPickUpDate is the only path
 * that stores it and redraws the label. A segment tap sets now plus its index in days. The
 * calendar button focuses a nearly invisible text field, and the keyboard manager shows the date
 * picker as that field's input view. Cancel only drops focus. Done takes the picker's date and
 * clears the segments. The container is laid out by hand whenever it is resized, which the event
 * filter catches.
 */
#include "ordering/TNCargoPickUpDateCell.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QVBoxLayout>

#include "platform/foundation/Clock.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/DeviceLanguage.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyboardManager.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"
#include "util/TNDate.h"

TK_REGISTER_CLASS(TNCargoPickUpDateCell)

namespace {
constexpr int kCargoPickUpDateCellMargin = 8;
constexpr int kSegmentsLeft = 80;
constexpr int kSegmentsRight = 50;
} // namespace

TNCargoPickUpDateCell::TNCargoPickUpDateCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    // The container is a plain tk::View placed by the content layout. Filtering its resize events
    // lets layoutContainer follow its width.
    m_containerView->installEventFilter(this);
    m_titleLabel = new tk::Label(QStringLiteral("装货日期"), m_containerView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_dateLabel = new tk::Label(m_containerView);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setFont(tk::Font::system(14));
    m_dateLabel->setTextColor(TNColor::colorWithRGB(0xE95555));
    m_dateLabel->setAdjustsFontSizeToFitWidth(true);
    m_dateSegmentedControl = new tk::SegmentedControl(
        {QStringLiteral("今天"), QStringLiteral("明天"), QStringLiteral("后天")}, m_containerView);
    m_dateSegmentedControl->setObjectName(QStringLiteral("dateSegmentedControl"));
    // Segment 0 matches the initial date of now, so the label starts with "(今天)".
    m_dateSegmentedControl->setSelectedSegmentIndex(0);
    m_pickUpDate = fd::Clock::now();
    m_dateSegmentedControl->addTarget(this, [this] { changeDateAction(); });
    m_dateTextField = new tk::TextField(m_containerView);
    m_dateTextField->setObjectName(QStringLiteral("dateTextField"));
    // Only the carrier of the picker: nearly invisible under the button.
    auto *opacity = new QGraphicsOpacityEffect(m_dateTextField);
    opacity->setOpacity(0.1);
    m_dateTextField->setGraphicsEffect(opacity);
    m_dateTextField->setCaretHidden(true);
    m_dateTextField->setDelegate(this);
    // Both callbacks pass nullptr; the handlers ignore the item.
    tk::KeyboardManager::shared()->addCancelDone(
        m_dateTextField, this, [this] { didTouchUpCancelButton(nullptr); },
        [this] { didTouchUpDoneButton(nullptr); });
    m_rightButton = new tk::Button(tk::Button::Type::Custom, m_containerView);
    m_rightButton->setObjectName(QStringLiteral("calendarButton"));
    m_rightButton->setImage(tk::Image::named(QStringLiteral("icon_calendar.png")));
    m_rightButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_normal.png")), tk::Button::Normal);
    m_rightButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_pressed.png")),
                                      tk::Button::Highlighted);
    m_rightButton->setBackgroundColor(TNColor::colorWithRGB(0xADD6F9));
    m_rightButton->setCornerRadius(15);
    m_rightButton->setFixedSize(kButtonSize, kButtonSize);
    m_rightButton->addTarget(this, [this] { selectDateAction(); });
    m_datePicker = new tk::DatePicker;
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setMinimumDate(TNDate::dateByAddingDay(fd::Clock::now(), kEarliestPickerDays));
    // The keyboard manager keeps the picker and shows it while the date field edits.
    tk::KeyboardManager::shared()->setInputView(m_dateTextField, m_datePicker);
    // Runs last, after every part exists, because it renders the label and lays out all children.
    initView();
}

void TNCargoPickUpDateCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kCargoPickUpDateCellMargin, kCargoPickUpDateCellMargin, kCargoPickUpDateCellMargin,
                               kCargoPickUpDateCellMargin);
    layout->addWidget(m_containerView);
    // Resets the date to the moment the view is set up, while segment 0 is still selected.
    setPickUpDate(fd::Clock::now());
    layoutContainer();
}

void TNCargoPickUpDateCell::setPickUpDate(const QDateTime &date)
{
    m_pickUpDate = date;
    renderDateLabel();
}

void TNCargoPickUpDateCell::changeDateAction()
{
    const int index = m_dateSegmentedControl->selectedSegmentIndex();
    // A negative index means no segment, and the date is left as it is.
    if (index < 0)
        return;
    // For example, segment 2 gives now + 2 days, and the label then reads "(后天)".
    setPickUpDate(TNDate::dateByAddingDay(fd::Clock::now(), index));
}

// Focusing the field is what brings up the picker; the button itself shows nothing.
void TNCargoPickUpDateCell::selectDateAction() { m_dateTextField->becomeFirstResponder(); }

void TNCargoPickUpDateCell::didTouchUpCancelButton(tk::BarButtonItem *) { m_dateTextField->resignFirstResponder(); }

void TNCargoPickUpDateCell::didTouchUpDoneButton(tk::BarButtonItem *)
{
    m_dateTextField->resignFirstResponder();
    // The segments must be cleared before setPickUpDate, because renderDateLabel reads the
    // selected segment. Reversing the order would leave a "(今天)" suffix on a picked date.
    m_dateSegmentedControl->setSelectedSegmentIndex(tk::SegmentedControl::kNoSegment);
    setPickUpDate(m_datePicker->date());
}

void TNCargoPickUpDateCell::renderDateLabel()
{
    // The date is shown in local time with the device language's locale, which supplies the
    // weekday name for "ddd".
    QString text = tk::DeviceLanguage::locale().toString(m_pickUpDate.toLocalTime(), kDateFormat);
    const int index = m_dateSegmentedControl->selectedSegmentIndex();
    // The suffix appears only while a segment is selected, so a date from the picker shows no
    // suffix.
    if (index >= 0)
        text += QStringLiteral(" (%1)").arg(m_dateSegmentedControl->titleForSegment(index));
    m_dateLabel->setText(text);
}

bool TNCargoPickUpDateCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    // Only watches events and never consumes them; every event still goes to the base filter.
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNCargoPickUpDateCell::layoutContainer()
{
    const int w = m_containerView->width();
    // The constant is used instead of the container's height, which is fixed to the same value.
    const int h = kContainerHeight;
    const int segmentsHeight = m_dateSegmentedControl->sizeHint().height();
    // The segments are bottom-aligned 8 px above the container's bottom. With h = 60 and a 29 px
    // hint, they run from y = 23 to y = 52.
    const int segmentsBottom = h - kCargoPickUpDateCellMargin;
    const int segmentsTop = segmentsBottom - segmentsHeight;
    m_dateSegmentedControl->setGeometry(kSegmentsLeft, segmentsTop, std::max(0, w - kSegmentsRight - kSegmentsLeft),
                                        segmentsHeight);
    const int titleHeight = m_titleLabel->sizeHint().height();
    // The title's bottom is aligned with the segments' bottom.
    m_titleLabel->setGeometry(kCargoPickUpDateCellMargin, segmentsBottom - titleHeight,
                              kSegmentsLeft - kCargoPickUpDateCellMargin, titleHeight);
    // The calendar button is bottom-aligned with the segments and sits 8 px in from the right.
    m_rightButton->setGeometry(w - kCargoPickUpDateCellMargin - kButtonSize, segmentsBottom - kButtonSize, kButtonSize,
                               kButtonSize);
    // The text field takes the button's rectangle and is lowered beneath its siblings. Taps then
    // reach the button, and the field serves only to carry the picker.
    m_dateTextField->setGeometry(m_rightButton->geometry());
    m_dateTextField->lower();
    const int labelHeight = m_dateLabel->sizeHint().height();
    // The date label sits above the segments, from x = 80 to 8 px short of the button. With w =
    // 304 the button is at x = 266, so the label is 266 - 8 - 80 = 178 px wide.
    m_dateLabel->setGeometry(kSegmentsLeft, std::max(0, segmentsTop - kCargoPickUpDateCellMargin - labelHeight),
                             std::max(0, m_rightButton->x() - kCargoPickUpDateCellMargin - kSegmentsLeft), labelHeight);
}

#include "moc_TNCargoPickUpDateCell.cpp"
