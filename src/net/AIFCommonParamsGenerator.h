#pragma once
// The 15 common parameters of every request, and the 18 of the (unused) log set.
#include <QVariantMap>

class AIFCommonParamsGenerator
{
public:
    // "cid", "ostype2", "udid2", "uuid2", "app", "cv", "from", "m", "macid", "o", "pm", "qtime", "uuid", "i", "v"
    static QVariantMap commonParamsDictionary();
    static QVariantMap commonParamsDictionaryForLog();
};
