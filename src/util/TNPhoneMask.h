#pragma once
// The member's own phone as every screen shows it: part of the number behind "****".
#include <QString>

namespace TNPhoneMask {

// 7 or more characters: the 4th to 7th become "****" (an 11-digit number keeps its first three and last four
// digits); 4 to 6 characters: from the 4th to the end; 3 or fewer: as they are. A missing phone gives "".
QString masked(const QString &phone);

} // namespace TNPhoneMask
