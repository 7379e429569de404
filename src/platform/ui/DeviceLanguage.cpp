/*
 * Returns a fixed Simplified Chinese, China locale; apply() makes it the process default.
 */
#include "platform/ui/DeviceLanguage.h"

namespace tk::DeviceLanguage {

QLocale locale() { return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China); }

void apply() { QLocale::setDefault(locale()); }

} // namespace tk::DeviceLanguage
