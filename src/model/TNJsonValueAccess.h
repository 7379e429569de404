#pragma once
// Between a TNJsonValue and the simdjson element it keeps; only for the files that read with simdjson.
#include "model/TNJsonValue.h"

#include <cmath>
#include <cstring>
#include <simdjson.h>

static_assert(sizeof(simdjson::dom::element) == 16 && alignof(simdjson::dom::element) <= 8
                  && std::is_trivially_copyable_v<simdjson::dom::element>,
              "TNJsonValue keeps a simdjson element in place");

struct TNJsonValueAccess {
    static simdjson::dom::element get(const TNJsonValue &v)
    {
        simdjson::dom::element e;
        std::memcpy(static_cast<void *>(&e), v.m_element, sizeof e);
        return e;
    }
    static TNJsonValue make(const simdjson::dom::element &e)
    {
        TNJsonValue v;
        std::memcpy(v.m_element, static_cast<const void *>(&e), sizeof e);
        switch (e.type()) {
        case simdjson::dom::element_type::ARRAY:
            v.m_type = TNJsonValue::Type::Array;
            break;
        case simdjson::dom::element_type::OBJECT:
            v.m_type = TNJsonValue::Type::Object;
            break;
        case simdjson::dom::element_type::INT64:
            v.m_type = TNJsonValue::Type::Integer;
            break;
        case simdjson::dom::element_type::UINT64:
            // only values beyond the signed range come as unsigned: QJsonDocument makes them doubles
            v.m_type = TNJsonValue::Type::Double;
            break;
        case simdjson::dom::element_type::DOUBLE: {
            // QJsonDocument keeps an integral double that fits in 64 bits as an integer (-0.0 too)
            const double d = e.get_double().value_unsafe();
            v.m_type = (d == std::floor(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                           ? TNJsonValue::Type::Integer
                           : TNJsonValue::Type::Double;
            break;
        }
        case simdjson::dom::element_type::STRING:
            v.m_type = TNJsonValue::Type::String;
            break;
        case simdjson::dom::element_type::BOOL:
            v.m_type = TNJsonValue::Type::Bool;
            break;
        case simdjson::dom::element_type::NULL_VALUE:
            v.m_type = TNJsonValue::Type::Null;
            break;
        }
        return v;
    }
};

