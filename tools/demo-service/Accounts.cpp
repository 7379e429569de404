// Endpoints of the member accounts: login, registration and the registration SMS code.
#include "Accounts.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "DemoService.h"
#include "DemoSessions.h"

namespace demo {

namespace {
constexpr int kHashRounds = 2000;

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

QByteArray Accounts::hashOf(const QByteArray &salt, const QString &password)
{
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < kHashRounds; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    return digest;
}

void Accounts::seed()
{
    std::lock_guard guard(m_lock);
    m_entries.clear();
    m_codesSent.clear();
    m_nextId = 1000;
    addLocked(QString::fromLatin1(kDemoPhone), QStringLiteral("张演示"), QString::fromLatin1(kDemoPassword));
    addLocked(QStringLiteral("13900139000"), QStringLiteral("李货主"), QStringLiteral("tarn2015"));
}

bool Accounts::addLocked(const QString &phone, const QString &name, const QString &password)
{
    if (m_entries.contains(phone))
        return false;
    Entry entry;
    entry.salt.resize(16);
    QRandomGenerator::system()->generate(entry.salt.begin(), entry.salt.end());
    entry.hash = hashOf(entry.salt, password);
    const QString id = QString::number(m_nextId++);
    entry.member = QVariantMap{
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
    m_entries.insert(phone, entry);
    return true;
}

bool Accounts::exists(const QString &phone) const
{
    std::lock_guard guard(m_lock);
    return m_entries.contains(phone);
}

QVariantMap Accounts::member(const QString &phone) const
{
    std::lock_guard guard(m_lock);
    return m_entries.value(phone).member;
}

bool Accounts::checkPassword(const QString &phone, const QString &password) const
{
    std::lock_guard guard(m_lock);
    auto it = m_entries.constFind(phone);
    if (it == m_entries.constEnd())
        return false;
    return equalConstantTime(hashOf(it->salt, password), it->hash);
}

bool Accounts::add(const QString &phone, const QString &name, const QString &password)
{
    std::lock_guard guard(m_lock);
    return addLocked(phone, name, password);
}

bool Accounts::setPassword(const QString &phone, const QString &password)
{
    std::lock_guard guard(m_lock);
    auto it = m_entries.find(phone);
    if (it == m_entries.end())
        return false;
    QRandomGenerator::system()->generate(it->salt.begin(), it->salt.end());
    it->hash = hashOf(it->salt, password);
    return true;
}

void Accounts::updateMember(const QString &phone, const QVariantMap &member)
{
    std::lock_guard guard(m_lock);
    auto it = m_entries.find(phone);
    if (it == m_entries.end())
        return;
    it->member = member;
    it->member.insert(QStringLiteral("phone"), phone);
}

void Accounts::codeSent(const QString &phone)
{
    std::lock_guard guard(m_lock);
    m_codesSent.insert(phone);
}

bool Accounts::codeMatches(const QString &phone, const QString &code) const
{
    std::lock_guard guard(m_lock);
    return m_codesSent.contains(phone) && code == QLatin1String(kSmsCode);
}

void Accounts::codeUsed(const QString &phone)
{
    std::lock_guard guard(m_lock);
    m_codesSent.remove(phone);
}

namespace {

bool isMobileNumber(const QString &phone)
{
    static const QRegularExpression rule(
        QStringLiteral("^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\\d{8})$"));
    return rule.match(phone).hasMatch();
}

QString param(const Call &call, const char *key) { return call.params.value(QString::fromLatin1(key)).toString(); }

void registerAccounts(DemoService &service)
{
    Accounts::instance().seed();

    service.add(QStringLiteral("member/login.do"), [](const Call &call) {
        const QString phone = param(call, "phone");
        const QString password = param(call, "password");
        if (phone.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入手机号码"));
        if (password.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入密码"));
        auto &accounts = Accounts::instance();
        // One text for an unknown phone and a wrong password, so the answer does not tell which phones exist.
        if (!accounts.checkPassword(phone, password))
            return Answer::fail(QStringLiteral("QZ10002"), QStringLiteral("手机号码或密码错误"));
        const QVariantMap member = accounts.member(phone);
        Answer answer = Answer::ok(member);
        answer.setCookies << Sessions::instance().open(member);
        return answer;
    });

    service.add(QStringLiteral("msgCode/send4Register.do"), [](const Call &call) {
        const QString phone = param(call, "phone");
        if (!isMobileNumber(phone))
            return Answer::fail(QStringLiteral("QZ10003"), QStringLiteral("手机号码格式不正确"));
        auto &accounts = Accounts::instance();
        if (accounts.exists(phone))
            return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("该手机号码已注册"));
        accounts.codeSent(phone);
        return Answer::ok();
    });

    service.add(QStringLiteral("member/register.do"), [](const Call &call) {
        const QString name = param(call, "name").trimmed();
        const QString password = param(call, "password");
        const QString confirm = param(call, "passwordConfirm");
        const QString phone = param(call, "phone").trimmed();
        const QString code = param(call, "verifyCode").trimmed();
        if (name.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入姓名"));
        if (password.isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("请输入密码"));
        if (password != confirm)
            return Answer::fail(QStringLiteral("QZ10005"), QStringLiteral("密码不一致"));
        if (!isMobileNumber(phone))
            return Answer::fail(QStringLiteral("QZ10003"), QStringLiteral("手机号码格式不正确"));
        auto &accounts = Accounts::instance();
        if (accounts.exists(phone))
            return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("该手机号码已注册"));
        if (!accounts.codeMatches(phone, code))
            return Answer::fail(QStringLiteral("QZ10006"), QStringLiteral("验证码错误"));
        if (!accounts.add(phone, name, password))
            return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("该手机号码已注册"));
        accounts.codeUsed(phone);
        return Answer::ok();
    });
}

Module accountsModule(registerAccounts);

} // namespace
} // namespace demo
