/*
 * Builds the fixed-height order header from three stacked bands and fills it from an order.
 * initView() makes a violet band with the waybill number and distance, and a route band with the
 * two cities around a centred arrow. It then adds a bottom band of four equal columns, each with a
 * red value over a grey title, through addColumn(). setOrderInfo() keeps the order and sets every
 * label from the static text helpers. For the remaining time, those helpers also take the current
 * time as an argument.
 */
#include "orders/TNOrderDetailHeaderCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "orders/TNOrderNumbers.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNOrderDetailHeaderCell)

namespace {
constexpr int kTopHeight = 30;
constexpr int kMiddleHeight = 44;
constexpr int kOrderDetailHeaderCellMargin = 8;
constexpr int kCityGap = 10;
constexpr int kAddressIconLeft = 30;
} // namespace

TNOrderDetailHeaderCell::TNOrderDetailHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

// City names may wrap to two lines and shrink to 60% before being cut, since each city gets only
// half of the route band.
tk::Label *TNOrderDetailHeaderCell::makeCityLabel(const QString &name)
{
    auto *label = new tk::Label;
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    label->setNumberOfLines(2);
    label->setWordWrap(true);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.6);
    return label;
}

// Creates a column's value and title labels into the given member pointers and appends the column
// to the bottom band's row. initView() must give that band its QHBoxLayout before the first call,
// because the cast assumes that layout.
void TNOrderDetailHeaderCell::addColumn(const QString &title, const QString &name, tk::Label **value,
                                        tk::Label **titleLabel)
{
    auto *column = new QVBoxLayout;
    // Puts 8 above the value and 8 between value and title; the trailing stretch keeps both at the
    // top of the column.
    column->setContentsMargins(0, kOrderDetailHeaderCellMargin, 0, 0);
    column->setSpacing(kOrderDetailHeaderCellMargin);
    *value = new tk::Label(m_bottomView);
    (*value)->setObjectName(name);
    (*value)->setFont(tk::Font::system(14));
    (*value)->setTextColor(QColor(0xFF0000));
    (*value)->setTextAlignment(Qt::AlignCenter);
    *titleLabel = new tk::Label(title, m_bottomView);
    (*titleLabel)->setObjectName(name + QStringLiteral("Title"));
    (*titleLabel)->setFont(tk::Font::system(14));
    (*titleLabel)->setTextColor(TNUIColors::titleGrey());
    (*titleLabel)->setTextAlignment(Qt::AlignCenter);
    column->addWidget(*value);
    column->addWidget(*titleLabel);
    column->addStretch(1);
    // Equal columns: their centres lie at 1/8, 3/8, 5/8 and 7/8 of the band.
    static_cast<QHBoxLayout *>(m_bottomView->layout())->addLayout(column, 1);
}

void TNOrderDetailHeaderCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    // The container's fixed height sets the row's height regardless of its content.
    m_containerView->setFixedHeight(kHeight);
    auto *fill = new QVBoxLayout(contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_containerView);

    auto *bands = new QVBoxLayout(m_containerView);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);

    m_topView = new tk::View;
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setBackgroundColor(TNColor::colorWithRGB(0xA072FF));
    m_topView->setFixedHeight(kTopHeight);
    auto *top = new QHBoxLayout(m_topView);
    top->setContentsMargins(kOrderDetailHeaderCellMargin, 0, kOrderDetailHeaderCellMargin, 0);
    m_orderNoLabel = new tk::Label;
    m_orderNoLabel->setObjectName(QStringLiteral("orderNoLabel"));
    m_orderDistanceLabel = new tk::Label;
    m_orderDistanceLabel->setObjectName(QStringLiteral("orderDistanceLabel"));
    // Both top labels are 12-point white so they read on the violet band.
    for (tk::Label *label : {m_orderNoLabel, m_orderDistanceLabel}) {
        label->setFont(tk::Font::system(12));
        label->setTextColor(Qt::white);
    }
    top->addWidget(m_orderNoLabel, 0, Qt::AlignVCenter);
    // The stretch pushes the waybill number to the left edge and the distance to the right edge.
    top->addStretch(1);
    top->addWidget(m_orderDistanceLabel, 0, Qt::AlignVCenter);
    bands->addWidget(m_topView);

    m_middleView = new tk::View;
    m_middleView->setObjectName(QStringLiteral("middleView"));
    m_middleView->setBackgroundColor(TNColor::colorWithRGB(0xEBE6F6));
    m_middleView->setFixedHeight(kMiddleHeight);
    auto *middle = new QHBoxLayout(m_middleView);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    // Two halves of equal stretch that ignore their content's width keep the arrow in the middle.
    auto *left = new QWidget;
    auto *right = new QWidget;
    for (QWidget *half : {left, right})
        half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *leftRow = new QHBoxLayout(left);
    // In the left half, the icon starts 30 in from the edge and the sender city stops 10 short of
    // the arrow; the right half mirrors that 10 gap on its side.
    leftRow->setContentsMargins(kAddressIconLeft, 0, kCityGap, 0);
    leftRow->setSpacing(kOrderDetailHeaderCellMargin);
    m_addressIconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_order2.png")));
    m_addressIconImageView->setObjectName(QStringLiteral("addressIconImageView"));
    m_senderCityLabel = makeCityLabel(QStringLiteral("senderCityLabel"));
    // Right-aligned so the sender's city ends next to the arrow; the receiver's city is
    // left-aligned so it starts just after it.
    m_senderCityLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    leftRow->addWidget(m_addressIconImageView, 0, Qt::AlignVCenter);
    leftRow->addWidget(m_senderCityLabel, 1, Qt::AlignVCenter);
    auto *rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(kCityGap, 0, kCityGap, 0);
    m_receiverCityLabel = makeCityLabel(QStringLiteral("receiverCityLabel"));
    m_receiverCityLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rightRow->addWidget(m_receiverCityLabel, 1, Qt::AlignVCenter);
    // The arrow comes from the resource bundle when it has one, else from the main pictures.
    tk::Image arrow = tk::Image::inBundle(QStringLiteral("icon_address_to.png"), QStringLiteral("TNModule.bundle"));
    if (arrow.isNull())
        arrow = tk::Image::named(QStringLiteral("icon_address_to.png"));
    m_toIconImageView = new tk::ImageView(arrow);
    m_toIconImageView->setObjectName(QStringLiteral("toIconImageView"));
    middle->addWidget(left, 1);
    middle->addWidget(m_toIconImageView, 0, Qt::AlignCenter);
    middle->addWidget(right, 1);
    bands->addWidget(m_middleView);

    m_bottomView = new tk::View;
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setBackgroundColor(TNColor::colorWithRGB(0xF6F2FF));
    auto *columns = new QHBoxLayout(m_bottomView);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    addColumn(QStringLiteral("状态"), QStringLiteral("statusLabel"), &m_statusLabel, &m_statusTitleLabel);
    addColumn(QStringLiteral("结算方式"), QStringLiteral("payTypeLabel"), &m_payTypeLabel, &m_payTypeTitleLabel);
    addColumn(QStringLiteral("时效"), QStringLiteral("deadlineLabel"), &m_deadlineLabel, &m_deadlineTitleLabel);
    addColumn(QStringLiteral("剩余时间"), QStringLiteral("surplusLabel"), &m_surplusLabel, &m_surplusTitleLabel);
    TNBottomLine::addBottomLine(m_bottomView, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
    // Stretch 1 gives the bottom band all the height the two fixed bands leave: 140 − 30 − 44 =
    // 66.
    bands->addWidget(m_bottomView, 1);
}

QString TNOrderDetailHeaderCell::orderNoText(const TNOrderInfo &order)
{
    // Example: an order with id 123 shows "运单编号: 123".
    return QStringLiteral("运单编号: %1").arg(order.id());
}

QString TNOrderDetailHeaderCell::distanceText(const TNOrderInfo &order)
{
    // An order without a line counts as distance 0, so the label still shows a number.
    const double distance = order.line() ? order.line()->distance() : 0;
    return QStringLiteral("距离: %1公里").arg(TNOrderNumbers::wholePart(distance));
}

QString TNOrderDetailHeaderCell::deadlineText(const TNOrderInfo &order)
{
    return TNOrderNumbers::hoursText(order.logisticsInfo()->expected_arrive_time());
}

QString TNOrderDetailHeaderCell::surplusText(const TNOrderInfo &order, const QDateTime &now)
{
    const auto &logistics = order.logisticsInfo();
    const QDateTime loaded = logistics->actual_time();
    const QDateTime arrived = logistics->real_arrive_time();
    // Loaded but not yet arrived shows hours. Any arrival time shows "已送达". Neither time shows
    // "待确认".
    if (loaded.isValid() && !arrived.isValid()) {
        // Whole hours either way: a loading time still to come counts the hours until it.
        const qint64 seconds = std::llabs(loaded.msecsTo(now) / 1000);
        // Example: loaded at 10:00 and now 15:59:30 gives 21570 s, and 21570 / 3600 = 5, so the
        // label shows "5小时". The integer division drops the partial hour.
        return QStringLiteral("%1小时").arg(seconds / 3600);
    }
    if (arrived.isValid())
        return QStringLiteral("已送达");
    return QStringLiteral("待确认");
}

void TNOrderDetailHeaderCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    const TNOrderInfo empty;
    // A local default order is used for null, so each label is overwritten rather than keeping an
    // earlier order's text.
    const TNOrderInfo &order = orderInfo ? *orderInfo : empty;
    m_orderNoLabel->setText(orderNoText(order));
    m_orderDistanceLabel->setText(distanceText(order));
    // A missing sender or receiver shows an empty city.
    m_senderCityLabel->setText(order.sender() ? order.sender()->city() : QString());
    m_receiverCityLabel->setText(order.receiver() ? order.receiver()->city() : QString());
    m_statusLabel->setText(order.outer_status_name());
    m_payTypeLabel->setText(order.pay_type_name());
    m_deadlineLabel->setText(deadlineText(order));
    // The clock is read only here, so the remaining time reflects the moment the row was filled.
    m_surplusLabel->setText(surplusText(order, fd::Clock::now()));
}

#include "moc_TNOrderDetailHeaderCell.cpp"
