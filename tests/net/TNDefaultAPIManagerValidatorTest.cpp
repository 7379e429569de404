// The envelope rule and the answer record's parsing.
#include <gtest/gtest.h>

#include "net/AIFURLResponse.h"
#include "net/TNDefaultAPIManagerValidator.h"

TEST(TNDefaultAPIManagerValidator, AcceptsOnlyTheExactSuccessStatus)
{
    struct Case
    {
        const char *body;
        bool accepted;
    };
    // Only a top-level object whose status is exactly "QZ00000" passes. Lowercase, a leading or
    // trailing space, another code, a numeric status, a missing status, an array at the top,
    // non-JSON and an empty body are all refused.
    const Case cases[] = {
        {R"({"status":"QZ00000","desc":"","data":null})", true},
        {R"({"status":"QZ00000","data":{"a":1}})", true},
        {R"({"status":"qz00000"})", false},
        {R"({"status":" QZ00000"})", false},
        {R"({"status":"QZ00000 "})", false},
        {R"({"status":"QZ99999"})", false},
        {R"({"status":0})", false},
        {R"({"desc":"no status"})", false},
        {R"([{"status":"QZ00000"}])", false},
        {"<html>error</html>", false},
        {"", false},
    };
    // instance returns the same pointer on every call, which the next line checks.
    TNDefaultAPIManagerValidator *v = TNDefaultAPIManagerValidator::instance();
    EXPECT_EQ(TNDefaultAPIManagerValidator::instance(), v);
    for (const Case &c : cases)
        EXPECT_EQ(v->isCorrectWithCallBackData(nullptr, AIFURLResponse::parseJson(c.body)), c.accepted) << c.body;
    // The default params check accepts any params, including an empty map.
    EXPECT_TRUE(v->isCorrectWithParamsData(nullptr, {}));
}

TEST(AIFURLResponse, ParsesJsonAndKeepsNullDistinct)
{
    const QVariant content = AIFURLResponse::parseJson(R"({"data":null,"n":1})");
    ASSERT_EQ(content.metaType().id(), QMetaType::QVariantMap);
    EXPECT_TRUE(content.toMap().contains("data"));
    // A JSON null stays as a present key of type Nullptr, distinct from a missing key or an
    // invalid value.
    EXPECT_EQ(content.toMap().value("data").metaType().id(), QMetaType::Nullptr);
    // A bare number and broken text both parse to an invalid QVariant, which the envelope rule
    // then refuses.
    EXPECT_FALSE(AIFURLResponse::parseJson("42").isValid());
    EXPECT_FALSE(AIFURLResponse::parseJson("{broken").isValid());
}

TEST(AIFURLResponse, CachedAnswerAndErrorStatuses)
{
    // A response built from bytes alone counts as cached: request id 0, no request attached, and
    // status OK.
    const AIFURLResponse cached(QByteArray(R"({"status":"QZ00000"})"));
    EXPECT_TRUE(cached.isCache());
    EXPECT_EQ(cached.requestId(), 0);
    EXPECT_FALSE(cached.request().has_value());
    EXPECT_EQ(cached.status(), AIFURLResponseStatusOK);
    EXPECT_EQ(cached.content().toMap().value("status"), "QZ00000");

    // Without an error the status is OK; TimedOut and Failed errors map to the matching response
    // statuses.
    EXPECT_EQ(AIFURLResponse::responseStatusWithError(std::nullopt), AIFURLResponseStatusOK);
    EXPECT_EQ(AIFURLResponse::responseStatusWithError(AIFURLError{AIFURLError::TimedOut, {}}),
              AIFURLResponseStatusTimedOut);
    EXPECT_EQ(AIFURLResponse::responseStatusWithError(AIFURLError{AIFURLError::Failed, {}}), AIFURLResponseStatusFailed);
}
