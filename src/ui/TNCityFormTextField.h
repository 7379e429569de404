#pragma once
// A form entry whose value is a TNAddressBean: a tap on its text field opens the province and city picker
// instead of the keyboard, and the field shows the choice's addressFormatted.
#include <memory>

#include "ui/TNAddressSelectDelegate.h"
#include "model/TNAddressBean.h"
#include "platform/ui/FormField.h"

class TNCityFormTextField : public tk::FormField, public TNAddressSelectDelegate
{
    Q_OBJECT
public:
    explicit TNCityFormTextField(const QString &key, QObject *parent = nullptr);

    std::shared_ptr<TNAddressBean> addressBean() const { return m_addressBean; }
    // The bound text field (nullptr while unbound).
    QLineEdit *textField() const { return boundControl(); }

    // Never takes the keyboard; pushes the picker unless the keyboard manager is only probing the field.
    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override;
    bool canBecomeFirstResponder() const override { return false; }
    // The choice becomes the value (nullptr too), and the form is told.
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override;

protected:
    void setActualValue(const QVariant &value) override;
    QVariant actualValue() const override;
    void refreshControl() override;
    // The text shown is only a picture of the value: changes of it are not read back.
    void controlTextChanged(const QString &) override {}

private:
    std::shared_ptr<TNAddressBean> m_addressBean;
};
