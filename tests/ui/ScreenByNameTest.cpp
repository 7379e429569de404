// Screens made by class name: a missing class, a class that is no screen, or a missing setter is said on the
// console and makes nothing; a screen with its setter gets the value.
#include <QtGlobal>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

namespace {

class DetailProbeScreen : public tk::ViewController
{
    Q_OBJECT
public:
    QString orderNo;
    Q_INVOKABLE void setOrderNo(const QString &no) { orderNo = no; }
};
TK_REGISTER_CLASS(DetailProbeScreen)

class PlainProbeScreen : public tk::ViewController
{
    Q_OBJECT
};
TK_REGISTER_CLASS(PlainProbeScreen)

class RowProbe : public tk::TableViewCell
{
    Q_OBJECT
};
TK_REGISTER_CLASS(RowProbe)

QStringList g_logged;

} // namespace

TEST(ScreenByName, SaysWhatIsMissingAndMakesNothing)
{
    struct Case
    {
        const char *className;
        const char *setter; // nullptr: no setter asked
        bool made;
        const char *logged; // part of the console line; empty: none
    };
    const QList<Case> cases{
        {"DetailProbeScreen", "setOrderNo", true, ""},
        {"PlainProbeScreen", nullptr, true, ""},
        {"PlainProbeScreen", "setOrderNo", false, "has no invokable setOrderNo(QString)"},
        {"TNOrderDetailViewControllerMissing", nullptr, false, "is not built in"},
        {"RowProbe", nullptr, false, "is no screen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        g_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { g_logged << text; });
        std::unique_ptr<tk::ViewController> screen(
            c.setter ? TNScreenByName::make(c.className, c.setter, QStringLiteral("YD100"))
                     : TNScreenByName::make(c.className));
        qInstallMessageHandler(previous);
        EXPECT_EQ(screen != nullptr, c.made);
        if (QString(c.logged).isEmpty()) {
            EXPECT_TRUE(g_logged.isEmpty()) << g_logged.join('|').toStdString();
        } else {
            EXPECT_TRUE(g_logged.join('|').contains(c.logged)) << g_logged.join('|').toStdString();
        }
        if (auto *detail = qobject_cast<DetailProbeScreen *>(screen.get())) {
            EXPECT_EQ(detail->orderNo, "YD100");
        }
    }
}

#include "ScreenByNameTest.moc"
