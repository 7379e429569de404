// Reformers of upload, message statistics and message pages, given answers as the framework parses them.
#include "Fixtures.h"
#include "model/TNMessageStatReformer.h"
#include "model/TNOrderMessageListReformer.h"
#include "model/TNUploadReformer.h"

#include <gtest/gtest.h>

using fixtures::parse;

// A path is returned only when data is an object whose source_path is a string. Every other shape
// gives an invalid QVariant, including a bare string data, a null, a different key, a number, or a
// top-level array.
TEST(Reformers, UploadPath)
{
    struct Case {
        const char *answer;
        QVariant path;
    } cases[] = {
        {R"({"status": "QZ00000", "desc": "", "data": {"source_path": "/upload/2016/03/a.jpg", "size": 1024}})",
         QString("/upload/2016/03/a.jpg")},
        {R"({"status": "QZ00000", "desc": ""})", QVariant()},
        {R"({"status": "QZ00000", "data": "/upload/a.jpg"})", QVariant()},
        {R"({"status": "QZ00000", "data": null})", QVariant()},
        {R"({"status": "QZ00000", "data": {"path": "/upload/a.jpg"}})", QVariant()},
        {R"({"status": "QZ00000", "data": {"source_path": 7}})", QVariant()},
        {R"([1, 2])", QVariant()},
    };
    // The first argument is passed as nullptr. Reforming depends only on the parsed answer.
    for (const Case &c : cases)
        EXPECT_EQ(TNUploadReformer::instance()->reformData(nullptr, parse(c.answer)), c.path) << c.answer;
    // instance() returns the same object on every call.
    EXPECT_EQ(TNUploadReformer::instance(), TNUploadReformer::instance());
}

TEST(Reformers, MessageStatistics)
{
    const QVariant result = TNMessageStatReformer::instance()->reformData(
        nullptr, parse(R"({"status": "QZ00000", "desc": "", "data": [{"type": 1, "unreadCount": 2}, {"type": 3, "unreadCount": 5}]})"));
    const auto stats = result.value<std::shared_ptr<TNMessageStatResult>>();
    ASSERT_TRUE(stats);
    // totalUnread adds unreadCount across the entries: 2 + 5 = 7.
    EXPECT_EQ(stats->totalUnread(), 7);
    // data given as a single object instead of a list gives no result.
    EXPECT_FALSE(TNMessageStatReformer::instance()->reformData(nullptr, parse(R"({"data": {"type": 1}})")).isValid());
}

TEST(Reformers, MessagePages)
{
    // A reformer built locally gives the same result as the shared instance.
    TNOrderMessageListReformer reformer; // the inbox makes its own; it behaves as the shared one
    const QVariant result = reformer.reformData(nullptr, parse(R"({"status": "QZ00000", "desc": "",
        "data": {"total": 1, "page": 1, "rows": [{"id": "m1", "read": true, "bizObject": {"id": "YD1"}}]}})"));
    const auto page = result.value<std::shared_ptr<TNOrderMessageListPageResult>>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_EQ(page->rows().first()->bizObject()->id(), "YD1");
    // With a total of 1 and one row on page 1, nothing is left to fetch, so this is the last page.
    EXPECT_TRUE(page->isLastPage());
    // An answer with no data key, or with data set to null, gives an invalid QVariant rather than
    // an empty page.
    EXPECT_FALSE(TNOrderMessageListReformer::instance()->reformData(nullptr, parse(R"({"status": "QZ00000"})")).isValid());
    EXPECT_FALSE(TNOrderMessageListReformer::instance()->reformData(nullptr, parse(R"({"data": null})")).isValid());
    // an answer without rows still gives a page, with an empty list
    const auto empty = TNOrderMessageListReformer::instance()
                           ->reformData(nullptr, parse(R"({"data": {"total": 0, "page": 1}})"))
                           .value<std::shared_ptr<TNOrderMessageListPageResult>>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->rows().isEmpty());
}
