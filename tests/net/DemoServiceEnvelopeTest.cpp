// The demo service answers through the whole request stack: a known endpoint succeeds, an unknown one
// fails as a transport failure that still carries a clear envelope.
#include <gtest/gtest.h>

#include "DemoService.h"
#include "NetTestSupport.h"
#include "platform/foundation/Settings.h"
#include "support/TestSupport.h"

using namespace nettest;

TEST(DemoServiceThroughTheStack, KnownEndpointSucceedsAndUnknownOneAnswersAnEnvelope)
{
    demo::InProcess demo;
    // From here on, requests go to the in-process demo service.
    fd::Settings::set("TARN_API_BASE_URL", demo.baseUrl().toUtf8());
    TestOwner owner;
    RecordingInterceptor interceptor;
    auto manager = std::make_shared<TestManager>();
    owner.attach(manager.get());
    // The interceptor records failed responses, so the loop below can inspect each one's envelope.
    manager->setInterceptor(&interceptor);

    manager->method = "conf/multiGet.do";
    owner.params = {{"keys", "tarn_tel_hotline"}};
    // A positive result shows the request was started.
    EXPECT_GT(manager->loadData(), 0);
    TARN_WAIT_UNTIL(owner.outcomes.size() == 1);
    EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeSuccess);
    const QVariant kept = manager->fetchedRawData();
    // The kept raw data is the whole decoded envelope, with the answer under "data".
    EXPECT_EQ(kept.toMap().value("data").toMap().value("tarn_tel_hotline"), "400-826-7788");

    manager->method = "no/such/endpoint.do";
    // The same unknown path is tried as a plain POST, a GET and a RESTful POST. Each kind must
    // fail in the same way.
    for (quint64 kind : {quint64(RTAPIManagerRequestTypePOST), quint64(RTAPIManagerRequestTypeGET),
                         quint64(RTAPIManagerRequestTypeRestfulPOST)}) {
        manager->kind = kind;
        const int before = owner.outcomes.size();
        EXPECT_GT(manager->loadData(), 0) << kind;
        // The wait is for exactly one more outcome, so each kind's result is counted on its own.
        TARN_WAIT_UNTIL(owner.outcomes.size() == before + 1);
        EXPECT_EQ(owner.outcomes.last(), RTAPIManagerErrorTypeDefault) << kind;
        EXPECT_FALSE(manager->fetchedRawData().isValid()) << kind; // the new call forgot the earlier answer
        ASSERT_FALSE(interceptor.failures.isEmpty());
        const auto response = interceptor.failures.last();
        ASSERT_TRUE(response);
        // The manager reports the default error, yet the failed response still holds the service's
        // envelope: status QZ40400, a description that is not empty, and a data key.
        EXPECT_EQ(response->status(), AIFURLResponseStatusFailed);
        const QVariantMap envelope = response->content().toMap();
        EXPECT_EQ(envelope.value("status"), "QZ40400") << kind;
        EXPECT_FALSE(envelope.value("desc").toString().isEmpty()) << kind;
        EXPECT_FALSE(envelope.value("desc").toString().contains("no/such/endpoint.do")) << kind; // not echoed
        EXPECT_TRUE(envelope.contains("data")) << kind;
    }
    closeKeptConnections();
}
