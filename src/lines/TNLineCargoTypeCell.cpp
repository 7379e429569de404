/*
 * A cargo-type row that only displays. Every part inside the white container lets mouse events
 * through, so a press lands on the cell itself, and the field can neither take focus nor start
 * editing. The chosen type is kept in m_cargoType, and the field shows its name whenever
 * setCargoType or didSelectCargoType hands one over.
 */
#include "lines/TNLineCargoTypeCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

TK_REGISTER_CLASS(TNLineCargoTypeCell)

TNLineCargoTypeCell::TNLineCargoTypeCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

void TNLineCargoTypeCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(QColor::fromRgb(0xF0F2F5));

    auto *outer = new QHBoxLayout(contentView());
    outer->setContentsMargins(10, 10, 10, 0);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setBackgroundColor(Qt::white);
    m_containerView->setCornerRadius(5);
    m_containerView->setClipsToBounds(true);
    m_containerView->setBorderWidth(1);
    m_containerView->setBorderColor(QColor::fromRgb(0xDDDDDD));
    m_containerView->setFixedHeight(44);
    outer->addWidget(m_containerView);

    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("input_icon_goods.png")), m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(28, 28);

    m_typeLabel = new tk::Label(QStringLiteral("货物类型"), m_containerView);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_typeLabel->setFont(tk::Font::system(13));
    m_typeLabel->setTextColor(QColor::fromRgb(0xADADAD));
    m_typeLabel->setFixedWidth(110 - 8 - 28 - 8); // the field starts 110 from the container's left

    m_typeTextField = new tk::TextField(m_containerView);
    m_typeTextField->setObjectName(QStringLiteral("typeTextField"));
    m_typeTextField->setPlaceholder(QStringLiteral("请选择货物类型"));
    m_typeTextField->setFont(tk::Font::system(14));
    m_typeTextField->setTextColor(QColor::fromRgb(0x666666));
    m_typeTextField->setDelegate(this);
    // Taps go through to the row, which the screen answers with the picker.
    m_typeTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the field also cannot be reached by keyboard navigation. Together with the
    // transparency above and textFieldShouldBeginEditing returning false, this keeps the keyboard
    // away.
    m_typeTextField->setFocusPolicy(Qt::NoFocus);

    m_rightImageView = new tk::ImageView(tk::Image::named(QStringLiteral("list_arrow_right.png")), m_containerView);
    m_rightImageView->setObjectName(QStringLiteral("rightImageView"));
    m_rightImageView->setFixedSize(28, 28);
    m_rightImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(m_typeLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_typeTextField, 1, Qt::AlignVCenter);
    row->addWidget(m_rightImageView, 0, Qt::AlignVCenter);
    // The icon, caption and container join the field and arrow in letting mouse events through, so
    // no part of the row takes a press for itself.
    for (QWidget *part : {static_cast<QWidget *>(m_iconImageView), static_cast<QWidget *>(m_typeLabel),
                          static_cast<QWidget *>(m_containerView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TNLineCargoTypeCell::setCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    m_cargoType = cargoType;
    // A null type clears the text, which brings the placeholder back.
    m_typeTextField->setText(cargoType ? cargoType->name() : QString());
}

void TNLineCargoTypeCell::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    // The picker's choice is stored like any other, so cargoType returns it afterwards.
    setCargoType(cargoType);
    m_typeTextField->setText(cargoType ? cargoType->name() : QString());
}

// Refusing here keeps the field read-only even if something does give it focus.
std::optional<bool> TNLineCargoTypeCell::textFieldShouldBeginEditing(tk::TextField *) { return false; }

std::optional<bool> TNLineCargoTypeCell::textFieldShouldReturn(tk::TextField *textField)
{
    // Returns whatever resigning the field reports.
    return textField->resignFirstResponder();
}

#include "moc_TNLineCargoTypeCell.cpp"
