// Feeds arbitrary bytes through both JSON parsers (QJsonDocument and the simdjson document), both model
// readers (dictionary and parsed answer), the export of every model and the reformers. Beyond not crashing:
// an export read back must export the same dictionary again, both parsers must give the same QVariant form
// where both accept the bytes, and both readers must give the same model where both have the input.
#include "model/TNAddressBean.h"
#include "model/TNCargoTypeVo.h"
#include "model/TNLineVo.h"
#include "model/TNMemberMessageConfig.h"
#include "model/TNMember.h"
#include "model/TNMessageStatReformer.h"
#include "model/TNMessageStatResult.h"
#include "model/TNOrderListPageResult.h"
#include "model/TNOrderMessageListPageResult.h"
#include "model/TNOrderMessageListReformer.h"
#include "model/TNOrderSearchResult.h"
#include "model/TNOrderTraceVo.h"
#include "model/TNPageParam.h"
#include "model/TNProvinceCityBean.h"
#include "model/TNTaskCompleteOption.h"
#include "model/TNUploadReformer.h"

#include "model/TNJsonDocument.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <cstdio>
#include <cstring>
#include <vector>
#include <cstdlib>
#include <ctime>

namespace {

// Equal including the type of every part (QVariant's == compares numbers across types).
bool sameTyped(const QVariant &a, const QVariant &b)
{
    // Two values count as equal only when every part has the same metatype as well, so an int 1
    // and a double 1.0 differ here even though QVariant's == would call them equal.
    if (a.metaType() != b.metaType())
        return false;
    switch (a.metaType().id()) {
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        // QVariantMap keeps its keys sorted, so once the sizes match, walking both maps in step
        // pairs up equal keys; the first key or value that differs ends the walk.
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i.key() != j.key() || !sameTyped(i.value(), j.value()))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameTyped(x[i], y[i]))
                return false;
        }
        return true;
    }
    // Doubles are compared bit for bit, so 0.0 and -0.0 count as different, and a NaN matches a
    // NaN with the same bits.
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        // The metatypes already match, so QVariant's == compares like with like.
        return a == b;
    }
}

// Prints both values as indented JSON, then aborts so that the fuzzer treats the input as a crash.
[[noreturn]] void disagree(const char *what, const QVariant &a, const QVariant &b)
{
    std::fprintf(stderr, "%s:\n%s\n%s\n", what, QJsonDocument::fromVariant(a).toJson().constData(),
                 QJsonDocument::fromVariant(b).toJson().constData());
    std::abort();
}

// Reads one model type from the dictionary form and, when there is a parsed value, from the JSON
// form too. Both readers must accept or refuse together and export the same typed dictionary. An
// accepted model must then survive a round trip: export, import, export again.
template <class Model>
void exercise(const QVariant &value, const TNJsonValue &json)
{
    const auto model = Model::initWithDictionary(value);
    // The value is invalid when the second parser refused the bytes, or when the matching member
    // or element has no parsed counterpart; in that case only the dictionary reader is checked.
    if (json.isValid()) {
        const auto fromJson = Model::initWithJson(json);
        if (bool(model) != bool(fromJson)) {
            std::fprintf(stderr, "one reader refused what the other read (dictionary: %d)\n", bool(model));
            std::abort();
        }
        if (model && !sameTyped(model->toDictionary(), fromJson->toDictionary()))
            disagree("the readers read different models", model->toDictionary(), fromJson->toDictionary());
    }
    if (!model)
        return;
    // The round trip uses QVariantMap's ==, so a number that changes type between the two exports
    // still passes here, unlike in the check between the two readers.
    const QVariantMap first = model->toDictionary();
    const auto again = Model::initWithDictionary(QVariant(first));
    if (!again) {
        std::fprintf(stderr, "an export was refused on import\n");
        std::abort();
    }
    const QVariantMap second = again->toDictionary();
    if (second != first) {
        std::fprintf(stderr, "export not stable:\n%s\n%s\n", QJsonDocument::fromVariant(first).toJson().constData(),
                     QJsonDocument::fromVariant(second).toJson().constData());
        std::abort();
    }
    (void)QJsonDocument::fromVariant(second).toJson(QJsonDocument::Compact);
}

// The comma fold runs exercise for each model type, left to right, on the same value.
template <class... Models>
void exerciseAll(const QVariant &value, const TNJsonValue &json)
{
    (exercise<Models>(value, json), ...);
}

// Every model type is tried on every value, even where the value's shape fits none of them. This
// exercises the readers' refusal paths as well as their successful reads.
void feed(const QVariant &value, const TNJsonValue &json)
{
    exerciseAll<TNOrderInfo, TNLine, TNLineOffer, TNLogisticsCompanyLine, TNLineVo, TNProvinceCityBean, TNCargoType,
                TNCargoTypeVo, TNCargos, TNContactInfo, TNLogisticsInfo, TNPayInfo, TNOrderTraceVo, TNOrderTrackPoint,
                TNOrderValuation, TNValuationItem, TNUser, TNMember, TNMessage, TNOrderMessage, TNMessageStat,
                TNMessageStatResult, TNPageParam, TNPageResult, TNOrderMessageListPageResult, TNOrderListPageResult,
                TNOrderSearchResult, TNMemberMessageConfig, TNTaskCompleteOption, TNAddress, TNAddressPoint,
                TNAddressBean>(value, json);
}

// Each reformer returns a QVariant holding a std::shared_ptr<Result>. value<>() gives an empty
// pointer when the variant is invalid or holds something else, so a refusal shows up as null.
template <class Result>
void sameResult(const char *what, const QVariant &fromDictionary, const QVariant &fromJson)
{
    const auto a = fromDictionary.value<std::shared_ptr<Result>>();
    const auto b = fromJson.value<std::shared_ptr<Result>>();
    if (bool(a) != bool(b)) {
        std::fprintf(stderr, "%s: one reformer refused what the other read\n", what);
        std::abort();
    }
    if (a && !sameTyped(a->toDictionary(), b->toDictionary()))
        disagree(what, a->toDictionary(), b->toDictionary());
}

} // namespace

// Fixes the time zone before any input runs, so date fields read and export the same way on every
// machine and in every run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    QLoggingCategory::setFilterRules(QStringLiteral("*=false")); // "error: ..." lines would flood the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData makes no copy of the bytes, so bytes and everything that points into it are only
    // used within this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Only an object or an array at the top counts as read by Qt. A bare scalar falls to the other
    // parser alone.
    const bool qtRead = error.error == QJsonParseError::NoError && (doc.isObject() || doc.isArray());
    const std::shared_ptr<const TNJsonDocument> parsed = TNJsonDocument::parse(bytes);
    // If neither parser accepted the bytes, there is no value to feed.
    if (!qtRead && !parsed)
        return 0;
    const TNJsonValue json = parsed ? parsed->root() : TNJsonValue();
    // Qt's form is preferred as the dictionary input. The other parser's form is used only when Qt
    // refused the bytes.
    const QVariant root = qtRead ? doc.toVariant() : parsed->toVariant();
    // Where both parsers accept the input, their QVariant forms must match down to each number's
    // type.
    if (qtRead && parsed && !sameTyped(root, parsed->toVariant()))
        disagree("the parsers gave different values", root, parsed->toVariant());
    feed(root, json);
    // the reformers take whole answers
    const QVariant path = TNUploadReformer::instance()->reformData(nullptr, root);
    // Whatever the upload reformer gives back must either be invalid or be a string.
    if (path.isValid() && path.metaType().id() != QMetaType::QString)
        std::abort();
    const QVariant stats = TNMessageStatReformer::instance()->reformData(nullptr, root);
    const QVariant page = TNOrderMessageListReformer::instance()->reformData(nullptr, root);
    // The JSON paths of the reformers can only run on the second parser's document; their results
    // must match the dictionary paths' results.
    if (parsed) {
        if (!sameTyped(path, TNUploadReformer::instance()->reformJson(nullptr, json)))
            disagree("the upload reformers differ", path, TNUploadReformer::instance()->reformJson(nullptr, json));
        sameResult<TNMessageStatResult>("the stat reformers differ", stats,
                                        TNMessageStatReformer::instance()->reformJson(nullptr, json));
        sameResult<TNOrderMessageListPageResult>("the page reformers differ", page,
                                                 TNOrderMessageListReformer::instance()->reformJson(nullptr, json));
    }
    // also each member of the top level, as answers nest their models under "data"
    if (const QVariantMap *map = tn::asMap(root)) {
        // Each member is paired with the parsed member of the same key, so both readers see the
        // same nested value.
        for (auto it = map->begin(); it != map->end(); ++it)
            feed(it.value(), json.value(it.key().toStdString()));
    } else if (root.metaType().id() == QMetaType::QVariantList) {
        // Array elements are paired by index with the parsed elements collected below. A list
        // element with no parsed counterpart gets an empty TNJsonValue, as at the top when the
        // second parser refused.
        const QVariantList list = root.toList();
        qsizetype i = 0;
        std::vector<TNJsonValue> elements;
        json.forEachElement([&elements](const TNJsonValue &v) {
            elements.push_back(v);
            return true;
        });
        for (const QVariant &v : list) {
            feed(v, i < static_cast<qsizetype>(elements.size()) ? elements[static_cast<size_t>(i)] : TNJsonValue());
            ++i;
        }
    }
    return 0;
}
