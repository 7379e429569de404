/*
 * Holds an order's payment record as the server sends it. This covers payment type and its display
 * name, time, amounts, status and reference numbers, each read from the snake_case key in the
 * table. TN_MODEL turns the table into accessors, and the class adds no logic of its own.
 */
#pragma once
// The payment record of an order; carried as received.
#include "model/TNBaseBean.h"

// The kind column decides how each JSON value is read and held; the two money fields use Number.
#define TN_PAY_INFO_PROPERTIES(P)                                   \
    /* kind     property       setter             JSON key */      \
    P(Text,     pay_type,      setPay_type,       "pay_type")      \
    P(Text,     pay_type_name, setPay_type_name,  "pay_type_name") \
    P(Text,     pay_biztype,   setPay_biztype,    "pay_biztype")   \
    P(Date,     pay_time,      setPay_time,       "pay_time")      \
    P(Number,   amount,        setAmount,         "amount")        \
    P(Number,   procedure_fee, setProcedure_fee,  "procedure_fee") \
    P(Text,     status,        setStatus,         "status")        \
    P(Text,     status_name,   setStatus_name,    "status_name")   \
    P(Text,     pay_no,        setPay_no,         "pay_no")        \
    P(Text,     bank_no,       setBank_no,        "bank_no")       \
    P(Text,     bank_cart_no,  setBank_cart_no,   "bank_cart_no")

class TNPayInfo : public TNBaseBean {
    TN_MODEL(TNPayInfo, TNBaseBean, TN_PAY_INFO_PROPERTIES)
};
