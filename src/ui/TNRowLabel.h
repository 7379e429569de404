#pragma once
// The text of the rows and their views: a label in system 14 pt and a colour, named for tests, made on `parent`.
#include <QColor>
#include <QString>

#include "platform/ui/Label.h"

namespace TNRowLabel {
tk::Label *make(QWidget *parent, const QString &name, const QColor &color, const QString &text = QString());
} // namespace TNRowLabel
