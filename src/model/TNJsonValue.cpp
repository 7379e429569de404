#include "model/TNJsonValue.h"
#include "model/TNJsonValueAccess.h"

#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <cstring>
#include <simdjson.h>

using simdjson::dom::element;
using simdjson::dom::element_type;


using Access = TNJsonValueAccess;

bool TNJsonValue::toBool() const
{
    return m_type == Type::Bool && Access::get(*this).get_bool().value_unsafe();
}

qint64 TNJsonValue::toInteger() const
{
    if (m_type != Type::Integer)
        return 0;
    const element e = Access::get(*this);
    if (e.type() == element_type::INT64)
        return e.get_int64().value_unsafe();
    return static_cast<qint64>(e.get_double().value_unsafe());
}

double TNJsonValue::toDouble() const
{
    const element e = Access::get(*this);
    switch (m_type) {
    case Type::Integer:
    case Type::Double:
        switch (e.type()) {
        case element_type::INT64:
            return static_cast<double>(e.get_int64().value_unsafe());
        case element_type::UINT64:
            return static_cast<double>(e.get_uint64().value_unsafe());
        default:
            return e.get_double().value_unsafe();
        }
    default:
        return 0;
    }
}

std::string_view TNJsonValue::stringView() const
{
    if (m_type != Type::String)
        return {};
    return Access::get(*this).get_string().value_unsafe();
}

QString TNJsonValue::toString() const
{
    if (m_type != Type::String)
        return QString();
    const std::string_view s = stringView();
    QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    if (text.isNull())
        text = QString(QLatin1String("")); // an empty string is a value, not a missing one
    return text;
}

TNJsonValue TNJsonValue::value(std::string_view key) const
{
    TNJsonValue found;
    forEachMember([&](std::string_view k, const TNJsonValue &v) {
        if (k == key)
            found = v;
        return true;
    });
    return found;
}

bool TNJsonValue::walkArray(bool (*f)(void *, const TNJsonValue &), void *ctx) const
{
    if (m_type != Type::Array)
        return false;
    simdjson::dom::array array;
    if (Access::get(*this).get_array().get(array))
        return false;
    for (const element e : array) {
        if (!f(ctx, Access::make(e)))
            return false;
    }
    return true;
}

bool TNJsonValue::walkObject(bool (*f)(void *, std::string_view, const TNJsonValue &), void *ctx) const
{
    if (m_type != Type::Object)
        return false;
    simdjson::dom::object object;
    if (Access::get(*this).get_object().get(object))
        return false;
    for (const simdjson::dom::key_value_pair member : object) {
        if (!f(ctx, member.key, Access::make(member.value)))
            return false;
    }
    return true;
}

QVariant TNJsonValue::toScalarVariant() const
{
    switch (m_type) {
    case Type::Null:
        return QVariant::fromValue(nullptr);
    case Type::Bool:
        return QVariant(toBool());
    case Type::Integer:
        return QVariant(static_cast<qlonglong>(toInteger()));
    case Type::Double:
        return QVariant(toDouble());
    case Type::String:
        return QVariant(toString());
    case Type::Invalid:
    case Type::Array:
    case Type::Object:
        break;
    }
    return QVariant();
}

QVariant TNJsonValue::toVariant() const
{
    if (m_type == Type::Array) {
        QVariantList list;
        forEachElement([&](const TNJsonValue &v) {
            list.append(v.toVariant());
            return true;
        });
        return list;
    }
    if (m_type == Type::Object) {
        QVariantMap map;
        forEachMember([&](std::string_view key, const TNJsonValue &v) {
            // insert replaces: the last of repeated keys wins, as in QJsonDocument
            map.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), v.toVariant());
            return true;
        });
        return map;
    }
    return toScalarVariant();
}
