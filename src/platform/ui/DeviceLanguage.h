#pragma once
// The program speaks the phone's language, Chinese, whatever the machine's locale: its own date texts, the calendar
// of the date picker and the album's file chooser use this locale, and apply() makes it the default of every
// QLocale() made afterwards.
#include <QLocale>

namespace tk::DeviceLanguage {

QLocale locale();
// Sets the default locale; called once at the start of the program (and of the tests).
void apply();

} // namespace tk::DeviceLanguage
