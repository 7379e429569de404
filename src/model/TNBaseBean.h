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
// The table makes the stored field, the getter `name()`, the setter `setName()` and the entry the
// importer and exporter walk. Kinds and their JSON forms are in tn::kind below.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class TNBaseBean;

namespace tn {

// One declared property: its name, its JSON key and how to move it between model and dictionary.
struct Property {
    const char *name;
    QString key;
    // false: the value cannot be converted and the dictionary is refused (null values never get here)
    bool (*read)(TNBaseBean &bean, const QVariant &value);
    // adds the value under key, or nothing when an object property is unset
    void (*write)(const TNBaseBean &bean, QVariantMap &out, const QString &key);
};

class Schema {
public:
    Schema(const Schema *base, std::initializer_list<Property> own);
    // in declaration order, the base class's first
    const QList<Property> &properties() const { return m_properties; }
    // the same, sorted by JSON key as QVariantMap sorts its keys (import walks both side by side)
    const QList<const Property *> &propertiesByKey() const { return m_byKey; }
    const Property *find(QStringView name) const;

private:
    QList<Property> m_properties;
    QList<const Property *> m_byKey;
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
void logImportError(const QString &error);

namespace kind {

// text: string in (a number as its decimal text), string out; unset is a null QString
struct Text {
    using Stored = QString;
    using Arg = QString;
    static const QString &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readTextValue(v, s); }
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
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        double d = 0;
        if (!readNumberValue(v, d))
            return false;
        s = d;
        return true;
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
    static qint64 get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readInt64Value(v, s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};

struct Double {
    using Stored = double;
    using Arg = double;
    static double get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readNumberValue(v, s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};

struct Bool {
    using Stored = bool;
    using Arg = bool;
    static bool get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s) { return readBoolValue(v, s); }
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
    static const QDateTime &get(const Stored &s) { return s.date(); }
    static bool read(const QVariant &v, Stored &s) { return readLazyDateValue(v, s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key);
};

// nested model: a JSON object that cannot be read leaves the property unset, it never refuses
template <class T>
struct Model {
    using Stored = std::shared_ptr<T>;
    using Arg = std::shared_ptr<T>;
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        s = asMap(v) ? T::initWithDictionary(v) : nullptr;
        return true;
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            out.insert(key, s->toDictionary());
    }
};

// nested model made on first access, so always written
template <class T>
struct LazyModel {
    using Stored = std::shared_ptr<T>;
    using Arg = std::shared_ptr<T>;
    static const Stored &get(Stored &s)
    {
        if (!s)
            s = std::make_shared<T>();
        return s;
    }
    static bool read(const QVariant &v, Stored &s) { return Model<T>::read(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key) { out.insert(key, get(s)->toDictionary()); }
};

template <class T>
bool readModelList(const QVariant &v, QList<std::shared_ptr<T>> &out)
{
    QVariantList items;
    if (!readListValue(v, items))
        return false;
    out.clear();
    out.reserve(items.size());
    for (const QVariant &item : items) {
        if (!asMap(item))
            return false;
        auto model = T::initWithDictionary(item);
        if (!model)
            return false;
        out.append(std::move(model));
    }
    return true;
}

template <class T>
QVariantList writeModelList(const QList<std::shared_ptr<T>> &list)
{
    QVariantList items;
    items.reserve(list.size());
    for (const auto &model : list)
        items.append(model ? QVariant(model->toDictionary()) : QVariant(QVariantMap()));
    return items;
}

// list of a declared model type: every element must be an object of that model
template <class T>
struct ModelList {
    using Stored = std::optional<QList<std::shared_ptr<T>>>;
    using Arg = std::optional<QList<std::shared_ptr<T>>>;
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        QList<std::shared_ptr<T>> list;
        if (!readModelList(v, list))
            return false;
        s = std::move(list);
        return true;
    }
    static void write(const Stored &s, QVariantMap &out, const QString &key)
    {
        if (s)
            out.insert(key, writeModelList(*s));
    }
};

// mutable model list made empty on first access; the getter hands out the list itself
template <class T>
struct LazyModelList {
    using Stored = std::optional<QList<std::shared_ptr<T>>>;
    using Arg = QList<std::shared_ptr<T>>;
    static QList<std::shared_ptr<T>> &get(Stored &s)
    {
        if (!s)
            s.emplace();
        return *s;
    }
    static bool read(const QVariant &v, Stored &s) { return ModelList<T>::read(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key) { out.insert(key, writeModelList(get(s))); }
};

// plain list (texts, picture addresses): taken unchanged
struct PlainList {
    using Stored = std::optional<QVariantList>;
    using Arg = std::optional<QVariantList>;
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        QVariantList list;
        if (!readListValue(v, list))
            return false;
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
    static QVariantList &get(Stored &s)
    {
        if (!s)
            s.emplace();
        return *s;
    }
    static bool read(const QVariant &v, Stored &s) { return PlainList::read(v, s); }
    static void write(Stored &s, QVariantMap &out, const QString &key) { out.insert(key, get(s)); }
};

// plain dictionary: taken unchanged
struct PlainMap {
    using Stored = std::optional<QVariantMap>;
    using Arg = std::optional<QVariantMap>;
    static const Stored &get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s)
    {
        const QVariantMap *m = asMap(v);
        if (!m)
            return false;
        s = *m;
        return true;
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

template <class Owner, class Kind, typename Kind::Stored Owner::*Field>
Property makeProperty(const char *name, const char *key)
{
    Property p;
    p.name = name;
    p.key = QString::fromUtf8(key);
    p.read = [](TNBaseBean &bean, const QVariant &value) -> bool {
        return Kind::read(value, static_cast<Owner &>(bean).*Field);
    };
    p.write = [](const TNBaseBean &bean, QVariantMap &out, const QString &k) {
        // lazy kinds create their value while being written, as their getters do
        Kind::write(const_cast<Owner &>(static_cast<const Owner &>(bean)).*Field, out, k);
    };
    return p;
}

} // namespace tn

#define TN_DECLARE_FIELD_(Kind, name, setter, key)                                                            \
private:                                                                                                     \
    mutable tn::kind::Kind::Stored m_##name{};                                                               \
                                                                                                             \
public:                                                                                                      \
    decltype(auto) name() const { return tn::kind::Kind::get(m_##name); }                                    \
    void setter(tn::kind::Kind::Arg value) { m_##name = std::move(value); }

#define TN_PROPERTY_ENTRY_(Kind, name, setter, key) tn::makeProperty<Self, tn::kind::Kind, &Self::m_##name>(#name, key),

// Declares the properties of a model (see the top of this file) and its import, export and schema.
#define TN_MODEL(Class, Base, PROPERTIES)                                                                    \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    PROPERTIES(TN_DECLARE_FIELD_)                                                                            \
public:                                                                                                      \
    static const tn::Schema &staticSchema()                                                                  \
    {                                                                                                        \
        static const tn::Schema schema(&Base::staticSchema(), {PROPERTIES(TN_PROPERTY_ENTRY_)});             \
        return schema;                                                                                       \
    }                                                                                                        \
    const tn::Schema &schema() const override { return staticSchema(); }                                     \
    /* the model read from a dictionary, or nullptr when the dictionary is refused ("error: ..." logged) */ \
    static std::shared_ptr<Class> initWithDictionary(const QVariant &dictionary)                             \
    {                                                                                                        \
        auto model = std::make_shared<Class>();                                                              \
        QString error;                                                                                       \
        if (!model->importDictionary(dictionary, error)) {                                                   \
            tn::logImportError(error);                                                                       \
            return nullptr;                                                                                  \
        }                                                                                                    \
        return model;                                                                                        \
    }                                                                                                        \
    static std::shared_ptr<Class> initWithDictionary(const QVariantMap &dictionary)                          \
    {                                                                                                        \
        return initWithDictionary(QVariant(dictionary));                                                     \
    }                                                                                                        \
                                                                                                             \
private:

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

    // Sets a property by its name (not its JSON key); undeclared names are dropped with a console line.
    void setValueForKey(const QString &name, const QVariant &value);
    virtual void setValueForUndefinedKey(const QVariant &value, const QString &key);

    // "%.2f" of the single-precision value; "0.00" for a missing number.
    static QString format(std::optional<double> number);

    // New formatters, in the device's locale and time zone: "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
    static tn::DateFormatter dateTimeFormatter();
    static tn::DateFormatter dateFormatter();
};

