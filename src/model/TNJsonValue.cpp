#include "model/TNJsonValue.h"
#include "model/TNJsonValueAccess.h"

#include <QStringDecoder>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <cstring>
#include <simdjson.h>

using simdjson::dom::element;
using simdjson::dom::element_type;


using Access = TNJsonValueAccess;

namespace {

// The texts of answers are written into shared blocks: each QString holds a counted reference to its block
// instead of an allocation of its own (a page of orders makes thousands of short texts, each freed again with
// its model). Every text ends in a 0 as QString's own do. A block is freed with its last text; while the
// block is still being filled it is shared, so a text that is changed is copied first, as any shared QString.
class TextBlocks
{
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks &) = delete;
    TextBlocks &operator=(const TextBlocks &) = delete;
    ~TextBlocks() { release(); }

    QString make(std::string_view utf8)
    {
        const auto length = static_cast<qsizetype>(utf8.size());
        if (length > kLongText)
            return QString::fromUtf8(utf8.data(), length);
        // UTF-8 never takes fewer units than UTF-16, so the text fits in `length` units and its 0
        if (!m_block || m_capacity - m_used < length + 1)
            renew();
        char16_t *begin = m_data + m_used;
        // most texts are ASCII, or begin so: widened here, the rest decoded
        const auto *in = reinterpret_cast<const unsigned char *>(utf8.data());
        qsizetype ascii = 0;
        while (ascii < length && in[ascii] < 0x80) {
            begin[ascii] = in[ascii];
            ++ascii;
        }
        char16_t *end = begin + ascii;
        if (ascii < length)
            end = decodeRest(end, in + ascii, in + length);
        *end = u'\0';
        const qsizetype size = end - begin;
        m_used += size + 1;
        m_block->ref();
        return QString(QStringPrivate(m_block, begin, size));
    }

private:
    static constexpr qsizetype kBlockUnits = 8192;
    static constexpr qsizetype kLongText = 512; // longer texts get their own allocation

    // The texts of a parsed answer are valid UTF-8, and those past ASCII are mostly Chinese, three bytes a
    // character: such characters are decoded here, a general decoder costing several times as much. Anything
    // else (four-byte characters, a malformed sequence) goes to Qt's decoder from there on.
    char16_t *decodeRest(char16_t *out, const unsigned char *in, const unsigned char *end)
    {
        while (in < end) {
            const unsigned c = in[0];
            if (c < 0x80) {
                *out++ = static_cast<char16_t>(c);
                ++in;
                continue;
            }
            if (c >= 0xE0 && c < 0xF0 && end - in >= 3 && (in[1] & 0xC0) == 0x80 && (in[2] & 0xC0) == 0x80) {
                const unsigned u = ((c & 0x0F) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu);
                if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                    break; // overlong or a surrogate: not a character
                *out++ = static_cast<char16_t>(u);
                in += 3;
                continue;
            }
            if (c >= 0xC2 && c < 0xE0 && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
                *out++ = static_cast<char16_t>(((c & 0x1F) << 6) | (in[1] & 0x3Fu));
                in += 2;
                continue;
            }
            break;
        }
        if (in == end)
            return out;
        return reinterpret_cast<char16_t *>(m_decoder.appendToBuffer(
            reinterpret_cast<QChar *>(out),
            QByteArrayView(reinterpret_cast<const char *>(in), static_cast<qsizetype>(end - in))));
    }

    void renew()
    {
        release();
        auto [block, data] = QTypedArrayData<char16_t>::allocate(kBlockUnits);
        Q_CHECK_PTR(block);
        m_block = block;
        m_data = data;
        m_capacity = block->allocatedCapacity();
        m_used = 0;
    }
    void release()
    {
        if (m_block && !m_block->deref())
            QTypedArrayData<char16_t>::deallocate(m_block);
        m_block = nullptr;
    }

    QTypedArrayData<char16_t> *m_block = nullptr;
    char16_t *m_data = nullptr;
    qsizetype m_capacity = 0;
    qsizetype m_used = 0;
    // as QString::fromUtf8: a leading byte order mark is kept, no state between texts
    QStringDecoder m_decoder{QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

} // namespace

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
    if (s.empty())
        return QString(QLatin1String("")); // an empty string is a value, not a missing one
    // The library is loaded with the program, never opened later: its thread's blocks are reached directly,
    // without a lookup per text.
    thread_local TextBlocks blocks __attribute__((tls_model("initial-exec")));
    return blocks.make(s);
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
