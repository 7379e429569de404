// Endpoints of the home tab: "index/home.do" with its hot lines (lines the line search finds, at their prices),
// and the pictures it names.
#include "HomeEndpoints.h"

#include <httplib.h>

#include <QFile>
#include <QVariantList>

#include "LineEndpoints.h"

namespace demo::home {

namespace {

// The hot lines are lines the line search finds, shown with that line's own offers: the price on a card is the
// price the line search and the order charge.
struct HotLine {
    const char *start;
    const char *end;
    bool light;     // whether the card shows the light-cargo offer too
};

const HotLine kHotLines[] = {
    {"武汉市", "广州市", true}, {"上海市", "北京市", true}, {"成都市", "重庆市", true},
    {"广州市", "长沙市", false}, {"郑州市", "济南市", true}, {"深圳市", "上海市", true},
    {"杭州市", "厦门市", true},  {"北京市", "沈阳市", true},
};

QVariantMap lineVo(const HotLine &hot, const QString &base, int index)
{
    const QVariantMap found = lines::lineBetween(QString::fromUtf8(hot.start), QString::fromUtf8(hot.end));
    QVariantMap route = found.value(QStringLiteral("line")).toMap();
    route.insert(QStringLiteral("line_url"),
                 QStringLiteral("%1/demo/pictures/line%2.png").arg(base).arg(index % 2 + 1));
    QVariantList offers;
    for (const QVariant &offer : found.value(QStringLiteral("offers")).toList()) {
        const QVariantMap o = offer.toMap();
        if (o.value(QStringLiteral("transport_category_code")).toInt() == 1 && !hot.light)
            continue;
        offers.append(o);
    }
    return QVariantMap{{QStringLiteral("line"), route},
                       {QStringLiteral("offers"), offers},
                       {QStringLiteral("logisticsCompanyLine"), found.value(QStringLiteral("logisticsCompanyLine"))}};
}

} // namespace

Answer home(const Call &call)
{
    // Pictures are fetched from this service at the address the app reached it under.
    const QString host = QString::fromStdString(call.request.get_header_value("Host"));
    const QString base = QStringLiteral("http://%1").arg(host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
    QVariantList lineVos;
    int index = 0;
    for (const HotLine &line : kHotLines)
        lineVos.append(lineVo(line, base, index++));
    QVariantList adList;
    for (int i = 1; i <= 3; ++i)
        adList.append(QStringLiteral("%1/demo/pictures/banner%2.png").arg(base).arg(i));
    return Answer::ok(QVariantMap{{QStringLiteral("lineVos"), lineVos}, {QStringLiteral("adList"), adList}});
}

Answer picture(const QString &name)
{
    QFile file(QStringLiteral(":/demo/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return Answer::fail(QStringLiteral("QZ40400"), QStringLiteral("图片不存在"));
    return Answer::file(file.readAll(), "image/png");
}

} // namespace demo::home

namespace {

void registerHome(demo::DemoService &service)
{
    service.add(QStringLiteral("index/home.do"), demo::home::home);
    for (const char *name : {"banner1.png", "banner2.png", "banner3.png", "line1.png", "line2.png"}) {
        const QString file = QString::fromLatin1(name);
        service.add(QStringLiteral("demo/pictures/") + file, [file](const demo::Call &) {
            return demo::home::picture(file);
        });
    }
}

demo::Module homeModule(registerHome);

} // namespace
