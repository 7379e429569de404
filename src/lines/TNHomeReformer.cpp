/*
 * Turns the home answer into a dictionary of hot lines and banner data, either from its generic
 * QVariant form or straight from the parsed JSON. A missing or non-dictionary "data" gives an
 * empty map; "lineVos" is kept only when it is a list, and "adList" is passed through without a
 * type check.
 */
#include "lines/TNHomeReformer.h"

#include <QVariantList>
#include <QVariantMap>

#include "model/TNLineVo.h"

QVariant TNHomeReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    QVariantMap result;
    // Any answer that is not a dictionary (null, a list, a text) gives the empty result, not an
    // error.
    if (data.metaType().id() != QMetaType::QVariantMap)
        return result;
    const QVariant body = data.toMap().value(QStringLiteral("data"));
    if (body.metaType().id() != QMetaType::QVariantMap)
        return result;
    const QVariantMap home = body.toMap();
    const QString lineVosKey = QString::fromLatin1(kLineVos);
    const QString adListKey = QString::fromLatin1(kAdList);
    // A "lineVos" that is present but not a list is dropped entirely, so the key is absent rather
    // than mapped to an empty list.
    if (home.contains(lineVosKey)) {
        const QVariant lineVos = home.value(lineVosKey);
        if (lineVos.metaType().id() == QMetaType::QVariantList) {
            QVariantList hotLines;
            for (const QVariant &item : lineVos.toList()) {
                if (item.metaType().id() != QMetaType::QVariantMap)
                    continue;
                // initWithDictionary may refuse an element; such elements are skipped, so three
                // maps with one refused give a two-entry list.
                if (std::shared_ptr<TNLineVo> hotLine = TNLineVo::initWithDictionary(item))
                    hotLines.append(QVariant::fromValue(hotLine));
            }
            result.insert(lineVosKey, hotLines);
        }
    }
    if (home.contains(adListKey))
        result.insert(adListKey, home.value(adListKey));
    return result;
}

QVariant TNHomeReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    QVariantMap result;
    const TNJsonValue home = answer.value("data");
    if (!home.isObject())
        return result;
    const TNJsonValue lineVos = home.value(kLineVos);
    if (lineVos.isArray()) {
        QVariantList hotLines;
        // The callback returns true for every element, so the walk covers the whole array.
        lineVos.forEachElement([&hotLines](const TNJsonValue &item) {
            if (std::shared_ptr<TNLineVo> hotLine = item.isObject() ? TNLineVo::initWithJson(item) : nullptr)
                hotLines.append(QVariant::fromValue(hotLine));
            return true;
        });
        result.insert(QString::fromLatin1(kLineVos), hotLines);
    }
    const TNJsonValue adList = home.value(kAdList);
    // The value goes in as its QVariant form whatever its type; the screen filters it later.
    if (adList.isValid())
        result.insert(QString::fromLatin1(kAdList), adList.toVariant());
    return result;
}
