/*
 * Builds the header row's logo and welcome label and places them by hand, not by a layout. place()
 * runs once in the constructor and again on each resize of the content view, seen through an event
 * filter. preferredHeight returns the height at which place() puts the logo's top at kLogoTop.
 */
#include "app/account/TNRegisterHeaderCell.h"

#include <QEvent>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"

TK_REGISTER_CLASS(TNRegisterHeaderCell)

TNRegisterHeaderCell::TNRegisterHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    // Cell and content view are transparent so whatever lies behind the table shows through the
    // header.
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    // Made and hidden; nothing here places it.
    m_containerView->hide();

    m_logoImageView = new tk::ImageView(tk::Image::named(QStringLiteral("login_small.png")), contentView());
    m_logoImageView->setObjectName(QStringLiteral("logoImageView"));

    m_welcomeLabel = new tk::Label(QStringLiteral("欢迎加入云驼物流"), contentView());
    m_welcomeLabel->setObjectName(QStringLiteral("welcomeLabel"));
    m_welcomeLabel->setTextColor(Qt::white);
    m_welcomeLabel->setFont(tk::Font::system(20));

    m_titleLabel = new tk::Label(QStringLiteral("客户注册"), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->hide();

    // The label sits off centre and the logo hangs on its left: placed by hand on every resize.
    contentView()->installEventFilter(this);
    // Gives the label and logo their first geometry before any resize event arrives.
    place();
}

int TNRegisterHeaderCell::preferredHeight(int) const
{
    // The logo's top is fixed and the label is centred on the logo, its bottom kLabelBottom above the row's.
    const int labelHeight = m_welcomeLabel->sizeHint().height();
    const int logoHeight = m_logoImageView->sizeHint().height();
    // Logo top, half the logo, half the label rounded up, then the bottom gap: a 40 high logo and
    // 25 high label give 88 + 20 + 13 + 30 = 151.
    return kLogoTop + logoHeight / 2 + (labelHeight + 1) / 2 + kLabelBottom;
}

bool TNRegisterHeaderCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        place();
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNRegisterHeaderCell::place()
{
    const QWidget *content = contentView();
    const QSize labelSize = m_welcomeLabel->sizeHint();
    const QSize logoSize = m_logoImageView->sizeHint();
    // Label centred kLabelCentreOffset right of the middle: at width 320 with a 160 wide label,
    // centre 190, left edge 110.
    const int labelCentreX = content->width() / 2 + kLabelCentreOffset;
    const int labelBottom = content->height() - kLabelBottom;
    const QRect label(labelCentreX - labelSize.width() / 2, labelBottom - labelSize.height(), labelSize.width(),
                      labelSize.height());
    m_welcomeLabel->setGeometry(label);
    // At height 151 with a 25 high label, the label spans rows 96 to 120 and QRect::center gives
    // 108, so a 40 high logo starts at 88, kLogoTop.
    const int logoCentreY = label.center().y();
    // The logo's right edge stops kLogoToLabel before the label: a 40 wide logo beside a label at
    // 110 starts at 62.
    m_logoImageView->setGeometry(label.left() - kLogoToLabel - logoSize.width(), logoCentreY - logoSize.height() / 2,
                                 logoSize.width(), logoSize.height());
}

#include "moc_TNRegisterHeaderCell.cpp"
