/*
 * Builds the shared input row of the login and registration screens: a transparent, unselectable
 * cell whose content holds a fixed-height container, inset kSideInset on both sides. Inside the
 * container, a column holds the text field's row above a hairline. The cell is its own field's
 * text-field delegate. Subclasses set their icon and placeholder through valueTextField() and
 * setPlaceHolder() and can add views to fieldRow(). The three extra views are made lazily on first
 * access.
 */
#include "app/account/TNLoginBaseCell.h"

#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"

TK_REGISTER_CLASS(TNLoginBaseCell)

TNLoginBaseCell::TNLoginBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    auto *outer = new QHBoxLayout(contentView());
    outer->setContentsMargins(kSideInset, 0, kSideInset, 0);
    outer->setSpacing(0);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    outer->addWidget(m_containerView);

    auto *column = new QVBoxLayout(m_containerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_fieldRow = new QHBoxLayout;
    m_fieldRow->setContentsMargins(kFieldInset, 0, kFieldInset, 0);
    m_fieldRow->setSpacing(0);
    // Stretch 1 gives the field row whatever part of the 50-point container the line leaves; with
    // a 1-point line, that is 49 points.
    column->addLayout(m_fieldRow, 1);

    m_valueTextField = new TNLoginTextField(m_containerView);
    m_valueTextField->setObjectName(QStringLiteral("valueTextField"));
    m_valueTextField->setTextColor(Qt::white);
    QPalette palette = m_valueTextField->palette();
    palette.setColor(QPalette::Text, Qt::white);
    m_valueTextField->setPalette(palette);
    m_valueTextField->setBackgroundColor(Qt::transparent);
    m_valueTextField->setPlaceholderColor(placeholderColor());
    m_valueTextField->setDelegate(this);
    m_fieldRow->addWidget(m_valueTextField, 1, Qt::AlignVCenter);

    // One device pixel, drawn at least one logical pixel high.
    m_bottomLine = new tk::View(m_containerView);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    m_bottomLine->setBackgroundColor(lineColor());
    m_bottomLine->setProperty("declaredHeight", tk::Screen::hairline());
    // For example, a hairline of 0.33 rounds to 0 and is raised to 1; a hairline of 0.5 rounds up
    // to 1. The unrounded value stays in "declaredHeight".
    m_bottomLine->setFixedHeight(std::max(1, int(std::lround(tk::Screen::hairline()))));
    column->addWidget(m_bottomLine);
}

tk::ImageView *TNLoginBaseCell::leftIconImageView()
{
    if (!m_leftIconImageView)
        m_leftIconImageView = new tk::ImageView(this);
    // The view is hidden on every call, not only when it is made; it is a child of the cell, not
    // of the container.
    m_leftIconImageView->hide();
    return m_leftIconImageView;
}

tk::ImageView *TNLoginBaseCell::indicatorImageView()
{
    if (!m_indicatorImageView)
        m_indicatorImageView = new tk::ImageView(this);
    m_indicatorImageView->hide();
    return m_indicatorImageView;
}

tk::View *TNLoginBaseCell::leftView()
{
    if (!m_leftView) {
        m_leftView = new tk::View(this);
        // Unlike the two image views, this view is hidden only when it is made, at x 8, y 0, 30 by
        // 30.
        m_leftView->setGeometry(8, 0, 30, 30);
        m_leftView->hide();
    }
    return m_leftView;
}

void TNLoginBaseCell::setPlaceHolder(const QString &text) { m_valueTextField->setPlaceholder(text); }

#include "moc_TNLoginBaseCell.cpp"
