#pragma once
// Property lists (XML or binary): the Library's own, else the one compiled into the program.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace fd {

class PropertyList
{
public:
    // What a property list of the Library may hold (the city list, the largest, is about 300 KB); a larger one is
    // not read.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    // Path of the property list `name` (without ".plist"): "<library>/<name>.plist" when it exists, else the
    // resource ":/<name>.plist"; "" when neither exists.
    static QString path(const QString &name);
    // The parsed property list `name` (XML or binary), found as path() says; invalid when missing or unreadable.
    // Dictionaries are QVariantMap, arrays QVariantList, data QByteArray, dates QDateTime.
    static QVariant read(const QString &name);
    // Parses property-list bytes (XML or binary); invalid when they are no property list.
    static QVariant parse(const QByteArray &bytes);
    // The XML form of a property-list value (QVariantMap/List, texts, numbers, booleans, data, dates); empty
    // when the value cannot be written.
    static QByteArray xml(const QVariant &value);
};

} // namespace fd
