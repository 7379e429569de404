/*
 * Checks a contact's fields wherever the demo takes a contact. readContactFields copies the
 * trimmed text of a JSON object into ContactFields. contactRefusal then walks the fields in a
 * fixed order and returns the first refusal, using isMobileNumber for the mobile field.
 */
#include "ContactRules.h"

#include <QRegularExpression>

namespace demo {

namespace {
constexpr int kMobileLength = 11;
} // namespace

bool isMobileNumber(const QString &phone)
{
    // The app's own rule repeats its prefix group, so it alone would take a number of any length.
    static const QRegularExpression rule(
        QStringLiteral("^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\\d{8})$"));
    // The length is tested first because the rule's "+" repeats the prefix group. For example,
    // "13813812345678" (two prefixes and eight digits, fourteen characters) matches the rule but
    // fails the length. At eleven characters only one prefix followed by eight digits can match.
    return phone.size() == kMobileLength && rule.match(phone).hasMatch();
}

bool readContactFields(const QVariantMap &object, ContactFields &fields)
{
    const std::pair<const char *, QString *> keys[] = {
        {"name", &fields.name},         {"phone", &fields.phone}, {"tel", &fields.tel},
        {"company", &fields.company},   {"province", &fields.province}, {"city", &fields.city},
        {"address", &fields.address},   {"type", &fields.type},
    };
    // A key that is absent or null clears its target, so no field keeps text from an earlier
    // object. A non-text value, such as a number or a bool, returns false at once, leaving the
    // fields before it already written.
    for (const auto &[key, target] : keys) {
        const QVariant value = object.value(QString::fromLatin1(key));
        if (!value.isValid() || value.isNull()) {
            target->clear();
            continue;
        }
        if (value.typeId() != QMetaType::QString)
            return false;
        *target = value.toString().trimmed();
    }
    return true;
}

QString contactRefusal(const ContactFields &c)
{
    // The first failing check wins. A contact needs a mobile number or a company telephone, and a
    // given mobile must pass isMobileNumber. Sizes count QString units: "王建国" has size 3.
    if (c.name.isEmpty())
        return QStringLiteral("请输入姓名");
    if (c.name.size() > 32)
        return QStringLiteral("姓名不能超过32个字");
    if (c.phone.isEmpty() && c.tel.isEmpty())
        return QStringLiteral("请输入手机号码或公司电话");
    if (!c.phone.isEmpty() && !isMobileNumber(c.phone))
        return QStringLiteral("请输入正确手机号码");
    if (c.tel.size() > 20)
        return QStringLiteral("公司电话不正确");
    if (c.company.size() > 64)
        return QStringLiteral("公司名称不能超过64个字");
    if (c.province.isEmpty() || c.city.isEmpty() || c.address.isEmpty())
        return QStringLiteral("请输入详细地址");
    if (c.province.size() > 32 || c.city.size() > 32 || c.address.size() > 128)
        return QStringLiteral("详细地址不能超过128个字");
    if (c.type != QLatin1String("0") && c.type != QLatin1String("1"))
        return QStringLiteral("请选择分组");
    return {};
}

} // namespace demo
