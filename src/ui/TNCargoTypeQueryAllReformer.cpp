/*
 * Turns the all-cargo-types answer into a tree of roots, whether it arrives as a variant map or as
 * parsed JSON. Both readers take the "data" list and wrap each object entry as a type through
 * addEntry, which keeps only entries that have an id. treeOf then links these entries by their
 * parent ids. A missing or non-list "data" gives an empty tree.
 */
#include "ui/TNCargoTypeQueryAllReformer.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include "util/TNString.h"

QVariant TNCargoTypeQueryAllReformer::reformData(RTAPIBaseManager *, const QVariant &data)
{
    // The tree goes back as a QVariant so that the manager's fetch can unwrap it as a
    // TNCargoTypeList.
    return QVariant::fromValue(treeFromAnswer(data));
}

QVariant TNCargoTypeQueryAllReformer::reformJson(RTAPIBaseManager *, const TNJsonValue &answer)
{
    return QVariant::fromValue(treeFromJson(answer));
}

namespace {
// Adds a read entry; one without id is dropped.
void addEntry(std::shared_ptr<TNCargoTypeVo> type, TNCargoTypeList &entries)
{
    // A null type stands for an entry that was not an object, so it is dropped the same way as one
    // without an id.
    if (!type || TNString::isEmpty(type->id())) {
        qInfo().noquote() << "cargo type without id dropped";
        return;
    }
    // Clearing sub also keeps any nested children in the answer from being counted twice once
    // treeOf appends the linked ones.
    type->setSub({}); // the tree comes from the parent ids alone
    entries.append(type);
}
} // namespace

TNCargoTypeList TNCargoTypeQueryAllReformer::treeFromAnswer(const QVariant &data)
{
    // Anything other than a map, including an invalid variant, reads as no types at all.
    if (data.metaType().id() != QMetaType::QVariantMap)
        return {};
    const QVariantMap answer = data.toMap();
    const auto found = answer.constFind(QStringLiteral("data"));
    if (found == answer.constEnd())
        return {};
    if (found->metaType().id() != QMetaType::QVariantList) {
        qInfo().noquote() << "cargo type list is not a list:" << found->typeName();
        return {};
    }
    TNCargoTypeList entries;
    // Non-map items pass in as null so that addEntry logs and drops them in one place.
    for (const QVariant &item : found->toList())
        addEntry(item.metaType().id() == QMetaType::QVariantMap ? TNCargoTypeVo::initWithDictionary(item) : nullptr,
                 entries);
    return treeOf(entries);
}

TNCargoTypeList TNCargoTypeQueryAllReformer::treeFromJson(const TNJsonValue &answer)
{
    const TNJsonValue list = answer.value("data");
    if (!list.isValid())
        return {};
    if (!list.isArray()) {
        qInfo().noquote() << "cargo type list is not a list:" << int(list.type());
        return {};
    }
    TNCargoTypeList entries;
    list.forEachElement([&entries](const TNJsonValue &item) {
        addEntry(item.isObject() ? TNCargoTypeVo::initWithJson(item) : nullptr, entries);
        return true;
    });
    return treeOf(entries);
}

TNCargoTypeList TNCargoTypeQueryAllReformer::treeOf(const TNCargoTypeList &entries)
{
    // Every node is known before any is linked, so a child may come before its parent.
    TNCargoTypeList roots;
    // For duplicate ids the later index overwrites the earlier one, so each id resolves to one
    // surviving entry and to one parent.
    QHash<QString, qsizetype> indexOfId; // the last entry of each id
    for (qsizetype i = 0; i < entries.size(); ++i)
        indexOfId.insert(entries.at(i)->id(), i);

    // Whether a type's parent chain ends at a root; unknown parents and cycles end nowhere.
    QHash<QString, bool> reachesRoot;
    // Walks up from start until it reaches a cached verdict, a repeat, an empty parent or an
    // unknown parent, then stores that verdict for every id on the walk. For entries [C→B, B→A, A]
    // the call settle(C) walks C, B, A, finds A's parent empty and marks all three true. The later
    // calls for B and A then stop at the cache.
    auto settle = [&](const QString &start) {
        QList<QString> chain;
        QSet<QString> seen;
        QString id = start;
        bool ok = false;
        while (true) {
            if (const auto known = reachesRoot.constFind(id); known != reachesRoot.constEnd()) {
                ok = *known;
                break;
            }
            // With X→Y and Y→X the walk visits X, then Y, then meets X again, so both are marked
            // false.
            if (seen.contains(id)) {
                qInfo().noquote() << "cargo type in a parent cycle:" << id;
                ok = false;
                break;
            }
            seen.insert(id);
            chain.append(id);
            // id is always present in indexOfId, because the start is an entry's own id and each
            // parent is checked before the walk moves on to it.
            const QString parent = entries.at(indexOfId.value(id))->parent();
            if (TNString::isEmpty(parent)) {
                ok = true;
                break;
            }
            // The whole chain below an unknown parent is marked false, so its descendants are
            // dropped too.
            if (!indexOfId.contains(parent)) {
                qInfo().noquote() << QStringLiteral("cargo type can not found parent:%1").arg(parent);
                ok = false;
                break;
            }
            id = parent;
        }
        for (const QString &each : chain)
            reachesRoot.insert(each, ok);
    };

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto &type = entries.at(i);
        if (indexOfId.value(type->id()) != i)
            continue; // replaced by a later entry of the same id
        settle(type->id());
        // Because the entry's whole chain reaches a root, its parent, if it has one, is a kept
        // entry.
        if (!reachesRoot.value(type->id()))
            continue;
        const QString parent = type->parent();
        if (TNString::isEmpty(parent))
            roots.append(type);
        else
            entries.at(indexOfId.value(parent))->sub().append(type);
    }
    return roots;
}
