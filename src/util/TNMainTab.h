#pragma once
// Tab items of the tab shell.
#include "platform/ui/Image.h"
#include "platform/ui/TabBarItem.h"

namespace TNMainTab {

// a new tab item with the title, the two pictures (tinted as the toolkit decides) and the tag
tk::TabBarItem *initWithTitle(const QString &title, const tk::Image &image, const tk::Image &selectedImage, int tag,
                              QObject *parent = nullptr);

} // namespace TNMainTab
