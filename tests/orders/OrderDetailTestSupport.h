/*
 * Builds the order fixtures the detail tests share and puts the detail screen on a stage. Tests
 * start from orderDictionary(), which is shaped as the service answers an order, and change single
 * paths with with(). order() turns the result into a TNOrderInfo, and openDetail() pushes a detail
 * screen holding that order, a number to load, or neither.
 */
#pragma once
// Helpers of the order detail tests: a whole order as the service answers it, and the detail screen on a stage.
#include <QDateTime>
#include <QVariantMap>
#include <memory>

#include "model/TNOrderInfo.h"
#include "ordering/OrderingTestSupport.h"
#include "orders/TNOrderDetailViewController.h"

namespace detailtest {

// 上海市 → 广州市, loaded and on its way, two cargo items, two pictures, a remark.
inline QVariantMap orderDictionary()
{
    // Values the tests derive from: a distance of 1468.7 (shown as 1468), loading at 10:00 with 36
    // transit hours, a receiver with a phone but no tel, and a remark padded with spaces.
    return {
        {"id", "TN20261213000007"},
        {"line", QVariantMap{{"id", "L1511"}, {"start_province", "上海市"}, {"start_city", "上海市"},
                             {"end_province", "广东省"}, {"end_city", "广州市"}, {"distance", 1468.7}}},
        {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"tel", "021-62345678"},
                               {"province", "上海市"}, {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}}},
        {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                 {"city", "广州市"}, {"address", "白云区机场路 1633 号"}}},
        {"logisticsInfo", QVariantMap{{"expect_time", "2026-12-12 09:30:00"}, {"actual_time", "2026-12-12 10:00:00"},
                                      {"expected_arrive_time", 36}}},
        {"cargos", QVariantList{QVariantMap{{"name", "螺纹钢"}, {"type_name", "钢材"}, {"format_no", "0"},
                                            {"weight", 2}, {"count", 10}},
                                QVariantMap{{"name", "棉被"}, {"type_name", "纺织品"}, {"format_no", "1"},
                                            {"volume", 3}, {"count", 5}}}},
        {"cargo_img", QVariantList{"http://127.0.0.1:1/files/upload/a.jpg", "http://127.0.0.1:1/files/upload/b.jpg"}},
        {"remark", "  轻拿轻放  "},
        {"pay_type", 1},
        {"pay_type_name", "月结"},
        {"price", 1234.5},
        {"outer_status", 4096},
        {"outer_status_name", "运输中"},
        {"order_time", "2026-12-11 18:20:00"},
    };
}

// The default argument builds a new base dictionary on each call.
inline std::shared_ptr<TNOrderInfo> order(const QVariantMap &dictionary = orderDictionary())
{
    return TNOrderInfo::initWithDictionary(dictionary);
}

// The dictionary with `key` (a path "a.b") set to `value`, or removed when `value` is invalid.
inline QVariantMap with(QVariantMap dictionary, const QString &path, const QVariant &value)
{
    // Splits the path at dots, so "logisticsInfo.actual_time" becomes two keys.
    const QStringList keys = path.split('.');
    // At the last key, a valid value is inserted or replaced, and an invalid one removes the key.
    if (keys.size() == 1) {
        if (value.isValid())
            dictionary.insert(path, value);
        else
            dictionary.remove(path);
        return dictionary;
    }
    // Recurses into the first key's map with the rest of the path and writes the changed map back.
    // A missing or non-map value reads as an empty map, so the intermediate map is created.
    dictionary.insert(keys.first(), with(dictionary.value(keys.first()).toMap(), keys.mid(1).join('.'), value));
    return dictionary;
}

// Sets the order only when it is non-null and the number only when it is non-empty, hides the
// bottom bar, then pushes the screen on the stage.
inline TNOrderDetailViewController *openDetail(ordertest::Stage &stage, const std::shared_ptr<TNOrderInfo> &order,
                                               const QString &orderNo = QString())
{
    auto *detail = new TNOrderDetailViewController;
    if (order)
        detail->setOrderInfo(order);
    if (!orderNo.isEmpty())
        detail->setOrderNo(orderNo);
    detail->setHidesBottomBarWhenPushed(true);
    stage.push(detail);
    return detail;
}

} // namespace detailtest
