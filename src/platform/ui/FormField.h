#pragma once
// One named entry of a form model: a value, bound two-way to a text field while bound.
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/WeakRef.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace tk {

class FormModel;

// While bound to a tk::TextField the entry is also that field's delegate, so a custom kind can answer whether
// the field begins editing; what it does not answer goes on to the delegate the field had before, which gets
// the field back at unbinding.
class FormField : public QObject, public TextFieldDelegate
{
    Q_OBJECT
public:
    // A rule over the field's value; answers whether the value passes.
    using Rule = std::function<bool(const QVariant &value)>;

    explicit FormField(const QString &key, QObject *parent = nullptr);
    ~FormField() override;

    QString key() const { return m_key; }
    FormModel *form() const;

    // The value as read by the form: for a text entry the text, trimmed of blanks and line breaks at both ends
    // when trimming is on. Subclasses whose value is not text override actualValue().
    QVariant value() const;
    // Stores a value (a number becomes its decimal text for a text entry), shows it in the bound control and
    // tells the form.
    void setValue(const QVariant &value);

    bool trims() const { return m_trims; }
    void setTrims(bool trims) { m_trims = trims; }

    // Rules: required means the value is present and, for text, not empty. A rule added with a context object
    // refuses once that object is gone.
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    void addRule(const QString &message, Rule rule, QObject *context = nullptr);
    // Messages of the failing rules, in the order they were added (required first); empty when valid.
    QStringList validate() const;
    bool isValid() const { return validate().isEmpty(); }

    // Binds the entry to a text field: the field shows the value and every change of its text becomes the
    // value. Binding another field first lets go of the earlier one.
    void bind(QLineEdit *control);
    void unbind();
    QLineEdit *boundControl() const { return m_control; }

    // Whether the entry takes typed input (previous/next in the form pass over those that do not).
    virtual bool canBecomeFirstResponder() const { return true; }

    // The text field's questions, passed on to its earlier delegate unless a kind answers them itself.
    std::optional<bool> textFieldShouldBeginEditing(TextField *field) override;
    void textFieldDidBeginEditing(TextField *field) override;
    std::optional<bool> textFieldShouldReturn(TextField *field) override;
    void textFieldDidEndEditing(TextField *field) override;

signals:
    void valueChanged(tk::FormField *field);

protected:
    // Hooks of the value: store, read and show. The text entry keeps the text as typed.
    virtual void setActualValue(const QVariant &value);
    virtual QVariant actualValue() const;
    // Shows the value in the bound control (called with edits of the control ignored meanwhile).
    virtual void refreshControl();
    void refresh();
    // Text of the bound control changed (by typing or in code).
    virtual void controlTextChanged(const QString &text);
    // Tells the form (and listeners) that the value changed.
    void notifyChanged();

private:
    friend class FormModel;
    QString m_key;
    QString m_text;
    bool m_trims = false;
    bool m_required = false;
    bool m_refreshing = false;
    struct RuleEntry
    {
        QString message;
        Rule rule;
        QPointer<QObject> context;
        bool hasContext = false;
    };
    QList<RuleEntry> m_rules;
    QPointer<QLineEdit> m_control;
    WeakRef<TextFieldDelegate> m_earlierDelegate;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_destroyedConnection;
};

} // namespace tk
