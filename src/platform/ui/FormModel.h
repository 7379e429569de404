#pragma once
// A form model: named entries, each bound two-way to a text field, with trimming, rules and change notification.
#include "platform/foundation/Weak.h"
#include "platform/ui/FormField.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace tk {

class FormModel;

// Told when an entry's value changes (by typing or in code).
class FormModelDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~FormModelDelegate() = default;
    virtual void formFieldDidChange(FormModel *form, FormField *field) = 0;
};

class FormModel : public QObject
{
    Q_OBJECT
public:
    explicit FormModel(QObject *parent = nullptr);
    ~FormModel() override;

    // Held weakly when the delegate is a QObject.
    void setDelegate(FormModelDelegate *delegate);
    FormModelDelegate *delegate() const;

    // Adds a text entry under the key (an existing entry of that key is replaced).
    FormField *addTextField(const QString &key, bool trims = false);
    // Adds an entry of a custom kind; the form takes ownership.
    FormField *addField(FormField *field);
    FormField *field(const QString &key) const;
    QList<FormField *> fields() const { return m_fields; }

    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // All values, by key.
    QVariantMap values() const;

    // Binds the entry of `key` to a text field; answers false when there is no such entry.
    bool bind(const QString &key, QLineEdit *control);
    // Lets every entry go of its text field.
    void unbindAll();

    // Failure messages of all entries, in entry order; empty when the form is valid.
    QStringList validate() const;

    // The entry before or after `field` that takes input, in entry order; null when none.
    FormField *previousResponder(const FormField *field) const;
    FormField *nextResponder(const FormField *field) const;

signals:
    void fieldChanged(tk::FormField *field);

private:
    friend class FormField;
    void fieldDidChange(FormField *field);

    QList<FormField *> m_fields;
    fd::Weak<FormModelDelegate> m_delegate;
};

} // namespace tk
