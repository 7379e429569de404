/*
 * Binds a form value of type TNAddressBean to a text field that opens the address picker instead
 * of editing. The picker reports back through didSelectAddress, which sets the form value.
 * setActualValue and actualValue convert between the bean and a QVariant, and refreshControl
 * writes the bean's formatted address into the bound line edit.
 */
#include "ui/TNCityFormTextField.h"

#include <QLineEdit>

#include "ui/TNAddressSelectViewController.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "util/TNViewController.h"

TNCityFormTextField::TNCityFormTextField(const QString &key, QObject *parent) : tk::FormField(key, parent) {}

std::optional<bool> TNCityFormTextField::textFieldShouldBeginEditing(tk::TextField *field)
{
    // A probe only asks whether editing may begin, so nothing is pushed.
    if (tk::KeyboardManager::isProbing(field))
        return false;
    auto *picker = new TNAddressSelectViewController;
    picker->setSelectDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    TNViewController::push(tk::KeyboardManager::viewControllerOf(field), picker);
    // Returning false keeps the keyboard away even after the picker has been pushed.
    return false;
}

void TNCityFormTextField::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    // A null choice becomes an empty QVariant, which clears the value.
    setValue(addressBean ? QVariant::fromValue(addressBean) : QVariant());
}

void TNCityFormTextField::setActualValue(const QVariant &value)
{
    // A value that cannot be converted, such as an empty QVariant, clears the bean.
    m_addressBean = value.canConvert<std::shared_ptr<TNAddressBean>>()
                        ? value.value<std::shared_ptr<TNAddressBean>>()
                        : nullptr;
}

QVariant TNCityFormTextField::actualValue() const
{
    return m_addressBean ? QVariant::fromValue(m_addressBean) : QVariant();
}

void TNCityFormTextField::refreshControl()
{
    QLineEdit *control = boundControl();
    if (!control)
        return;
    const QString text = m_addressBean ? m_addressBean->addressFormatted() : QString();
    // Setting the text only when it differs avoids a needless text change.
    if (control->text() != text)
        control->setText(text);
}

#include "moc_TNCityFormTextField.cpp"
