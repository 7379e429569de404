#include "ui/TNCityFormTextField.h"

#include <QLineEdit>

#include "ui/TNAddressSelectViewController.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

TNCityFormTextField::TNCityFormTextField(const QString &key, QObject *parent) : tk::FormField(key, parent) {}

std::optional<bool> TNCityFormTextField::textFieldShouldBeginEditing(tk::TextField *field)
{
    if (tk::KeyboardManager::isProbing(field))
        return false;
    tk::ViewController *holder = tk::KeyboardManager::viewControllerOf(field);
    tk::NavigationController *navigation = holder ? holder->navigationController() : nullptr;
    if (!navigation)
        return false;
    auto *picker = new TNAddressSelectViewController;
    picker->setSelectDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(picker, true);
    return false;
}

void TNCityFormTextField::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    setValue(addressBean ? QVariant::fromValue(addressBean) : QVariant());
}

void TNCityFormTextField::setActualValue(const QVariant &value)
{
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
    if (control->text() != text)
        control->setText(text);
}

#include "moc_TNCityFormTextField.cpp"
