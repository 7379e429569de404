#pragma once
// Turns the flat cargo-type list of "cargoType/queryAllCargoType.do" into its tree: the answer is a
// QList<std::shared_ptr<TNCargoTypeVo>> of the roots, each with its children in `sub`.
#include <QList>
#include <memory>

#include "model/TNCargoTypeVo.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

using TNCargoTypeList = QList<std::shared_ptr<TNCargoTypeVo>>;

class TNCargoTypeQueryAllReformer : public RTAPIManagerCallbackDataReformer
{
public:
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;

    // The roots built from the answer's "data". Entries that are no object, have no id, name a parent that is
    // not listed or hang in a parent cycle are left out with a console line; a later entry with an id already
    // listed replaces the earlier one. Within a level the types keep the server's order.
    static TNCargoTypeList treeFromAnswer(const QVariant &data);
    static TNCargoTypeList treeFromJson(const TNJsonValue &answer);

private:
    // Links the read entries (each with an id, in the server's order) into their tree.
    static TNCargoTypeList treeOf(const TNCargoTypeList &entries);
};
