#include "net/AIFCommonParamsGenerator.h"

#include "net/AIFAppContext.h"

QVariantMap AIFCommonParamsGenerator::commonParamsDictionary()
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    // Literal keys: this map is made for every request.
    return QVariantMap{
        {QStringLiteral("cid"), c->cid()}, {QStringLiteral("ostype2"), c->ostype2()},
        {QStringLiteral("udid2"), c->udid2()}, {QStringLiteral("uuid2"), c->uuid2()},
        {QStringLiteral("app"), c->appName()}, {QStringLiteral("cv"), c->cv()}, {QStringLiteral("from"), c->from()},
        {QStringLiteral("m"), c->m()}, {QStringLiteral("macid"), c->macid()}, {QStringLiteral("o"), c->o()},
        {QStringLiteral("pm"), c->pm()}, {QStringLiteral("qtime"), c->qtime()}, {QStringLiteral("uuid"), c->uuid()},
        {QStringLiteral("i"), c->i()}, {QStringLiteral("v"), c->v()},
    };
}

QVariantMap AIFCommonParamsGenerator::commonParamsDictionaryForLog()
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    return QVariantMap{
        {"guid", c->guid()}, {"dvid", c->udid2()},     {"net", c->net()},     {"ver", "1.0"},
        {"ip", c->ip()},     {"mac", c->macid()},      {"geo", c->geo()},     {"uid", c->uid()},
        {"chat_id", c->chatid()}, {"ccid", c->ccid()}, {"gcid", c->gcid()},  {"p", "ios"},
        {"os", c->v()},      {"v", c->v()},            {"app", c->appName()}, {"ch", c->channelID()},
        {"ct", c->ct()},     {"pmodel", c->pmodel()},
    };
}
