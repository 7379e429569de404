#pragma once
// Makes objects (cells, view controllers, delegates) from their class names. Each class registers itself in its
// own .cpp with TK_REGISTER_CLASS(ClassName); the class must be default-constructible.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace tk {

class ClassRegistry
{
public:
    using Factory = std::function<QObject *()>;

    static ClassRegistry &instance();

    // Answers true so it can initialise a static; a second registration of a name replaces the first.
    bool add(const QString &className, Factory factory);
    bool contains(const QString &className) const;
    QStringList classNames() const;

    // A new object of that class, owned by the caller; nullptr for an unknown name.
    QObject *create(const QString &className) const;
    template <typename T>
    T *createAs(const QString &className) const
    {
        QObject *object = create(className);
        if (auto *typed = qobject_cast<T *>(object))
            return typed;
        delete object;
        return nullptr;
    }

    // Whether an object is of the named class or of a class derived from it.
    static bool isKindOf(const QObject *object, const QString &className);

private:
    QHash<QString, Factory> m_factories;
};

} // namespace tk

#define TK_REGISTER_CLASS_CONCAT2(a, b) a##b
#define TK_REGISTER_CLASS_CONCAT(a, b) TK_REGISTER_CLASS_CONCAT2(a, b)
// Registers `Class` under its own name; put it in the class's .cpp at namespace scope.
#define TK_REGISTER_CLASS(Class)                                                                                     \
    namespace {                                                                                                      \
    const bool TK_REGISTER_CLASS_CONCAT(tk_registered_, __COUNTER__) =                                               \
        ::tk::ClassRegistry::instance().add(QStringLiteral(#Class), []() -> QObject * { return new Class(); });     \
    }
