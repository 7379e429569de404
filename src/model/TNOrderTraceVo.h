#pragma once
// One entry of an order's workflow trace ("orderTrack/list.do").
#include "model/TNBaseBean.h"
#include "model/TNOrderTrackPoint.h"

#define TN_ORDER_TRACE_VO_PROPERTIES(P)                                             \
    /* kind                           property     setter          JSON key */      \
    P(Text,                           title,       setTitle,       "title")         \
    P(Text,                           content,     setContent,     "content")       \
    P(Date,                           date,        setDate,        "date")          \
    P(ModelList<TNOrderTrackPoint>,   trackPoints, setTrackPoints, "trackPoints")

class TNOrderTraceVo : public TNBaseBean {
    TN_MODEL(TNOrderTraceVo, TNBaseBean, TN_ORDER_TRACE_VO_PROPERTIES)
public:
    // date as "yyyy-MM-dd HH:mm:ss"
    QString dateDesc() const { return dateTimeFormatter().stringFromDate(date()); }
};
