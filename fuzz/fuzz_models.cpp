// Feeds arbitrary bytes through JSON parsing, the import and export of every model and the reformers. Beyond
// not crashing, an export read back must export the same dictionary again.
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

#include <QJsonDocument>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

template <class Model>
void exercise(const QVariant &value)
{
    const auto model = Model::initWithDictionary(value);
    if (!model)
        return;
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

template <class... Models>
void exerciseAll(const QVariant &value)
{
    (exercise<Models>(value), ...);
}

void feed(const QVariant &value)
{
    exerciseAll<TNOrderInfo, TNLine, TNLineOffer, TNLogisticsCompanyLine, TNLineVo, TNProvinceCityBean, TNCargoType,
                TNCargoTypeVo, TNCargos, TNContactInfo, TNLogisticsInfo, TNPayInfo, TNOrderTraceVo, TNOrderTrackPoint,
                TNOrderValuation, TNValuationItem, TNUser, TNMember, TNMessage, TNOrderMessage, TNMessageStat,
                TNMessageStatResult, TNPageParam, TNPageResult, TNOrderMessageListPageResult, TNOrderListPageResult,
                TNOrderSearchResult, TNMemberMessageConfig, TNTaskCompleteOption, TNAddress, TNAddressPoint,
                TNAddressBean>(value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    QLoggingCategory::setFilterRules(QStringLiteral("*=false")); // "error: ..." lines would flood the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                                              static_cast<qsizetype>(size)));
    if (doc.isNull())
        return 0;
    const QVariant root = doc.toVariant();
    feed(root);
    // the reformers take whole answers
    const QVariant path = TNUploadReformer::instance()->reformData(nullptr, root);
    if (path.isValid() && path.metaType().id() != QMetaType::QString)
        std::abort();
    (void)TNMessageStatReformer::instance()->reformData(nullptr, root);
    (void)TNOrderMessageListReformer::instance()->reformData(nullptr, root);
    // also each member of the top level, as answers nest their models under "data"
    if (const QVariantMap *map = tn::asMap(root)) {
        for (const QVariant &v : *map)
            feed(v);
    } else if (root.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &v : root.toList())
            feed(v);
    }
    return 0;
}
