// Objects made from their class names, as cell lists and screen links name them.
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

namespace {
class RegistrySampleScreen : public tk::ViewController
{
    Q_OBJECT
};
class RegistrySampleCell : public tk::TableViewCell
{
    Q_OBJECT
};
} // namespace

TK_REGISTER_CLASS(RegistrySampleScreen)
TK_REGISTER_CLASS(RegistrySampleCell)

TEST(ClassRegistry, MakesRegisteredClassesByNameAndRefusesOthers)
{
    auto &registry = tk::ClassRegistry::instance();
    EXPECT_TRUE(registry.contains(QStringLiteral("RegistrySampleScreen")));
    EXPECT_TRUE(registry.classNames().contains(QStringLiteral("RegistrySampleCell")));

    std::unique_ptr<tk::ViewController> screen(registry.createAs<tk::ViewController>(QStringLiteral("RegistrySampleScreen")));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(tk::ClassRegistry::isKindOf(screen.get(), QStringLiteral("RegistrySampleScreen")));
    EXPECT_TRUE(tk::ClassRegistry::isKindOf(screen.get(), QStringLiteral("ViewController")));
    EXPECT_FALSE(tk::ClassRegistry::isKindOf(screen.get(), QStringLiteral("TableViewCell")));

    // Each call makes a new object.
    std::unique_ptr<QObject> a(registry.create(QStringLiteral("RegistrySampleCell")));
    std::unique_ptr<QObject> b(registry.create(QStringLiteral("RegistrySampleCell")));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());

    // A name of the wrong kind or no class at all gives nothing.
    EXPECT_EQ(registry.createAs<tk::ViewController>(QStringLiteral("RegistrySampleCell")), nullptr);
    EXPECT_EQ(registry.create(QStringLiteral("TNNoSuchScreen")), nullptr);
    EXPECT_FALSE(registry.contains(QStringLiteral("TNNoSuchScreen")));
}

#include "ClassRegistryTest.moc"
