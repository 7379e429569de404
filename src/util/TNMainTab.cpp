/*
 * Builds a tab bar item by passing every argument unchanged to the tk::TabBarItem constructor.
 */
#include "util/TNMainTab.h"

namespace TNMainTab {

tk::TabBarItem *initWithTitle(const QString &title, const tk::Image &image, const tk::Image &selectedImage, int tag,
                              QObject *parent)
{
    return new tk::TabBarItem(title, image, selectedImage, tag, parent);
}

} // namespace TNMainTab
