/*
 * Replaces up to four characters from index 3 with "****": "13812345678" gives "138****5678", and
 * the 5-character "12345" gives "123****".
 */
#include "util/TNPhoneMask.h"

namespace TNPhoneMask {

QString masked(const QString &phone)
{
    static const QString stars = QStringLiteral("****");
    if (phone.size() <= 3)
        return phone.isNull() ? QString(QLatin1String("")) : phone;
    const qsizetype hidden = phone.size() >= 7 ? 4 : phone.size() - 3;
    QString shown = phone;
    return shown.replace(3, hidden, stars);
}

} // namespace TNPhoneMask
