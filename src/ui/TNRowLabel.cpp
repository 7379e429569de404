/*
 * Makes a named 14-point system-font label in a given colour and text, owned by `parent`.
 */
#include "ui/TNRowLabel.h"

#include "platform/ui/Font.h"

tk::Label *TNRowLabel::make(QWidget *parent, const QString &name, const QColor &color, const QString &text)
{
    auto *label = new tk::Label(text, parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}
