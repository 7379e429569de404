#pragma once
// Built-in settings (service address, keys, identifiers) that an environment variable of the same name overrides.
#include <QList>
#include <QString>

namespace fd {

class Settings
{
public:
    struct Known
    {
        const char *name;        // environment variable
        const char *defaultValue; // built-in value ("" when none)
        const char *meaning;      // one line for the README
    };

    // The variable's value when set and not empty, else the built-in default.
    static QString value(const char *envName, const QString &builtInDefault);
    // The variable's value, else the default from the table of known settings ("" for an unknown name).
    static QString value(const char *envName);
    // Typed forms: an unparsable value falls back to the default.
    static int intValue(const char *envName, int builtInDefault);
    static double doubleValue(const char *envName, double builtInDefault);
    // "1", "true", "yes", "on" (any case) are true; "0", "false", "no", "off" false; else the default.
    static bool boolValue(const char *envName, bool builtInDefault);
    // The table of known settings, as the README lists them.
    static QList<Known> known();
};

} // namespace fd
