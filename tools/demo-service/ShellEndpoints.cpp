// Endpoints of the application shell: the session check and the remote configuration.
#include "ShellEndpoints.h"

#include "DemoSessions.h"

namespace demo::shell {

Answer currentUser(const Call &call)
{
    // Anonymous until the session cookie belongs to a logged-in member.
    QVariantMap member = Sessions::instance().memberOf(call);
    if (member.isEmpty())
        member = QVariantMap{{QStringLiteral("userType"), QStringLiteral("ANONYMOUS")}};
    return Answer::ok(member);
}

Answer multiGet(const Call &call)
{
    const QVariantMap values{
        {QStringLiteral("tarn_tel_hotline"), QStringLiteral("400-826-7788")},
        {QStringLiteral("tarn_order_submit"), QStringLiteral("true")},
        {QStringLiteral("tarn_insure_scale"), QStringLiteral("0.0005")},
    };
    // Answers the keys asked for, as the service does; all of them when none are named.
    const QStringList keys =
        call.params.value(QStringLiteral("keys")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (keys.isEmpty())
        return Answer::ok(values);
    QVariantMap answer;
    for (const QString &key : keys)
        if (values.contains(key.trimmed()))
            answer.insert(key.trimmed(), values.value(key.trimmed()));
    return Answer::ok(answer);
}

} // namespace demo::shell

namespace {

void registerShell(demo::DemoService &service)
{
    service.add(QStringLiteral("member/currentUser.do"), demo::shell::currentUser);
    service.add(QStringLiteral("conf/multiGet.do"), demo::shell::multiGet);
}

demo::Module shellModule(registerShell);

} // namespace
