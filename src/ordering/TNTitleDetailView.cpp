#include "ordering/TNTitleDetailView.h"

#include <QFontMetrics>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kMargin = 8;
} // namespace

TNTitleDetailView::TNTitleDetailView(QWidget *parent) : tk::View(parent)
{
    titleLabel();
    detailLabel();
}

tk::Label *TNTitleDetailView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(this);
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

tk::Label *TNTitleDetailView::detailLabel()
{
    if (!m_detailLabel) {
        m_detailLabel = new tk::Label(this);
        m_detailLabel->setObjectName(QStringLiteral("detailLabel"));
        m_detailLabel->setFont(tk::Font::system(14));
        m_detailLabel->setTextColor(TNUIColors::titleGrey());
        m_detailLabel->setNumberOfLines(2);
        m_detailLabel->setWordWrap(true);
        m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return m_detailLabel;
}

void TNTitleDetailView::setTitle(const QString &title)
{
    m_title = title;
    titleLabel()->setText(title);
}

void TNTitleDetailView::setDetail(const QString &detail)
{
    m_detail = detail;
    detailLabel()->setText(detail);
    layoutParts();
}

QSize TNTitleDetailView::sizeHint() const
{
    // The caption's line sets the pair's height; the detail's second line runs into the gap below.
    return QSize(200, QFontMetrics(tk::Font::system(14)).height());
}

int TNTitleDetailView::detailHeight(int width) const
{
    const QFontMetrics metrics(tk::Font::system(14));
    const int lines = metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, m_detail)
                          .height() > metrics.height()
                          ? 2
                          : 1;
    return lines * metrics.lineSpacing();
}

int TNTitleDetailView::neededHeight(int width) const
{
    const int lineHeight = QFontMetrics(tk::Font::system(14)).height();
    return std::max(lineHeight, detailHeight(std::max(0, width - kDetailLeft - kMargin)));
}

void TNTitleDetailView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNTitleDetailView::layoutParts()
{
    const int lineHeight = QFontMetrics(tk::Font::system(14)).height();
    titleLabel()->setGeometry(kMargin, 0, kDetailLeft - kMargin, lineHeight);
    const int detailWidth = std::max(0, width() - kDetailLeft - kMargin);
    detailLabel()->setGeometry(kDetailLeft, titleLabel()->y(), detailWidth, detailHeight(detailWidth));
}

#include "moc_TNTitleDetailView.cpp"
