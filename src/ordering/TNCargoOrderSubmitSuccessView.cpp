#include "ordering/TNCargoOrderSubmitSuccessView.h"

#include "app/TNAPIConfigGetManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"

namespace {
const QColor kOrange = TNColor::colorWithRGB(0xFF9800);
} // namespace

TNCargoOrderSubmitSuccessView::TNCargoOrderSubmitSuccessView(QWidget *parent) : tk::View(parent)
{
    iconImageView();
    successLabel();
    descLabel();
    openOrderButton();
    backButton();
    telButton();
}

tk::ImageView *TNCargoOrderSubmitSuccessView::iconImageView()
{
    if (!m_iconImageView) {
        m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("order_tip2_icon_big.png")), this);
        m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    }
    return m_iconImageView;
}

tk::Label *TNCargoOrderSubmitSuccessView::makeLabel(const QString &name, const QString &text, int size,
                                                    const QColor &color)
{
    auto *label = new tk::Label(text, this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(size));
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

tk::Label *TNCargoOrderSubmitSuccessView::successLabel()
{
    if (!m_successLabel)
        m_successLabel = makeLabel(QStringLiteral("successLabel"), QStringLiteral("您的运单提交成功!"), 17, kOrange);
    return m_successLabel;
}

tk::Label *TNCargoOrderSubmitSuccessView::descLabel()
{
    if (!m_descLabel)
        m_descLabel = makeLabel(QStringLiteral("descLabel"), QStringLiteral("我们将很快与您联系确认运单, 请稍候"), 14,
                                TNUIColors::titleGrey());
    return m_descLabel;
}

tk::Button *TNCargoOrderSubmitSuccessView::openOrderButton()
{
    if (!m_openOrderButton) {
        m_openOrderButton = new tk::Button(tk::Button::Type::Custom, this);
        m_openOrderButton->setObjectName(QStringLiteral("openOrderButton"));
        m_openOrderButton->setTag(OpenOrder);
        m_openOrderButton->setTitle(QStringLiteral("查看运单"));
        m_openOrderButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")), tk::Button::Normal);
        m_openOrderButton->setCornerRadius(5);
    }
    return m_openOrderButton;
}

tk::Button *TNCargoOrderSubmitSuccessView::backButton()
{
    if (!m_backButton) {
        m_backButton = new tk::Button(tk::Button::Type::Custom, this);
        m_backButton->setObjectName(QStringLiteral("backButton"));
        m_backButton->setTag(Back);
        m_backButton->setTitle(QStringLiteral("返回首页"));
        m_backButton->setTitleColor(kOrange);
        m_backButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_white.png")), tk::Button::Normal);
        m_backButton->setBorder(1, kOrange);
        m_backButton->setCornerRadius(5);
    }
    return m_backButton;
}

tk::Button *TNCargoOrderSubmitSuccessView::telButton()
{
    if (!m_telButton) {
        m_telButton = new tk::Button(tk::Button::Type::Custom, this);
        m_telButton->setObjectName(QStringLiteral("telButton"));
        m_telButton->setTag(Tel);
        m_telButton->setTitle(
            QStringLiteral("客户服务热线: %1").arg(TNAPIConfigGetManager::instance()->configForHotLine()));
        m_telButton->setTitleColor(kOrange);
        m_telButton->setTitleFont(tk::Font::system(14));
    }
    return m_telButton;
}

void TNCargoOrderSubmitSuccessView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNCargoOrderSubmitSuccessView::layoutParts()
{
    const int w = width();
    auto centre = [w](QWidget *widget, int top, int width, int height) {
        widget->setGeometry((w - width) / 2, top, width, height);
        return top + height;
    };
    const QSize icon = iconImageView()->sizeHint();
    int bottom = centre(iconImageView(), 40, icon.width(), icon.height());
    bottom = centre(successLabel(), bottom + 20, w, successLabel()->sizeHint().height());
    bottom = centre(descLabel(), bottom + 16, w, descLabel()->sizeHint().height());
    const int buttonWidth = int(w * 0.8);
    bottom = centre(openOrderButton(), bottom + 40, buttonWidth, kButtonHeight);
    bottom = centre(backButton(), bottom + 20, buttonWidth, kButtonHeight);
    const QSize tel = telButton()->sizeHint();
    centre(telButton(), bottom + 40, std::min(w, tel.width()), tel.height());
}

#include "moc_TNCargoOrderSubmitSuccessView.cpp"
