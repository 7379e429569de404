// Query text and value helpers.
#include <gtest/gtest.h>

#include "net/AIFURLRequest.h"
#include "net/AXNetworkingMethods.h"

using namespace AXNetworkingMethods;

TEST(AXNetworkingMethods, QueryTextSortsWholePairsAndEscapesValues)
{
    const QVariantMap params{{"m", "a"}, {"macid", "b"}, {"o", "c"}, {"ostype2", "d"}, {"uuid", "e"}, {"uuid2", "f"}};
    // Sorting uses the whole "key=value" text, not the key alone. "uuid2=f" comes before "uuid=e"
    // because '2' (0x32) sorts below '=' (0x3D).
    EXPECT_EQ(AIF_urlParamsStringSignature(params, false), "m=a&macid=b&o=c&ostype2=d&uuid2=f&uuid=e");
    // Each reserved or special character is percent-escaped, a space as %20 and the Chinese
    // character as its UTF-8 bytes. Only '~' passes through unchanged.
    EXPECT_EQ(AIF_urlParamsStringSignature({{"v", "!*'();:@&=+$,/?%#[] ~中"}}, false),
              "v=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20~%E4%B8%AD");
    // Empty strings and invalid variants are dropped. Zero is kept, so empty does not mean false,
    // and 1.5 is written as "1.5".
    EXPECT_EQ(AIF_urlParamsStringSignature({{"a", ""}, {"b", QVariant()}, {"c", 0}, {"d", 1.5}}, false), "c=0&d=1.5");
    // With the flag true, the value is left unescaped.
    EXPECT_EQ(AIF_urlParamsStringSignature({{"a", "x y"}}, true), "a=x y");
    // This gives the same sorted pairs as a list, without joining them.
    EXPECT_EQ(AIF_transformedUrlParamsArraySignature({{"b", "1"}, {"a", "2"}}, false), (QStringList{"a=2", "b=1"}));
}

TEST(AXNetworkingMethods, EmptinessAndDefaults)
{
    EXPECT_TRUE(AIF_isEmptyObject(QVariant()));
    EXPECT_TRUE(AIF_isEmptyObject(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(AIF_isEmptyObject(QString()));
    EXPECT_TRUE(AIF_isEmptyObject(QVariantList()));
    EXPECT_TRUE(AIF_isEmptyObject(QVariantMap()));
    // A numeric zero is not empty, which matches the query text keeping "c=0".
    EXPECT_FALSE(AIF_isEmptyObject(0));
    EXPECT_FALSE(AIF_isEmptyObject(QString("x")));

    EXPECT_EQ(AIF_defaultValue(QString(""), QString("d")), "d");
    EXPECT_EQ(AIF_defaultValue(QString("x"), QString("d")), "x");
    // The result depends on type and not only on emptiness. A non-empty string still gives way to
    // an int default, while the int 3 stands against a double default.
    EXPECT_EQ(AIF_defaultValue(QString("x"), 5), 5);
    EXPECT_EQ(AIF_defaultValue(3, 5.5), 3);
    // An invalid value stays invalid. The string default is not applied.
    EXPECT_FALSE(AIF_defaultValue(QVariant(), QString("d")).isValid());
}

TEST(AXNetworkingMethods, TextsAndDigests)
{
    // The pairs are sorted before they are joined with '&'.
    EXPECT_EQ(AX_paramsString({"b=1", "a=2"}), "a=2&b=1");
    EXPECT_EQ(AX_md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Both JSON helpers write indented, multi-line text.
    EXPECT_TRUE(AIF_jsonString({{"a", 1}}).contains("\n"));
    EXPECT_TRUE(AX_jsonString({1, 2}).contains("\n"));
}

TEST(AXNetworkingMethods, RequestDescriptionForDebugging)
{
    AIFURLRequest bare(QUrl("http://127.0.0.1:1/a.do?x=1"), "GET");
    QString text = "start";
    appendURLRequest(text, bare);
    // A section with no headers or no body shows N/A after five tabs.
    EXPECT_EQ(text, "start\n\nHTTP URL:\n\thttp://127.0.0.1:1/a.do?x=1"
                    "\n\nHTTP Header:\n\t\t\t\t\tN/A"
                    "\n\nHTTP Body:\n\t\t\t\t\tN/A");

    AIFURLRequest full(QUrl("http://127.0.0.1:1/b.do"), "POST");
    full.setHeader("Content-Type", "application/x-www-form-urlencoded");
    full.setHttpBody("phone=1");
    QString described;
    appendURLRequest(described, full);
    // Each header is written as "Name: value" after a single tab, and the body follows the same
    // way.
    EXPECT_TRUE(described.contains("\n\nHTTP Header:\n\tContent-Type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(described.endsWith("\n\nHTTP Body:\n\tphone=1"));
}
