/*
 * Builds the confirmation shown after an order is sent and stacks its parts down the middle of the
 * view. The constructor makes six children: an icon, two centred labels, two wide buttons and a
 * hotline button. Each button carries a tag from the view's enum so that one handler can tell them
 * apart. The layout is not fixed: every resize runs layoutParts again. Each part is placed centred
 * at a fixed gap below the previous one, starting 40 px from the top.
 */
#include "ordering/TNCargoOrderSubmitSuccessView.h"

#include "app/TNAPIConfigGetManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"

namespace {
// One orange is shared by the success text, the back button's title and border, and the hotline
// title, so changing it here restyles all three.
const QColor kOrange = TNColor::colorWithRGB(0xFF9800);
} // namespace

TNCargoOrderSubmitSuccessView::TNCargoOrderSubmitSuccessView(QWidget *parent) : tk::View(parent)
{
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("order_tip2_icon_big.png")), this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_successLabel = makeLabel(QStringLiteral("successLabel"), QStringLiteral("您的运单提交成功!"), 17, kOrange);
    m_descLabel = makeLabel(QStringLiteral("descLabel"), QStringLiteral("我们将很快与您联系确认运单, 请稍候"), 14,
                            TNUIColors::titleGrey());
    m_openOrderButton = new tk::Button(tk::Button::Type::Custom, this);
    m_openOrderButton->setObjectName(QStringLiteral("openOrderButton"));
    m_openOrderButton->setTag(OpenOrder);
    m_openOrderButton->setTitle(QStringLiteral("查看运单"));
    m_openOrderButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")), tk::Button::Normal);
    m_openOrderButton->setCornerRadius(5);
    m_backButton = new tk::Button(tk::Button::Type::Custom, this);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setTag(Back);
    m_backButton->setTitle(QStringLiteral("返回首页"));
    m_backButton->setTitleColor(kOrange);
    m_backButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_white.png")), tk::Button::Normal);
    m_backButton->setBorder(1, kOrange);
    m_backButton->setCornerRadius(5);
    m_telButton = new tk::Button(tk::Button::Type::Custom, this);
    m_telButton->setObjectName(QStringLiteral("telButton"));
    m_telButton->setTag(Tel);
    // The title is written once. A later change to the hotline leaves it stale, while
    // TNCargoOrderSubmitSuccessViewController reads the hotline again when the button is tapped,
    // so the number shown and the number dialled can differ.
    m_telButton->setTitle(
        QStringLiteral("客户服务热线: %1").arg(TNAPIConfigGetManager::instance()->configForHotLine()));
    m_telButton->setTitleColor(kOrange);
    m_telButton->setTitleFont(tk::Font::system(14));
}

tk::Label *TNCargoOrderSubmitSuccessView::makeLabel(const QString &name, const QString &text, int size,
                                                    const QColor &color)
{
    // Parented to this view, which deletes it; the caller keeps only the raw pointer.
    auto *label = new tk::Label(text, this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(size));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

void TNCargoOrderSubmitSuccessView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // The base handler runs first and the view already has its new size, so width() in layoutParts
    // is the new width.
    layoutParts();
}

void TNCargoOrderSubmitSuccessView::layoutParts()
{
    const int w = width();
    // Sets x to (w - width) / 2 and returns the widget's bottom, so each call starts the next part
    // below the last. For example, with w = 375 and width = 300, x = 37 by integer division.
    auto centre = [w](QWidget *widget, int top, int width, int height) {
        widget->setGeometry((w - width) / 2, top, width, height);
        return top + height;
    };
    const QSize icon = m_iconImageView->sizeHint();
    int bottom = centre(m_iconImageView, 40, icon.width(), icon.height());
    bottom = centre(m_successLabel, bottom + 20, w, m_successLabel->sizeHint().height());
    bottom = centre(m_descLabel, bottom + 16, w, m_descLabel->sizeHint().height());
    // Buttons take 80% of the width, truncated: w = 375 gives 300.
    const int buttonWidth = int(w * 0.8);
    bottom = centre(m_openOrderButton, bottom + 40, buttonWidth, kButtonHeight);
    bottom = centre(m_backButton, bottom + 20, buttonWidth, kButtonHeight);
    const QSize tel = m_telButton->sizeHint();
    // The hint width is capped at the view width, so the centred x never goes negative on a narrow
    // view.
    centre(m_telButton, bottom + 40, std::min(w, tel.width()), tel.height());
}

#include "moc_TNCargoOrderSubmitSuccessView.cpp"
