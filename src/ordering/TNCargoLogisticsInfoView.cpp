#include "ordering/TNCargoLogisticsInfoView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kMargin = 8;
constexpr int kControlLeft = 80;
constexpr int kControlRight = 50;
constexpr int kControlGap = 16;
} // namespace

TNCargoLogisticsInfoView::TNCargoLogisticsInfoView(QWidget *parent) : tk::View(parent)
{
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
    titleLabel();
    sendTypeLabel();
    receiveTypeLabel();
    sendTypeSegmentedControl();
    receiveTypeSegmentedControl();
}

tk::Label *TNCargoLogisticsInfoView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(QStringLiteral("配送方式"), this);
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::boldSystem(14));
        m_titleLabel->setTextColor(TNUIColors::headerBlue());
    }
    return m_titleLabel;
}

tk::Label *TNCargoLogisticsInfoView::makeLabel(const QString &name, const QString &text)
{
    auto *label = new tk::Label(text, this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}

tk::Label *TNCargoLogisticsInfoView::sendTypeLabel()
{
    if (!m_sendTypeLabel)
        m_sendTypeLabel = makeLabel(QStringLiteral("sendTypeLabel"), QStringLiteral("发货方式"));
    return m_sendTypeLabel;
}

tk::Label *TNCargoLogisticsInfoView::receiveTypeLabel()
{
    if (!m_receiveTypeLabel)
        m_receiveTypeLabel = makeLabel(QStringLiteral("receiveTypeLabel"), QStringLiteral("送货方式"));
    return m_receiveTypeLabel;
}

tk::SegmentedControl *TNCargoLogisticsInfoView::makeControl(const QString &name, const QStringList &items)
{
    auto *control = new tk::SegmentedControl(items, this);
    control->setObjectName(name);
    control->setSelectedSegmentIndex(0);
    return control;
}

tk::SegmentedControl *TNCargoLogisticsInfoView::sendTypeSegmentedControl()
{
    if (!m_sendTypeSegmentedControl)
        m_sendTypeSegmentedControl =
            makeControl(QStringLiteral("sendTypeSegmentedControl"),
                        {TNLogisticsInfo::sendTypeName(TNLogisticsInfo::kSendAtDoor),
                         TNLogisticsInfo::sendTypeName(TNLogisticsInfo::kSendToBranch)});
    return m_sendTypeSegmentedControl;
}

tk::SegmentedControl *TNCargoLogisticsInfoView::receiveTypeSegmentedControl()
{
    if (!m_receiveTypeSegmentedControl)
        m_receiveTypeSegmentedControl =
            makeControl(QStringLiteral("receiveTypeSegmentedControl"),
                        {TNLogisticsInfo::receiveTypeName(TNLogisticsInfo::kReceiveAtDoor),
                         TNLogisticsInfo::receiveTypeName(TNLogisticsInfo::kReceiveAtBranch)});
    return m_receiveTypeSegmentedControl;
}

int TNCargoLogisticsInfoView::segmentOfCode(const QString &code, int segments)
{
    bool ok = false;
    const qint64 index = code.trimmed().toLongLong(&ok);
    return ok && index >= 0 && index < segments ? int(index) : 0;
}

void TNCargoLogisticsInfoView::setLogisticsInfo(const std::shared_ptr<TNLogisticsInfo> &logisticsInfo)
{
    m_logisticsInfo = logisticsInfo;
    const QString send = logisticsInfo ? logisticsInfo->send_type() : QString();
    const QString receive = logisticsInfo ? logisticsInfo->receive_type() : QString();
    sendTypeSegmentedControl()->setSelectedSegmentIndex(
        segmentOfCode(send, sendTypeSegmentedControl()->numberOfSegments()));
    receiveTypeSegmentedControl()->setSelectedSegmentIndex(
        segmentOfCode(receive, receiveTypeSegmentedControl()->numberOfSegments()));
}

std::shared_ptr<TNLogisticsInfo> TNCargoLogisticsInfoView::logisticsInfo()
{
    if (!m_logisticsInfo)
        m_logisticsInfo = std::make_shared<TNLogisticsInfo>();
    const int send = std::max(0, sendTypeSegmentedControl()->selectedSegmentIndex());
    const int receive = std::max(0, receiveTypeSegmentedControl()->selectedSegmentIndex());
    m_logisticsInfo->setSend_type(QString::number(send));
    m_logisticsInfo->setReceive_type(QString::number(receive));
    m_logisticsInfo->setReceive_type_name(receiveTypeSegmentedControl()->titleForSegment(receive));
    m_logisticsInfo->setSend_type_name(sendTypeSegmentedControl()->titleForSegment(send));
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
    const int controlWidth = std::max(0, w - kControlRight - kControlLeft);
    const QSize title = titleLabel()->sizeHint();
    titleLabel()->setGeometry(kMargin, kMargin, std::max(title.width(), w - 2 * kMargin), title.height());
    const int controlHeight = sendTypeSegmentedControl()->sizeHint().height();
    const int sendTop = kMargin + title.height() + kMargin;
    const int receiveTop = sendTop + controlHeight + kControlGap;
    sendTypeSegmentedControl()->setGeometry(kControlLeft, sendTop, controlWidth, controlHeight);
    receiveTypeSegmentedControl()->setGeometry(kControlLeft, receiveTop, controlWidth, controlHeight);
    const int labelHeight = sendTypeLabel()->sizeHint().height();
    sendTypeLabel()->setGeometry(kMargin, sendTop + (controlHeight - labelHeight) / 2, kControlLeft - kMargin,
                                 labelHeight);
    receiveTypeLabel()->setGeometry(kMargin, receiveTop + (controlHeight - labelHeight) / 2,
                                    kControlLeft - kMargin, labelHeight);
}

#include "moc_TNCargoLogisticsInfoView.cpp"
