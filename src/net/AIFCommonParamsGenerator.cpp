/*
 * Supplies the fifteen common request parameters, read from the shared AIFAppContext, either as an
 * array of texts or as a map that pairs each text with the key at the same index of
 * kCommonParamKeys. A separate map of eighteen log parameters is built from the same context.
 */
#include "net/AIFCommonParamsGenerator.h"

#include "net/AIFAppContext.h"

// Position k names values[k], so this order must match the order of the fields in
// commonParamsValues().
const std::array<const char *, 15> AIFCommonParamsGenerator::kCommonParamKeys = {
    "cid", "ostype2", "udid2", "uuid2", "app", "cv", "from", "m", "macid", "o", "pm", "qtime", "uuid", "i", "v",
};

AIFCommonParamsGenerator::Values AIFCommonParamsGenerator::commonParamsValues()
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    return Values{
        c->cid(), c->ostype2(), c->udid2(), c->uuid2(), c->appName(), c->cv(),    c->from(), c->m(),
        c->macid(), c->o(),     c->pm(),    c->qtime(), c->uuid(),    c->i(), c->v(),
    };
}

QVariantMap AIFCommonParamsGenerator::commonParamsDictionary(const Values &values)
{
    QVariantMap map;
    for (std::size_t k = 0; k < kCommonParamKeys.size(); ++k)
        map.insert(QString::fromLatin1(kCommonParamKeys[k]), values[k]);
    return map;
}

QVariantMap AIFCommonParamsGenerator::commonParamsDictionary()
{
    return commonParamsDictionary(commonParamsValues());
}

QVariantMap AIFCommonParamsGenerator::commonParamsDictionaryForLog()
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    // Two entries are fixed texts, "ver" and "p", and "os" and "v" both take c->v().
    return QVariantMap{
        {"guid", c->guid()}, {"dvid", c->udid2()},     {"net", c->net()},     {"ver", "1.0"},
        {"ip", c->ip()},     {"mac", c->macid()},      {"geo", c->geo()},     {"uid", c->uid()},
        {"chat_id", c->chatid()}, {"ccid", c->ccid()}, {"gcid", c->gcid()},  {"p", "ios"},
        {"os", c->v()},      {"v", c->v()},            {"app", c->appName()}, {"ch", c->channelID()},
        {"ct", c->ct()},     {"pmodel", c->pmodel()},
    };
}
