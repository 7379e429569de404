// The remote configuration: its request, typed readers with defaults, and the change events.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

using namespace tarn::test;

namespace {

// The three keys the manager asks for, plus "extra", which the server may send unasked; an
// observer on each makes an unasked key's change event visible too.
const QStringList kWatched{"tarn_tel_hotline", "tarn_order_submit", "tarn_insure_scale", "extra"};

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shelltest::useService(service.baseUrl());
        // The handler hands back whatever `next` holds when the request arrives, so each refresh
        // gets the reply `refreshWith` stored just before it.
        service.on("conf/multiGet.do", [this](const RecordedRequest &) { return next; });
        for (const QString &key : kWatched) {
            // Events are keyed by full event name; a second post under one name within a refresh
            // would overwrite the first object.
            fd::NotificationCenter::instance().addObserver(
                &observer, TNEvents::kEventConfigChangedPrefix + key,
                [this](const fd::Notification &n) { events.insert(n.name, n.object); });
        }
    }
    void TearDown() override { shelltest::closeConnections(); }

    // One refresh answered with `reply`; waits for its outcome.
    void refreshWith(const Reply &reply)
    {
        // Must be set before `refreshData`, since the handler reads it only when the request
        // reaches the fake service.
        next = reply;
        // Cleared so that only this refresh's announcements are compared.
        events.clear();
        auto config = TNAPIConfigGetManager::instance();
        // The manager is a shared instance whose requests may already be counted, so the wait is
        // relative to the count before this refresh.
        const int before = service.count("conf/multiGet.do");
        config->refreshData();
        ASSERT_TRUE(service.waitForRequests(before + 1, "conf/multiGet.do"));
        // Once loading ends the reply has been handled, so events and stored values are in place
        // before any assertion.
        TARN_WAIT_UNTIL(!config->isLoading());
    }

    FakeService service;
    Reply next;
    QObject observer;
    QMap<QString, QVariant> events;
};

struct Readers
{
    QString hotLine;
    bool orderSubmit;
    double insureScale;
};

// A newly made instance is checked beside the shared one, so the values must live in state every
// instance reads.
void expectReaders(const Readers &r)
{
    // Any instance answers what the shared one holds.
    for (auto config : {TNAPIConfigGetManager::instance(), std::make_shared<TNAPIConfigGetManager>()}) {
        EXPECT_EQ(config->configForHotLine(), r.hotLine);
        EXPECT_EQ(config->configForOrderSubmit(), r.orderSubmit);
        const QVariant scale = config->configForInsureScale();
        // `configForInsureScale` answers a QVariant; it has to convert to float even when the
        // server sent text or nothing.
        EXPECT_TRUE(scale.canConvert<float>());
        EXPECT_FLOAT_EQ(scale.toFloat(), float(r.insureScale));
    }
}

TEST_F(ConfigTest, ReadersAndChangeEventsFollowTheAnswers)
{
    const QString builtIn = TNAPIConfigGetManager::defaultHotLine();
    // A non-empty default keeps a fallback to it distinguishable from an empty answer.
    ASSERT_FALSE(builtIn.isEmpty());
    expectReaders({builtIn, true, 0.0005});

    struct Step
    {
        const char *name;
        Reply reply;
        QMap<QString, QVariant> events; // by event name
        Readers readers;
    };
    const QString p = TNEvents::kEventConfigChangedPrefix;
    const QVariantMap first{{"tarn_tel_hotline", "400-111-2222"},
                            {"tarn_order_submit", "true"},
                            {"tarn_insure_scale", "0.001"},
                            {"extra", "x"}};
    QVariantMap hotlineChanged = first;
    hotlineChanged.insert("tarn_tel_hotline", "400-333-4444");
    // Steps run in order and rely on what the previous one left: "same answer" announces nothing
    // only because step one stored those values, and the refused and 503 steps keep step three's
    // values. Traced cases: "True" reads as false, "abc" falls back to 0.0005, and 4008001234 is
    // read as the text "4008001234". Data that is no object, or none at all, brings back the
    // defaults without announcing any key.
    const Step steps[] = {
        {"first answer announces every key", Reply::ok(first),
         {{p + "tarn_tel_hotline", "400-111-2222"},
          {p + "tarn_order_submit", "true"},
          {p + "tarn_insure_scale", "0.001"},
          {p + "extra", "x"}},
         {"400-111-2222", true, 0.001}},
        {"same answer announces nothing", Reply::ok(first), {}, {"400-111-2222", true, 0.001}},
        {"one changed key", Reply::ok(hotlineChanged), {{p + "tarn_tel_hotline", "400-333-4444"}},
         {"400-333-4444", true, 0.001}},
        {"refused answer keeps the values", Reply::envelope("QZ10000", "忙"), {}, {"400-333-4444", true, 0.001}},
        {"server error keeps the values", Reply::text("", 503), {}, {"400-333-4444", true, 0.001}},
        {"number as text, other case closes, unparsable rate",
         Reply::ok(QVariantMap{{"tarn_tel_hotline", 4008001234LL},
                               {"tarn_order_submit", "True"},
                               {"tarn_insure_scale", "abc"}}),
         {{p + "tarn_tel_hotline", 4008001234LL}, {p + "tarn_order_submit", "True"}, {p + "tarn_insure_scale", "abc"}},
         {"4008001234", false, 0.0005}},
        {"null and empty fall back; zero stays zero",
         Reply::ok(QVariantMap{{"tarn_tel_hotline", QVariant::fromValue(nullptr)},
                               {"tarn_order_submit", ""},
                               {"tarn_insure_scale", 0}}),
         {{p + "tarn_tel_hotline", QVariant::fromValue(nullptr)}, {p + "tarn_order_submit", ""},
          {p + "tarn_insure_scale", 0}},
         {builtIn, true, 0.0}},
        {"numeric rate as number", Reply::ok(QVariantMap{{"tarn_insure_scale", 0.002}}),
         {{p + "tarn_insure_scale", 0.002}}, {builtIn, true, 0.002}},
        {"data that is no object counts as none", Reply::ok(QVariant("oops")), {}, {builtIn, true, 0.0005}},
        {"keys back again", Reply::ok(first),
         {{p + "tarn_tel_hotline", "400-111-2222"},
          {p + "tarn_order_submit", "true"},
          {p + "tarn_insure_scale", "0.001"},
          {p + "extra", "x"}},
         {"400-111-2222", true, 0.001}},
        {"missing data", Reply::ok(), {}, {builtIn, true, 0.0005}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        refreshWith(s.reply);
        // Comparing the key lists checks that exactly the expected events came, none missing and
        // none extra.
        EXPECT_EQ(events.keys(), s.events.keys());
        for (auto it = s.events.cbegin(); it != s.events.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QVariant got = events.value(it.key());
            // A null object is checked with isNull, since toString would make null and "" look
            // alike.
            if (it.value().isNull())
                EXPECT_TRUE(got.isNull());
            else
                EXPECT_EQ(got.toString(), it.value().toString());
        }
        expectReaders(s.readers);
    }
}

TEST_F(ConfigTest, EveryRefreshReachesTheServerWithTheThreeKeys)
{
    // Two identical answers in a row still make two requests, so refreshing answers nothing from a
    // cache.
    refreshWith(Reply::ok(QVariantMap{{"tarn_tel_hotline", "1"}}));
    refreshWith(Reply::ok(QVariantMap{{"tarn_tel_hotline", "1"}}));
    EXPECT_EQ(service.count("conf/multiGet.do"), 2);
    const RecordedRequest last = service.last("conf/multiGet.do");
    EXPECT_EQ(last.method, "POST");
    // Only the three watched keys are sent, comma-joined in that order; "extra" is never asked
    // for.
    EXPECT_EQ(last.form.value("keys").toString(), "tarn_tel_hotline,tarn_order_submit,tarn_insure_scale");
}

TEST_F(ConfigTest, BuiltInHotlineIsASetting)
{
    // A stored setting takes the place of the built-in hotline for both the static default and the
    // shared instance's reader.
    fd::Settings::set("TARN_TEL_HOTLINE", "021-55556666");
    EXPECT_EQ(TNAPIConfigGetManager::defaultHotLine(), "021-55556666");
    EXPECT_EQ(TNAPIConfigGetManager::instance()->configForHotLine(), "021-55556666");
    // Settings are process-wide, so the value is removed again before other tests run.
    fd::Settings::unset("TARN_TEL_HOTLINE");
}

} // namespace
