/*
 * Formats a contact's address and gives contacts an identity based on their id. isEqual accepts
 * only objects of exactly this class and then defers to isEqualToInfo, and hash follows the same
 * id rule.
 */
#include "model/TNContactInfo.h"

#include "util/TNStringUtils.h"

#include <QHash>
#include <typeinfo>

TN_MODEL_DEFINE(TNContactInfo)

QString TNContactInfo::addressFormatted() const
{
    return QStringLiteral("%1%2 %3")
        .arg(TNStringUtils::trimToEmpty(province()), TNStringUtils::trimToEmpty(city()),
             TNStringUtils::trimToEmpty(address()));
}

bool TNContactInfo::isEqual(const TNBaseBean *other) const
{
    if (other == this)
        return true;
    if (!other || typeid(*other) != typeid(*this))
        return false;
    return isEqualToInfo(static_cast<const TNContactInfo *>(other));
}

bool TNContactInfo::isEqualToInfo(const TNContactInfo *other) const
{
    if (other == this)
        return true;
    if (!other)
        return false;
    // Two contacts that both lack an id count as equal, and hash gives both of them 0.
    if (id().isNull() && other->id().isNull())
        return true;
    return !id().isNull() && !other->id().isNull() && id() == other->id();
}

size_t TNContactInfo::hash() const
{
    return id().isNull() ? 0 : qHash(id());
}
