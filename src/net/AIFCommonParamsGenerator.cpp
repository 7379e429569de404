#include "net/AIFCommonParamsGenerator.h"

#include "net/AIFAppContext.h"

QVariantMap AIFCommonParamsGenerator::commonParamsDictionary()
{
    AIFAppContext *c = AIFAppContext::sharedInstance();
    return QVariantMap{
        {"cid", c->cid()},   {"ostype2", c->ostype2()}, {"udid2", c->udid2()}, {"uuid2", c->uuid2()},
        {"app", c->appName()}, {"cv", c->cv()},         {"from", c->from()},   {"m", c->m()},
        {"macid", c->macid()}, {"o", c->o()},           {"pm", c->pm()},       {"qtime", c->qtime()},
        {"uuid", c->uuid()}, {"i", c->i()},             {"v", c->v()},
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
