#pragma once
// The limits a contact's fields have wherever the demo takes a contact: the contacts book ("contactInfo/save.do")
// and the sender and receiver inside an order ("order/save.do").
#include <QString>
#include <QVariantMap>

namespace demo {

struct ContactFields {
    QString name, phone, tel, company, province, city, address, type;
};

// The fields of a JSON object, trimmed; false when one of them is there but is no text.
bool readContactFields(const QVariantMap &object, ContactFields &fields);

// The refusal of the first field outside its limits (as the contacts book words it); empty when all may stand.
QString contactRefusal(const ContactFields &fields);

// A mainland mobile number: eleven digits of a known prefix.
bool isMobileNumber(const QString &phone);

} // namespace demo
