/*
 * Builds an edit row of the order: a shrinking title, a text field as the row's control, and a
 * grey bottom line. Its height is fixed at kRowHeight. The shared title-and-control base places
 * the two parts from the geometry given here. makeUnitLabel makes a small label for subclasses to
 * attach to their field.
 */
#include "ordering/TNCargoEditBaseCell.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TNCargoEditBaseCell::TNCargoEditBaseCell(QWidget *parent)
    : TNTitleControlCell(parent)
{
    m_valueTextField = new tk::TextField(contentView());
    m_valueTextField->setObjectName(QStringLiteral("valueTextField"));
    m_valueTextField->setFont(tk::Font::system(14));
    m_valueTextField->setTextColor(TNUIColors::textGrey());
    m_bottomLine = TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
    titleLabel()->setMinimumScaleFactor(0.7);
    // The title starts 8 in; the field runs from kFieldLeft to 8 short of the right edge.
    Geometry geometry;
    geometry.titleLeft = 8;
    geometry.controlLeft = kFieldLeft;
    geometry.controlRight = 8;
    setUpRow(m_valueTextField, geometry);
    // The content view, not the row, gets the fixed height; the row follows it.
    contentView()->setFixedHeight(kRowHeight);
}

tk::Label *TNCargoEditBaseCell::makeUnitLabel(const QString &text)
{
    // Made without a parent; the caller gives it one when placing it.
    auto *unit = new tk::Label(text);
    unit->setObjectName(QStringLiteral("unitLabel"));
    unit->setFont(tk::Font::system(14));
    unit->setTextColor(TNUIColors::titleGrey());
    unit->setGeometry(10, 0, 30, 30);
    unit->setFixedSize(30, 30);
    return unit;
}

#include "moc_TNCargoEditBaseCell.cpp"
