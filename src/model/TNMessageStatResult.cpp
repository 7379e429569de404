/*
 * Adds up the unread counts of every statistic in the answer's list.
 */
#include "model/TNMessageStatResult.h"

TN_MODEL_DEFINE(TNMessageStatResult)

qint64 TNMessageStatResult::totalUnread() const
{
    qint64 total = 0;
    if (data()) {
        for (const auto &stat : *data()) {
            // Null entries in the list add nothing.
            if (stat)
                total += stat->unreadCount();
        }
    }
    return total;
}
