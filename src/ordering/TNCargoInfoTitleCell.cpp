/*
 * Builds the title row: a bold blue caption that takes the spare width and a fixed-size image
 * button at the right, both centred vertically. Taps on the select button go to the weakly held
 * delegate. So do taps on the add button of an empty view that setEmptyViewHidden makes on demand.
 * With no delegate, a tap does nothing.
 */
#include "ordering/TNCargoInfoTitleCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNCargoInfoTitleCell)

TNCargoInfoTitleCell::TNCargoInfoTitleCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("货物信息"), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_selectButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_selectButton->setObjectName(QStringLiteral("cargoSelectButton"));
    m_selectButton->setFixedSize(kButtonSize, kButtonSize);
    m_selectButton->setImage(tk::Image::named(QStringLiteral("icon_more_white.png")), tk::Button::Normal);
    m_selectButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_normal.png")), tk::Button::Normal);
    m_selectButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_pressed.png")),
                                       tk::Button::Highlighted);
    // The lambda passes the cell's own button, so the delegate learns which button was tapped.
    connect(m_selectButton, &tk::Button::touchUpInside, this, [this] { didTouchUpSelectButton(m_selectButton); });
    initView();
}

void TNCargoInfoTitleCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *row = new QHBoxLayout(contentView());
    // Vertical margins of 7 around the 30-point button come to 44 points when the button is the
    // tallest part.
    row->setContentsMargins(8, 7, 8, 7);
    row->setSpacing(8);
    // Stretch 1 on the caption pushes the button to the right edge.
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    row->addWidget(m_selectButton, 0, Qt::AlignVCenter);
}

void TNCargoInfoTitleCell::setEmptyViewHidden(bool hidden)
{
    // Built only on the first call; later calls only change its visibility and stacking.
    if (!m_emptyView) {
        // Has no parent, so the unique_ptr is what keeps it alive and deletes it with the cell.
        m_emptyViewOwner = std::make_unique<TNItemEmptyView>();
        m_emptyView = m_emptyViewOwner.get();
        m_emptyView->setObjectName(QStringLiteral("emptyView"));
        m_emptyView->setBackgroundColor(Qt::white);
        m_emptyView->addLabel()->setText(QStringLiteral("请添加货物信息"));
        m_emptyView->titleLabel()->setText(QStringLiteral("货物信息"));
        tk::Button *add = m_emptyView->addButton();
        // The captured button is the one the delegate receives.
        connect(add, &tk::Button::touchUpInside, this, [this, add] { didTouchUpAddButton(add); });
    }
    // Raised when shown and lowered when hidden, so its stacking follows its visibility.
    m_emptyView->setVisible(!hidden);
    if (hidden)
        m_emptyView->lower();
    else
        m_emptyView->raise();
}

void TNCargoInfoTitleCell::didTouchUpSelectButton(tk::Button *button)
{
    // A delegate that is gone reads null here, and the tap is dropped.
    if (TNCargoInfoTitleCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpCargoSelectButton(button);
}

void TNCargoInfoTitleCell::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoInfoTitleCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpCargoAddButton(button);
}

#include "moc_TNCargoInfoTitleCell.cpp"
