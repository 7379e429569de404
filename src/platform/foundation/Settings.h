#pragma once
// Built-in settings (service address, keys, identifiers) that an environment variable of the same name overrides.
// Their built-in values are written once, in the table of known settings (Settings.cpp); the README lists them.
// Each variable is read from the environment once, at its first use, as a program reads its configuration when it
// starts: requests look several up each. Code that changes a setting while the process runs (tests, benches) goes
// through set(), unset() or reread().
#include <QByteArray>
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

    // The variable's value, else the default from the table of known settings ("" for an unknown name).
    static QString value(const char *envName);
    // The table's built-in value ("" for an unknown name).
    static QString builtInDefault(const char *envName);
    // Typed forms of value(); an unparsable value falls back to the table's default.
    static int intValue(const char *envName);
    static bool boolValue(const char *envName);

    // The same for a variable outside the table, with the caller's default.
    static QString value(const char *envName, const QString &builtInDefault);
    static int intValue(const char *envName, int builtInDefault);
    static double doubleValue(const char *envName, double builtInDefault);
    // "1", "true", "yes", "on" (any case) are true; "0", "false", "no", "off" false; else the default.
    static bool boolValue(const char *envName, bool builtInDefault);
    // The table of known settings, as the README lists them.
    static QList<Known> known();

    // Sets or removes the environment variable and what the settings hold of it.
    static void set(const char *envName, const QByteArray &value);
    static void unset(const char *envName);
    // Forgets what was read, so that each variable is read from the environment again at its next use.
    static void reread();
};

} // namespace fd
