/*
 * Implements the conversions behind every property kind, and the walks that move a model to and
 * from a dictionary or a parsed JSON object. Each model class builds its Schema once, from its
 * base's properties followed by its own. The schema keeps them in declaration order for export,
 * sorted by JSON key for import, and indexed by UTF-8 key length for the JSON reader. Both
 * importers skip undeclared keys and null values and read the rest through each kind's operations
 * table. They stop at the first refusal with a message naming the key, the property and the value.
 * Numbers, booleans and numeric text convert into one another, and dates stay unconverted until
 * first read.
 */
#include "model/TNBaseBean.h"

#include "model/TNDateTransformer.h"
#include "model/TNJsonValueAccess.h"
#include "util/TNStringUtils.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tn {

// The base's properties come first, so export writes base fields before the model's own and find()
// meets a base property of a shared name first.
Schema::Schema(const Schema *base, QList<Property> own)
{
    if (base)
        m_properties = base->properties();
    m_properties.append(std::move(own));
    // m_byKey points into m_properties, which no longer changes after this; copying is deleted, so
    // the pointers never outlive or leave their own list.
    for (const Property &p : m_properties)
        m_byKey.append(&p);
    // QString's operator< is the order a QVariantMap keeps its keys in, and importDictionary's
    // merge walk depends on the two orders agreeing.
    std::sort(m_byKey.begin(), m_byKey.end(), [](const Property *a, const Property *b) { return a->key < b->key; });
    // Each UTF-8 key goes to the bucket of its byte length along with its sorted position; for a
    // schema of only lat and lng, bucket 3 holds ("lat",0) and ("lng",1).
    for (qsizetype i = 0; i < m_byKey.size(); ++i) {
        std::string key = m_byKey[i]->key.toStdString();
        // The list grows to the longest key's length plus one, so a length indexes its bucket
        // directly; non-ASCII keys are bucketed by bytes, not by QString length.
        if (m_utf8KeysByLength.size() <= key.size())
            m_utf8KeysByLength.resize(key.size() + 1);
        m_utf8KeysByLength[key.size()].emplace_back(std::move(key), i);
    }
}

namespace {
// Keys are short: compared in place, eight bytes at a time, rather than through a library call each.
bool sameBytes(const char *a, const char *b, std::size_t n)
{
    // memcpy into integers reads eight bytes with no alignment demand; n = 11 compares one
    // eight-byte block and then three single bytes.
    while (n >= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
        a += 8;
        b += 8;
        n -= 8;
    }
    while (n > 0) {
        if (*a++ != *b++)
            return false;
        --n;
    }
    return true;
}
} // namespace

qsizetype Schema::indexOfKey(std::string_view utf8Key) const
{
    // A key longer than every declared key cannot match, and this test also keeps the bucket index
    // in range.
    if (utf8Key.size() >= m_utf8KeysByLength.size())
        return -1;
    for (const auto &[key, index] : m_utf8KeysByLength[utf8Key.size()]) {
        // The first-byte test rejects most same-length keys before the full compare; an empty key
        // skips it because front() needs a byte.
        if ((utf8Key.empty() || key.front() == utf8Key.front()) && sameBytes(key.data(), utf8Key.data(), utf8Key.size()))
            return index;
    }
    return -1;
}

// A linear search by C++ property name, not JSON key, in declaration order; the first match wins.
const Property *Schema::find(QStringView name) const
{
    for (const Property &p : m_properties) {
        if (name == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

bool isNullValue(const QVariant &v)
{
    // Both an invalid variant and one holding nullptr count as null, and either leaves the
    // property untouched on import or set.
    return !v.isValid() || v.metaType().id() == QMetaType::Nullptr;
}

const QVariantMap *asMap(const QVariant &v)
{
    // Only the QVariantMap type counts; a QVariantHash or any other type gives nullptr, with no
    // conversion tried.
    if (v.metaType().id() == QMetaType::QVariantMap)
        return static_cast<const QVariantMap *>(v.constData());
    return nullptr;
}

namespace {

// Boolean is kept apart from the integers so that each reader decides for itself how a bool
// converts.
enum class Numeric { No, Integer, Unsigned, Floating, Boolean };

Numeric numericKind(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return Numeric::Integer;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Numeric::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return Numeric::Floating;
    case QMetaType::Bool:
        return Numeric::Boolean;
    default:
        return Numeric::No;
    }
}

bool parseNumericText(const QString &text, double &out)
{
    // Text such as "12.5" gives 12.5; text that does not parse, or whose value is not finite, is
    // refused and out is left unchanged.
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

bool doubleToInt64(double d, qint64 &out)
{
    // 2^63 itself is out of range; anything below it truncates like a C cast
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        return false;
    // For example, 3.9 becomes 3 and -3.9 becomes -3.
    out = static_cast<qint64>(d);
    return true;
}

} // namespace

bool readTextValue(const QVariant &v, QString &out)
{
    // A string is taken as it is, even when it holds no number.
    if (v.metaType().id() == QMetaType::QString) {
        out = v.toString();
        if (out.isNull())
            out = QString(QLatin1String("")); // present but empty stays distinct from unset
        return true;
    }
    // Numbers become their text: 42 gives "42", 0.1 gives "0.1" (the shortest form that reads back
    // the same), and true gives "1".
    switch (numericKind(v)) {
    case Numeric::Integer:
        out = QString::number(v.toLongLong());
        return true;
    case Numeric::Unsigned:
        out = QString::number(v.toULongLong());
        return true;
    case Numeric::Floating:
        out = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    case Numeric::Boolean:
        out = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case Numeric::No:
        break;
    }
    // Lists, maps, dates and any other types are refused, and so is the model being imported.
    return false;
}

bool readNumberValue(const QVariant &v, double &out)
{
    // Integers above 2^53 lose precision as doubles; an infinite or NaN float is refused.
    switch (numericKind(v)) {
    case Numeric::Integer:
        out = static_cast<double>(v.toLongLong());
        return true;
    case Numeric::Unsigned:
        out = static_cast<double>(v.toULongLong());
        return true;
    case Numeric::Floating:
        out = v.toDouble();
        return std::isfinite(out);
    case Numeric::Boolean:
        out = v.toBool() ? 1.0 : 0.0;
        return true;
    case Numeric::No:
        break;
    }
    // A string is tried only after every numeric type, and is parsed as numeric text.
    if (v.metaType().id() == QMetaType::QString)
        return parseNumericText(v.toString(), out);
    return false;
}

bool readInt64Value(const QVariant &v, qint64 &out)
{
    switch (numericKind(v)) {
    case Numeric::Integer:
        out = v.toLongLong();
        return true;
    case Numeric::Unsigned: {
        const qulonglong u = v.toULongLong();
        // Unsigned values above the largest qint64, such as 2^63, are refused rather than wrapped
        // to a negative number.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return false;
        out = static_cast<qint64>(u);
        return true;
    }
    case Numeric::Floating:
        return doubleToInt64(v.toDouble(), out);
    case Numeric::Boolean:
        out = v.toBool() ? 1 : 0;
        return true;
    case Numeric::No:
        break;
    }
    // Whole-number text is parsed exactly after trimming, so " 12 " gives 12; other numeric text
    // goes through a double, so "12.7" gives 12 and "1e3" gives 1000.
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) {
            out = n;
            return true;
        }
        double d = 0;
        return parseNumericText(v.toString(), d) && doubleToInt64(d, out);
    }
    return false;
}

bool readBoolValue(const QVariant &v, bool &out)
{
    if (v.metaType().id() == QMetaType::Bool) {
        out = v.toBool();
        return true;
    }
    // Any other number converts by being nonzero: 2 and "0.5" give true, "0" gives false, and
    // "true" is no number and is refused.
    double d = 0;
    if (!readNumberValue(v, d))
        return false;
    out = d != 0.0;
    return true;
}

bool kind::readLazyDateValue(const QVariant &v, LazyDate &out)
{
    // Text is stored unparsed and so is accepted whatever its shape; it is converted only when
    // date() is first called.
    if (v.metaType().id() == QMetaType::QString) {
        out.setLocalText(v.toString());
        return true;
    }
    // A QDateTime needs no conversion and is stored as already resolved.
    if (v.metaType().id() == QMetaType::QDateTime) {
        out = v.toDateTime();
        return true;
    }
    // Every numeric type, bool included, is taken as milliseconds; a non-finite float is refused.
    if (numericKind(v) != Numeric::No) {
        double ms = 0;
        if (!readNumberValue(v, ms))
            return false;
        out.setMilliseconds(ms);
        return true;
    }
    return false;
}

bool readDateValue(const QVariant &v, QDateTime &out)
{
    // The eager form: the same acceptance as the lazy reader, then converted at once.
    kind::LazyDate date;
    if (!kind::readLazyDateValue(v, date))
        return false;
    out = date.date();
    return true;
}

void kind::LazyDate::setMilliseconds(double milliseconds)
{
    m_milliseconds = milliseconds;
    // The previous text is dropped; whichever setter ran last decides what date() converts.
    m_text = QString();
    m_pending = Pending::Milliseconds;
}

void kind::LazyDate::setLocalText(QString text)
{
    m_text = std::move(text);
    m_pending = Pending::LocalText;
}

const QDateTime &kind::LazyDate::date() const
{
    // It converts at most once: the state then becomes None, later calls return the cached m_date,
    // and the text is released after parsing.
    switch (m_pending) {
    case Pending::None:
        break;
    case Pending::Milliseconds:
        m_date = TNDateTransformer::dateFromNumber(m_milliseconds);
        break;
    case Pending::LocalText:
        m_date = TNDateTransformer::dateFromString(m_text);
        m_text = QString();
        break;
    }
    m_pending = Pending::None;
    return m_date;
}

bool readListValue(const QVariant &v, QVariantList &out)
{
    const int id = v.metaType().id();
    // A list is copied into out, and a QStringList is rebuilt element by element as strings;
    // anything else, a single string included, is refused.
    if (id == QMetaType::QVariantList) {
        out = *static_cast<const QVariantList *>(v.constData());
        return true;
    }
    if (id == QMetaType::QStringList) {
        out.clear();
        for (const QString &s : v.toStringList())
            out.append(s);
        return true;
    }
    return false;
}

QString describeValue(const QVariant &v)
{
    // Builds the short description used in refusal messages; a string is quoted and cut to its
    // first 64 characters.
    if (isNullValue(v))
        return QStringLiteral("null");
    if (asMap(v))
        return QStringLiteral("an object");
    if (v.metaType().id() == QMetaType::QVariantList)
        return QStringLiteral("an array");
    if (v.metaType().id() == QMetaType::QString)
        return QStringLiteral("the string \"%1\"").arg(v.toString().left(64));
    return QStringLiteral("a value of type %1").arg(QString::fromUtf8(v.metaType().name()));
}

bool kind::readModels(const QVariant &v, ModelFromDictionary make, std::vector<std::shared_ptr<TNBaseBean>> &out)
{
    QVariantList items;
    if (!readListValue(v, items))
        return false;
    // Every element must be a dictionary that the factory accepts. The first that is not returns
    // false with out partly filled, which ModelList ignores because it assigns only on success.
    out.clear();
    out.reserve(static_cast<size_t>(items.size()));
    for (const QVariant &item : items) {
        if (!asMap(item))
            return false;
        std::shared_ptr<TNBaseBean> model = make(item);
        if (!model)
            return false;
        out.push_back(std::move(model));
    }
    return true;
}

bool kind::readModels(const TNJsonValue &v, ModelFromJson make, std::vector<std::shared_ptr<TNBaseBean>> &out)
{
    if (!v.isArray())
        return false;
    out.clear();
    // The get call yields zero on success, so the reservation happens only when the value reads as
    // an array; otherwise it is simply skipped.
    simdjson::dom::array array;
    if (!TNJsonValueAccess::get(v).get_array().get(array))
        out.reserve(array.size());
    // The lambda answers false for an element that is no object or is refused, and
    // forEachElement's answer becomes this function's result.
    return v.forEachElement([&out, make](const TNJsonValue &item) {
        if (!item.isObject())
            return false;
        std::shared_ptr<TNBaseBean> model = make(item);
        if (!model)
            return false;
        out.push_back(std::move(model));
        return true;
    });
}

void kind::insertModel(QVariantMap &out, const QString &key, const TNBaseBean *model)
{
    // A missing model is written as an empty dictionary rather than left out.
    out.insert(key, model ? model->toDictionary() : QVariantMap());
}

void kind::insertModels(QVariantMap &out, const QString &key, const void *list, qsizetype count, ModelAt at)
{
    QVariantList items;
    items.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const TNBaseBean *model = at(list, i);
        // A null entry becomes an empty dictionary, so the written array keeps one element for
        // each list position.
        items.append(model ? QVariant(model->toDictionary()) : QVariant(QVariantMap()));
    }
    out.insert(key, items);
}

QString describeValue(const TNJsonValue &v)
{
    // Objects and arrays are named without being converted; only scalars go through their variant
    // form.
    if (v.isObject())
        return QStringLiteral("an object");
    if (v.isArray())
        return QStringLiteral("an array");
    return describeValue(v.toScalarVariant());
}

void logImportError(const QString &error)
{
    // noquote keeps the message free of the quotes qWarning would otherwise put around a QString.
    qWarning().noquote() << QStringLiteral("error: %1").arg(error);
}

void kind::Date::write(const Stored &s, QVariantMap &out, const QString &key)
{
    // Calling date() resolves any pending value; an unset or invalid date is left out of the
    // dictionary.
    if (s.date().isValid())
        out.insert(key, TNDateTransformer::stringFromDate(s.date()));
}

QString DateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    // The date is moved to local time first, so a UTC value prints as the device's clock would
    // show it.
    return date.toLocalTime().toString(pattern);
}

QDateTime DateFormatter::dateFromString(const QString &text) const
{
    QDateTime date = QDateTime::fromString(text, pattern);
    // A parse that yields an invalid date gives back a default-constructed QDateTime.
    return date.isValid() ? date : QDateTime();
}

// Property entries store these table addresses, so every property of a kind shares the one kindOps
// object for that kind.
const KindOps &kind::Text::ops() { return kindOps<Text>; }
const KindOps &kind::Number::ops() { return kindOps<Number>; }
const KindOps &kind::Int64::ops() { return kindOps<Int64>; }
const KindOps &kind::Double::ops() { return kindOps<Double>; }
const KindOps &kind::Bool::ops() { return kindOps<Bool>; }
const KindOps &kind::Date::ops() { return kindOps<Date>; }
const KindOps &kind::PlainList::ops() { return kindOps<PlainList>; }
const KindOps &kind::LazyPlainList::ops() { return kindOps<LazyPlainList>; }
const KindOps &kind::PlainMap::ops() { return kindOps<PlainMap>; }

} // namespace tn

const tn::Schema &TNBaseBean::staticSchema()
{
    // The root of every schema chain holds no properties; TN_MODEL_DEFINE passes it as the base
    // for models derived straight from TNBaseBean, and it is built on first call.
    static const tn::Schema schema(nullptr, {});
    return schema;
}

QVariantMap TNBaseBean::toDictionary() const
{
    QVariantMap out;
    // Walks declaration order and lets each kind decide whether to write; the QVariantMap orders
    // the output by key regardless.
    for (const tn::Property &p : schema().properties())
        p.write(*this, out);
    return out;
}

bool TNBaseBean::importDictionary(const QVariant &dictionary, QString &error)
{
    const QVariantMap *map = tn::asMap(dictionary);
    if (!map) {
        error = QStringLiteral("a model needs a dictionary, not %1").arg(tn::describeValue(dictionary));
        return false;
    }
    // Both sides are sorted by key: one pass over each instead of a lookup per property.
    const QList<const tn::Property *> &props = schema().propertiesByKey();
    auto it = map->constBegin();
    const auto end = map->constEnd();
    qsizetype i = 0;
    // Take map keys "a", "lat", "x" against properties lat and lng: "a" is skipped, lat is read,
    // then "x" passes lng, the properties run out, and the loop ends.
    while (it != end && i < props.size()) {
        const tn::Property &p = *props[i];
        // QStringView compare is case-sensitive UTF-16 order, the same order the schema sorted by
        // and the map keeps.
        const int order = QStringView(it.key()).compare(QStringView(p.key));
        if (order < 0) {
            ++it; // an undeclared key
            continue;
        }
        if (order > 0) {
            ++i; // a property without a key in this dictionary
            continue;
        }
        // A null value leaves the field as it was; the first refusal returns at once, with the
        // properties before it already filled.
        if (!tn::isNullValue(it.value()) && !p.read(*this, it.value())) {
            error = QStringLiteral("\"%1\" cannot be read into %2: %3")
                        .arg(p.key, QLatin1String(p.name), tn::describeValue(it.value()));
            return false;
        }
        ++it;
        ++i;
    }
    return true;
}

bool TNBaseBean::importJson(const TNJsonValue &object, QString &error)
{
    if (!object.isObject()) {
        error = QStringLiteral("a model needs a dictionary, not %1").arg(tn::describeValue(object));
        return false;
    }
    // Each property's value, the last of repeated keys winning as in a dictionary; then read in key order,
    // as the dictionary reader does, so that a refusal names the same key.
    const tn::Schema &s = schema();
    const QList<const tn::Property *> &props = s.propertiesByKey();
    // One slot per property in key order, with up to 32 slots kept on the stack; a slot never
    // assigned stays default and is skipped below as not valid.
    QVarLengthArray<TNJsonValue, 32> values(props.size());
    simdjson::dom::object members;
    if (TNJsonValueAccess::get(object).get_object().get(members))
        return true; // not reached: checked above
    for (const simdjson::dom::key_value_pair member : members) {
        // A later duplicate key overwrites the earlier slot, so the last occurrence is the one
        // read.
        const qsizetype i = s.indexOfKey(member.key);
        if (i >= 0)
            values[i] = TNJsonValueAccess::make(member.value); // undeclared keys are ignored
    }
    for (qsizetype i = 0; i < props.size(); ++i) {
        const TNJsonValue &value = values[i];
        // Null and absent values are skipped alike, leaving those fields as they were.
        if (!value.isValid() || value.isNull())
            continue;
        const tn::Property &p = *props[i];
        if (!p.readJson(*this, value)) {
            error = QStringLiteral("\"%1\" cannot be read into %2: %3")
                        .arg(p.key, QLatin1String(p.name), tn::describeValue(value));
            return false;
        }
    }
    return true;
}

void TNBaseBean::setValueForKey(const QString &name, const QVariant &value)
{
    // Found by C++ property name; unlike the importers, a refused value is only logged, since
    // there is no result to return.
    const tn::Property *p = schema().find(name);
    if (!p) {
        setValueForUndefinedKey(value, name);
        return;
    }
    if (tn::isNullValue(value))
        return;
    if (!p->read(*this, value))
        qWarning().noquote() << QStringLiteral("error: %1 cannot take %2").arg(name, tn::describeValue(value));
}

// The default reaction to an undeclared name; because it is virtual, a model can replace it.
void TNBaseBean::setValueForUndefinedKey(const QVariant &value, const QString &key)
{
    // Built only when debug output is on: turned off, the line costs a flag test.
    if (QLoggingCategory::defaultCategory()->isDebugEnabled())
        qDebug().noquote() << QStringLiteral("undefined key=%1, value=%2").arg(key, value.toString());
}

QString TNBaseBean::format(std::optional<double> number)
{
    // Delegates to TNStringUtils::format, so every model renders numbers the same way.
    return TNStringUtils::format(number);
}

// Each call returns a new formatter that holds only the pattern; locale and time zone come from
// the QDateTime calls that use it.
tn::DateFormatter TNBaseBean::dateTimeFormatter()
{
    return tn::DateFormatter{QStringLiteral("yyyy-MM-dd HH:mm:ss")};
}

tn::DateFormatter TNBaseBean::dateFormatter()
{
    return tn::DateFormatter{QStringLiteral("yyyy-MM-dd")};
}
