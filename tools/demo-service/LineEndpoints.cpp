// Endpoints of the freight lines: line search between seed city pairs, and the cargo-type tree.
#include "LineEndpoints.h"

#include <QHash>
#include <QtMath>

namespace demo::lines {

namespace {

// One seeded city: province and city names as UTF-8 literals, and a centre in degrees that
// roadKilometres measures between and lineResult copies into the line's coordinates.
struct City {
    const char *province;
    const char *city;
    double lat;
    double lng;
};

// Names and centres as the app's place list has them, so cities picked there find their lines.
const QHash<QString, City> &cities()
{
    // Built on the first call by the lambda and kept for the process. The key is the city name
    // alone, so the province plays no part in a lookup. Every city named in pairs() is in this
    // table, so the lookups below find a real entry.
    static const QHash<QString, City> table = [] {
        const City all[] = {
            {"北京市", "北京市", 39.904989, 116.405285},     {"上海市", "上海市", 31.231706, 121.472644},
            {"天津市", "天津市", 39.125596, 117.190182},     {"重庆市", "重庆市", 29.533155, 107.304962},
            {"湖北省", "武汉市", 30.584355, 114.298572},     {"广东省", "广州市", 23.125178, 113.280637},
            {"广东省", "深圳市", 22.547, 114.085947},        {"湖南省", "长沙市", 28.19409, 112.982279},
            {"河南省", "郑州市", 34.757975, 113.665412},     {"四川省", "成都市", 30.659462, 104.065735},
            {"浙江省", "杭州市", 30.287459, 120.153576},     {"江苏省", "南京市", 32.041544, 118.767413},
            {"陕西省", "西安市", 34.263161, 108.948024},     {"江苏省", "苏州市", 31.299379, 120.619585},
            {"安徽省", "合肥市", 31.86119, 117.283042},      {"江西省", "南昌市", 28.676493, 115.892151},
            {"山东省", "济南市", 36.675807, 117.000923},     {"山东省", "青岛市", 36.082982, 120.355173},
            {"辽宁省", "沈阳市", 41.796767, 123.429096},     {"福建省", "厦门市", 24.490474, 118.11022},
            {"云南省", "昆明市", 25.040609, 102.712251},     {"湖北省", "宜昌市", 30.702636, 111.290843},
            {"湖北省", "襄阳市", 32.042426, 112.144146},     {"广东省", "东莞市", 23.046237, 113.746262},
            {"浙江省", "宁波市", 29.868388, 121.549792},     {"黑龙江省", "哈尔滨市", 45.756967, 126.642464},
        };
        QHash<QString, City> made;
        for (const City &c : all)
            made.insert(QString::fromUtf8(c.city), c);
        return made;
    }();
    return table;
}

// One seeded line in its listed direction: city names that must match keys of cities() exactly,
// and the carrier's name.
struct Pair {
    const char *from;
    const char *to;
    const char *company;
};

// A pair's position i gives its ids: line "L{1001+i}", line number "LN{2001+i}", and its way back
// uses i+500. With 31 pairs the outbound ids run L1001–L1031 and the way back L1501–L1531, so the
// two ranges never meet. Inserting a pair anywhere but the end renumbers every later line.
const QList<Pair> &pairs()
{
    static const QList<Pair> list{
        {"武汉市", "广州市", "顺达物流"},   {"武汉市", "上海市", "长江快运"},   {"武汉市", "北京市", "京汉货运"},
        {"武汉市", "长沙市", "湘鄂物流"},   {"武汉市", "成都市", "川鄂运输"},   {"武汉市", "深圳市", "顺达物流"},
        {"武汉市", "郑州市", "中原快运"},   {"武汉市", "宜昌市", "三峡物流"},   {"武汉市", "襄阳市", "汉江货运"},
        {"广州市", "北京市", "南北通物流"}, {"广州市", "上海市", "沪穗快运"},   {"广州市", "长沙市", "湘粤物流"},
        {"深圳市", "上海市", "沪深专线"},   {"深圳市", "成都市", "蓉深物流"},   {"上海市", "北京市", "京沪快运"},
        {"上海市", "杭州市", "江南物流"},   {"上海市", "南京市", "宁沪运输"},   {"上海市", "合肥市", "皖沪物流"},
        {"北京市", "天津市", "京津快运"},   {"北京市", "沈阳市", "东北通物流"}, {"北京市", "西安市", "秦京货运"},
        {"成都市", "重庆市", "成渝物流"},   {"成都市", "西安市", "川陕快运"},   {"杭州市", "厦门市", "闽浙物流"},
        {"郑州市", "济南市", "齐豫货运"},   {"济南市", "青岛市", "齐鲁快运"},   {"南昌市", "厦门市", "赣闽物流"},
        {"昆明市", "成都市", "滇川物流"},   {"东莞市", "武汉市", "顺达物流"},   {"宁波市", "上海市", "甬沪快运"},
        {"哈尔滨市", "北京市", "龙京物流"},
    };
    return list;
}

// Haversine on a 6371 km sphere. h is the squared half-chord, and atan2(√h, √(1−h)) gives half the
// central angle. The 1.22 factor turns the straight distance into a road estimate.
double roadKilometres(const City &a, const City &b)
{
    // Great-circle distance, lengthened by a road factor.
    const double p1 = qDegreesToRadians(a.lat), p2 = qDegreesToRadians(b.lat);
    const double dp = p2 - p1, dl = qDegreesToRadians(b.lng - a.lng);
    const double h = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 6371.0 * 2 * qAtan2(qSqrt(h), qSqrt(1 - h)) * 1.22;
}

QVariantMap lineResult(int index, const City &from, const City &to, const QString &company)
{
    // Rounded to one decimal: 836.47 km gives 8364.7, which rounds to 8365 and becomes 836.5.
    const double km = std::round(roadKilometres(from, to) * 10) / 10;
    // The way back passes index+500, so its id is L1501 for pair 0.
    const QString lineId = QStringLiteral("L%1").arg(1001 + index);
    // Company numbers cycle through C101–C117. Index 0 and index 17 both get C101, and the way
    // back of pair 0 (index 500, and 500 % 17 = 7) gets C108.
    const QString companyNo = QStringLiteral("C%1").arg(101 + index % 17);
    const QVariantMap line{
        {"id", lineId},
        {"start_address_no", QString()},
        {"start_province", QString::fromUtf8(from.province)},
        {"start_city", QString::fromUtf8(from.city)},
        {"end_province", QString::fromUtf8(to.province)},
        {"end_city", QString::fromUtf8(to.city)},
        {"start_Latitude", from.lat},
        {"start_longitude", from.lng},
        {"end_Latitude", to.lat},
        {"end_longitude", to.lng},
        {"distance", km},
        {"line_url", QString()},
    };
    // Prices grow with the distance: per tonne for heavy cargo, per cubic metre for light cargo.
    const double heavy = std::round((120 + km * 0.26) * 100) / 100 + 0.35;
    // For 1000 km: heavy = 120 + 260 = 380.00 + 0.35 = 380.35 per tonne; light = 60 + 90 = 150.00
    // + 0.7 = 150.70 per cubic metre.
    const double light = std::round((60 + km * 0.09) * 100) / 100 + 0.7;
    const QVariantList offers{
        QVariantMap{{"line_company_no", companyNo}, {"cargo_no", QString()}, {"amount", QString()},
                    {"valuation_code", 1}, {"price", heavy}, {"transport_model_code", 1},
                    {"transport_category_code", 0}, {"transport_category_name", "重货"}, {"unit", "吨"}},
        QVariantMap{{"line_company_no", companyNo}, {"cargo_no", QString()}, {"amount", QString()},
                    {"valuation_code", 2}, {"price", light}, {"transport_model_code", 1},
                    {"transport_category_code", 1}, {"transport_category_name", "泡货"}, {"unit", "立方"}},
    };
    // Days start at 1 and rise by one for each full 650 km. At 600 km the range is 1–2 days; at
    // 1000 km it is 2–3, since down_limit is always one more than up_limit.
    const int fastest = std::max(1, int(km / 650) + 1);
    const QVariantMap carrier{
        {"line_no", QStringLiteral("LN%1").arg(2001 + index)}, {"company_no", companyNo}, {"company_name", company},
        {"up_limit", fastest}, {"down_limit", fastest + 1}, {"type", 1},
    };
    return {{"line", line}, {"offers", offers}, {"logisticsCompanyLine", carrier}};
}

} // namespace

// Indexes match pairs(), so the i-th result carries id L{1001+i}, the same id lineById and
// lineBetween give that pair outbound.
QList<QVariantMap> seedLines()
{
    QList<QVariantMap> lines;
    for (int i = 0; i < pairs().size(); ++i) {
        const Pair &p = pairs().at(i);
        lines << lineResult(i, cities().value(QString::fromUtf8(p.from)), cities().value(QString::fromUtf8(p.to)),
                            QString::fromUtf8(p.company));
    }
    return lines;
}

QVariantMap lineById(const QString &id)
{
    // Linear scan that rebuilds each pair's two ids and compares them with the request. The first
    // pair whose id equals the given text wins.
    for (int i = 0; i < pairs().size(); ++i) {
        const Pair &p = pairs().at(i);
        const City from = cities().value(QString::fromUtf8(p.from)), to = cities().value(QString::fromUtf8(p.to));
        const QString company = QString::fromUtf8(p.company);
        // Whole-string comparison: "L1001" matches pair 0, but "l1001" or " L1001" matches
        // nothing.
        if (id == QStringLiteral("L%1").arg(1001 + i))
            return lineResult(i, from, to, company);
        // An id of the 15xx range gives the way back: the same pair with the cities swapped, so
        // the line runs to → from.
        if (id == QStringLiteral("L%1").arg(1001 + i + 500))
            return lineResult(i + 500, to, from, company);
    }
    return {};
}

// City names must equal the table keys exactly (search trims them first). The first pair joining
// the two cities in either order is used.
QVariantMap lineBetween(const QString &start, const QString &end)
{
    for (int i = 0; i < pairs().size(); ++i) {
        const Pair &p = pairs().at(i);
        const QString from = QString::fromUtf8(p.from), to = QString::fromUtf8(p.to);
        if ((from == start && to == end) || (from == end && to == start)) {
            // The way back is a line of its own, with the same carrier and prices.
            const bool back = from == end;
            return lineResult(back ? i + 500 : i, cities().value(start), cities().value(end),
                              QString::fromUtf8(p.company));
        }
    }
    return {};
}

Answer search(const Call &call)
{
    // A missing parameter gives "", which names no city, so the search answers without data.
    const QString start = call.params.value(QStringLiteral("startCity")).toString().trimmed();
    const QString end = call.params.value(QStringLiteral("endCity")).toString().trimmed();
    const QVariantMap found = lineBetween(start, end);
    return found.isEmpty() ? Answer::ok() : Answer::ok(found); // no line between them: no "data"
}

Answer queryAllCargoType(const Call &)
{
    // Ids encode the level by their length (1, 3 or 5 digits), and the parent id is the id minus
    // its last two digits. Top-level types have an empty parent.
    struct Type {
        const char *id;
        const char *parent;
        const char *name;
    };
    static const Type types[] = {
        {"1", "", "日用百货"},       {"101", "1", "家居用品"},   {"10101", "101", "床上用品"},
        {"10102", "101", "厨房用具"}, {"10103", "101", "收纳整理"}, {"102", "1", "洗护用品"},
        {"10201", "102", "洗发沐浴"}, {"10202", "102", "衣物清洁"}, {"2", "", "食品饮料"},
        {"201", "2", "粮油调味"},     {"20101", "201", "大米面粉"}, {"20102", "201", "食用油"},
        {"202", "2", "酒水饮料"},     {"20201", "202", "瓶装水"},   {"20202", "202", "啤酒"},
        {"3", "", "机械设备"},       {"301", "3", "农用机械"},   {"30101", "301", "拖拉机配件"},
        {"302", "3", "工程机械"},     {"30201", "302", "挖掘机配件"}, {"4", "", "建材"},
        {"401", "4", "装饰材料"},     {"40101", "401", "瓷砖"},     {"40102", "401", "木地板"},
        {"402", "4", "钢材"},         {"40201", "402", "螺纹钢"},   {"5", "", "电子电器"},
        {"501", "5", "家用电器"},     {"50101", "501", "冰箱"},     {"50102", "501", "洗衣机"},
        {"502", "5", "数码产品"},     {"50201", "502", "手机配件"}, {"6", "", "纺织服装"},
        {"601", "6", "服装"},         {"60101", "601", "男装"},     {"60102", "601", "女装"},
        {"602", "6", "布料"},         {"60201", "602", "棉布"},
    };
    // Built once from the same table, so parent_name can be looked up by id in constant time.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> made;
        for (const Type &t : types)
            made.insert(QString::fromUtf8(t.id), QString::fromUtf8(t.name));
        return made;
    }();
    static const char *levelNames[] = {"大类", "中类", "小类"};
    QVariantList list;
    for (const Type &t : types) {
        const QString id = QString::fromUtf8(t.id);
        // Any length other than 1 or 3 counts as level 3, e.g. "10101" → 3. The level also picks
        // the level name from levelNames, from 1 → "大类" to 3 → "小类".
        const int level = id.size() == 1 ? 1 : id.size() == 3 ? 2 : 3;
        const QString parent = QString::fromUtf8(t.parent);
        QVariantMap entry{{"id", id}, {"parent", parent}, {"name", QString::fromUtf8(t.name)}, {"level", level},
                          {"level_name", QString::fromUtf8(levelNames[level - 1])}};
        // Top-level entries carry no parent_name key at all, not an empty one.
        if (!parent.isEmpty())
            entry.insert("parent_name", names.value(parent));
        list << entry;
    }
    return Answer::ok(list);
}

} // namespace demo::lines

namespace {

void registerLines(demo::DemoService &service)
{
    // Both routes are registered with add alone, so neither depends on a logged-in member.
    service.add(QStringLiteral("line/search.do"), demo::lines::search);
    service.add(QStringLiteral("cargoType/queryAllCargoType.do"), demo::lines::queryAllCargoType);
}

// registerLines is handed to a file-level Module object. That object is the only place this file
// passes the function on, so these two endpoints reach the service only through it.
demo::Module linesModule(registerLines);

} // namespace
