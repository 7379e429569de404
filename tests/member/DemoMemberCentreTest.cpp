// The demo service's member-centre endpoints over HTTP: the unread count by type, the avatar kept with the member,
// the password change (proven by the code sent to the phone, ending the member's other sessions), the SMS codes'
// rules (single use, 5 minutes, 5 wrong tries, one a minute per phone), feedback kept, and the message settings
// (one record per member, only its own id accepted).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <functional>
#include <QTemporaryDir>

#include "Accounts.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "support/DemoClient.h"

namespace {

using Answer = QVariantMap;

// Each test starts a new in-process demo service over its own temporary folder, so nothing carries
// over. Members are destroyed in reverse order: client, then demo, then folder, so the folder
// outlives the service using it.
class DemoMemberCentre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
    }
    static QString status(const Answer &a) { return a.value("status").toString(); }
    Answer sendCode(const QString &phone) { return client->post("msgCode/send4Register.do", {{"phone", phone}}); }
    // An empty cookie sends the request with no session.
    Answer editPassword(const QString &phone, const QString &code, const QString &password, const QString &cookie = {})
    {
        return client->post("member/editPassword.do",
                            {{"phone", phone}, {"verifyCode", code}, {"password", password}}, cookie);
    }
    bool sessionAlive(const QString &cookie)
    {
        // A session counts as alive when currentUser returns the demo member's phone. A dead
        // session gets no such data, so the comparison is false.
        return client->post("member/currentUser.do", {}, cookie).value("data").toMap().value("phone") == "13800138000";
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
};

} // namespace

TEST_F(DemoMemberCentre, UnreadCountsByTypeOfTheMembersOwnMessages)
{
    // Without a cookie, the service answers "QZ99999".
    EXPECT_EQ(status(client->post("message/stat.do", {})), "QZ99999");
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    demo::Store &store = demo->service().store();
    // The seeded messages are removed, so the counts below come only from the five rows inserted
    // here.
    store.exec("DELETE FROM messages");
    // Example: the demo member has type 1 unread twice, type 1 read once and type 2 unread once.
    // The other phone's row must not count, so type 1 expects 2 and type 2 expects 1.
    const QList<std::tuple<QString, int, int>> rows{{"13800138000", 1, 0}, {"13800138000", 1, 0},
                                                     {"13800138000", 1, 1}, {"13800138000", 2, 0},
                                                     {"13900139000", 1, 0}};
    int created = 0;
    for (const auto &[owner, type, read] : rows)
        ASSERT_TRUE(store.exec("INSERT INTO messages (owner, type, read, created, body) VALUES (?, ?, ?, ?, ?)",
                               {owner, type, read, ++created, QStringLiteral("{\"title\":\"m%1\"}").arg(created)}));
    const Answer answer = client->post("message/stat.do", {}, cookie);
    ASSERT_EQ(status(answer), "QZ00000");
    const QVariantList stats = answer.value("data").toList();
    ASSERT_EQ(stats.size(), 2);
    EXPECT_EQ(stats.at(0).toMap().value("type").toInt(), 1);
    EXPECT_EQ(stats.at(0).toMap().value("unreadCount").toInt(), 2);
    // The read message m3 is the newest of type 1, so lastMsg includes read messages.
    EXPECT_EQ(stats.at(0).toMap().value("lastMsg").toMap().value("title"), "m3");
    EXPECT_EQ(stats.at(1).toMap().value("unreadCount").toInt(), 1);
}

TEST_F(DemoMemberCentre, AvatarIsKeptWithTheMemberAndItsSessions)
{
    EXPECT_EQ(status(client->post("member/saveAvatar.do", {{"avatar", "http://x/a.png"}})), "QZ99999");
    const QString cookie = client->logIn();
    for (const QString &bad : {QString(), QString("file:///etc/passwd"), QString("javascript:x"),
                               "http://x/" + QString(600, 'a')})
        EXPECT_EQ(status(client->post("member/saveAvatar.do", {{"avatar", bad}}, cookie)), "QZ10001")
            << bad.toStdString();
    EXPECT_EQ(status(client->post("member/saveAvatar.do", {{"avatar", "http://127.0.0.1/files/upload/a.png"}}, cookie)),
              "QZ00000");
    EXPECT_EQ(client->post("member/currentUser.do", {}, cookie).value("data").toMap().value("avatar"),
              "http://127.0.0.1/files/upload/a.png");
    // A new login sees the same avatar, so it is kept with the member, not with the session.
    const QString again = client->logIn();
    EXPECT_EQ(client->post("member/currentUser.do", {}, again).value("data").toMap().value("avatar"),
              "http://127.0.0.1/files/upload/a.png");
}

TEST_F(DemoMemberCentre, PasswordChangeNeedsTheSentCodeAndEndsTheOtherSessions)
{
    const QString first = client->logIn();
    const QString second = client->logIn();
    ASSERT_TRUE(sessionAlive(first));
    // The code value is right but no code was sent to this phone, so it is refused.
    EXPECT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "neu12345")), "QZ10006")
        << "no code was sent";
    ASSERT_EQ(status(sendCode("13800138000")), "QZ00000") << "a member's phone gets codes too";
    // An empty password is refused, and the code is not used up: the same code works on the next
    // line.
    EXPECT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "")), "QZ10001");
    // The change is made from the second session, which is the one expected to survive.
    ASSERT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "neu12345", second)), "QZ00000");
    EXPECT_FALSE(sessionAlive(first));
    EXPECT_TRUE(sessionAlive(second)) << "the caller's own session stays";
    // logIn returns an empty cookie when the password no longer matches.
    EXPECT_TRUE(client->logIn("13800138000", "demo1234").isEmpty());
    EXPECT_FALSE(client->logIn("13800138000", "neu12345").isEmpty());
    EXPECT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "again123")), "QZ10006") << "used up";

    // The five-minute life is kept and the second limit is set to 0, as in the later (0, 0) case
    // where a new code may be asked at once.
    demo::Accounts::instance().setCodeLimits(5 * 60 * 1000, 0);
    ASSERT_EQ(status(sendCode("15012345678")), "QZ00000");
    // The code is valid but no member has this phone, so the answer is "QZ10009".
    EXPECT_EQ(status(editPassword("15012345678", demo::Accounts::kSmsCode, "neu12345")), "QZ10009")
        << "no such member";
}

TEST_F(DemoMemberCentre, CodesAreSentOnceAMinuteAndDieAfterFiveWrongTriesOrFiveMinutes)
{
    ASSERT_EQ(status(sendCode("13800138000")), "QZ00000");
    const Answer again = sendCode("13800138000");
    // A second code for the same phone within the wait is refused with "QZ10008".
    EXPECT_EQ(status(again), "QZ10008");
    EXPECT_EQ(again.value("desc"), "发送过于频繁");
    EXPECT_EQ(status(sendCode("13900139000")), "QZ00000") << "the wait is per phone";
    // "12345" is refused with "QZ10003" before any code is sent.
    EXPECT_EQ(status(sendCode("12345")), "QZ10003");

    for (int i = 0; i < demo::Accounts::kMaxWrongCodes; ++i)
        EXPECT_EQ(status(editPassword("13800138000", "000000", "neu12345")), "QZ10006");
    // After kMaxWrongCodes wrong tries, even the right code is refused.
    EXPECT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "neu12345")), "QZ10006")
        << "five wrong tries end the code";

    // A code that has run out (here at once) is refused; a new one may be asked at once too.
    demo::Accounts::instance().setCodeLimits(0, 0);
    // With a life of 0, the code is already out of date when it is used on the next line.
    ASSERT_EQ(status(sendCode("13900139000")), "QZ00000");
    EXPECT_EQ(status(editPassword("13900139000", demo::Accounts::kSmsCode, "neu12345")), "QZ10006") << "expired";
    EXPECT_EQ(demo::Accounts::kCodeValidSeconds, 300);
    EXPECT_EQ(demo::Accounts::kResendSeconds, 60);
}

TEST_F(DemoMemberCentre, FeedbackIsKeptWithItsTexts)
{
    // Refused saves: content of blanks only, a JSON list instead of an object, and content of 2001
    // characters.
    EXPECT_EQ(status(client->postJson("advise/save.do", QVariantMap{{"phone", ""}, {"email", ""}, {"content", "  "}})),
              "QZ10001");
    EXPECT_EQ(status(client->postJson("advise/save.do", QVariantList{})), "QZ10001");
    EXPECT_EQ(status(client->postJson("advise/save.do", QVariantMap{{"content", QString(2001, 'x')}})), "QZ10001");
    // Sent logged out. The phone " 123 " is kept trimmed as "123", and the content with quotes and
    // SQL words is stored exactly as sent.
    ASSERT_EQ(status(client->postJson(
                  "advise/save.do",
                  QVariantMap { { "phone", " 123 " }, { "email", "a@b" }, { "content", "'); DROP TABLE advice;--" } })),
              "QZ00000");
    const QString cookie = client->logIn();
    ASSERT_EQ(status(client->postJson("advise/save.do", QVariantMap{{"phone", ""}, {"email", ""}, {"content", "好"}},
                                      cookie)),
              "QZ00000");
    // The three refused posts left no row, so exactly the two accepted saves are here, in id
    // order.
    const auto rows = demo->service().store().select("SELECT owner, phone, email, content FROM advice ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    // Feedback sent without a session has an empty owner; the logged-in one has the member's
    // phone.
    EXPECT_EQ(rows.at(0).value("owner").toString(), "");
    EXPECT_EQ(rows.at(0).value("phone").toString(), "123");
    EXPECT_EQ(rows.at(0).value("content").toString(), "'); DROP TABLE advice;--");
    EXPECT_EQ(rows.at(1).value("owner").toString(), "13800138000");
}

// Weak input is refused with a "desc" that says what to change, before anything is kept or a code is used.
TEST_F(DemoMemberCentre, WeakNamesPasswordsAndAddressesAreRefusedWithADescThatSaysWhy)
{
    // The second limit is 0, so both phones below can be sent codes one after the other.
    demo::Accounts::instance().setCodeLimits(5 * 60 * 1000, 0);
    auto registration = [&](const QString &name, const QString &password) {
        return client->post("member/register.do", {{"name", name},
                                                   {"password", password},
                                                   {"passwordConfirm", password},
                                                   {"phone", "15012345678"},
                                                   {"verifyCode", demo::Accounts::kSmsCode}});
    };
    struct Case
    {
        const char *name;
        std::function<Answer()> send;
        QString desc;
    };
    // Each case is over or under a limit: 225 copies of one character against the 32 allowed for a
    // name, 3 and 65 characters against 6 to 64 for a password, a new password of 1 character, and
    // two malformed addresses.
    const QList<Case> cases{
        {"a name of 225 characters", [&] { return registration(QString(225, QChar(0x738b)), "secret12"); },
         "姓名不能超过32个字"},
        {"a password of 3 characters", [&] { return registration("王五", "abc"); }, "密码应为6到64个字符"},
        {"a password of 65 characters", [&] { return registration("王五", QString(65, 'p')); }, "密码应为6到64个字符"},
        {"a new password \"x\"", [&] { return editPassword("13800138000", demo::Accounts::kSmsCode, "x"); },
         "密码应为6到64个字符"},
        {"feedback from \"not-an-email\"",
         [&] { return client->postJson("advise/save.do", QVariantMap{{"email", "not-an-email"}, {"content", "好"}}); },
         "邮箱格式不正确"},
        {"feedback from an address with a space",
         [&] { return client->postJson("advise/save.do", QVariantMap{{"email", "a b@c.cn"}, {"content", "好"}}); },
         "邮箱格式不正确"},
    };
    // Codes are sent first, so each refusal comes from the input and not from a missing code.
    ASSERT_EQ(status(sendCode("15012345678")), "QZ00000");
    ASSERT_EQ(status(sendCode("13800138000")), "QZ00000");
    for (const Case &c : cases) {
        const Answer answer = c.send();
        EXPECT_EQ(status(answer), "QZ10001") << c.name;
        EXPECT_EQ(answer.value("desc").toString(), c.desc) << c.name;
    }
    // No refused feedback was stored.
    EXPECT_EQ(demo->service().store().value("SELECT COUNT(*) FROM advice").toInt(), 0);
    // The codes were not used up: sound input goes through with them.
    EXPECT_EQ(status(registration("王五", "secret12")), "QZ00000");
    EXPECT_EQ(status(editPassword("13800138000", demo::Accounts::kSmsCode, "neu12345")), "QZ00000");
    EXPECT_EQ(status(client->postJson("advise/save.do", QVariantMap{{"email", "wang@example.cn"}, {"content", "好"}})),
              "QZ00000");
}

TEST_F(DemoMemberCentre, MessageSettingsAreOneRecordPerMemberAndOnlyItsOwnIdIsTaken)
{
    EXPECT_EQ(status(client->post("messageConfig/get.do", {})), "QZ99999");
    const QString demoMember = client->logIn();
    const QString other = client->logIn("13900139000", "tarn2015");
    const QVariantMap mine = client->post("messageConfig/get.do", {}, demoMember).value("data").toMap();
    const QVariantMap theirs = client->post("messageConfig/get.do", {}, other).value("data").toMap();
    ASSERT_FALSE(mine.value("id").toString().isEmpty());
    // Each member has their own settings record with its own id.
    EXPECT_NE(mine.value("id"), theirs.value("id"));
    EXPECT_EQ(client->post("messageConfig/get.do", {}, demoMember).value("data").toMap(), mine)
        << "the same record again";

    QVariantMap change{{"id", theirs.value("id")}, {"orderMsgAlert", false}, {"systemMsgAlert", false},
                       {"promotionMsgAlert", true}};
    // Saving with the other member's id is refused.
    EXPECT_EQ(status(client->postJson("messageConfig/save.do", change, demoMember)), "QZ10001")
        << "another member's id";
    change.insert("id", mine.value("id"));
    // A flag given as a string is refused even with the right id.
    change.insert("orderMsgAlert", "yes");
    EXPECT_EQ(status(client->postJson("messageConfig/save.do", change, demoMember)), "QZ10001") << "flags are booleans";
    change.insert("orderMsgAlert", false);
    ASSERT_EQ(status(client->postJson("messageConfig/save.do", change, demoMember)), "QZ00000");
    // The saved record comes back exactly as sent, id included.
    EXPECT_EQ(client->post("messageConfig/get.do", {}, demoMember).value("data").toMap(), change);
    EXPECT_EQ(client->post("messageConfig/get.do", {}, other).value("data").toMap(), theirs)
        << "the other's is untouched";
    // With no id, the save goes to the caller's own record.
    change.remove("id");
    change.insert("systemMsgAlert", true);
    ASSERT_EQ(status(client->postJson("messageConfig/save.do", change, demoMember)), "QZ00000")
        << "no id: the own record";
    EXPECT_TRUE(
        client->post("messageConfig/get.do", {}, demoMember).value("data").toMap().value("systemMsgAlert").toBool());
    // Without a session, saving gets "QZ99999".
    EXPECT_EQ(status(client->postJson("messageConfig/save.do", change)), "QZ99999");
}
