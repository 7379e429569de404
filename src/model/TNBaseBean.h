#pragma once
// Base of every model and the JSON mapping all models share.
//
// A model lists its properties once, in a table macro:
//
//   #define TN_CARGOS_PROPERTIES(P)
//       /* kind     property   setter       JSON key */
//       P(Text,     name,      setName,     "name")
//       P(Int64,    count,     setCount,    "count")
//
//   class TNCargos : public TNBaseBean { TN_MODEL(TNCargos, TNBaseBean, TN_CARGOS_PROPERTIES) ... };
//
// and its .cpp defines the schema, importers and exporter once, in one line:
//
//   TN_MODEL_DEFINE(TNCargos)
//
// The table makes the stored field, the getter `name()`, the setter `setName()` and the entry the
// importers and exporter walk. Kinds and their JSON forms are in tn::kind below. A model reads either a
// dictionary (QVariant) or a value of a parsed answer (TNJsonValue), with the same rules.

#include "model/TNJsonValue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TNBaseBean;

namespace tn {

// How one kind of property moves between its stored field and a dictionary or parsed answer; one table per
// kind, shared by all properties of that kind.
struct KindOps {
    // false: the value cannot be converted and the dictionary is refused (null values never get here)
    bool (*read)(void *field, const QVariant &value);
    // the same from a value of a parsed answer
    bool (*readJson)(void *field, const TNJsonValue &value);
    // adds the value under key, or nothing when an object property is unset
    void (*write)(void *field, QVariantMap &out, const QString &key);
};

// One declared property: its name, its JSON key, where its field is and how to move it.
struct Property {
    const char *name;
    QString key;
    void *(*field)(TNBaseBean &bean);
    const KindOps *ops;

    bool read(TNBaseBean &bean, const QVariant &value) const { return ops->read(field(bean), value); }
    bool readJson(TNBaseBean &bean, const TNJsonValue &value) const { return ops->readJson(field(bean), value); }
    // lazy kinds create their value while being written, as their getters do
    void write(const TNBaseBean &bean, QVariantMap &out) const
    {
        ops->write(field(const_cast<TNBaseBean &>(bean)), out, key);
    }
};

// The operations table of a kind, made from its static read, readJson and write.
template <class Kind>
inline constexpr KindOps kindOps{
    [](void *f, const QVariant &v) { return Kind::read(v, *static_cast<typename Kind::Stored *>(f)); },
    [](void *f, const TNJsonValue &v) { return Kind::readJson(v, *static_cast<typename Kind::Stored *>(f)); },
    [](void *f, QVariantMap &out, const QString &key) { Kind::write(*static_cast<typename Kind::Stored *>(f), out, key); },
};

class Schema {
public:
    Schema(const Schema *base, QList<Property> own);
    Schema(const Schema &) = delete;
    Schema &operator=(const Schema &) = delete;
    // in declaration order, the base class's first
    const QList<Property> &properties() const { return m_properties; }
    // the same, sorted by JSON key as QVariantMap sorts its keys (import walks both side by side)
    const QList<const Property *> &propertiesByKey() const { return m_byKey; }
    const Property *find(QStringView name) const;
    // position in propertiesByKey() of the property with this UTF-8 JSON key, or -1
    qsizetype indexOfKey(std::string_view utf8Key) const;

private:
    QList<Property> m_properties;
    QList<const Property *> m_byKey;
    // the UTF-8 keys by their length, with positions in m_byKey: a lookup compares only keys of the same length
    std::vector<std::vector<std::pair<std::string, qsizetype>>> m_utf8KeysByLength;
};

// Shared helpers of the kinds (defined in TNBaseBean.cpp).
bool isNullValue(const QVariant &v);
const QVariantMap *asMap(const QVariant &v);
// the answer points into the value, so a temporary would leave it dangling
const QVariantMap *asMap(const QVariant &&v) = delete;
bool readTextValue(const QVariant &v, QString &out);
bool readNumberValue(const QVariant &v, double &out);
bool readInt64Value(const QVariant &v, qint64 &out);
bool readBoolValue(const QVariant &v, bool &out);
bool readDateValue(const QVariant &v, QDateTime &out);
bool readListValue(const QVariant &v, QVariantList &out);
QString describeValue(const QVariant &v);
QString describeValue(const TNJsonValue &v);
void logImportError(const QString &error);

namespace kind {

// text: string in (a number as its decimal text), string out; unset is a null QString
struct Text {
    using Stored = QString;
    using Arg = QString;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static const QString &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readTextValue(v, s); }
    // other scalars go through their QVariant form (no containers are built), so both readers convert alike
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (v.isString()) {
            s = v.toString();
            return true;
        }
        return read(v.toScalarVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (!s.isNull())
            out.insert(key, s);
    }
};

// number object (amounts, weights): may be unset
struct Number {
    using Stored = std::optional<double>;
    using Arg = std::optional<double>;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        double d = 0;
        if (!readNumberValue(v, d))
            return false;
        s = d;
        return true;
    }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (v.type() == TNJsonValue::Type::Integer || v.type() == TNJsonValue::Type::Double) {
            s = v.toDouble(); // finite: JSON has no infinities
            return true;
        }
        return read(v.toScalarVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            out.insert(key, *s);
    }
};

// primitives: always written
struct Int64 {
    using Stored = qint64;
    using Arg = qint64;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static qint64 get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readInt64Value(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (v.type() == TNJsonValue::Type::Integer) {
            s = v.toInteger();
            return true;
        }
        return read(v.toScalarVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};

struct Double {
    using Stored = double;
    using Arg = double;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static double get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readNumberValue(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (v.type() == TNJsonValue::Type::Integer || v.type() == TNJsonValue::Type::Double) {
            s = v.toDouble();
            return true;
        }
        return read(v.toScalarVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};

struct Bool {
    using Stored = bool;
    using Arg = bool;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static bool get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readBoolValue(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s) { return read(v.toScalarVariant(), s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};

// A date property's value. An imported number or text is kept as it came and turned into a local
// QDateTime on first access: the conversion asks the system time zone (a file check per call), which
// costs more than all the rest of an order's import, and most imported dates are never looked at.
class LazyDate {
public:
    LazyDate(QDateTime date = QDateTime()) : m_date(std::move(date)) {}
    void setMilliseconds(double milliseconds);
    void setLocalText(QString text);
    const QDateTime &date() const;

private:
    enum class Pending : quint8 { None, Milliseconds, LocalText };
    mutable QDateTime m_date;
    mutable QString m_text;
    mutable double m_milliseconds = 0;
    mutable Pending m_pending = Pending::None;
};

// the same conversions as readDateValue, the local time made on first access
bool readLazyDateValue(const QVariant &v, LazyDate &out);

// date: epoch milliseconds or "yyyy-MM-dd HH:mm:ss" in, that text out; unset is an invalid QDateTime
struct Date {
    using Stored = LazyDate;
    using Arg = QDateTime;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static const QDateTime &get(const Stored &s) { return s.date(); }
    static bool read(const QVariant &v, Stored &s) { return readLazyDateValue(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (v.isString()) {
            s.setLocalText(v.toString());
            return true;
        }
        if (v.type() == TNJsonValue::Type::Integer || v.type() == TNJsonValue::Type::Double) {
            s.setMilliseconds(v.toDouble());
            return true;
        }
        return read(v.toScalarVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key);
};

// The model kinds' work is done once, in TNBaseBean.cpp, on TNBaseBean pointers; a model type adds only
// its factory functions (TN_MODEL_DEFINE) and the cast back to its own type.
using ModelFromDictionary = std::shared_ptr<TNBaseBean> (*)(const QVariant &dictionary);
using ModelFromJson = std::shared_ptr<TNBaseBean> (*)(const TNJsonValue &object);
using ModelAt = const TNBaseBean *(*)(const void *list, qsizetype i);
// the models of an array of objects; false when it is no array or an element is refused
bool readModels(const QVariant &v, ModelFromDictionary make, std::vector<std::shared_ptr<TNBaseBean>> &out);
bool readModels(const TNJsonValue &v, ModelFromJson make, std::vector<std::shared_ptr<TNBaseBean>> &out);
// key: the model's dictionary (an empty one for nullptr)
void insertModel(QVariantMap &out, const QString &key, const TNBaseBean *model);
// key: the dictionaries of count models
void insertModels(QVariantMap &out, const QString &key, const void *list, qsizetype count, ModelAt at);

template <class T>
std::shared_ptr<TNBaseBean> modelFromDictionary(const QVariant &dictionary)
{
    return T::initWithDictionary(dictionary);
}
template <class T>
std::shared_ptr<TNBaseBean> modelFromJson(const TNJsonValue &object)
{
    return T::initWithJson(object);
}

// nested model: a JSON object that cannot be read leaves the property unset, it never refuses
template <class T>
struct Model {
    using Stored = std::shared_ptr<T>;
    using Arg = std::shared_ptr<T>;
    static const KindOps &ops() { return kindOps<Model>; }
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        s = asMap(v) ? T::initWithDictionary(v) : nullptr;
        return true;
    }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        s = v.isObject() ? T::initWithJson(v) : nullptr;
        return true;
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            insertModel(out, key, s.get());
    }
};

// nested model made on first access, so always written
template <class T>
struct LazyModel {
    using Stored = std::shared_ptr<T>;
    using Arg = std::shared_ptr<T>;
    static const KindOps &ops() { return kindOps<LazyModel>; }
    static const Stored &get(Stored &s)
    {
        if (!s)
            s = T::create();
        return s;
    }
    static bool read(const QVariant &v, Stored &s) { return Model<T>::read(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s) { return Model<T>::readJson(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key) { insertModel(out, key, get(s).get()); }
};

// Walks TNBaseBean models as models of T, so that the list is built by its range constructor (far less
// code per model type than appending one by one). The models are moved out, not shared a second time.
template <class T>
struct CastIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::shared_ptr<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::shared_ptr<T>;
    std::vector<std::shared_ptr<TNBaseBean>>::iterator it;
    std::shared_ptr<T> operator*() const { return std::static_pointer_cast<T>(std::move(*it)); }
    CastIterator &operator++()
    {
        ++it;
        return *this;
    }
    CastIterator operator++(int) { return CastIterator{it++}; }
    bool operator==(const CastIterator &other) const { return it == other.it; }
};

template <class T>
QList<std::shared_ptr<T>> castModels(std::vector<std::shared_ptr<TNBaseBean>> &&models)
{
    return QList<std::shared_ptr<T>>(CastIterator<T>{models.begin()}, CastIterator<T>{models.end()});
}

template <class T>
const TNBaseBean *modelAt(const void *list, qsizetype i)
{
    return static_cast<const QList<std::shared_ptr<T>> *>(list)->at(i).get();
}

// list of a declared model type: every element must be an object of that model
template <class T>
struct ModelList {
    using Stored = std::optional<QList<std::shared_ptr<T>>>;
    using Arg = std::optional<QList<std::shared_ptr<T>>>;
    static const KindOps &ops() { return kindOps<ModelList>; }
    static const Stored &get(const Stored &s) { return s; }
    template <class Source, class Make>
    static bool readFrom(const Source &v, Make make, Stored &s)
    {
        std::vector<std::shared_ptr<TNBaseBean>> models;
        if (!readModels(v, make, models))
            return false;
        s = castModels<T>(std::move(models));
        return true;
    }
    static bool read(const QVariant &v, Stored &s) { return readFrom(v, &modelFromDictionary<T>, s); }
    static bool readJson(const TNJsonValue &v, Stored &s) { return readFrom(v, &modelFromJson<T>, s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            insertModels(out, key, &*s, s->size(), &modelAt<T>);
    }
};

// mutable model list made empty on first access; the getter hands out the list itself
template <class T>
struct LazyModelList {
    using Stored = std::optional<QList<std::shared_ptr<T>>>;
    using Arg = QList<std::shared_ptr<T>>;
    static const KindOps &ops() { return kindOps<LazyModelList>; }
    static QList<std::shared_ptr<T>> &get(Stored &s)
    {
        if (!s)
            s.emplace();
        return *s;
    }
    static bool read(const QVariant &v, Stored &s) { return ModelList<T>::read(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s) { return ModelList<T>::readJson(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key)
    {
        insertModels(out, key, &get(s), get(s).size(), &modelAt<T>);
    }
};

// plain list (texts, picture addresses): taken unchanged
struct PlainList {
    using Stored = std::optional<QVariantList>;
    using Arg = std::optional<QVariantList>;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        QVariantList list;
        if (!readListValue(v, list))
            return false;
        s = std::move(list);
        return true;
    }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (!v.isArray())
            return false;
        // made from the elements directly: no variant of the whole list to make and copy out again
        QVariantList list;
        v.forEachElement([&list](const TNJsonValue &element) {
            list.append(element.toVariant());
            return true;
        });
        s = std::move(list);
        return true;
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            out.insert(key, *s);
    }
};

struct LazyPlainList {
    using Stored = std::optional<QVariantList>;
    using Arg = QVariantList;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static QVariantList &get(Stored &s)
    {
        if (!s)
            s.emplace();
        return *s;
    }
    static bool read(const QVariant &v, Stored &s) { return PlainList::read(v, s); }
    static bool readJson(const TNJsonValue &v, Stored &s) { return PlainList::readJson(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key) { out.insert(key, get(s)); }
};

// plain dictionary: taken unchanged
struct PlainMap {
    using Stored = std::optional<QVariantMap>;
    using Arg = std::optional<QVariantMap>;
    static const KindOps &ops(); // defined once, in TNBaseBean.cpp
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        const QVariantMap *m = asMap(v);
        if (!m)
            return false;
        s = *m;
        return true;
    }
    static bool readJson(const TNJsonValue &v, Stored &s)
    {
        if (!v.isObject())
            return false;
        return read(v.toVariant(), s);
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            out.insert(key, *s);
    }
};

} // namespace kind

// A date pattern applied in the device's locale and time zone.
struct DateFormatter {
    QString pattern;
    QString stringFromDate(const QDateTime &date) const; // null text for an invalid date
    QDateTime dateFromString(const QString &text) const;  // invalid when the text has another shape
};

} // namespace tn

#define TN_DECLARE_FIELD_(Kind, name, setter, key)                                                            \
private:                                                                                                     \
    mutable tn::kind::Kind::Stored m_##name{};                                                               \
                                                                                                             \
public:                                                                                                      \
    decltype(auto) name() const { return tn::kind::Kind::get(m_##name); }                                    \
    void setter(tn::kind::Kind::Arg value) { m_##name = std::move(value); }

#define TN_PROPERTY_ENTRY_(Kind, name, setter, key)                                                           \
    tn::Property{#name, QString::fromUtf8(key),                                                              \
                 [](TNBaseBean &bean) -> void * { return &static_cast<S &>(bean).m_##name; },                \
                 &tn::kind::Kind::ops()},

// Declares the properties of a model (see the top of this file), its import, export and schema. Only
// declares: TN_MODEL_DEFINE(Class) in the class's .cpp defines them once, so a file that merely uses a
// model does not compile its whole mapping.
#define TN_MODEL(Class, Base, PROPERTIES)                                                                    \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    using TNModelBase_ = Base;                                                                               \
    PROPERTIES(TN_DECLARE_FIELD_)                                                                            \
public:                                                                                                      \
    static const tn::Schema &staticSchema();                                                                 \
    const tn::Schema &schema() const override;                                                               \
    /* the model read from a dictionary, or nullptr when the dictionary is refused ("error: ..." logged) */ \
    static std::shared_ptr<Class> initWithDictionary(const QVariant &dictionary);                            \
    static std::shared_ptr<Class> initWithDictionary(const QVariantMap &dictionary)                          \
    {                                                                                                        \
        return initWithDictionary(QVariant(dictionary));                                                     \
    }                                                                                                        \
    /* the same, read straight from an object of a parsed answer */                                         \
    static std::shared_ptr<Class> initWithJson(const TNJsonValue &object);                                   \
    /* a new model with every property unset */                                                              \
    static std::shared_ptr<Class> create();                                                                  \
    /* the schema's own entries; instantiated only by TN_MODEL_DEFINE */                                    \
    template <class S>                                                                                       \
    static QList<tn::Property> tnOwnProperties_()                                                            \
    {                                                                                                        \
        return {PROPERTIES(TN_PROPERTY_ENTRY_)};                                                             \
    }                                                                                                        \
                                                                                                             \
private:

// Defines what TN_MODEL declares; one line in the model's .cpp.
#define TN_MODEL_DEFINE(Class)                                                                               \
    const tn::Schema &Class::staticSchema()                                                                  \
    {                                                                                                        \
        static const tn::Schema schema(&TNModelBase_::staticSchema(), tnOwnProperties_<Class>());           \
        return schema;                                                                                       \
    }                                                                                                        \
    const tn::Schema &Class::schema() const { return staticSchema(); }                                       \
    std::shared_ptr<Class> Class::create() { return std::make_shared<Class>(); }                             \
    std::shared_ptr<Class> Class::initWithDictionary(const QVariant &dictionary)                             \
    {                                                                                                        \
        auto model = create();                                                                               \
        QString error;                                                                                       \
        if (!model->importDictionary(dictionary, error)) {                                                   \
            tn::logImportError(error);                                                                       \
            return nullptr;                                                                                  \
        }                                                                                                    \
        return model;                                                                                        \
    }                                                                                                        \
    std::shared_ptr<Class> Class::initWithJson(const TNJsonValue &object)                                    \
    {                                                                                                        \
        auto model = create();                                                                               \
        QString error;                                                                                       \
        if (!model->importJson(object, error)) {                                                             \
            tn::logImportError(error);                                                                       \
            return nullptr;                                                                                  \
        }                                                                                                    \
        return model;                                                                                        \
    }

class TNBaseBean {
public:
    TNBaseBean() = default;
    virtual ~TNBaseBean() = default;
    TNBaseBean(const TNBaseBean &) = default;
    TNBaseBean &operator=(const TNBaseBean &) = default;

    static const tn::Schema &staticSchema();
    virtual const tn::Schema &schema() const { return staticSchema(); }

    // The model under its JSON keys: unset objects left out, primitives always, dates as local text.
    QVariantMap toDictionary() const;

    // Fills this model from a dictionary; false (with the reason) when it is refused.
    bool importDictionary(const QVariant &dictionary, QString &error);
    // The same from an object of a parsed answer, by the same rules (the last of repeated keys wins).
    bool importJson(const TNJsonValue &object, QString &error);

    // Sets a property by its name (not its JSON key); undeclared names are dropped with a console line.
    void setValueForKey(const QString &name, const QVariant &value);
    virtual void setValueForUndefinedKey(const QVariant &value, const QString &key);

    // "%.2f" of the single-precision value; "0.00" for a missing number.
    static QString format(std::optional<double> number);

    // New formatters, in the device's locale and time zone: "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
    static tn::DateFormatter dateTimeFormatter();
    static tn::DateFormatter dateFormatter();
};

