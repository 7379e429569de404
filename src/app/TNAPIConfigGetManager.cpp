/*
 * Keeps the remote configuration for the program: the shared instance sends its keys as one
 * comma-joined "keys" parameter, the success callback swaps in the answer's "data" object and
 * announces each key that is new or changed, and the readers turn the kept values into text, a
 * number or a flag, with built-in fallbacks. The instance is its own delegate, parameter source
 * and validator, and it forwards answer checks to the default validator. A failed load leaves the
 * kept values as they were.
 */
#include "app/TNAPIConfigGetManager.h"

#include <QMetaType>
#include <mutex>

#include "app/TNEvents.h"
#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "util/TNStringUtils.h"

namespace {

// A missing key gives an invalid QVariant, and a JSON null may arrive either as a null variant or
// as one holding nullptr; all three count as absent.
bool isNullOrMissing(const QVariant &v) { return !v.isValid() || v.isNull() || v.metaType().id() == QMetaType::Nullptr; }

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A number's text as the server would have written it ("0.0005", "12").
QString textOf(const QVariant &v)
{
    // Fifteen significant digits render a double 12 as "12" and 0.0005 as "0.0005". Any type not
    // listed here, such as a list or a map, gives "", which the readers treat as missing.
    if (isNumber(v))
        return QString::number(v.toDouble(), 'g', 15);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return QString();
}

} // namespace

std::shared_ptr<TNAPIConfigGetManager> TNAPIConfigGetManager::instance()
{
    static std::once_flag once;
    static std::shared_ptr<TNAPIConfigGetManager> *shared = nullptr;
    std::call_once(once, [] {
        shared = new std::shared_ptr<TNAPIConfigGetManager>(std::make_shared<TNAPIConfigGetManager>());
    });
    return *shared;
}

namespace {
QStringList defaultKeys()
{
    return {QString::fromLatin1(TNAPIConfigGetManager::kHotLineKey),
            QString::fromLatin1(TNAPIConfigGetManager::kOrderSubmitKey),
            QString::fromLatin1(TNAPIConfigGetManager::kInsureScaleKey)};
}
} // namespace

TNAPIConfigGetManager::TNAPIConfigGetManager() : m_keys(defaultKeys())
{
    setDelegate(this);
    setParamSource(this);
    setValidator(this);
}

QString TNAPIConfigGetManager::defaultHotLine()
{
    return fd::Settings::value("TARN_TEL_HOTLINE");
}

QVariantMap TNAPIConfigGetManager::configDic() const { return m_configDic; }

void TNAPIConfigGetManager::refreshData()
{
    clearCache();
    loadData();
}

void TNAPIConfigGetManager::reset()
{
    cancelAllRequests();
    clearCache();
    m_keys = defaultKeys();
    m_configDic.clear();
    m_hasConfig = false;
}

QVariant TNAPIConfigGetManager::rawValue(const QString &key) const
{
    // This reads the shared instance, not this object, so a separately constructed manager answers
    // with the shared one's values. Until an answer with a data object has been accepted, every
    // key reads as absent.
    const auto shared = instance();
    if (!shared->m_hasConfig)
        return QVariant();
    const QVariant value = shared->m_configDic.value(key);
    return isNullOrMissing(value) ? QVariant() : value;
}

QString TNAPIConfigGetManager::stringForKey(const QString &key, const QString &defValue) const
{
    const QString text = textOf(rawValue(key));
    return TNStringUtils::isEmpty(text) ? defValue : text;
}

QVariant TNAPIConfigGetManager::numberForKey(const QString &key, const QVariant &defValue) const
{
    const QVariant value = rawValue(key);
    // A value that textOf cannot render, such as a list or a map, also falls back to defValue. Any
    // other value is returned unchanged in its own type, whether string or number.
    if (!value.isValid() || TNStringUtils::isEmpty(textOf(value)))
        return defValue;
    return value;
}

QString TNAPIConfigGetManager::configForHotLine() const
{
    return stringForKey(QString::fromLatin1(kHotLineKey), defaultHotLine());
}

QVariant TNAPIConfigGetManager::configForInsureScale() const
{
    // Trace: a missing key returns the float default at once; the text "0.001" parses to 0.001;
    // "abc" or a bool true (text "true") fails to parse and gives the default.
    const QVariant value = numberForKey(QString::fromLatin1(kInsureScaleKey), QVariant(kDefaultInsureScale));
    if (isNumber(value))
        return value;
    // A text that is no number would otherwise price insurance at 0.
    bool ok = false;
    const double parsed = textOf(value).trimmed().toDouble(&ok);
    return ok ? QVariant(parsed) : QVariant(kDefaultInsureScale);
}

bool TNAPIConfigGetManager::configForOrderSubmit() const
{
    // A missing key defaults to "true", so submitting stays enabled. Any other text, such as
    // "false" or a number 1 (text "1"), is compared against "true" by TNStringUtils::isEquals.
    return TNStringUtils::isEquals(stringForKey(QString::fromLatin1(kOrderSubmitKey), QStringLiteral("true")),
                                   QStringLiteral("true"));
}

QString TNAPIConfigGetManager::methodName() const { return QStringLiteral("conf/multiGet.do"); }
QString TNAPIConfigGetManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIConfigGetManager::requestType() const { return RTAPIManagerRequestTypePOST; }

QVariantMap TNAPIConfigGetManager::paramsForApi(RTAPIBaseManager *)
{
    return {{QStringLiteral("keys"), m_keys.join(QLatin1Char(','))}};
}

bool TNAPIConfigGetManager::isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data)
{
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
}

bool TNAPIConfigGetManager::isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
{
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackJson(manager, answer);
}

bool TNAPIConfigGetManager::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &) { return true; }

void TNAPIConfigGetManager::managerCallAPIDidSuccess(RTAPIBaseManager *manager)
{
    const TNJsonValue data = manager->fetchedAnswer().value("data");
    // A "data" that is no object counts as none: the readers fall back to their defaults.
    const bool hasNew = data.isObject();
    const QVariantMap newValues = hasNew ? data.toVariant().toMap() : QVariantMap();
    const bool hadOld = m_hasConfig;
    const QVariantMap oldValues = m_configDic;

    m_configDic = newValues;
    m_hasConfig = hasNew;

    if (hadOld == hasNew && oldValues == newValues)
        return;
    // Only keys that are new, or whose value changed, are posted, each with its new value as the
    // payload. Keys that disappear are not announced, and an answer without data posts nothing
    // even though the readers fall back to their defaults. Example: old {a:1,b:2} and new
    // {a:1,b:3,c:4} posts for b and c only.
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it) {
        if (oldValues.contains(it.key()) && oldValues.value(it.key()) == it.value())
            continue;
        fd::NotificationCenter::instance().post(TNEvents::kEventConfigChangedPrefix + it.key(), it.value());
    }
}

void TNAPIConfigGetManager::managerCallAPIDidFailed(RTAPIBaseManager *)
{
    // The values of the last accepted answer stay in force.
}

#include "moc_TNAPIConfigGetManager.cpp"
