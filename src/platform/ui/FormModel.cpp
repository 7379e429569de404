/*
 * Owns an ordered list of uniquely keyed entries as their QObject parent and answers for them by
 * key: values, binding, validation and previous/next navigation in insertion order. Entries report
 * edits back through fieldDidChange, which the model turns into a signal and a delegate call; the
 * delegate is held weakly.
 */
#include "platform/ui/FormModel.h"

namespace tk {

FormModel::FormModel(QObject *parent) : QObject(parent) {}

FormModel::~FormModel()
{
    // Unbinds every control while the entries still exist; they are deleted afterwards as
    // children.
    unbindAll();
}

void FormModel::setDelegate(FormModelDelegate *delegate)
{
    m_delegate = delegate;
}

FormModelDelegate *FormModel::delegate() const { return m_delegate.get(); }

FormField *FormModel::addTextField(const QString &key, bool trims)
{
    auto *f = new FormField(key);
    f->setTrims(trims);
    return addField(f);
}

FormField *FormModel::addField(FormField *f)
{
    if (!f)
        return nullptr;
    // A key already present is replaced: the old entry is removed and deleted, and the new one
    // goes to the end of the order.
    if (FormField *old = field(f->key())) {
        m_fields.removeOne(old);
        delete old;
    }
    f->setParent(this);
    m_fields.append(f);
    return f;
}

FormField *FormModel::field(const QString &key) const
{
    for (FormField *f : m_fields) {
        if (f->key() == key)
            return f;
    }
    return nullptr;
}

QVariant FormModel::value(const QString &key) const
{
    const FormField *f = field(key);
    return f ? f->value() : QVariant();
}

void FormModel::setValue(const QString &key, const QVariant &value)
{
    if (FormField *f = field(key))
        f->setValue(value);
}

QVariantMap FormModel::values() const
{
    QVariantMap map;
    // Keys are unique, so the map holds one value per entry, in key order rather than form order.
    for (const FormField *f : m_fields)
        map.insert(f->key(), f->value());
    return map;
}

bool FormModel::bind(const QString &key, QLineEdit *control)
{
    FormField *f = field(key);
    // Unknown keys bind nothing and answer false; a null control still unbinds the entry.
    if (!f)
        return false;
    f->bind(control);
    return true;
}

void FormModel::unbindAll()
{
    for (FormField *f : m_fields)
        f->unbind();
}

QStringList FormModel::validate() const
{
    QStringList failures;
    // Messages are joined in form order, each entry's own in its rule order.
    for (const FormField *f : m_fields)
        failures += f->validate();
    return failures;
}

FormField *FormModel::previousResponder(const FormField *from) const
{
    const qsizetype index = m_fields.indexOf(const_cast<FormField *>(from));
    // index > 0 also covers an entry not in the form (index -1) and the first entry; both answer
    // nullptr.
    for (qsizetype i = index - 1; index > 0 && i >= 0; --i) {
        if (m_fields[i]->canBecomeFirstResponder())
            return m_fields[i];
    }
    return nullptr;
}

FormField *FormModel::nextResponder(const FormField *from) const
{
    const qsizetype index = m_fields.indexOf(const_cast<FormField *>(from));
    if (index < 0)
        return nullptr;
    // Entries that take no typed input are skipped: from entry 0, with entry 1 not taking input,
    // entry 2 is returned.
    for (qsizetype i = index + 1; i < m_fields.size(); ++i) {
        if (m_fields[i]->canBecomeFirstResponder())
            return m_fields[i];
    }
    return nullptr;
}

void FormModel::fieldDidChange(FormField *f)
{
    emit fieldChanged(f);
    if (FormModelDelegate *d = delegate())
        d->formFieldDidChange(this, f);
}

} // namespace tk

#include "moc_FormModel.cpp"
