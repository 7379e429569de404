/*
 * Declares the transport part of an order as a model whose properties and JSON keys come from one
 * table, together with the codes of the pick-up and delivery modes and the lookups that turn those
 * codes into texts. Send and receive codes share the values "0" and "1", so a code alone does not
 * say which mode it names; the lookup that is called decides the text, and "0" reads as "上门收货" as
 * a send type but "送货上门" as a receive type.
 */
#pragma once
// The transport data of an order: pick-up and delivery modes, times, carrier and driver.
#include "model/TNBaseBean.h"

// Each row gives the value kind, getter, setter and JSON key; the property names keep the answer's
// snake_case keys, so each getter is spelled like its key. expected_arrive_time is declared Int64,
// unlike the three Date times.
#define TN_LOGISTICS_INFO_PROPERTIES(P)                                                    \
    /* kind     property               setter                      JSON key */            \
    P(Text,     logistics_type,        setLogistics_type,          "logistics_type")      \
    P(Text,     logistics_type_name,   setLogistics_type_name,     "logistics_type_name") \
    P(Text,     send_type,             setSend_type,               "send_type")           \
    P(Text,     send_type_name,        setSend_type_name,          "send_type_name")      \
    P(Text,     receive_type,          setReceive_type,            "receive_type")        \
    P(Text,     receive_type_name,     setReceive_type_name,       "receive_type_name")   \
    P(Text,     cargo_category,        setCargo_category,          "cargo_category")      \
    P(Date,     expect_time,           setExpect_time,             "expect_time")         \
    P(Date,     actual_time,           setActual_time,             "actual_time")         \
    P(Int64,    expected_arrive_time,  setExpected_arrive_time,    "expected_arrive_time") \
    P(Date,     real_arrive_time,      setReal_arrive_time,        "real_arrive_time")    \
    P(Text,     logisticsCompany_no,   setLogisticsCompany_no,     "logisticsCompany_no") \
    P(Text,     logisticsCompany_name, setLogisticsCompany_name,   "logisticsCompany_name") \
    P(Text,     driver_no,             setDriver_no,               "driver_no")           \
    P(Text,     driver_name,           setDriver_name,             "driver_name")         \
    P(Text,     driver_code,           setDriver_code,             "driver_code")         \
    P(Text,     driver_phone,          setDriver_phone,            "driver_phone")        \
    P(Text,     driver_cart_no,        setDriver_cart_no,          "driver_cart_no")

class TNLogisticsInfo : public TNBaseBean {
    TN_MODEL(TNLogisticsInfo, TNBaseBean, TN_LOGISTICS_INFO_PROPERTIES)
public:
    // pick-up modes (send_type) and delivery modes (receive_type), with their display texts
    static inline const QString kSendAtDoor = QStringLiteral("0");        // "上门收货"
    static inline const QString kSendToBranch = QStringLiteral("1");      // "送货到网点"
    static inline const QString kReceiveAtDoor = QStringLiteral("0");     // "送货上门"
    static inline const QString kReceiveAtBranch = QStringLiteral("1");   // "网点自取"
    // sendTypeName takes a send_type value and receiveTypeName a receive_type value; each answers
    // a null QString for any other code, the empty one included.
    static QString sendTypeName(const QString &code);
    static QString receiveTypeName(const QString &code);
};
