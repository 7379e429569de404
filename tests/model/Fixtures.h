// Small answers shaped like the service's, shared by the model tests.
#pragma once
#include <QJsonDocument>
#include <QVariant>
#include <gtest/gtest.h>

namespace fixtures {

// Turns JSON text into the QVariant form that the models' initWithDictionary reads: objects as
// QVariantMap and arrays as QVariantList.
inline QVariant parse(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    // EXPECT rather than ASSERT, so a fixture with bad JSON records a failure that names the text
    // and still returns, leaving the calling test to go on and fail on its own checks.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    // The variant is returned whatever the parse result, so callers always get a value to pass on.
    return doc.toVariant();
}

// Writes a variant back as one-line JSON so that a model's export can be compared with a literal
// string.
inline QString compact(const QVariant &value)
{
    // A QVariantMap keeps its keys sorted, so exported objects come out in key order, for example
    // count, format_no, name, weight. The expected strings in the tests must list their keys in
    // that order.
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

// "data" of "line/search.do"
inline const char *kLineSearchData = R"({
  "line": {"id": "L1001", "start_address_no": "420100", "start_province": "湖北省", "start_city": "武汉市",
           "end_address_no": "310100", "end_province": "上海市", "end_city": "上海市",
           "start_Latitude": 30.5, "start_longitude": 114.3, "end_Latitude": 31.23, "end_longitude": 121.47,
           "distance": 839, "line_url": "/img/line/1001.png"},
  "offers": [
    {"line_company_no": "LC9", "cargo_no": "C1", "amount": "1", "valuation_code": 2, "price": 12.5,
     "transport_model_code": 1, "transport_category_code": 1, "transport_category_name": "轻货", "unit": "立方"},
    {"line_company_no": "LC9", "price": 320, "transport_category_code": 0, "transport_category_name": "重货",
     "unit": "吨"},
    {"price": 999, "transport_category_code": 0, "transport_category_name": "重货二", "unit": "吨"}
  ],
  "logisticsCompanyLine": {"line_no": "LN1", "company_no": "CO1", "company_name": "云驼运输",
                           "down_limit": 2, "up_limit": 3, "type": 1}
})";

// "data" of "order/get.do"
inline const char *kOrderData = R"({
  "id": "YD201603010001", "remark": "小心轻放", "order_time": 1456792200000,
  "cargos": [{"id": "G1", "name": "钢材", "type_no": "T12", "type_name": "金属", "format_no": "0",
              "format_name": "重货", "weight": 3, "count": 10},
             {"name": "棉被", "format_no": "1", "format_name": "轻货", "volume": 4.5, "count": 20}],
  "cargo_img": ["/upload/2016/a.jpg", "/upload/2016/b.jpg"],
  "line": {"id": "L1001", "start_province": "湖北省", "start_city": "武汉市", "end_province": "上海市",
           "end_city": "上海市", "start_Latitude": 30.5, "start_longitude": 114.3, "end_Latitude": 31.23,
           "end_longitude": 121.47, "distance": 839},
  "sender": {"id": "C1", "name": "张三", "phone": "13800138000", "province": "湖北省", "city": "武汉市",
             "address": "江汉路1号", "type": "0", "isdefault": true},
  "receiver": {"id": "C2", "name": "李四", "phone": "13900139000", "province": "上海市", "city": "上海市",
               "address": "南京路2号", "type": "1"},
  "logisticsInfo": {"send_type": "0", "send_type_name": "上门收货", "receive_type": "1",
                    "receive_type_name": "网点自取", "expect_time": "2016-03-02 00:00:00",
                    "actual_time": 1456880400000, "expected_arrive_time": 48},
  "pay_type": 1, "pay_type_name": "月结",
  "payInfo": {"pay_type": "ALIPAY", "amount": 120.5, "pay_time": "2016-03-01 09:00:00", "status": "PAID"},
  "price": 4.35, "status": 3, "status_name": "已受理", "outer_status": 128, "outer_status_name": "待付款",
  "member_account": "13800138000", "cargo_price": 10000, "insure": 5, "noInsure": false, "payAmount": 125.5,
  "valuation": {"orderNo": "YD201603010001", "level": "GOOD", "content": " 很好 ", "photos": ["/v/1.jpg"],
                "createTime": "2016-03-05 10:00:00", "name": "张三",
                "items": [{"item": "装货服务", "stars": 5}, {"item": "运输时效", "stars": 4}]}
})";

} // namespace fixtures
