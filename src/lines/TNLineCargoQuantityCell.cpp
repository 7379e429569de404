/*
 * Builds a 44-point white, bordered row on the page grey that reads a cargo category and a
 * whole-number quantity. initView builds the widgets once. The segmented control's action runs
 * typeChanged, which swaps the unit and placeholder and then reports to the delegate; ending an
 * edit reports the same way. quantity and transportCategoryCode are read on demand by whoever
 * holds the cell: the text is parsed each time, and the selected index is mapped through m_codes,
 * which runs parallel to m_types.
 */
#include "lines/TNLineCargoQuantityCell.h"

#include <QHBoxLayout>
#include <limits>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

TK_REGISTER_CLASS(TNLineCargoQuantityCell)

namespace {
constexpr int kInset = 10;
constexpr int kContainerHeight = 44;
const QColor kPageBackground = QColor::fromRgb(0xF0F2F5);
const QColor kCaptionGrey = QColor::fromRgb(0xADADAD);
constexpr int kCornerRadius = 5;
constexpr int kBorderWidth = 1;
} // namespace

// m_types and m_codes line up by index: segment 0 is heavy with code 0, and segment 1 is light
// with code 1. Adding a category needs an entry in both.
TNLineCargoQuantityCell::TNLineCargoQuantityCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_types{QStringLiteral("重货"), QStringLiteral("泡货")},
      m_codes{0, 1}
{
    initView();
}

void TNLineCargoQuantityCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(kPageBackground);

    auto *outer = new QHBoxLayout(contentView());
    outer->setContentsMargins(kInset, kInset, kInset, kInset);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setBackgroundColor(Qt::white);
    m_containerView->setCornerRadius(kCornerRadius);
    m_containerView->setClipsToBounds(true);
    m_containerView->setBorderWidth(kBorderWidth);
    m_containerView->setBorderColor(QColor::fromRgb(0xDDDDDD));
    m_containerView->setFixedHeight(kContainerHeight);
    outer->addWidget(m_containerView);

    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("input_icon_weight.png")), m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(28, 28);

    m_typeLabel = new tk::Label(QStringLiteral("重量/体积"), m_containerView);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_typeLabel->setFont(tk::Font::system(13));
    m_typeLabel->setTextColor(kCaptionGrey);
    // The segmented control starts 110 from the container's left: 8 + icon 28 + 8 + caption.
    m_typeLabel->setFixedWidth(110 - 8 - 28 - 8);

    m_typeSegmentedControl = new tk::SegmentedControl(m_types, m_containerView);
    m_typeSegmentedControl->setObjectName(QStringLiteral("typeSegmentedControl"));
    // The action is attached only after this, so this first choice does not run typeChanged. The
    // tonne unit and tonne placeholder set here are the heavy ones to match it.
    m_typeSegmentedControl->setSelectedSegmentIndex(0);
    m_typeSegmentedControl->setFixedWidth(80);
    m_typeSegmentedControl->addTarget(this, [this] { typeChanged(m_typeSegmentedControl); });

    m_textField = new tk::TextField(m_containerView);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setPlaceholder(QStringLiteral("请输入吨位"));
    m_textField->setFont(tk::Font::system(13));
    m_textField->setKeyboardType(tk::TextField::KeyboardType::NumberPad);
    m_textField->setMinimumWidth(40);
    m_textField->setDelegate(this);

    m_textFieldRightView = new tk::View(m_containerView);
    m_textFieldRightView->setObjectName(QStringLiteral("textFieldRightView"));
    m_textFieldRightView->setBackgroundColor(QColor::fromRgb(0xF0F0F0));
    m_textFieldRightView->setFixedWidth(40);
    // Inside the container's border and its rounded corners, so the border runs round the unit too.
    m_textFieldRightView->setCornerRadius(kCornerRadius - kBorderWidth);
    m_textFieldRightView->setClipsToBounds(true);
    m_unitLabel = new tk::Label(QStringLiteral("吨"), m_textFieldRightView);
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_unitLabel->setFont(tk::Font::system(13));
    m_unitLabel->setTextColor(Qt::black);
    auto *unitLayout = new QHBoxLayout(m_textFieldRightView);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    unitLayout->addWidget(m_unitLabel, 0, Qt::AlignCenter);

    auto *row = new QHBoxLayout(m_containerView);
    // The left margin of 8 is for the icon. The other sides keep only the border width, so the
    // grey unit box reaches right up to the container's border.
    row->setContentsMargins(8, kBorderWidth, kBorderWidth, kBorderWidth);
    row->setSpacing(0);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(m_typeLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_typeSegmentedControl, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    // Only the text field stretches (factor 1). It takes whatever width the fixed-width parts
    // leave, but never less than 40.
    row->addWidget(m_textField, 1, Qt::AlignVCenter);
    row->addSpacing(6);
    row->addWidget(m_textFieldRightView);
}

quint64 TNLineCargoQuantityCell::quantityOfText(const QString &text)
{
    // Parses by hand: leading blanks, at most one sign, then digits up to the first non-digit;
    // anything after that is ignored. For example, " -12.7" skips the blank, notes the minus,
    // reads 1 and 2, stops at the dot and returns 12.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated in 64 bits and clamped to the 32-bit range; the magnitude of the smallest value is taken as
    // the whole number it is (2147483648), not the overflow of a 32-bit absolute value.
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    constexpr qint64 kMinMagnitude = kMax + 1;
    qint64 magnitude = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        magnitude = magnitude * 10 + (text.at(i).unicode() - '0');
        // Capping inside the loop keeps the 64-bit sum from overflowing on long inputs. Once
        // capped, each further digit only produces a value above the cap, which is capped again.
        if (magnitude > kMinMagnitude)
            magnitude = kMinMagnitude;
    }
    // Only a positive number is brought back to 2147483647. So "9999999999" gives 2147483647,
    // while "-9999999999" and "-2147483648" both give 2147483648.
    if (!negative && magnitude > kMax)
        magnitude = kMax;
    return quint64(magnitude);
}

quint64 TNLineCargoQuantityCell::quantity() const { return quantityOfText(m_textField->text()); }

qint64 TNLineCargoQuantityCell::transportCategoryCode() const
{
    // An index outside m_codes, such as a negative one when nothing is selected, falls back to 0,
    // the heavy code.
    return m_codes.value(m_typeSegmentedControl->selectedSegmentIndex(), 0);
}

void TNLineCargoQuantityCell::typeChanged(tk::SegmentedControl *sender)
{
    // A null sender is read as heavy.
    const bool heavy = !sender || sender->selectedSegmentIndex() == 0;
    m_unitLabel->setText(heavy ? QStringLiteral("吨") : QStringLiteral("立方"));
    m_textField->setPlaceholder(heavy ? QStringLiteral("请输入吨位") : QStringLiteral("请输入立方数"));
    // The delegate is held weakly. If it has gone, the change is shown but not reported.
    if (TNLineCargoQuantityCellDelegate *target = m_delegate.get())
        target->didQuantityChanged(this);
}

// Return is allowed but triggers nothing more. In this cell, only the accessory's Cancel and Done
// handlers below resign the field.
std::optional<bool> TNLineCargoQuantityCell::textFieldShouldReturn(tk::TextField *) { return true; }

void TNLineCargoQuantityCell::textFieldDidEndEditing(tk::TextField *)
{
    if (TNLineCargoQuantityCellDelegate *target = m_delegate.get())
        target->didQuantityChanged(this);
}

// Cancel and Done behave alike: both only resign the field and neither restores the text, so
// whatever was typed stays and is what quantity reads.
void TNLineCargoQuantityCell::didTouchUpCancelButton(tk::BarButtonItem *) { m_textField->resignFirstResponder(); }
void TNLineCargoQuantityCell::didTouchUpDoneButton(tk::BarButtonItem *) { m_textField->resignFirstResponder(); }

#include "moc_TNLineCargoQuantityCell.cpp"
