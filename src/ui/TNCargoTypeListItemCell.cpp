/*
 * Shows a cargo type in the row's own text label, with a grey hairline laid over it along the
 * bottom of the content. The line is placed again after each resize.
 */
#include "ui/TNCargoTypeListItemCell.h"

#include <QResizeEvent>
#include <cmath>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

TK_REGISTER_CLASS(TNCargoTypeListItemCell)

TNCargoTypeListItemCell::TNCargoTypeListItemCell(QWidget *parent)
    : tk::TableViewCell(parent), m_bottomLine(new tk::View(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    tk::Label *label = textLabel();
    label->setFont(tk::Font::system(14));
    label->setTextColor(QColor(102, 102, 102));
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    m_bottomLine->setBackgroundColor(QColor(221, 221, 221));
    // The fractional hairline is kept as a property, while the widget itself needs whole pixels.
    m_bottomLine->setProperty("declaredHeight", tk::Screen::hairline());
    // The height is rounded and held at 1 or more: a 0.5 hairline gives 1, and a 0.33 one rounds
    // to 0 and is raised to 1.
    m_bottomLine->setFixedHeight(std::max(1, int(std::lround(tk::Screen::hairline()))));
    m_bottomLine->raise();   // over the text label
    // placeBottomLine reads the fixed height, so that height is set before this first placement.
    placeBottomLine();
}

void TNCargoTypeListItemCell::placeBottomLine()
{
    const int height = m_bottomLine->height();
    m_bottomLine->setGeometry(0, contentView()->height() - height, contentView()->width(), height);
}

void TNCargoTypeListItemCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    placeBottomLine();
}

#include "moc_TNCargoTypeListItemCell.cpp"
