// Endpoints of the home tab: "index/home.do" with its seed hot lines, and the pictures it names.
#include "HomeEndpoints.h"

#include <httplib.h>

#include <QFile>
#include <QVariantList>

namespace demo::home {

namespace {

struct Place {
    const char *province;
    const char *city;
    double lat;
    double lng;
};

struct HotLine {
    const char *id;
    Place start;
    Place end;
    double distance;    // km
    double heavyPrice;  // per tonne
    double lightPrice;  // per cubic metre; 0: no light-cargo offer
    int upLimit;        // days
    int downLimit;
    const char *company;
};

const HotLine kHotLines[] = {
    {"HL1001", {"湖北省", "武汉市", 30.593, 114.305}, {"广东省", "广州市", 23.129, 113.264}, 1003, 120, 85, 2, 3, "云驼干线物流"},
    {"HL1002", {"上海市", "上海市", 31.230, 121.474}, {"北京市", "北京市", 39.905, 116.405}, 1213, 180, 110, 2, 3, "申京快运"},
    {"HL1003", {"四川省", "成都市", 30.573, 104.066}, {"重庆市", "重庆市", 29.563, 106.551}, 308, 65.5, 42, 1, 1, "川渝物流"},
    {"HL1004", {"湖南省", "长沙市", 28.228, 112.939}, {"浙江省", "杭州市", 30.274, 120.155}, 1004, 135, 0, 2, 3, "湘浙运输"},
    {"HL1005", {"河南省", "郑州市", 34.747, 113.625}, {"陕西省", "西安市", 34.341, 108.940}, 481, 88, 56.5, 1, 2, "中原快线"},
    {"HL1006", {"江苏省", "南京市", 32.060, 118.797}, {"山东省", "济南市", 36.651, 117.120}, 617, 96, 60, 1, 2, "苏鲁物流"},
    {"HL1007", {"广东省", "深圳市", 22.543, 114.058}, {"福建省", "厦门市", 24.480, 118.089}, 586, 102.8, 66, 1, 2, "鹏鹭运输"},
    {"HL1008", {"辽宁省", "沈阳市", 41.806, 123.432}, {"天津市", "天津市", 39.084, 117.201}, 704, 110, 72, 2, 2, "辽津干线"},
};

QVariantMap offer(const HotLine &line, qint64 category, double price)
{
    const bool heavy = category == 0;
    return QVariantMap{
        {QStringLiteral("line_company_no"), QStringLiteral("%1-C").arg(QLatin1String(line.id))},
        {QStringLiteral("cargo_no"), heavy ? QStringLiteral("C01") : QStringLiteral("C02")},
        {QStringLiteral("valuation_code"), heavy ? 0 : 1},
        {QStringLiteral("price"), price},
        {QStringLiteral("transport_model_code"), 0},
        {QStringLiteral("transport_category_code"), category},
        {QStringLiteral("transport_category_name"), heavy ? QStringLiteral("重货") : QStringLiteral("轻货")},
        {QStringLiteral("unit"), heavy ? QStringLiteral("吨") : QStringLiteral("方")},
    };
}

QVariantMap lineVo(const HotLine &line, const QString &base, int index)
{
    const QVariantMap route{
        {QStringLiteral("id"), QString::fromLatin1(line.id)},
        {QStringLiteral("start_province"), QString::fromUtf8(line.start.province)},
        {QStringLiteral("start_city"), QString::fromUtf8(line.start.city)},
        {QStringLiteral("start_Latitude"), line.start.lat},
        {QStringLiteral("start_longitude"), line.start.lng},
        {QStringLiteral("end_province"), QString::fromUtf8(line.end.province)},
        {QStringLiteral("end_city"), QString::fromUtf8(line.end.city)},
        {QStringLiteral("end_Latitude"), line.end.lat},
        {QStringLiteral("end_longitude"), line.end.lng},
        {QStringLiteral("distance"), line.distance},
        {QStringLiteral("line_url"), QStringLiteral("%1/demo/pictures/line%2.png").arg(base).arg(index % 2 + 1)},
    };
    QVariantList offers{offer(line, 0, line.heavyPrice)};
    if (line.lightPrice > 0)
        offers.append(offer(line, 1, line.lightPrice));
    const QVariantMap carrier{
        {QStringLiteral("line_no"), QString::fromLatin1(line.id)},
        {QStringLiteral("company_no"), QStringLiteral("%1-C").arg(QLatin1String(line.id))},
        {QStringLiteral("company_name"), QString::fromUtf8(line.company)},
        {QStringLiteral("up_limit"), line.upLimit},
        {QStringLiteral("down_limit"), line.downLimit},
        {QStringLiteral("type"), 0},
    };
    return QVariantMap{{QStringLiteral("line"), route},
                       {QStringLiteral("offers"), offers},
                       {QStringLiteral("logisticsCompanyLine"), carrier}};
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
