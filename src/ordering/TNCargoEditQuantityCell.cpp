/*
 * Builds the quantity row as a fixed-height container holding a grey caption, a two-segment kind
 * selector and a number-pad field with a unit label at its right. The selector's valueChanged
 * signal drives typeChanged, which swaps the unit and placeholder. setTransportCategoryCode
 * selects a segment by code and calls typeChanged itself. A code and a title are looked up by the
 * same segment index in codes() and types(). quantity() reads the leading whole number of the
 * field's text.
 */
#include "ordering/TNCargoEditQuantityCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNNumberUtils.h"

TK_REGISTER_CLASS(TNCargoEditQuantityCell)

namespace {
// Horizontal inset of the row's layout on both sides, and also the gap between the kind selector
// and the field.
constexpr int kCargoEditQuantityCellMargin = 8;
constexpr int kSegmentLeft = 100;
constexpr int kSegmentWidth = 80;
constexpr int kFieldMinimumWidth = 40;
} // namespace

TNCargoEditQuantityCell::TNCargoEditQuantityCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    // The container is held at 44 points, and the outer layout in initView makes it fill the
    // content view.
    m_containerView->setFixedHeight(kRowHeight);
    m_typeLabel = new tk::Label(QStringLiteral("重量/体积"), m_containerView);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_typeLabel->setFont(tk::Font::system(14));
    m_typeLabel->setTextColor(TNUIColors::titleGrey());
    // Segment titles come from types(), so segment index i pairs with codes()[i]: 0 is "重货" and 1
    // is "泡货".
    m_typeSegmentedControl = new tk::SegmentedControl(types(), m_containerView);
    m_typeSegmentedControl->setObjectName(QStringLiteral("typeSegmentedControl"));
    m_typeSegmentedControl->setFixedWidth(kSegmentWidth);
    // Starting on segment 0 matches the "吨" unit and the "请输入吨位" placeholder given below.
    m_typeSegmentedControl->setSelectedSegmentIndex(0);
    connect(m_typeSegmentedControl, &tk::SegmentedControl::valueChanged, this,
            [this] { typeChanged(m_typeSegmentedControl); });
    // Made without a parent; it is handed to the field as its right view further down.
    m_unitLabel = new tk::Label(QStringLiteral("吨"));
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_unitLabel->setFont(tk::Font::system(14));
    m_unitLabel->setTextColor(TNUIColors::titleGrey());
    m_unitLabel->setGeometry(10, 0, 30, 30);
    m_unitLabel->setFixedSize(30, 30);
    m_valueTextField = new tk::TextField(m_containerView);
    m_valueTextField->setObjectName(QStringLiteral("TNCargoEditQuantityCellField"));
    m_valueTextField->setFont(tk::Font::system(14));
    m_valueTextField->setTextColor(TNUIColors::textGrey());
    m_valueTextField->setPlaceholder(QStringLiteral("请输入吨位"));
    m_valueTextField->setKeyboardType(tk::TextField::KeyboardType::NumberPad);
    m_valueTextField->setMinimumWidth(kFieldMinimumWidth);
    m_valueTextField->setRightView(m_unitLabel);
    m_valueTextField->setRightViewMode(tk::TextField::ViewMode::Always);
    m_bottomLine = TNBottomLine::addBottomLine(m_containerView, TNUIColors::lineGrey());
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    initView();
}

void TNCargoEditQuantityCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *outer = new QVBoxLayout(contentView());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_containerView);

    auto *row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(kCargoEditQuantityCellMargin, 0, kCargoEditQuantityCellMargin, 0);
    row->setSpacing(0);
    // A 92-point caption plus the 8-point left margin puts the selector at x = 100, the same left
    // edge as the base rows' fields.
    m_typeLabel->setFixedWidth(kSegmentLeft - kCargoEditQuantityCellMargin);
    row->addWidget(m_typeLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_typeSegmentedControl, 0, Qt::AlignVCenter);
    row->addSpacing(kCargoEditQuantityCellMargin);
    // Stretch 1 gives the field the width left after 8 + 92 + 80 + 8 = 188 points, but never less
    // than its 40-point minimum.
    row->addWidget(m_valueTextField, 1, Qt::AlignVCenter);
}

void TNCargoEditQuantityCell::typeChanged(tk::SegmentedControl *control)
{
    // A null control, or any index other than 0, falls to the volume branch.
    if (control && control->selectedSegmentIndex() == 0) {
        m_unitLabel->setText(QStringLiteral("吨"));
        m_valueTextField->setPlaceholder(QStringLiteral("请输入吨位"));
    } else {
        m_unitLabel->setText(QStringLiteral("立方"));
        m_valueTextField->setPlaceholder(QStringLiteral("请输入立方数"));
    }
}

qint64 TNCargoEditQuantityCell::transportCategoryCode()
{
    // An out-of-range index, such as -1 when nothing is selected, falls back to the first code
    // "0". Index 1 gives "1", and so 1.
    return codes().value(m_typeSegmentedControl->selectedSegmentIndex(), codes().first()).toLongLong();
}

QString TNCargoEditQuantityCell::transportCategoryName()
{
    return m_typeSegmentedControl->titleForSegment(m_typeSegmentedControl->selectedSegmentIndex());
}

void TNCargoEditQuantityCell::setTransportCategoryCode(qint64 code)
{
    // Matches by text: code 1 finds "1" at index 1, while 5 or -1 find nothing and return early.
    const int index = codes().indexOf(QString::number(code));
    if (index < 0)
        return;
    m_typeSegmentedControl->setSelectedSegmentIndex(index);
    // Called directly so that the unit and placeholder follow a selection made from code.
    typeChanged(m_typeSegmentedControl);
}

quint64 TNCargoEditQuantityCell::quantityOf(const QString &text)
{
    // Leading blanks and a sign, then the digits: "12.5" gives 12, "-3" gives 3, "abc" gives 0; too many digits
    // give the largest value, not 0.
    return TNNumberUtils::leadingDigits(text);
}

quint64 TNCargoEditQuantityCell::quantity() { return quantityOf(m_valueTextField->text()); }

#include "moc_TNCargoEditQuantityCell.cpp"
