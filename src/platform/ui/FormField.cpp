/*
 * Holds one form entry's value as text and mirrors it in a bound line edit in both directions.
 * Code changes run setValue, setActualValue, refresh into the control, then notifyChanged to
 * listeners and the owning FormModel; typing goes through the textChanged connection into
 * controlTextChanged, which stores and notifies. The m_refreshing flag keeps the first path from
 * echoing into the second. Binding a TextField also takes its delegate slot, forwarding each
 * question to the delegate it displaced and restoring that delegate on unbind.
 */
#include "platform/ui/FormField.h"

#include "platform/ui/FormModel.h"
#include "platform/ui/TextField.h"

namespace tk {

namespace {
// Dynamic property on the control naming the entry bound to it, so a newly bound entry can find
// and evict the earlier one.
const char *kBoundFieldProperty = "tk_formField";
}

FormField::FormField(const QString &key, QObject *parent) : QObject(parent), m_key(key) {}

FormField::~FormField()
{
    unbind();
}

FormModel *FormField::form() const
{
    // The form is the QObject parent; an entry parented elsewhere reports no form.
    return qobject_cast<FormModel *>(parent());
}

QVariant FormField::value() const
{
    const QVariant v = actualValue();
    // Trimming applies only when reading; the stored text keeps the blanks as typed.
    if (m_trims && v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

void FormField::setValue(const QVariant &value)
{
    setActualValue(value);
    refresh();
    notifyChanged();
}

void FormField::setActualValue(const QVariant &value)
{
    // Invalid or null values store a null string; anything else goes through QVariant::toString,
    // so 42 becomes "42".
    m_text = value.isValid() && !value.isNull() ? value.toString() : QString();
}

QVariant FormField::actualValue() const
{
    return m_text;
}

void FormField::refreshControl()
{
    if (!m_control)
        return;
    const QVariant v = actualValue();
    const QString text = v.isValid() && !v.isNull() ? v.toString() : QString();
    // Identical text is not written again, so an unchanged control is left untouched.
    if (m_control->text() != text)
        m_control->setText(text);
}

void FormField::refresh()
{
    // Showing the value must not read it back as an edit.
    m_refreshing = true;
    refreshControl();
    m_refreshing = false;
}

void FormField::controlTextChanged(const QString &text)
{
    // Text equal to what is already stored notifies nobody.
    if (actualValue() == QVariant(text))
        return;
    setActualValue(text);
    notifyChanged();
}

void FormField::notifyChanged()
{
    emit valueChanged(this);
    if (FormModel *model = form())
        model->fieldDidChange(this);
}

void FormField::addRule(const QString &message, Rule rule, QObject *context)
{
    // hasContext records that a context was given, because the QPointer alone cannot tell a
    // destroyed context from none.
    m_rules.append(RuleEntry{message, std::move(rule), QPointer<QObject>(context), context != nullptr});
}

QStringList FormField::validate() const
{
    QStringList failures;
    const QVariant v = value();
    if (m_required) {
        // Null, invalid and empty text count as missing; text of blanks only passes when trimming
        // is off.
        const bool missing = !v.isValid() || v.isNull()
            || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        if (missing)
            failures << QStringLiteral("%1 is required").arg(m_key);
    }
    for (const RuleEntry &entry : m_rules) {
        // A rule whose context object has died, or an empty function, always fails with its
        // message.
        const bool gone = entry.hasContext && !entry.context;
        if (gone || !entry.rule || !entry.rule(v))
            failures << entry.message;
    }
    return failures;
}

void FormField::bind(QLineEdit *control)
{
    // Rebinding the same control only shows the value again.
    if (control == m_control) {
        refresh();
        return;
    }
    unbind();
    if (!control)
        return;
    // A text field serves one entry at a time: a reused row handed to another entry leaves the old one.
    if (auto *other = qobject_cast<FormField *>(control->property(kBoundFieldProperty).value<QObject *>()))
        other->unbind();
    m_control = control;
    control->setProperty(kBoundFieldProperty, QVariant::fromValue<QObject *>(this));
    refresh();
    // Edits made while refresh() writes the control are ignored, so showing a value neither stores
    // it again nor notifies.
    m_connection = connect(control, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_refreshing)
            controlTextChanged(text);
    });
    // A field being destroyed is no text field any more: let go of it without touching it.
    m_destroyedConnection = connect(control, &QObject::destroyed, this, [this] {
        disconnect(m_connection);
        disconnect(m_destroyedConnection);
        m_control = nullptr;
        m_earlierDelegate = nullptr;
    });
    if (auto *field = qobject_cast<TextField *>(control)) {
        // Keeps the displaced delegate unless it is already this entry, so a rebind never makes
        // the entry forward to itself.
        m_earlierDelegate = field->delegate() != this ? field->delegate() : nullptr;
        field->setDelegate(this);
    }
}

void FormField::unbind()
{
    disconnect(m_connection);
    disconnect(m_destroyedConnection);
    // The property is cleared only if it still names this entry, since another entry may have
    // claimed the control.
    if (m_control && m_control->property(kBoundFieldProperty).value<QObject *>() == this)
        m_control->setProperty(kBoundFieldProperty, QVariant());
    // Restores the earlier delegate only while this entry is still the delegate, leaving any newer
    // one in place.
    if (auto *field = qobject_cast<TextField *>(m_control.data()); field && field->delegate() == this)
        field->setDelegate(m_earlierDelegate.get());
    m_earlierDelegate = nullptr;
    m_control = nullptr;
}

std::optional<bool> FormField::textFieldShouldBeginEditing(TextField *field)
{
    TextFieldDelegate *earlier = m_earlierDelegate.get();
    // With no earlier delegate the answer is nullopt, leaving the decision to the text field.
    return earlier ? earlier->textFieldShouldBeginEditing(field) : std::nullopt;
}

void FormField::textFieldDidBeginEditing(TextField *field)
{
    if (TextFieldDelegate *earlier = m_earlierDelegate.get())
        earlier->textFieldDidBeginEditing(field);
}

std::optional<bool> FormField::textFieldShouldReturn(TextField *field)
{
    TextFieldDelegate *earlier = m_earlierDelegate.get();
    return earlier ? earlier->textFieldShouldReturn(field) : std::nullopt;
}

void FormField::textFieldDidEndEditing(TextField *field)
{
    if (TextFieldDelegate *earlier = m_earlierDelegate.get())
        earlier->textFieldDidEndEditing(field);
}

} // namespace tk

#include "moc_FormField.cpp"
