/*
 * Models one recorded shipment position as a flat set of JSON-backed fields: where and when it was
 * taken, who recorded it, what it says, and whether it is valid or delayed. Each row of the
 * property table gives a value kind, a getter, a setter and a JSON key. TN_MODEL expands that
 * table into the class's members, and TN_MODEL_DEFINE in the source file completes them. The three
 * helper methods only read these fields to build display text.
 */
#pragma once
// One recorded position of a shipment.
#include "model/TNBaseBean.h"
#include "model/TNUser.h"

// The last column is the exact answer key, snake_case order_no included; changing it changes which
// answer field fills the property.
#define TN_ORDER_TRACK_POINT_PROPERTIES(P)                             \
    /* kind              property     setter         JSON key */       \
    P(Text,              order_no,    setOrder_no,   "order_no")       \
    P(Date,              recordTime,  setRecordTime, "recordTime")     \
    P(Text,              dayOfWeek,   setDayOfWeek,  "dayOfWeek")      \
    P(Model<TNUser>,     recorder,    setRecorder,   "recorder")       \
    P(Text,              province,    setProvince,   "province")       \
    P(Text,              city,        setCity,       "city")           \
    P(Double,            longitude,   setLongitude,  "longitude")      \
    P(Double,            latitude,    setLatitude,   "latitude")       \
    P(Text,              content,     setContent,    "content")        \
    P(Bool,              valid,       setValid,      "valid")          \
    P(Text,              type,        setType,       "type")           \
    P(Bool,              delay,       setDelay,      "delay")          \
    P(Text,              delayTips,   setDelayTips,  "delayTips")      \
    P(PlainList,         photos,      setPhotos,     "photos")         \
    P(Text,              voice,       setVoice,      "voice")

class TNOrderTrackPoint : public TNBaseBean {
    TN_MODEL(TNOrderTrackPoint, TNBaseBean, TN_ORDER_TRACK_POINT_PROPERTIES)
public:
    // "<province> <city>", each trimmed, a missing one empty
    QString addressFormatted() const;
    // recordTime as "yyyy-MM-dd HH:mm:ss"
    QString recordTimeDesc() const;
    // "[<type>] <content>"
    QString contentDesc() const;
};
