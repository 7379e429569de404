#pragma once
// Reads "contactInfo/query.do": the contacts of the answer's "data" list, in its order.
#include <QList>
#include <memory>

#include "model/TNContactInfo.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNContactListReformer : public RTAPIManagerCallbackDataReformer
{
public:
    using Contacts = QList<std::shared_ptr<TNContactInfo>>;

    // A QVariant holding Contacts: empty when "data" is missing or not a list; elements that are not contact
    // dictionaries are left out.
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    // The same, typed.
    static Contacts contactsOf(const QVariant &answer);
};
