#pragma once
// The 15 common parameters of every request, and the 18 of the (unused) log set.
#include <QString>
#include <QVariantMap>
#include <array>

class AIFCommonParamsGenerator
{
public:
    // "cid", "ostype2", "udid2", "uuid2", "app", "cv", "from", "m", "macid", "o", "pm", "qtime", "uuid", "i", "v"
    static QVariantMap commonParamsDictionary();
    // The same values without the map, in the order of kCommonParamKeys: cheap to compare with the last ones.
    using Values = std::array<QString, 15>;
    static const std::array<const char *, 15> kCommonParamKeys;
    static Values commonParamsValues();
    static QVariantMap commonParamsDictionary(const Values &values);
    static QVariantMap commonParamsDictionaryForLog();
};
