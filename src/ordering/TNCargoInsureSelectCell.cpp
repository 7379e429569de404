/*
 * Hosts one TNCargoInsureSelectView in the row's content view with 8-pixel side margins and acts
 * as that view's delegate, so each change of the choice goes from the view through the row to the
 * row's own delegate.
 */
#include "ordering/TNCargoInsureSelectCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoInsureSelectCell)

TNCargoInsureSelectCell::TNCargoInsureSelectCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_insureSelectView = new TNCargoInsureSelectView(contentView());
    m_insureSelectView->setObjectName(QStringLiteral("insureSelectView"));
    m_insureSelectView->setDelegate(this);
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(m_insureSelectView);
}

void TNCargoInsureSelectCell::didCargoInsureSelected(bool insure)
{
    // The row's delegate is held weakly: when it is unset or gone, the choice is dropped here.
    if (TNCargoInsureSelectDelegate *delegate = m_delegate.get())
        delegate->didCargoInsureSelected(insure);
}

#include "moc_TNCargoInsureSelectCell.cpp"
