#pragma once
// Helpers of the valuation and inbox tests: orders and valuations as the service sends them, and what the message
// overlay shows; the stage comes from the application harness.
#include <QImage>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "model/TNOrderValuation.h"
#include "platform/ui/MessageOverlay.h"
#include "support/TestSupport.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"

namespace valuationtest {

using tarn::test::harness::Stage;
using tarn::test::harness::closeConnections;

// The text the overlay shows now, of the kind ("" when it shows another kind or nothing).
inline QString shown(tk::MessageOverlay::Kind kind)
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() && overlay->kind() == kind ? overlay->text() : QString();
}

inline QVariantList items(const QList<int> &stars)
{
    static const char *names[] = {"装货服务", "运输时效", "服务态度", "运单反馈", "卸货服务"};
    QVariantList list;
    for (int i = 0; i < stars.size(); ++i)
        list << QVariantMap{{"item", QString::fromUtf8(names[i % 5])}, {"stars", stars[i]}};
    return list;
}

// A valuation as "valuation/list.do" carries it.
inline QVariantMap valuation(const QList<int> &stars, const QString &level = "GOOD", const QVariantList &photos = {})
{
    return {{"orderNo", "TN1"},         {"items", items(stars)},          {"level", level},
            {"photos", photos},         {"content", "  货物完好, 司机准时  \n"}, {"createTime", "2026-12-01 09:30:05"},
            {"name", "张演示"},          {"account", "13800138000"}};
}

inline QImage picture(int width, int height, const QColor &color = QColor(0x3399CC))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace valuationtest
