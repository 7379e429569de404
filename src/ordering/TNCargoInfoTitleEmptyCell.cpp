/*
 * Builds the empty title row: a white empty view of fixed height 160 that fills the content with
 * no margins, showing "请添加货物信息" under the title "货物信息". Its add button forwards taps to the weakly
 * held delegate, and a tap is dropped when there is none.
 */
#include "ordering/TNCargoInfoTitleEmptyCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoInfoTitleEmptyCell)

TNCargoInfoTitleEmptyCell::TNCargoInfoTitleEmptyCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_emptyView = new TNItemEmptyView(contentView());
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_emptyView->setFixedHeight(kViewHeight);
    m_emptyView->setBackgroundColor(Qt::white);
    m_emptyView->addLabel()->setText(QStringLiteral("请添加货物信息"));
    m_emptyView->titleLabel()->setText(QStringLiteral("货物信息"));
    tk::Button *add = m_emptyView->addButton();
    add->setObjectName(QStringLiteral("cargoAddButton"));
    // The lambda captures the button so that the delegate gets the very button that was tapped.
    connect(add, &tk::Button::touchUpInside, this, [this, add] { didTouchUpAddButton(add); });
    initView();
}

void TNCargoInfoTitleEmptyCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    // Zero margins and spacing keep the row exactly as tall as the view's fixed 160 points.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_emptyView);
}

void TNCargoInfoTitleEmptyCell::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoInfoTitleCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpCargoAddButton(button);
}

#include "moc_TNCargoInfoTitleEmptyCell.cpp"
