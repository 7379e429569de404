#pragma once
// A snapshot of a view (no screen uses it). The category's own name would clash with tk::Image.
#include "platform/ui/Image.h"

#include <QWidget>

namespace ViewImage {

// the view's bounds drawn with all its subviews, at scale 1
tk::Image toImage(QWidget *view);

} // namespace ViewImage
