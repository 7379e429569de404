/*
 * Lays out the shared title-plus-control row. The constructor makes only the grey title label; a
 * subclass then calls setUpRow once with its control, and that call builds a grid in the content
 * view. The grid's left and right margins give the title's inset and the control's right inset,
 * and column 1 is the one that stretches. So the control either fills the row or, in the kAtRight
 * case, is pushed against the right edge.
 */
#include "ui/TNTitleControlCell.h"

#include <QGridLayout>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TNTitleControlCell::TNTitleControlCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent), m_titleLabel(new tk::Label(contentView()))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
}

void TNTitleControlCell::setUpRow(QWidget *control, const Geometry &geometry)
{
    // One control per row: m_control must still be empty and the control must be given.
    Q_ASSERT(!m_control && control);
    m_control = control;
    m_geometry = geometry;
    // Rows built this way never highlight when tapped, whatever the subclass.
    setSelectionStyle(SelectionStyle::None);
    control->setParent(contentView());

    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(geometry.titleLeft, 0, geometry.controlRight, 0);
    grid->setHorizontalSpacing(0);
    grid->setColumnStretch(1, 1);
    // In this case the title spans columns 0 and 1, and the stretching column 1 pushes the control
    // in column 2 to the right margin at its own width.
    if (geometry.controlLeft == kAtRight) {
        // The title takes what the control leaves.
        grid->addWidget(m_titleLabel, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(control, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
        return;
    }
    // Example: titleLeft 8 and controlLeft 80 give a 72-point title column, and the 8-point left
    // margin puts the control's left edge 80 points in.
    const int titleWidth = geometry.controlLeft - geometry.titleLeft;
    grid->setColumnMinimumWidth(0, titleWidth);
    grid->setColumnStretch(0, 0);
    if (geometry.titleRunsUnder) {
        // No right edge for the title: it spans the row, under the control.
        grid->addWidget(m_titleLabel, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        m_titleLabel->setFixedWidth(titleWidth);
        grid->addWidget(m_titleLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grid->addWidget(control, 0, 1, Qt::AlignVCenter);
    // Raised above the title, so a title that runs under the control does not cover it.
    control->raise();
}

#include "moc_TNTitleControlCell.cpp"
