/*
 * Serves settings from environment variables, falling back to the built-in values in kKnown or to
 * a caller's default. Each variable's text is read from the environment at its first use and
 * cached in a hash guarded by a mutex. set, unset and reread change that cache under the same
 * lock, so later reads see their changes. Typed getters parse the cached text (trimmed) and use
 * the default when it is empty or unparsable. The table-based overloads find defaults through a
 * hash built once from kKnown.
 */
#include "platform/foundation/Settings.h"

#include <QHash>
#include <cstring>
#include <mutex>

namespace fd {

namespace {

// Every setting the program reads, with its built-in value: the one place these values are written. The README
// lists them (a test holds the two together).
const Settings::Known kKnown[] = {
    { "TARN_HOME", "", "folder of all state kept on the device (user defaults, cookies, image cache, Library)" },
    { "TARN_API_BASE_URL", "http://127.0.0.1:8686", "base URL of the service's API" },
    { "TARN_WECHAT_APP_ID", "wx5f0c2e9a1d7b3846", "WeChat application identifier (also the scheme of its callbacks)" },
    { "TARN_WECHAT_INSTALLED", "true", "whether the WeChat app counts as installed" },
    { "TARN_PUSH_ACCESS_ID", "2200187342", "push service access identifier" },
    { "TARN_PUSH_ACCESS_KEY", "I7M2X4K9QW3B", "push service application key" },
    { "TARN_PUSH_URL", "",
      "address of the push service's event stream (server-sent events), e.g. the demo's /push/stream; empty: no "
      "pushes" },
    { "TARN_MAP_KEY", "3f9a1c7e52d84b60a9e1f0c6d27b8e45", "map, search and location services key" },
    { "TARN_LOCATION", "",
      "the device's position, \"latitude,longitude\" in degrees (e.g. \"30.59,114.30\"); unset: location services "
      "off" },
    { "TARN_SHOTS", "", "tests save PNGs of their screens into this folder" },
    { "TARN_REQUEST_TIMEOUT_MS", "40000", "time-out of one API request, in milliseconds" },
    { "TARN_MAX_ANSWER_BYTES", "16777216",
      "largest answer of one API request, in bytes; a larger one is cut off as a transport failure" },
    { "TARN_MAX_PICTURE_BYTES", "10485760",
      "largest picture loaded from the network, in bytes; a larger one is cut off and not shown" },
    { "TARN_API_SIGNATURE", "tarnsig", "the signature word sent with signed requests" },
    { "TARN_API_PUBLIC_KEY", "", "the public key of the API service" },
    { "TARN_MAP_DIRECTIONS_URL", "http://maps.googleapis.com/maps/api/", "base URL of the map-directions web service" },
    { "TARN_TEL_HOTLINE", "400-880-5656", "customer hotline used until the remote configuration gives one" },
    { "TARN_COMPANY_BANK_NAME", "中国工商银行广州天河支行",
      "bank branch of the company account shown for an offline transfer" },
    { "TARN_COMPANY_BANK_ACCOUNT", "3602 0000 0910 0123 456", "company bank account shown for an offline transfer" },
    { "TARN_COMPANY_BANK_NO", "102581000000", "routing number of that bank branch" },
    { "TARN_PAYMENT_NOTIFY_BASE_URL", "",
      "service the payment stand-ins notify of a confirmed payment, as a vendor's server would (unset: the API's base "
      "URL)" },
    { "TARN_PAYMENT_NOTIFY_KEY", "",
      "key the payment stand-ins sign their notifications with (the demo service checks it); unset: none is sent" },
    { "TARN_WEB_SITE_URL", "https://tarn.example.com", "the service's web site, shown and opened by the about screen" },
    // The QR picture about_qr encodes this default (tools/pictures reads it from here).
    { "TARN_APP_DOWNLOAD_URL", "https://tarn.example.com/app/download",
      "the application's download address, copied by the share screen" },
};

// What was read of each variable ("" when unset, as qEnvironmentVariable gives); any thread may read settings.
struct Reads
{
    // Held across the lookup and the insert, so two threads reading the same new variable store it
    // once.
    std::mutex mutex;
    // An empty string stands for both an unset variable and one set to "", and value() treats each
    // as "use the default".
    QHash<QByteArray, QString> values;
};

Reads &reads()
{
    // Never destroyed: a thread may still read a setting while the process exits.
    static Reads *r = new Reads;
    return *r;
}

QString environment(const char *envName)
{
    Reads &r = reads();
    // The lookup key borrows the caller's text without copying. The stored key at the insert is a
    // deep copy, because envName's memory stays the caller's.
    const QByteArray name = QByteArray::fromRawData(envName, qsizetype(std::strlen(envName)));
    std::lock_guard lock(r.mutex);
    auto it = r.values.constFind(name);
    // Only the first use reaches the environment. A change made outside set or unset is seen only
    // after reread().
    if (it == r.values.cend())
        it = r.values.insert(QByteArray(envName), qEnvironmentVariable(envName));
    return *it;
}

} // namespace

void Settings::set(const char *envName, const QByteArray &value)
{
    Reads &r = reads();
    std::lock_guard lock(r.mutex);
    // The environment and the cache change under one lock, so no reader can cache the old value in
    // between.
    qputenv(envName, value);
    r.values.insert(QByteArray(envName), qEnvironmentVariable(envName));
}

void Settings::unset(const char *envName)
{
    Reads &r = reads();
    std::lock_guard lock(r.mutex);
    qunsetenv(envName);
    // Storing "" rather than erasing the entry answers the next read from the cache.
    r.values.insert(QByteArray(envName), QString());
}

void Settings::reread()
{
    Reads &r = reads();
    std::lock_guard lock(r.mutex);
    // Every variable is fetched from the environment again at its next use.
    r.values.clear();
}

QString Settings::value(const char *envName, const QString &builtInDefault)
{
    const QString v = environment(envName);
    // A variable set to "" cannot override a non-empty default.
    return v.isEmpty() ? builtInDefault : v;
}

QString Settings::builtInDefault(const char *envName)
{
    // Requests look several up each: the texts are made once, and found by a hash rather than a walk of the table.
    static const QHash<QByteArrayView, QString> defaults = [] {
        QHash<QByteArrayView, QString> byName;
        for (const Known &k : kKnown)
            byName.insert(QByteArrayView(k.name), QString::fromUtf8(k.defaultValue));
        return byName;
    }();
    // An unknown name gives an empty QString.
    return defaults.value(QByteArrayView(envName, qsizetype(std::strlen(envName))));
}

QString Settings::value(const char *envName)
{
    // Requests read several settings each; the built-in text is made only when it is the answer.
    const QString v = environment(envName);
    return v.isEmpty() ? builtInDefault(envName) : v;
}

int Settings::intValue(const char *envName)
{
    bool ok = false;
    // " 500 " gives 500. "5s" fails to parse and gives the table's default, and an unknown name
    // then gives "".toInt(), which is 0.
    const int v = environment(envName).trimmed().toInt(&ok);
    return ok ? v : builtInDefault(envName).toInt();
}

bool Settings::boolValue(const char *envName)
{
    // The table's text is read with the same words as the variable, so a default of "true" gives
    // true and an empty one gives false.
    const QString d = builtInDefault(envName).toLower();
    return boolValue(envName, d == "1" || d == "true" || d == "yes" || d == "on");
}

int Settings::intValue(const char *envName, int builtInDefault)
{
    bool ok = false;
    const int v = environment(envName).trimmed().toInt(&ok);
    return ok ? v : builtInDefault;
}

double Settings::doubleValue(const char *envName, double builtInDefault)
{
    bool ok = false;
    const double v = environment(envName).trimmed().toDouble(&ok);
    return ok ? v : builtInDefault;
}

bool Settings::boolValue(const char *envName, bool builtInDefault)
{
    const QString v = environment(envName).trimmed().toLower();
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    // Anything else, including an empty value or "maybe", gives the caller's default.
    return builtInDefault;
}

QList<Settings::Known> Settings::known()
{
    // A copy of the table, in table order.
    return QList<Known>(std::begin(kKnown), std::end(kKnown));
}

} // namespace fd
