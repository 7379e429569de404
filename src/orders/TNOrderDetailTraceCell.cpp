/*
 * Lays out the trace link row: a fixed 24-point icon and the "运单轨迹" title side by side with
 * 8-point margins and spacing, over a bottom hairline. The row has no selection style and shows a
 * disclosure arrow. It has no tap handler of its own; the screen that holds it reacts to the tap.
 */
#include "orders/TNOrderDetailTraceCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNOrderDetailTraceCell)

namespace {
constexpr int kOrderDetailTraceCellMargin = 8;
constexpr int kOrderDetailTraceCellIconSize = 24;
} // namespace

TNOrderDetailTraceCell::TNOrderDetailTraceCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The arrow marks the row as one that opens something. The opening is done by the detail
    // screen, which recognises this class.
    setAccessoryType(AccessoryType::DisclosureIndicator);
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_track.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kOrderDetailTraceCellIconSize, kOrderDetailTraceCellIconSize);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey(),
                                    QStringLiteral("运单轨迹"));
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kOrderDetailTraceCellMargin, kOrderDetailTraceCellMargin, kOrderDetailTraceCellMargin,
                            kOrderDetailTraceCellMargin);
    row->setSpacing(kOrderDetailTraceCellMargin);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    // Stretch 1 lets the title take whatever width the icon and margins leave, with both
    // vertically centred.
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

#include "moc_TNOrderDetailTraceCell.cpp"
