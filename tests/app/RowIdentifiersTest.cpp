// Every row class the registry makes: made with no arguments, its reuse identifier is its class name, the name a
// screen lists it by; so no row needs to spell its identifier out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableViewCell.h"

TEST(RowIdentifiers, EveryRegisteredRowIsIdentifiedByItsClassName)
{
    int rows = 0;
    QStringList found;
    for (const QString &name : tk::ClassRegistry::instance().classNames()) {
        std::unique_ptr<QObject> made(tk::ClassRegistry::instance().create(name));
        auto *row = qobject_cast<tk::TableViewCell *>(made.get());
        if (!row)
            continue;
        SCOPED_TRACE(name.toStdString());
        ++rows;
        found << name;
        EXPECT_EQ(QString::fromLatin1(row->metaObject()->className()), name);
        EXPECT_EQ(row->reuseIdentifier(), name);
    }
    // The rows of the waybills and of the member centre are among them.
    for (const char *name : {"TNOrderListItemCell", "TNOrderWorkflowTraceCell", "TNOrderTransportTraceCell",
                             "TNOrderPaymentAlipayCell", "TNOrderMessageListItemCell", "TNValuationListItemCell",
                             "TNMineAboutCell", "TNProfileAvatarCell", "TNSettingOrderMsgCell",
                             "TNCargoSenderContactInfoCell", "TNCargoReceiverContactInfoCell"})
        EXPECT_TRUE(found.contains(QLatin1String(name))) << name;
    EXPECT_GT(rows, 60);
}
