#pragma once
// The order (waybill): filled step by step by the order flow, sent whole to "order/save.do", read back by
// the order screens. One object is shared by the steps of a flow.
#include "model/TNBaseBean.h"
#include "model/TNCargos.h"
#include "model/TNContactInfo.h"
#include "model/TNLine.h"
#include "model/TNLogisticsInfo.h"
#include "model/TNOrderValuation.h"
#include "model/TNPayInfo.h"

#define TN_ORDER_INFO_PROPERTIES(P)                                                        \
    /* kind                         property           setter               JSON key */    \
    P(Text,                         id,                setId,               "id")          \
    P(LazyModelList<TNCargos>,      cargos,            setCargos,           "cargos")      \
    P(Text,                         weight,            setWeight,           "weight")      \
    P(Text,                         total_weight,      setTotal_weight,     "total_weight") \
    P(Text,                         total_volume,      setTotal_volume,     "total_volume") \
    P(Text,                         total,             setTotal,            "total")       \
    P(Text,                         packaging,         setPackaging,        "packaging")   \
    P(LazyPlainList,                cargo_img,         setCargo_img,        "cargo_img")   \
    P(PlainList,                    accessory,         setAccessory,        "accessory")   \
    P(Text,                         remark,            setRemark,           "remark")      \
    P(Date,                         order_time,        setOrder_time,       "order_time")  \
    P(Model<TNLine>,                line,              setLine,             "line")        \
    P(Model<TNContactInfo>,         sender,            setSender,           "sender")      \
    P(Model<TNContactInfo>,         receiver,          setReceiver,         "receiver")    \
    P(LazyModel<TNLogisticsInfo>,   logisticsInfo,     setLogisticsInfo,    "logisticsInfo") \
    P(Int64,                        pay_type,          setPay_type,         "pay_type")    \
    P(Text,                         pay_type_name,     setPay_type_name,    "pay_type_name") \
    P(Model<TNPayInfo>,             payInfo,           setPayInfo,          "payInfo")     \
    P(Number,                       price,             setPrice,            "price")       \
    P(Int64,                        status,            setStatus,           "status")      \
    P(Text,                         status_name,       setStatus_name,      "status_name") \
    P(Int64,                        outer_status,      setOuter_status,     "outer_status") \
    P(Text,                         outer_status_name, setOuter_status_name, "outer_status_name") \
    P(Text,                         member_account,    setMember_account,   "member_account") \
    P(Text,                         member_name,       setMember_name,      "member_name") \
    P(Number,                       cargo_price,       setCargo_price,      "cargo_price") \
    P(Number,                       insure,            setInsure,           "insure")      \
    P(Bool,                         noInsure,          setNoInsure,         "noInsure")    \
    P(Model<TNOrderValuation>,      valuation,         setValuation,        "valuation")   \
    P(Number,                       payAmount,         setPayAmount,        "payAmount")

class TNOrderInfo : public TNBaseBean {
    TN_MODEL(TNOrderInfo, TNBaseBean, TN_ORDER_INFO_PROPERTIES)
public:
    // outer_status: one flag each; the waybill list's filter sends the same values ("status"), -1 for all
    static constexpr qint64 kOuterStatusWaitPay = 0x80;         // 128 "待付款"
    static constexpr qint64 kOuterStatusWaitLoad = 0x200;       // 512 "待装货"
    static constexpr qint64 kOuterStatusInTransport = 0x1000;   // 4096 "运输中"
    static constexpr qint64 kOuterStatusCompleted = 0x10000000; // 268435456 "已完成"
    static constexpr qint64 kOuterStatusAll = -1;
    // filter text of an outer status ("全部" for -1); empty for other values
    static QString outerStatusText(qint64 outerStatus);

    // pay_type: 0 "现付", 1 "月结"
    static constexpr qint64 kPayTypeNow = 0;
    static constexpr qint64 kPayTypeMonthly = 1;
    static QString payTypeName(qint64 payType);

    // waiting for payment: the waybill row offers "立即付款"
    bool isWaitingForPayment() const { return outer_status() == kOuterStatusWaitPay; }
};
