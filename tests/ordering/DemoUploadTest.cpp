// The demo service's "upload.do": a logged-in member's picture kept in the data folder under a name of the
// service's making and served back from the address it answers; a non-picture, a picture over 10 MB and a caller
// without a session are refused with a "desc".
#include <gtest/gtest.h>

#include <httplib.h>

#include <QDir>
#include <QUrl>

#include "CargoTestSupport.h"
#include "DemoService.h"
#include "support/DemoClient.h"

namespace {

// The first bytes of a real PNG, with its header's size changed to `width` x `height` (and the header's checksum
// fixed), then about 100 bytes of what follows: a picture that only claims to be one.
QByteArray claimedSize(quint32 width, quint32 height)
{
    QByteArray bytes = cargotest::png(cargotest::picture(8, 8)).left(8 + 25 + 100);
    auto put = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width);
    put(20, height);
    // CRC-32 of the header chunk's type and data (bytes 12 to 28).
    quint32 crc = 0xFFFFFFFF;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    put(29, ~crc);
    return bytes;
}

class DemoUpload : public ::testing::Test
{
protected:
    QStringList stored() const
    {
        return QDir(QDir(demo.dataFolder()).filePath("uploads")).entryList(QDir::Files);
    }

    demo::InProcess demo;
    tarn::test::DemoClient client{demo.baseUrl()};
};

} // namespace

TEST_F(DemoUpload, APictureIsKeptAndServedBackFromItsAddress)
{
    const QString cookie = client.logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QByteArray picture = cargotest::png(cargotest::picture(30, 20));
    const QVariantMap answer = client.upload(picture, cookie);
    EXPECT_EQ(answer.value("status"), "QZ00000");
    const QString path = answer.value("data").toMap().value("source_path").toString();
    EXPECT_TRUE(path.startsWith(demo.baseUrl() + "/files/upload/")) << path.toStdString();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(path.endsWith(stored().first()));

    const auto res = client.http().Get(QUrl(path).path().toStdString());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(QByteArray::fromStdString(res->body), picture);

    for (const char *other : {"/files/upload/../demo.sqlite", "/files/upload/demo.sqlite",
                              "/files/upload/0123456789abcdef0123456789abcdef.png"}) {
        const auto missing = client.http().Get(other);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << other;
    }
}

TEST_F(DemoUpload, NonPicturesOversizedPicturesAndStrangersAreRefusedWithADesc)
{
    const QString cookie = client.logIn();
    ASSERT_FALSE(cookie.isEmpty());
    // A valid PNG header followed by padding past 10 MB.
    QByteArray big = cargotest::png(cargotest::picture(10, 10));
    big.append(QByteArray(10 * 1024 * 1024 + 1 - big.size() + 16, '\0'));
    struct Case { const char *what; QByteArray bytes; QString cookie; QString status; QString desc; };
    const QList<Case> cases{
        {"not a picture", "plain text, not a picture", cookie, "QZ10001", "只能上传图片"},
        {"over 10 MB", big, cookie, "QZ10001", "图片不能超过10MB"},
        {"no session", cargotest::png(cargotest::picture(5, 5)), QString(), "QZ99999", "请先登录"},
        {"a header claiming 100,000 x 100,000 pixels", claimedSize(100000, 100000), cookie, "QZ10001", "图片尺寸过大"},
        {"a header of a small picture without its data", claimedSize(40, 30), cookie, "QZ10001", "只能上传图片"},
    };
    for (const Case &c : cases) {
        const QVariantMap answer = client.upload(c.bytes, c.cookie);
        EXPECT_EQ(answer.value("status").toString(), c.status) << c.what;
        EXPECT_EQ(answer.value("desc").toString(), c.desc) << c.what;
    }
    EXPECT_TRUE(stored().isEmpty());
}
