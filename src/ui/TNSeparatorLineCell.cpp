/*
 * Makes a row whose whole content is one horizontal grey line; the constructor builds it through
 * initView.
 */
#include "ui/TNSeparatorLineCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

#include <QVBoxLayout>

// Registered so the row can be listed and made by its class name.
TK_REGISTER_CLASS(TNSeparatorLineCell)

TNSeparatorLineCell::TNSeparatorLineCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    initView();
}

void TNSeparatorLineCell::initView()
{
    // The row shows no selection highlight when tapped.
    setSelectionStyle(SelectionStyle::None);
    m_lineView = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), kLineHeight, contentView());
    m_lineView->setObjectName(QStringLiteral("lineView"));
    // Pinned to the content view's top, bottom and sides: the line is the whole row.
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lineView);
}

#include "moc_TNSeparatorLineCell.cpp"
