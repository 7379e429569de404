// The one masking of the member's own phone, for every length.
#include <gtest/gtest.h>

#include <QList>

#include "util/TNPhoneMask.h"

// Characters four to seven are replaced by exactly four stars whenever the text has more than
// three characters, even when fewer than four are left to hide: "1381" becomes "138****".
// Characters are QString characters, so a Chinese number keeps its first three and its eighth.
TEST(PhoneMask, HidesTheFourthToSeventhCharactersAndNeverReadsPastTheEnd)
{
    struct Case { QString phone; QString shown; };
    const QList<Case> cases{
        {QString(), ""},
        {"", ""},
        {"1", "1"},
        {"138", "138"},
        {"1381", "138****"},
        {"138123", "138****"},
        {"1381234", "138****"},
        {"13812345", "138****5"},
        {"13812345678", "138****5678"},
        {"+8613812345678", "+86****2345678"},
        {"电话一二三四五六", "电话一****六"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNPhoneMask::masked(c.phone), c.shown) << c.phone.toStdString();
    // A null phone gives empty text that is not null, so callers can show it without a check.
    EXPECT_FALSE(TNPhoneMask::masked(QString()).isNull()) << "a missing phone shows as empty text";
}
