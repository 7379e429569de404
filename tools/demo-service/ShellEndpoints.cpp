// Endpoints of the application shell: the session check and the remote configuration.
#include "DemoService.h"
#include "DemoSessions.h"

namespace {

void registerShell(demo::DemoService &service)
{
    // Anonymous until the session cookie belongs to a logged-in member.
    service.add(QStringLiteral("member/currentUser.do"), [](const demo::Call &call) {
        QVariantMap member = demo::Sessions::instance().memberOf(call);
        if (member.isEmpty())
            member = QVariantMap{{QStringLiteral("userType"), QStringLiteral("ANONYMOUS")}};
        return demo::Answer::ok(member);
    });

    service.add(QStringLiteral("conf/multiGet.do"), [](const demo::Call &call) {
        const QVariantMap values{
            {QStringLiteral("tarn_tel_hotline"), QStringLiteral("400-826-7788")},
            {QStringLiteral("tarn_order_submit"), QStringLiteral("true")},
            {QStringLiteral("tarn_insure_scale"), QStringLiteral("0.0005")},
        };
        // Answers the keys asked for, as the service does; all of them when none are named.
        const QStringList keys = call.params.value(QStringLiteral("keys")).toString().split(
            QLatin1Char(','), Qt::SkipEmptyParts);
        if (keys.isEmpty())
            return demo::Answer::ok(values);
        QVariantMap answer;
        for (const QString &key : keys)
            if (values.contains(key.trimmed()))
                answer.insert(key.trimmed(), values.value(key.trimmed()));
        return demo::Answer::ok(answer);
    });
}

demo::Module shellModule(registerShell);

} // namespace
