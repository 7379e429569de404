/*
 * Minifies a parsed value back into JSON bytes through simdjson, giving empty bytes for an invalid
 * value.
 */
#include "model/TNJsonText.h"

#include "model/TNJsonValueAccess.h"

namespace TNJsonText {

QByteArray compact(const TNJsonValue &value)
{
    if (!value.isValid())
        return {};
    const std::string text = simdjson::minify(TNJsonValueAccess::get(value));
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace TNJsonText
