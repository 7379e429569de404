// Endpoints of the member accounts: login, registration and the registration SMS code.
#include "Accounts.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <atomic>
#include <chrono>

#include "ContactRules.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoSessions.h"
#include "DemoStore.h"

namespace demo {

namespace {
// Each password hash runs this many SHA-256 rounds. The atomic counter adds up the rounds run on
// every thread and is read through hashRoundsRun.
constexpr int kHashRounds = 2000;
std::atomic<qint64> g_hashRoundsRun{0};

// Every byte is compared whatever the first difference is, so the time taken depends only on the
// length. Different lengths return at once.
bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

Accounts &Accounts::instance()
{
    static Accounts accounts;
    return accounts;
}

// The digest starts as salt plus UTF-8 password, and each round hashes the salt prepended to the
// previous digest, so the result is 32 bytes. The same salt and password always give the same
// bytes, which is how a password is checked against the stored salt.
QByteArray Accounts::hashOf(const QByteArray &salt, const QString &password)
{
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < kHashRounds; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    g_hashRoundsRun += kHashRounds;
    return digest;
}

qint64 Accounts::hashRoundsRun()
{
    return g_hashRoundsRun.load();
}

// Sixteen bytes from the system generator. Each new member and each password change gets a fresh
// salt.
QByteArray Accounts::newSalt()
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

// The dummy salt and hash are made only once, so attaching again keeps them. checkPassword hashes
// against them for phones that have no member.
void Accounts::prepareDummy()
{
    if (!m_dummyHash.isEmpty())
        return;
    m_dummySalt = newSalt();
    m_dummyHash = hashOf(m_dummySalt, QStringLiteral("no member has this password"));
}

// Attaching drops all sent codes and login failures and restores the default limits and the clock
// offset. Any setCodeLimits or setFailureLimit therefore has to come after attach.
void Accounts::attach(Store *store)
{
    std::lock_guard guard(m_lock);
    m_store = store;
    m_codes.clear();
    m_codeValidMs = qint64(kCodeValidSeconds) * 1000;
    m_resendMs = qint64(kResendSeconds) * 1000;
    m_failures.clear();
    m_maxFailures = kMaxFailures;
    m_lockMs = qint64(kLockSeconds) * 1000;
    m_clockOffsetMs = 0;
    prepareDummy();
}

// A phone that already has a member is refused before any insert.
bool Accounts::insertMember(Store &store, const QString &phone, const QString &name, const QByteArray &salt,
                            const QByteArray &hash)
{
    if (store.value(QStringLiteral("SELECT COUNT(*) FROM members WHERE phone = ?"), {phone}).toInt() > 0)
        return false;
    // Ids are numeric text. The CAST makes "1000" compare above "999", and an empty table starts
    // at 1000.
    const qint64 next =
        store.value(QStringLiteral("SELECT COALESCE(MAX(CAST(id AS INTEGER)) + 1, 1000) FROM members")).toLongLong();
    const QString id = QString::number(next);
    const QVariantMap member{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("userName"), name},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("account"), phone},
        {QStringLiteral("userType"), QStringLiteral("SHIPPER")},
        {QStringLiteral("status"), true},
        {QStringLiteral("email"), QString()},
        {QStringLiteral("avatar"), QString()},
    };
    return store.exec(QStringLiteral("INSERT INTO members (phone, id, salt, hash, member) VALUES (?, ?, ?, ?, ?)"),
                      {phone, id, salt, hash, QJsonDocument::fromVariant(member).toJson(QJsonDocument::Compact)});
}

// Each seed member gets its own salt. && stops after the first insert that fails, and that failure
// is returned.
bool Accounts::seedMembers(Store &store)
{
    const QByteArray demoSalt = newSalt();
    const QByteArray otherSalt = newSalt();
    return insertMember(store, QString::fromLatin1(kDemoPhone), QStringLiteral("张演示"), demoSalt,
                        hashOf(demoSalt, QString::fromLatin1(kDemoPassword)))
        && insertMember(store, QStringLiteral("13900139000"), QStringLiteral("李货主"), otherSalt,
                        hashOf(otherSalt, QStringLiteral("tarn2015")));
}

// False when no store is attached.
bool Accounts::exists(const QString &phone) const
{
    std::lock_guard guard(m_lock);
    return m_store
        && m_store->value(QStringLiteral("SELECT COUNT(*) FROM members WHERE phone = ?"), {phone}).toInt() > 0;
}

QVariantMap Accounts::member(const QString &phone) const
{
    std::lock_guard guard(m_lock);
    if (!m_store)
        return {};
    const QVariant json = m_store->value(QStringLiteral("SELECT member FROM members WHERE phone = ?"), {phone});
    // A phone with no row gives an invalid variant and so an empty map.
    return json.isValid() ? QJsonDocument::fromJson(json.toByteArray()).toVariant().toMap() : QVariantMap();
}

// Salt and hash are read under the lock, but the slow hash runs after it is released. Only a known
// phone whose hash matches passes, so a guess that matched the dummy hash would still fail.
bool Accounts::checkPassword(const QString &phone, const QString &password) const
{
    QByteArray salt;
    QByteArray hash;
    bool known = false;
    {
        std::lock_guard guard(m_lock);
        // An unknown phone is checked against a hash of no member, so it costs what a wrong password costs.
        salt = m_dummySalt;
        hash = m_dummyHash;
        const auto rows = m_store ? m_store->select(QStringLiteral("SELECT salt, hash FROM members WHERE phone = ?"),
                                                    {phone})
                                  : QList<QVariantMap>();
        if (!rows.isEmpty()) {
            salt = rows.first().value(QStringLiteral("salt")).toByteArray();
            hash = rows.first().value(QStringLiteral("hash")).toByteArray();
            known = true;
        }
    }
    const bool matches = equalConstantTime(hashOf(salt, password), hash);
    return known && matches;
}

// The lock holds while its end time is in the future. An expired entry is left as it is here.
bool Accounts::isLockedOut(const QString &phone) const
{
    std::lock_guard guard(m_lock);
    const auto it = m_failures.constFind(phone);
    return it != m_failures.constEnd() && it->lockedUntilMs > nowMs();
}

// Each true answer must be followed by exactly one endLogin for the same phone, because checking
// counts the logins still running. A login waits while count plus checking has reached the limit:
// with a limit of 5 and 3 failures, only two checks may run at once.
bool Accounts::beginLogin(const QString &phone)
{
    std::unique_lock guard(m_lock);
    // Entries that are locked or still checking are kept, so the map can stay above 10000 when all
    // of them are.
    if (m_failures.size() >= 10000) {
        // Bounded: failures of phones that are neither locked out nor being checked are forgotten first.
        const qint64 now = nowMs();
        for (auto it = m_failures.begin(); it != m_failures.end();)
            it = it->lockedUntilMs > now || it->checking > 0 ? std::next(it) : m_failures.erase(it);
    }
    // A login waits while the checks under way could use up the failures left; the wait has a bound, past which
    // it is refused as a locked-out one is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // operator[] creates a zeroed entry for a new phone. The reference is taken again on each
        // pass because other threads may add or remove entries while the wait has released the
        // lock.
        Failures &failures = m_failures[phone];
        const qint64 now = nowMs();
        if (failures.lockedUntilMs > now)
            return false;
        // An expired lock zeroes the count and the lock time but keeps the checks still running.
        if (failures.lockedUntilMs != 0)
            failures = Failures{0, failures.checking, 0}; // the lock has run out: a new count
        if (failures.count + failures.checking < m_maxFailures) {
            ++failures.checking;
            return true;
        }
        // The deadline is fixed before the loop, so repeated or spurious wakeups never stretch the
        // total wait past 30 seconds.
        if (m_checkEnded.wait_until(guard, deadline) == std::cv_status::timeout)
            return false;
    }
}

bool Accounts::endLogin(const QString &phone, bool passwordRight)
{
    bool letIn = false;
    {
        std::lock_guard guard(m_lock);
        Failures &failures = m_failures[phone];
        // qMax stops an endLogin that had no matching beginLogin from driving checking below zero.
        failures.checking = qMax(0, failures.checking - 1);
        const qint64 now = nowMs();
        const bool locked = failures.lockedUntilMs > now;
        if (passwordRight) {
            // A right password is refused while the phone is locked, which another concurrent
            // failure may have just done.
            letIn = !locked;
            if (letIn)
                failures.count = 0;
        } else if (!locked && ++failures.count >= m_maxFailures) {
            // A wrong password is counted only while the phone is not locked, and reaching the
            // limit locks it for m_lockMs. With a lock time of 0, lockedUntilMs equals now, so no
            // "> now" test ever sees a lock, and the next beginLogin resets the entry.
            failures.lockedUntilMs = now + m_lockMs;
        }
        // An entry with nothing left to record is removed, which keeps the map small.
        if (failures.count == 0 && failures.checking == 0 && failures.lockedUntilMs == 0)
            m_failures.remove(phone);
    }
    // The waiters are notified after the lock is released, and each of them checks its own phone
    // again.
    m_checkEnded.notify_all();
    return letIn;
}

// The count and the lock time are zeroed but the checks still running are kept, and the waiters
// are woken.
void Accounts::loginSucceeded(const QString &phone)
{
    {
        std::lock_guard guard(m_lock);
        auto it = m_failures.find(phone);
        if (it != m_failures.end())
            *it = Failures{0, it->checking, 0};
    }
    m_checkEnded.notify_all();
}

void Accounts::setFailureLimit(int maxFailures, int lockMs)
{
    std::lock_guard guard(m_lock);
    // The failure limit is at least 1 and the lock time at least 0.
    m_maxFailures = qMax(1, maxFailures);
    m_lockMs = qMax(0, lockMs);
}

// The offset moves only nowMs, which the failure and lockout logic uses. The code timing reads the
// real clock.
void Accounts::advanceClockForTesting(qint64 ms)
{
    std::lock_guard guard(m_lock);
    m_clockOffsetMs += ms;
}

qint64 Accounts::nowMs() const
{
    // nowMs reads m_clockOffsetMs without taking the lock. Every shown caller already holds it.
    return QDateTime::currentMSecsSinceEpoch() + m_clockOffsetMs;
}

// Hashing happens before the lock is taken. False when no store is attached or the phone is
// already taken.
bool Accounts::add(const QString &phone, const QString &name, const QString &password)
{
    const QByteArray salt = newSalt();
    const QByteArray hash = hashOf(salt, password);
    std::lock_guard guard(m_lock);
    return m_store && insertMember(*m_store, phone, name, salt, hash);
}

// Gives false when no member has this phone. The salt and the hash are replaced together, in one
// UPDATE.
bool Accounts::setPassword(const QString &phone, const QString &password)
{
    const QByteArray salt = newSalt();
    const QByteArray hash = hashOf(salt, password);
    std::lock_guard guard(m_lock);
    if (!m_store
        || m_store->value(QStringLiteral("SELECT COUNT(*) FROM members WHERE phone = ?"), { phone }).toInt() == 0)
        return false;
    return m_store->exec(QStringLiteral("UPDATE members SET salt = ?, hash = ? WHERE phone = ?"), {salt, hash, phone});
}

void Accounts::updateMember(const QString &phone, const QVariantMap &member)
{
    QVariantMap kept = member;
    // The stored JSON always carries the row's own phone, whatever the given map says.
    kept.insert(QStringLiteral("phone"), phone);
    std::lock_guard guard(m_lock);
    if (m_store)
        m_store->exec(QStringLiteral("UPDATE members SET member = ? WHERE phone = ?"),
                      {QJsonDocument::fromVariant(kept).toJson(QJsonDocument::Compact), phone});
}

// A resend is refused until m_resendMs has passed since the last code to this phone. A new code
// replaces the old one and starts with zero wrong tries.
bool Accounts::codeSent(const QString &phone)
{
    std::lock_guard guard(m_lock);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto it = m_codes.constFind(phone);
    if (it != m_codes.constEnd() && now - it->sentAtMs < m_resendMs)
        return false;
    // Above 10000 codes, the expired ones are pruned before the insert.
    if (m_codes.size() >= 10000) {
        // Bounded: codes that have run out are forgotten first.
        for (auto old = m_codes.begin(); old != m_codes.end();)
            old = now - old->sentAtMs >= m_codeValidMs ? m_codes.erase(old) : std::next(old);
    }
    m_codes.insert(phone, Code{now, 0});
    return true;
}

// Fails when no code was sent, when the wrong tries have reached kMaxWrongCodes, or when the code
// is older than m_codeValidMs. Every wrong try counts, so after the limit even the right code is
// refused.
bool Accounts::takeCode(const QString &phone, const QString &code)
{
    std::lock_guard guard(m_lock);
    const auto it = m_codes.find(phone);
    if (it == m_codes.end() || it->wrong >= kMaxWrongCodes
        || QDateTime::currentMSecsSinceEpoch() - it->sentAtMs >= m_codeValidMs)
        return false;
    if (code != QLatin1String(kSmsCode)) {
        ++it->wrong;
        return false;
    }
    // Used up, but the time it was sent stays: a new code still waits out the resend time.
    it->wrong = kMaxWrongCodes;
    return true;
}

// Both limits are clamped at 0. A validity of 0 expires each code at once, since now - sentAtMs >=
// 0.
void Accounts::setCodeLimits(qint64 validMs, qint64 resendMs)
{
    std::lock_guard guard(m_lock);
    m_codeValidMs = qMax<qint64>(0, validMs);
    m_resendMs = qMax<qint64>(0, resendMs);
}

// Empty is checked first so it gets its own text. Length is counted in QString units.
QString Accounts::passwordRefusal(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("请输入密码");
    if (password.size() < kMinPasswordChars || password.size() > kMaxPasswordChars)
        return QStringLiteral("密码应为%1到%2个字符").arg(kMinPasswordChars).arg(kMaxPasswordChars);
    return {};
}

QString Accounts::nameRefusal(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("请输入姓名");
    if (name.size() > kMaxNameChars)
        return QStringLiteral("姓名不能超过%1个字").arg(kMaxNameChars);
    return {};
}

namespace {

// A missing parameter gives empty text.
QString param(const Call &call, const char *key) { return call.params.value(QString::fromLatin1(key)).toString(); }

// The table is keyed by phone, with a unique id, and rows are seeded by seedMembers.
Schema membersSchema({QStringLiteral("05-members"),
                      {QStringLiteral("CREATE TABLE IF NOT EXISTS members ("
                                      " phone TEXT PRIMARY KEY,"
                                      " id TEXT NOT NULL UNIQUE,"
                                      " salt BLOB NOT NULL,"
                                      " hash BLOB NOT NULL,"
                                      " member TEXT NOT NULL)")},
                      Accounts::seedMembers});

void registerAccounts(DemoService &service)
{
    // The accounts are attached to the service's store before any route is added.
    Accounts::instance().attach(&service.store());

    service.add(QStringLiteral("member/login.do"), [](const Call &call) {
        const QString phone = param(call, "phone");
        const QString password = param(call, "password");
        if (phone.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入手机号码"));
        if (password.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入密码"));
        auto &accounts = Accounts::instance();
        // A refused beginLogin gives the lockout answer, and neither the password nor endLogin is
        // run.
        if (!accounts.beginLogin(phone))
            return Answer::fail(QStringLiteral("QZ10007"), QStringLiteral("登录失败次数过多，请稍后再试"));
        // One text for an unknown phone and a wrong password, so the answer does not tell which phones exist.
        const bool right = accounts.checkPassword(phone, password);
        // Every path after a true beginLogin reaches endLogin exactly once. A right password
        // refused there means the phone was locked meanwhile, so the lockout text is given.
        if (!accounts.endLogin(phone, right))
            return right ? Answer::fail(QStringLiteral("QZ10007"), QStringLiteral("登录失败次数过多，请稍后再试"))
                         : Answer::fail(QStringLiteral("QZ10002"), QStringLiteral("手机号码或密码错误"));
        const QVariantMap member = accounts.member(phone);
        Answer answer = Answer::ok(member);
        answer.setCookies << Sessions::instance().open(member);
        return answer;
    }, DemoService::Locking::Own); // hashing must not hold up every other request

    service.add(QStringLiteral("msgCode/send4Register.do"), [](const Call &call) {
        const QString phone = param(call, "phone");
        if (!isMobileNumber(phone))
            return Answer::fail(QStringLiteral("QZ10003"), QStringLiteral("手机号码格式不正确"));
        // Registration and the password change both ask here: a member's phone gets codes too (registration
        // refuses a taken phone itself).
        if (!Accounts::instance().codeSent(phone))
            return Answer::fail(QStringLiteral("QZ10008"), QStringLiteral("发送过于频繁"));
        return Answer::ok();
    });

    service.add(QStringLiteral("member/register.do"), [](const Call &call) {
        const QString name = param(call, "name").trimmed();
        const QString password = param(call, "password");
        const QString confirm = param(call, "passwordConfirm");
        const QString phone = param(call, "phone").trimmed();
        const QString code = param(call, "verifyCode").trimmed();
        // Checks run in order: match, phone format, existing phone, name, password rules, code. So
        // a wrong code costs a try only once the rest of the form is valid.
        if (password != confirm)
            return Answer::fail(QStringLiteral("QZ10005"), QStringLiteral("密码不一致"));
        if (!isMobileNumber(phone))
            return Answer::fail(QStringLiteral("QZ10003"), QStringLiteral("手机号码格式不正确"));
        auto &accounts = Accounts::instance();
        if (accounts.exists(phone))
            return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("该手机号码已注册"));
        // A phone already registered is told first: no other change to the form would help.
        if (const QString refusal = Accounts::nameRefusal(name); !refusal.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), refusal);
        if (const QString refusal = Accounts::passwordRefusal(password); !refusal.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), refusal);
        // The code is used up here, before the insert, so a failed add still spends it.
        if (!accounts.takeCode(phone, code))
            return Answer::fail(QStringLiteral("QZ10006"), QStringLiteral("验证码错误"));
        // add fails when the phone was taken after the exists check, and gives the same answer.
        if (!accounts.add(phone, name, password))
            return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("该手机号码已注册"));
        return Answer::ok();
    }, DemoService::Locking::Own); // the accounts keep themselves safe; hashing runs outside the service's lock
}

Module accountsModule(registerAccounts);

} // namespace
} // namespace demo
