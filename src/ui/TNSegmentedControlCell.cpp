#include "ui/TNSegmentedControlCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

#include <QGridLayout>

TK_REGISTER_CLASS(TNSegmentedControlCell)

TNSegmentedControlCell::TNSegmentedControlCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    initView();
}

void TNSegmentedControlCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    // As in the text-field row: the title spans the row with no right edge, the control starts at kControlLeft.
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(kTitleLeft, 0, kControlRight, 0);
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, kControlLeft - kTitleLeft);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(titleLabel(), 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(valueSegmentedControl(), 0, 1, Qt::AlignVCenter);
    valueSegmentedControl()->raise();
}

tk::Label *TNSegmentedControlCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(contentView());
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

tk::SegmentedControl *TNSegmentedControlCell::valueSegmentedControl()
{
    if (!m_valueSegmentedControl) {
        m_valueSegmentedControl = new tk::SegmentedControl(QStringList(), contentView());
        m_valueSegmentedControl->setObjectName(QStringLiteral("valueSegmentedControl"));
    }
    return m_valueSegmentedControl;
}
