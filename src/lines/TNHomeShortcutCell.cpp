/*
 * Builds four shortcut tiles into the cell's content view, each reporting taps back to the cell,
 * which only logs the tapped tile's title.
 */
#include "lines/TNHomeShortcutCell.h"

#include <QDebug>
#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNHomeShortcutCell)

TNHomeShortcutCell::TNHomeShortcutCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // The tiles are made before initView, so its layout loop finds all four pointers set.
    m_makeOrderView = tile(QStringLiteral("quick_order_icon.png"), QStringLiteral("快捷下单"));
    m_orderTrackView = tile(QStringLiteral("order_track_icon.png"), QStringLiteral("运单跟踪"));
    m_oneServiceView = tile(QStringLiteral("service_icon.png"), QStringLiteral("一键客服"));
    m_authView = tile(QStringLiteral("cert_icon.png"), QStringLiteral("认证"));
    initView();
}

void TNHomeShortcutCell::initView()
{
    // Four tiles, each a quarter of the row, side by side from the left edge.
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (TNShortcutView *view : {m_makeOrderView, m_orderTrackView, m_oneServiceView, m_authView})
        row->addWidget(view, 1, Qt::AlignVCenter);
}

TNShortcutView *TNHomeShortcutCell::tile(const QString &image, const QString &title)
{
    // The second image is empty; the tile starts as a child of contentView and the row in initView
    // then lays it out.
    auto *view = new TNShortcutView(tk::Image::named(image), tk::Image(), title, contentView());
    view->setShortcutViewDelegate(this);
    return view;
}

void TNHomeShortcutCell::didTouchUpShortcutView(TNShortcutView *view)
{
    // A null tile logs an empty title instead of reading through the null pointer.
    qInfo().noquote() << "shortcut" << (view ? view->title() : QString());
}

#include "moc_TNHomeShortcutCell.cpp"
