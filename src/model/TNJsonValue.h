#pragma once
// A value inside a parsed answer (TNJsonDocument), read in place without building QVariant containers.
// It points into its document and is valid only while that document lives; it never owns anything.
// Numbers take the forms QJsonDocument gives them: an integral double that fits in 64 bits is an integer,
// an unsigned integer beyond the signed range is a double.
#include <QVariant>
#include <QString>
#include <cstddef>
#include <string_view>

class TNJsonValue {
public:
    enum class Type : quint8 { Invalid, Null, Bool, Integer, Double, String, Array, Object };

    TNJsonValue() = default; // no value (a missing key, an answer that was no JSON)

    Type type() const { return m_type; }
    bool isValid() const { return m_type != Type::Invalid; }
    bool isNull() const { return m_type == Type::Null; }
    bool isObject() const { return m_type == Type::Object; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }

    bool toBool() const;
    qint64 toInteger() const;
    double toDouble() const;            // also of an integer
    std::string_view stringView() const; // UTF-8, empty for other types
    QString toString() const;           // null QString for other types

    // The member under key, last one winning as in a dictionary; invalid when absent or no object.
    TNJsonValue value(std::string_view key) const;

    // Calls f(value) for each element of an array, f(key, value) for each member of an object, in order;
    // stops early when f answers false. Answers false when stopped or when the value has another type.
    template <class F>
    bool forEachElement(F &&f) const
    {
        return walkArray([](void *ctx, const TNJsonValue &v) { return (*static_cast<F *>(ctx))(v); }, &f);
    }
    template <class F>
    bool forEachMember(F &&f) const
    {
        return walkObject(
            [](void *ctx, std::string_view key, const TNJsonValue &v) { return (*static_cast<F *>(ctx))(key, v); },
            &f);
    }

    // The QVariant form QJsonDocument::toVariant gives (maps, lists, qlonglong, double, bool, QString,
    // null as std::nullptr_t); an invalid QVariant for no value.
    QVariant toVariant() const;
    // The same for a scalar, an invalid QVariant for an object or array (no containers are built).
    QVariant toScalarVariant() const;

private:
    friend class TNJsonDocument;
    friend struct TNJsonValueAccess;
    bool walkArray(bool (*f)(void *, const TNJsonValue &), void *ctx) const;
    bool walkObject(bool (*f)(void *, std::string_view, const TNJsonValue &), void *ctx) const;

    // a simdjson::dom::element (document and tape position), kept opaque so that this header stays light
    alignas(8) unsigned char m_element[16] = {};
    Type m_type = Type::Invalid;
};
