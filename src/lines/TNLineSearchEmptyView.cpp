/*
 * Builds the panel shown when a search finds no line: the manual-quote text near the top of the
 * cost picture and the hotline text near its bottom, both centred on the picture. initView makes
 * the three children once and lays them out. resizeEvent lays them out again, so their positions
 * always follow the panel's current size.
 */
#include "lines/TNLineSearchEmptyView.h"

#include "app/TNAPIConfigGetManager.h"
#include "lines/TNLineSearchHeaderView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

TNLineSearchEmptyView::TNLineSearchEmptyView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    if (frame.isValid())
        setGeometry(frame);
    initView();
}

void TNLineSearchEmptyView::initView()
{
    setBackgroundColor(Qt::transparent);
    m_amountBackgroundImageView = new tk::ImageView(tk::Image::named(QStringLiteral("cost_bg.png")), this);
    m_amountBackgroundImageView->setObjectName(QStringLiteral("amountBackgroundImageView"));
    m_amountLabel = new tk::Label(QStringLiteral("人工报价"), this);
    m_amountLabel->setObjectName(QStringLiteral("amountLabel"));
    m_amountLabel->setFont(tk::Font::system(20));
    m_amountLabel->setTextColor(TNLineSearchHeaderView::textColor());
    m_amountTitleLabel = new tk::Label(TNAPIConfigGetManager::instance()->configForHotLine(), this);
    m_amountTitleLabel->setObjectName(QStringLiteral("amountTitleLabel"));
    m_amountTitleLabel->setFont(tk::Font::system(14));
    m_amountTitleLabel->setTextColor(TNLineSearchHeaderView::textColor());
    // The panel takes no taps: the manual quote is the bottom bar's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutViews();
}

void TNLineSearchEmptyView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutViews();
}

void TNLineSearchEmptyView::layoutViews()
{
    QSize s = m_amountBackgroundImageView->sizeHint();
    // A picture that reports no usable size is given 150 by 66.
    if (s.isEmpty())
        s = QSize(150, 66);
    // The picture is centred horizontally, with its bottom 16 above the panel's bottom. In a 375
    // by 200 panel using the 150 by 66 fallback, it lands at x 112 (225 / 2 rounded down) and y
    // 118 (200 - 16 - 66).
    m_amountBackgroundImageView->setGeometry((width() - s.width()) / 2, height() - 16 - s.height(), s.width(),
                                             s.height());
    const QRect picture = m_amountBackgroundImageView->geometry();
    const int centre = picture.x() + picture.width() / 2;
    // Two points more than the whole-pixel text width, which rounds the fractional advance down.
    s = m_amountLabel->sizeHint() + QSize(2, 0);
    // Both labels are centred on the picture's centre, not the panel's. The amount text starts 8
    // below the picture's top, and the title's bottom edge sits 8 above the picture's bottom edge.
    m_amountLabel->setGeometry(centre - s.width() / 2, picture.top() + 8, s.width(), s.height());
    s = m_amountTitleLabel->sizeHint() + QSize(2, 0);
    m_amountTitleLabel->setGeometry(centre - s.width() / 2, picture.y() + picture.height() - 8 - s.height(), s.width(),
                                    s.height());
}

#include "moc_TNLineSearchEmptyView.cpp"
