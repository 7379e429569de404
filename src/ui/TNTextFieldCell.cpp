/*
 * Builds the text-field form row: the class is registered with the class registry, and the
 * constructor makes a grey 14-point field in the content view and passes it to the base's
 * setUpRow, which places the field from 80 points in to 8 points before the right edge.
 */
#include "ui/TNTextFieldCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNTextFieldCell)

TNTextFieldCell::TNTextFieldCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTitleControlCell(style, reuseIdentifier, parent), m_valueTextField(new tk::TextField(contentView()))
{
    m_valueTextField->setObjectName(QStringLiteral("valueTextField"));
    m_valueTextField->setFont(tk::Font::system(14));
    m_valueTextField->setTextColor(TNUIColors::textGrey());
    // Long text shrinks to fit the field's width, down to 12 points at the smallest.
    m_valueTextField->setAdjustsFontSizeToFitWidth(true);
    m_valueTextField->setMinimumFontSize(12);
    // The title has no right edge: a long one runs under the field.
    setUpRow(m_valueTextField, {.titleLeft = kTitleLeft,
                                .controlLeft = kFieldLeft,
                                .controlRight = kFieldRight,
                                .titleRunsUnder = true});
}

#include "moc_TNTextFieldCell.cpp"
