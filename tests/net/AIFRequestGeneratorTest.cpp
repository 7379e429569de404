// The wire format, asserted on what the fake service received: URL layouts, query text, bodies, headers.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include "NetTestSupport.h"
#include "net/AIFAppContext.h"
#include "net/AIFLocationManager.h"
#include "net/AIFRequestGenerator.h"
#include "net/AIFSignatureGenerator.h"
#include "net/AXNetworkingMethods.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

using namespace nettest;
using tarn::test::FakeService;
using tarn::test::RecordedRequest;
using tarn::test::Reply;

namespace {

// The fixed device UUID stored under "RTUUID". It appears as "i", "udid2", "uuid2" and "uuid" in
// every common query.
const QString kUuid = QStringLiteral("0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9");

// Each test gets its own fake service, an owner that supplies parameters and the upload item, and
// a manager attached to that owner.
struct WireTest : ::testing::Test
{
    FakeService service;
    TestOwner owner;
    std::shared_ptr<TestManager> manager = std::make_shared<TestManager>();

    void SetUp() override
    {
        // A device whose model and system names need escaping; read once per process, so set first.
        fd::DeviceInfo::setModel("iPhone Sim");
        fd::DeviceInfo::setSystemName("iPhone OS");
        fd::DeviceInfo::setSystemVersion("9.3.2");
        fd::DeviceInfo::setBuildNumber("57");
        fd::DeviceInfo::setAppName("tarn");
        fd::DeviceInfo::setShortVersion("1.2.0");
        fd::DeviceInfo::setScreenScale(2.0);
        fd::DeviceInfo::setPreferredLanguages({"zh-Hans-CN", "en-CN"});
        // Interface "en0" with index 2 and this hardware address. Its upper-case, colon-separated
        // form is what "macid" hashes.
        fd::DeviceInfo::setInterfaceForTesting("en0", 2, QByteArray::fromHex("a1b2c3d4e5f6"));
        fd::UserDefaults::standard().setValue("RTUUID", kUuid);
        useService(service);
        owner.attach(manager.get());
        // The login path answers OK by default, since several tests send to it.
        service.on("member/login.do", Reply::ok());
    }
    void TearDown() override { closeKeptConnections(); }

    // Points the manager at one method and kind, records how many requests that path had before,
    // triggers the upload or the load, then waits for one more. Counting first keeps an earlier
    // request to the same path from satisfying the wait.
    RecordedRequest send(quint64 kind, const QString &method, const QVariantMap &params)
    {
        manager->kind = kind;
        manager->method = method;
        service.on(method, Reply::ok());
        const int before = service.count(method);
        owner.params = params;
        if (kind == RTAPIManagerRequestTypeUpload)
            manager->uploadData();
        else
            manager->loadData();
        // EXPECT rather than ASSERT, so on a timeout the test goes on with whatever last() returns
        // for the path.
        EXPECT_TRUE(service.waitForRequests(before + 1, method));
        return service.last(method);
    }

    // The common parameters in their query order, as the server must see them.
    static QStringList expectedCommonPairs(const QByteArray &qtime)
    {
        // macid is the md5 of the address set in SetUp, written "A1:B2:C3:D4:E5:F6".
        const QString macid = AXNetworkingMethods::AX_md5("A1:B2:C3:D4:E5:F6");
        // The pairs are in key order. The model and system names are encoded twice: the space
        // becomes %20, and its % then becomes %25, giving "%2520". cid is -1 while no city is
        // chosen.
        return {"app=i-tarn",       "cid=-1",       "cv=57",         "from=mobile",
                "i=" + kUuid,       "m=iPhone%2520Sim", "macid=" + macid, "o=iPhone%2520OS",
                "ostype2=ios9",     "pm=A01",       "qtime=" + QString::fromLatin1(qtime),
                "udid2=" + kUuid,   "uuid2=" + kUuid, "uuid=" + kUuid, "v=9.3.2"};
    }
};

} // namespace

TEST_F(WireTest, FormPostOfLogin)
{
    const RecordedRequest r = send(RTAPIManagerRequestTypePOST, "member/login.do",
                                   {{"phone", "13800000000"}, {"password", "p@ss word"}});
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/member/login.do");
    const QByteArray qtime = r.queryValue("qtime");
    // qtime is fourteen digits of local time to the second, for example 20150601095959.
    ASSERT_TRUE(QRegularExpression("^\\d{14}$").match(QString::fromLatin1(qtime)).hasMatch());
    // A form POST's query is an empty api_key, then sig, then the common pairs; the call
    // parameters go only into the body.
    const QString expected = "api_key=&sig=" + AIFSignatureGenerator::defaultSignature() + "&"
        + expectedCommonPairs(qtime).join('&');
    EXPECT_EQ(QString::fromLatin1(r.rawQuery), expected);
    // Body keys are sorted; '@' is sent as %40, and the space as %20 rather than '+'.
    EXPECT_EQ(r.body, QByteArray("password=p%40ss%20word&phone=13800000000"));
    EXPECT_EQ(r.contentType(), "application/x-www-form-urlencoded");
    // User-Agent is app/short version, then model, "iOS" with the system version, and the screen
    // scale with two decimals.
    EXPECT_EQ(r.header("User-Agent"), QByteArray("tarn/1.2.0 (iPhone Sim; iOS 9.3.2; Scale/2.00)"));
    EXPECT_EQ(r.header("Accept-Language"), QByteArray("zh-Hans-CN;q=1, en-CN;q=0.9"));
    EXPECT_TRUE(r.header("Cookie").contains("t="));
}

TEST_F(WireTest, GetMergesParametersIntoTheQuery)
{
    // For GET the call parameters are merged into the query: cid replaces the common -1, an empty
    // value is dropped, there is no api_key, and sig comes last.
    const RecordedRequest r = send(RTAPIManagerRequestTypeGET, "line/search.do",
                                   {{"q", "a b&c"}, {"empty", ""}, {"cid", "310100"}, {"n", 12}});
    EXPECT_EQ(r.method, "GET");
    const QString query = QString::fromLatin1(r.rawQuery);
    EXPECT_TRUE(query.endsWith("&sig=" + AIFSignatureGenerator::defaultSignature())) << qPrintable(query);
    EXPECT_TRUE(query.startsWith("app=i-tarn&cid=310100&cv=57&")) << qPrintable(query);
    // '&' inside a value is sent as %26 so it cannot split the pair, and the space as %20.
    EXPECT_TRUE(query.contains("&q=a%20b%26c&")) << qPrintable(query);
    EXPECT_TRUE(query.contains("&n=12&")) << qPrintable(query);
    EXPECT_FALSE(query.contains("empty")) << qPrintable(query);
    EXPECT_FALSE(query.contains("api_key")) << qPrintable(query);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST_F(WireTest, RestfulPostSendsPrettyJsonWithItsHeaders)
{
    const QVariantMap params{{"remark", "易碎"}, {"cargos", QVariantList{QVariantMap{{"name", "箱"}, {"count", 2}}}}};
    const RecordedRequest r = send(RTAPIManagerRequestTypeRestfulPOST, "order/save.do", params);
    EXPECT_EQ(r.method, "POST");
    // The test expects the Restful POST query to begin with '&'. The signature travels as a header
    // instead of in the query.
    EXPECT_TRUE(r.rawQuery.startsWith("&app=i-tarn&cid=-1&")) << r.rawQuery.constData();
    EXPECT_FALSE(r.rawQuery.contains("sig="));
    // The parsed JSON is compared, not the bytes, so key order and spacing don't matter; the
    // newline check separately requires indented output.
    EXPECT_EQ(QJsonDocument::fromJson(r.body).toVariant().toMap(), params);
    EXPECT_TRUE(r.body.contains('\n')); // pretty-printed
    EXPECT_EQ(r.contentType(), "application/json");
    EXPECT_EQ(r.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(r.header("sig"), AIFSignatureGenerator::defaultSignature().toLatin1());
    // The public key is empty, so "key" goes out as an empty header line, which the fake service's parser
    // does not record: check it on the request as built.
    const AIFURLRequest built = AIFRequestGenerator::sharedInstance()->generateRestfulPOSTRequestWithServiceIdentifier(
        "TNServiceTarn", params, "order/save.do");
    // The header exists with an empty, non-null value, rather than being left out.
    EXPECT_TRUE(built.hasHeader("key"));
    EXPECT_TRUE(built.header("key").isEmpty());
    EXPECT_FALSE(built.header("key").isNull());
    EXPECT_EQ(r.header("User-Agent"), QByteArray("tarn/1.2.0 (iPhone Sim; iOS 9.3.2; Scale/2.00)"));
}

TEST_F(WireTest, RestfulGetPutsParametersOverCommonOnesWithJsonHeaders)
{
    // The "v" parameter replaces the common "v=9.3.2". Because "v" sorts last, the query ends
    // "&uuid=…&v=x".
    const RecordedRequest r = send(RTAPIManagerRequestTypeRestfulGET, "order/get.do", {{"orderNo", "W1"}, {"v", "x"}});
    EXPECT_EQ(r.method, "GET");
    const QString query = QString::fromLatin1(r.rawQuery);
    EXPECT_TRUE(query.startsWith("app=i-tarn&")) << qPrintable(query);
    EXPECT_TRUE(query.endsWith("&uuid=" + kUuid + "&v=x")) << qPrintable(query);
    EXPECT_TRUE(query.contains("&orderNo=W1&")) << qPrintable(query);
    EXPECT_EQ(r.contentType(), "application/json");
    EXPECT_EQ(r.header("sig"), AIFSignatureGenerator::defaultSignature().toLatin1());
}

TEST_F(WireTest, UploadSendsMultipartWithEmptySignature)
{
    auto item = std::make_shared<RTAPIUploadFileItem>();
    item->setName("file");
    item->setFileName("cargo.jpg");
    item->setMimeType("image/jpeg");
    // The explicit length keeps the embedded zero byte: 2 + 6 + 1 + 4 = 13 bytes.
    item->setData(QByteArray("\xFF\xD8" "binary" "\x00" "data", 13));
    owner.fileItem = item;
    const RecordedRequest r = send(RTAPIManagerRequestTypeUpload, "upload.do", {{"type", "cargo"}});
    EXPECT_EQ(r.method, "POST");
    // Upload queries carry api_key and sig both empty, followed by the common pairs.
    EXPECT_TRUE(r.rawQuery.startsWith("api_key=&sig=&app=i-tarn&")) << r.rawQuery.constData();
    // The boundary is "Boundary+" followed by sixteen upper-case hex digits; it is captured to
    // rebuild the expected body.
    const QRegularExpression type("^multipart/form-data; boundary=(Boundary\\+[0-9A-F]{16})$");
    const auto match = type.match(r.contentType());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(r.contentType());
    const QByteArray boundary = match.captured(1).toLatin1();
    EXPECT_EQ(r.header("Content-Length").toInt(), r.body.size());
    // Field parts come before the file part, each part ends with CRLF, and the closing boundary
    // has a trailing "--".
    const QByteArray expected = "--" + boundary + "\r\n"
        + "Content-Disposition: form-data; name=\"type\"\r\n\r\ncargo\r\n"
        + "--" + boundary + "\r\n"
        + "Content-Disposition: form-data; name=\"file\"; filename=\"cargo.jpg\"\r\n"
        + "Content-Type: image/jpeg\r\n\r\n" + item->data() + "\r\n"
        + "--" + boundary + "--\r\n";
    EXPECT_EQ(r.body, expected);
}

TEST_F(WireTest, FormBodyFlattensNestedValues)
{
    // Lists flatten to repeated "a[]" and maps to "b[x]", with brackets sent as %5B/%5D and nested
    // keys sorted. Null becomes a bare "n", true becomes 1, "/" and "?" stay literal, while "&"
    // and "=" are encoded.
    const QVariantMap params{{"b", QVariantMap{{"y", 1}, {"x", "a b"}}},
                             {"a", QVariantList{1, 2}},
                             {"n", QVariant::fromValue(nullptr)},
                             {"s", "/?&="},
                             {"t", true}};
    const RecordedRequest r = send(RTAPIManagerRequestTypePOST, "member/login.do", params);
    EXPECT_EQ(r.body, QByteArray("a%5B%5D=1&a%5B%5D=2&b%5Bx%5D=a%20b&b%5By%5D=1&n&s=/?%26%3D&t=1"));
}

TEST_F(WireTest, EmptyFormPostStillDeclaresTheFormType)
{
    // With no parameters the body is empty, but the form Content-Type is still sent.
    const RecordedRequest r = send(RTAPIManagerRequestTypePOST, "member/currentUser.do", {});
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(r.contentType(), "application/x-www-form-urlencoded");
}

TEST_F(WireTest, EveryRequestHasTheTimeOut)
{
    AIFRequestGenerator *g = AIFRequestGenerator::sharedInstance();
    // All five generators default to 40000 ms. The setting below is read when each request is
    // built, so the very next call sees 1500.
    EXPECT_EQ(g->generatePOSTRequestWithServiceIdentifier("TNServiceTarn", {}, "a.do").timeoutMs(), 40000);
    EXPECT_EQ(g->generateGETRequestWithServiceIdentifier("TNServiceTarn", {}, "a.do").timeoutMs(), 40000);
    EXPECT_EQ(g->generateRestfulPOSTRequestWithServiceIdentifier("TNServiceTarn", {}, "a.do").timeoutMs(), 40000);
    EXPECT_EQ(g->generateRestfulGETRequestWithServiceIdentifier("TNServiceTarn", {}, "a.do").timeoutMs(), 40000);
    EXPECT_EQ(g->generateUploadRequestWithServiceIdentifier("TNServiceTarn", {}, nullptr, "a.do").timeoutMs(), 40000);
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "1500");
    EXPECT_EQ(g->generatePOSTRequestWithServiceIdentifier("TNServiceTarn", {}, "a.do").timeoutMs(), 1500);
}

TEST_F(WireTest, RequestsCarryTheCallParametersOnly)
{
    const QVariantMap params{{"phone", "1"}};
    const AIFURLRequest request =
        AIFRequestGenerator::sharedInstance()->generatePOSTRequestWithServiceIdentifier("TNServiceTarn", params, "a.do");
    // requestParams holds only the call's own parameters, without the common ones added to the
    // query.
    EXPECT_EQ(request.requestParams(), params);
}

TEST_F(WireTest, MapDirectionsRequestHasItsOwnLayout)
{
    // The directions base URL comes from a setting; "directions/json" and the sorted, UTF-8
    // percent-encoded parameters follow, with no common pairs or sig.
    fd::Settings::set("TARN_MAP_DIRECTIONS_URL", (service.baseUrl() + "/maps/api/").toUtf8());
    const AIFURLRequest request = AIFRequestGenerator::sharedInstance()->generateGoolgeMapAPIRequestWithParams(
        {{"origin", "上海"}, {"destination", "北京"}}, "AIFServiceGoogleMapDirections");
    EXPECT_EQ(request.url().toString(QUrl::FullyEncoded),
              service.baseUrl() + "/maps/api/directions/json?destination=%E5%8C%97%E4%BA%AC&origin=%E4%B8%8A%E6%B5%B7");
    // This layout uses a fixed Accept-Language instead of the device's preferred languages.
    EXPECT_EQ(request.header("Accept-Language"), QByteArray("zh-CN,zh;q=0.8,en;q=0.6"));
    EXPECT_EQ(request.timeoutMs(), 40000);
}

TEST_F(WireTest, NonAsciiUserAgentIsTransliterated)
{
    fd::DeviceInfo::setModel("Café Phone");
    fd::DeviceInfo::setAppName("货运");
    // "é" becomes "e", while the Chinese app name has no Latin form and drops out, so the agent
    // begins with "/".
    const QByteArray agent = AIFRequestGenerator::defaultUserAgent();
    EXPECT_EQ(agent, QByteArray("/1.2.0 (Cafe Phone; iOS 9.3.2; Scale/2.00)"));
}

TEST_F(WireTest, AcceptLanguageKeepsSixLanguagesWithFallingWeights)
{
    // Seven languages are given; only the first six are kept, with weights falling by 0.1 from 1
    // to 0.5, so "g" is dropped.
    fd::DeviceInfo::setPreferredLanguages({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(AIFRequestGenerator::defaultAcceptLanguage(),
              QByteArray("a;q=1, b;q=0.9, c;q=0.8, d;q=0.7, e;q=0.6, f;q=0.5"));
}

TEST_F(WireTest, CityIdFollowsTheLocationSingletonOnEveryRequest)
{
    const RecordedRequest before = send(RTAPIManagerRequestTypePOST, "member/login.do", {{"a", "1"}});
    EXPECT_EQ(before.queryValue("cid"), QByteArray("-1"));
    // The city is read when each request is built, so switching it on the location singleton
    // changes cid on the next request from the same manager.
    AIFLocationManager::sharedInstance()->switchToCityWithCityId("310100");
    const RecordedRequest after = send(RTAPIManagerRequestTypePOST, "member/login.do", {{"a", "1"}});
    EXPECT_EQ(after.queryValue("cid"), QByteArray("310100"));
}

TEST_F(WireTest, QtimeIsTakenPerRequestToTheSecond)
{
    // Two requests built within one second carry the same "qtime"; it is the local time of the request.
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(9, 59, 59, 200)));
    const QByteArray first = send(RTAPIManagerRequestTypePOST, "member/login.do", {}).queryValue("qtime");
    // 09:59:59.200 plus 799 ms is 09:59:59.999, still the same second; one more millisecond
    // reaches 10:00:00.000 and a new qtime.
    fd::Clock::advanceForTesting(799);
    const QByteArray second = send(RTAPIManagerRequestTypePOST, "member/login.do", {}).queryValue("qtime");
    fd::Clock::advanceForTesting(1);
    const QByteArray third = send(RTAPIManagerRequestTypePOST, "member/login.do", {}).queryValue("qtime");
    // Restores the real clock so later tests do not build requests at the frozen time.
    fd::Clock::resetForTesting();
    EXPECT_EQ(first, QByteArray("20150601095959"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, QByteArray("20150601100000"));
}
