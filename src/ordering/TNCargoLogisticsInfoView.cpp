/*
 * Builds the delivery modes view: a title and two labelled segmented controls, each listing two
 * mode names taken from TNLogisticsInfo. setLogisticsInfo turns stored mode codes into segment
 * indexes. logisticsInfo writes the current indexes back as decimal codes, with the segment titles
 * as names, so a code is simply a segment's position. layoutParts runs on each resize and stacks
 * the title, the send row and the receive row.
 */
#include "ordering/TNCargoLogisticsInfoView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kCargoLogisticsInfoViewMargin = 8;
constexpr int kCargoLogisticsInfoViewControlLeft = 80;
constexpr int kCargoLogisticsInfoViewControlRight = 50;
constexpr int kControlGap = 16;
} // namespace

TNCargoLogisticsInfoView::TNCargoLogisticsInfoView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("配送方式"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_sendTypeLabel = makeLabel(QStringLiteral("sendTypeLabel"), QStringLiteral("发货方式"));
    m_receiveTypeLabel = makeLabel(QStringLiteral("receiveTypeLabel"), QStringLiteral("送货方式"));
    // Segment order fixes the codes, because logisticsInfo stores the segment index: reordering
    // either list changes which mode a stored code selects.
    m_sendTypeSegmentedControl =
        makeControl(QStringLiteral("sendTypeSegmentedControl"),
                    {TNLogisticsInfo::sendTypeName(TNLogisticsInfo::kSendAtDoor),
                     TNLogisticsInfo::sendTypeName(TNLogisticsInfo::kSendToBranch)});
    m_receiveTypeSegmentedControl =
        makeControl(QStringLiteral("receiveTypeSegmentedControl"),
                    {TNLogisticsInfo::receiveTypeName(TNLogisticsInfo::kReceiveAtDoor),
                     TNLogisticsInfo::receiveTypeName(TNLogisticsInfo::kReceiveAtBranch)});
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
}

tk::Label *TNCargoLogisticsInfoView::makeLabel(const QString &name, const QString &text)
{
    auto *label = new tk::Label(text, this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}

tk::SegmentedControl *TNCargoLogisticsInfoView::makeControl(const QString &name, const QStringList &items)
{
    auto *control = new tk::SegmentedControl(items, this);
    control->setObjectName(name);
    // Each control starts at segment 0, which is also where a missing or unusable code lands.
    control->setSelectedSegmentIndex(0);
    return control;
}

int TNCargoLogisticsInfoView::segmentOfCode(const QString &code, int segments)
{
    bool ok = false;
    const qint64 index = code.trimmed().toLongLong(&ok);
    // trimmed() lets " 1" count. For example, with 2 segments "1" gives 1, while "5", "-1", "x"
    // and "" all give 0.
    return ok && index >= 0 && index < segments ? int(index) : 0;
}

void TNCargoLogisticsInfoView::setLogisticsInfo(const std::shared_ptr<TNLogisticsInfo> &logisticsInfo)
{
    m_logisticsInfo = logisticsInfo;
    // A null object selects segment 0 in both controls through the empty code, and the null is
    // still kept, so logisticsInfo later makes a new object.
    const QString send = logisticsInfo ? logisticsInfo->send_type() : QString();
    const QString receive = logisticsInfo ? logisticsInfo->receive_type() : QString();
    m_sendTypeSegmentedControl->setSelectedSegmentIndex(
        segmentOfCode(send, m_sendTypeSegmentedControl->numberOfSegments()));
    m_receiveTypeSegmentedControl->setSelectedSegmentIndex(
        segmentOfCode(receive, m_receiveTypeSegmentedControl->numberOfSegments()));
}

std::shared_ptr<TNLogisticsInfo> TNCargoLogisticsInfoView::logisticsInfo()
{
    if (!m_logisticsInfo)
        m_logisticsInfo = std::make_shared<TNLogisticsInfo>();
    // max(0, …) keeps a negative index from becoming a negative code; segment 0's title is then
    // read.
    const int send = std::max(0, m_sendTypeSegmentedControl->selectedSegmentIndex());
    const int receive = std::max(0, m_receiveTypeSegmentedControl->selectedSegmentIndex());
    // Only the four type fields are written. For example, send segment 1 and receive segment 0
    // give send_type "1", receive_type "0" and those two segments' titles as the names.
    m_logisticsInfo->setSend_type(QString::number(send));
    m_logisticsInfo->setReceive_type(QString::number(receive));
    m_logisticsInfo->setReceive_type_name(m_receiveTypeSegmentedControl->titleForSegment(receive));
    m_logisticsInfo->setSend_type_name(m_sendTypeSegmentedControl->titleForSegment(send));
    return m_logisticsInfo;
}

void TNCargoLogisticsInfoView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNCargoLogisticsInfoView::layoutParts()
{
    const int w = width();
    // Controls run from x 80 to 50 pixels before the right edge, e.g. 320 wide gives 190; views
    // narrower than 130 clamp this to 0.
    const int controlWidth = std::max(0, w - kCargoLogisticsInfoViewControlRight - kCargoLogisticsInfoViewControlLeft);
    const QSize title = m_titleLabel->sizeHint();
    // The title is at least as wide as its text, otherwise it takes the full width inside the
    // 8-pixel margins.
    m_titleLabel->setGeometry(kCargoLogisticsInfoViewMargin, kCargoLogisticsInfoViewMargin,
                              std::max(title.width(), w - 2 * kCargoLogisticsInfoViewMargin), title.height());
    // Both controls use the send control's height, so the two rows line up.
    const int controlHeight = m_sendTypeSegmentedControl->sizeHint().height();
    // Rows start below the title with a margin on each side. For example, a 17-high title puts the
    // send row at y 33, and with 30-high controls the receive row falls at 33 + 30 + 16 = 79.
    const int sendTop = kCargoLogisticsInfoViewMargin + title.height() + kCargoLogisticsInfoViewMargin;
    const int receiveTop = sendTop + controlHeight + kControlGap;
    m_sendTypeSegmentedControl->setGeometry(kCargoLogisticsInfoViewControlLeft, sendTop, controlWidth, controlHeight);
    m_receiveTypeSegmentedControl->setGeometry(kCargoLogisticsInfoViewControlLeft, receiveTop, controlWidth,
                                               controlHeight);
    const int labelHeight = m_sendTypeLabel->sizeHint().height();
    // Each label sits in the 72 pixels left of its control, centred on that control's middle.
    m_sendTypeLabel->setGeometry(kCargoLogisticsInfoViewMargin, sendTop + (controlHeight - labelHeight) / 2,
                                 kCargoLogisticsInfoViewControlLeft - kCargoLogisticsInfoViewMargin, labelHeight);
    m_receiveTypeLabel->setGeometry(kCargoLogisticsInfoViewMargin, receiveTop + (controlHeight - labelHeight) / 2,
                                    kCargoLogisticsInfoViewControlLeft - kCargoLogisticsInfoViewMargin, labelHeight);
}

#include "moc_TNCargoLogisticsInfoView.cpp"
