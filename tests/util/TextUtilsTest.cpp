// Text helpers: emptiness, trimming, comparison, patterns, amounts, HTML, dialling.
#include "platform/foundation/UrlOpener.h"
#include "model/TNBaseBean.h"
#include "util/TNString.h"
#include "util/TNStringUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One or more three-character prefixes 13x, 14x, 15x, 17x or 18x, then eight digits, anchored at
// both ends. One prefix gives eleven digits, a 16x number fails, and ten or twelve digits fail.
const QString kMobileRule = QStringLiteral(R"(^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\d{8})$)");
}

TEST(TextUtils, Emptiness)
{
    // An invalid variant, a null-pointer variant and an empty string count as empty. A single
    // space and a non-string value such as 3 do not.
    EXPECT_TRUE(TNStringUtils::isEmpty(QVariant()));
    EXPECT_TRUE(TNStringUtils::isEmpty(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(TNStringUtils::isEmpty(QVariant(QString(""))));
    EXPECT_FALSE(TNStringUtils::isEmpty(QVariant(QString(" "))));
    EXPECT_FALSE(TNStringUtils::isEmpty(QVariant(3)));
    EXPECT_TRUE(TNStringUtils::isEmpty(QString()));
    EXPECT_FALSE(TNStringUtils::isEmpty(QString(" ")));
    EXPECT_TRUE(TNStringUtils::isNotEmpty(QString("a")));
    EXPECT_TRUE(TNString::isEmpty(QVariant()));
    EXPECT_EQ(TNStringUtils::trimToEmpty(" "), "");
    // trimToEmpty never returns null, even for null input. It strips newlines and tabs as well as
    // spaces.
    EXPECT_EQ(TNStringUtils::trimToEmpty(QString()), "");
    EXPECT_FALSE(TNStringUtils::trimToEmpty(QString()).isNull());
    EXPECT_EQ(TNStringUtils::trimToEmpty("\n 武汉市 \t"), "武汉市");
}

TEST(TextUtils, Comparisons)
{
    // isEquals is false whenever a side is null, even null against null, yet true for two empty
    // non-null strings. It compares case-sensitively.
    EXPECT_FALSE(TNStringUtils::isEquals(QString(), QString()));
    EXPECT_FALSE(TNStringUtils::isEquals("abc", QString()));
    EXPECT_FALSE(TNStringUtils::isEquals("abc", "ABC"));
    EXPECT_TRUE(TNStringUtils::isEquals("QZ99999", "QZ99999"));
    EXPECT_TRUE(TNStringUtils::isEquals("", ""));
    EXPECT_TRUE(TNStringUtils::isEqualsCaseInsensitive("abc", "ABC"));
    EXPECT_FALSE(TNStringUtils::isEqualsCaseInsensitive(QString(), QString()));
    // ifString tests containment. An empty needle or a null haystack gives false.
    EXPECT_TRUE(TNStringUtils::ifString("运单消息", "消息"));
    EXPECT_FALSE(TNStringUtils::ifString("运单消息", ""));
    EXPECT_FALSE(TNStringUtils::ifString(QString(), "a"));
}

TEST(TextUtils, Patterns)
{
    // isValidWithRegex searches for a match anywhere: "tel 123 x" matches \d{3}. It matches
    // case-insensitively, since "ABC" passes "abc". Null text, a null pattern and a pattern that
    // does not compile, such as "(", all give false. string must agree with it on every case.
    struct Case {
        QString text;
        QString pattern;
        bool valid;
    } cases[] = {
        {"13800138000", kMobileRule, true},   {"14712345678", kMobileRule, true},
        {"15012345678", kMobileRule, true},   {"17012345678", kMobileRule, true},
        {"18912345678", kMobileRule, true},   {"16612345678", kMobileRule, false},
        {"1380013800", kMobileRule, false},   {"138001380001", kMobileRule, false},
        {"tel 123 x", R"(\d{3})", true},      {"ABC", "abc", true},
        {"abc", QString(), false},            {QString(), "a", false},
        {"abc", "(", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TNString::isValidWithRegex(c.text, c.pattern), c.valid) << c.text.toStdString() << " " << c.pattern.toStdString();
        EXPECT_EQ(TNStringUtils::string(c.text, c.pattern), c.valid);
    }
}

TEST(TextUtils, AmountsInSinglePrecision)
{
    // Amounts are rounded as single-precision floats. 0.045 as a float is slightly above 0.045 and
    // rounds up, while 0.055 as a float is slightly below and rounds down. 16777217 has no float
    // form and becomes 16777216, which is 2^24.
    EXPECT_EQ(TNStringUtils::format(2.5), "2.50");
    EXPECT_EQ(TNStringUtils::format(std::nullopt), "0.00");
    EXPECT_EQ(TNStringUtils::format(4.35), "4.35");
    // values whose two decimals differ between single and double precision
    EXPECT_EQ(TNStringUtils::format(0.045), "0.05"); // double gives 0.04
    EXPECT_EQ(TNStringUtils::format(0.055), "0.05"); // double gives 0.06
    EXPECT_EQ(TNStringUtils::format(16777217.0), "16777216.00"); // beyond float precision
    // The bean's format gives the same results, the missing value included.
    EXPECT_EQ(TNBaseBean::format(0.045), "0.05");
    EXPECT_EQ(TNBaseBean::format(std::nullopt), "0.00");
}

TEST(TextUtils, TwoDecimalsRoundAsPrintfDoes)
{
    struct Case { double value; const char *shown; };
    // fixed2 rounds the exact binary value of the double to two places. Exact ties go to the even
    // digit (0.125 gives 0.12, 0.375 gives 0.38). A negative value keeps its sign, and 1e15 is
    // written in full, with no exponent.
    const Case cases[] = {
        {0.125, "0.12"},   // exact tie: to even
        {1.125, "1.12"},
        {12.625, "12.62"},
        {0.375, "0.38"},   // exact tie: to even, upwards
        {250 * 0.0005, "0.12"}, // an insurance premium that lands on a tie
        {2.675, "2.67"},   // 2.67499999... in binary
        {-0.125, "-0.12"},
        {0.0, "0.00"},
        {1e15, "1000000000000000.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TNStringUtils::fixed2(c.value), QString::fromLatin1(c.shown)) << c.value;
    // the line's price text uses the same rounding
    EXPECT_EQ(TNStringUtils::format(12.625), "12.62");
}

TEST(TextUtils, SmallHelpers)
{
    // isNumeric accepts digits only: a decimal point or a sign fails.
    EXPECT_TRUE(TNStringUtils::isNumeric("0123"));
    EXPECT_FALSE(TNStringUtils::isNumeric("12.3"));
    EXPECT_FALSE(TNStringUtils::isNumeric("-1"));
    // genUUID gives upper-case hex in 8-4-4-4-12 groups, and a second call gives a different
    // value.
    const QString uuid = TNStringUtils::genUUID();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(uuid).hasMatch()) << uuid.toStdString();
    EXPECT_NE(uuid, TNStringUtils::genUUID());
    // random(n) gives exactly n upper-case letters A to Z, and 0 gives empty text.
    EXPECT_EQ(TNStringUtils::random(0), "");
    const QString letters = TNStringUtils::random(64);
    EXPECT_TRUE(QRegularExpression("^[A-Z]{64}$").match(letters).hasMatch());
    // Whole-number text converts to an integer and decimal text to a double. Non-numeric text
    // gives an invalid variant, and a value that is not a string passes through unchanged.
    EXPECT_EQ(TNStringUtils::tranToNumber("12").toLongLong(), 12);
    EXPECT_DOUBLE_EQ(TNStringUtils::tranToNumber("12.5").toDouble(), 12.5);
    EXPECT_FALSE(TNStringUtils::tranToNumber("abc").isValid());
    EXPECT_EQ(TNStringUtils::tranToNumber(QVariant(true)), QVariant(true));
    // JSON is written compactly. A value that is not an object gives null text.
    EXPECT_EQ(TNStringUtils::toJSONStringWithJSONObject(QVariantMap{{"a", 1}}), R"({"a":1})");
    EXPECT_TRUE(TNStringUtils::toJSONStringWithJSONObject(QVariant("a")).isNull());
    EXPECT_EQ(TNStringUtils::fileMIMEType("a.png"), "image/png");
    EXPECT_EQ(TNStringUtils::fileMIMEType("a.css"), "text/css");
    // An unknown extension gives a null MIME type.
    EXPECT_TRUE(TNStringUtils::fileMIMEType("a.zzqq").isNull());
}

TEST(TextUtils, Directories)
{
    // The cache directory is a named subfolder under the TARN_HOME environment directory.
    const QString dir = TNStringUtils::cacheDirectory("images");
    EXPECT_TRUE(dir.endsWith("/images"));
    EXPECT_TRUE(dir.startsWith(QString::fromLocal8Bit(qgetenv("TARN_HOME"))));
    // Missing parent folders are created too, and a second call on an existing folder must succeed
    // quietly.
    TNStringUtils::checkAndCreateDirectory(dir + "/a/b");
    EXPECT_TRUE(QDir(dir + "/a/b").exists());
    TNStringUtils::checkAndCreateDirectory(dir + "/a/b"); // existing: nothing happens
}

TEST(TextUtils, DecodesTextFiles)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("云驼物流 货运");
    // The same text is written as UTF-8, as GB18030 and as UTF-16 after an FF FE mark. utf16()
    // gives host byte order and FF FE declares little-endian, so the third case expects a
    // little-endian host.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.txt", text.toUtf8()},
        {"gb.txt", QStringEncoder("GB18030").encode(text)},
        {"bom16.txt", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)},
    };
    for (const Case &c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QString read = TNStringUtils::decodeTxtFile(QUrl::fromLocalFile(f.fileName()));
        // The decoder may keep a byte-order mark as U+FEFF, so the test drops it before comparing.
        if (read.startsWith(QChar(0xFEFF)))
            read.remove(0, 1);
        EXPECT_EQ(read, text) << c.name;
    }
    // A file that does not exist gives null text.
    EXPECT_TRUE(TNStringUtils::decodeTxtFile(QUrl::fromLocalFile(dir.filePath("missing.txt"))).isNull());
}

TEST(TextUtils, HtmlText)
{
    // Tags are dropped, &amp; becomes &, and <br/> becomes a newline. Null input gives no value at
    // all.
    const auto fragment = TNString::html2AttributedString(QStringLiteral("<b>武汉</b> &amp; 上海<br/>12.50元"));
    ASSERT_TRUE(fragment.has_value());
    EXPECT_EQ(fragment->toPlainText(), QStringLiteral("武汉 & 上海\n12.50元"));
    EXPECT_FALSE(TNString::html2AttributedString(QString()).has_value());
}

TEST(TextUtils, DiallingKeepsOnlyDiallingCharacters)
{
    fd::UrlOpener::instance().recordInsteadOfOpening(true);
    struct Case {
        QString number;
        QString url;
    } cases[] = {
        {"400-800-1234", "tel://4008001234"},
        {"+86 138 0013 8000", "tel://+8613800138000"},
        {"", "tel://"},
        {"10086,1#*", "tel://10086,1#*"},
        {"123/../evil?x=1&y", "tel://1231"},
    };
    for (const Case &c : cases) {
        fd::UrlOpener::instance().clearOpenedUrls();
        TNString::callPhone(c.number);
        const QStringList opened = fd::UrlOpener::instance().openedAddresses();
        // Each call opens exactly one address.
        ASSERT_EQ(opened.size(), 1) << c.number.toStdString();
        EXPECT_EQ(opened.first(), c.url) << c.number.toStdString();
    }
}
