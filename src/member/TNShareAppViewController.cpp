/*
 * Builds the share screen. The QR picture, caption and copy button are made lazily by their
 * getters and placed in viewDidLoad. The picture and caption are positioned by anchors; a vertical
 * layout pins the button to the bottom. The button's tap copies the download address to the
 * pasteboard.
 */
#include "member/TNShareAppViewController.h"

#include <QVBoxLayout>

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/View.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNCornerClip.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNShareAppViewController)

TNShareAppViewController::TNShareAppViewController(QObject *parent) : TNViewController(parent)
{
    setTitle(QStringLiteral("分享"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true});
}

// The address is read from settings on every call, so a changed setting shows up on the next copy.
QString TNShareAppViewController::downloadAddress() { return fd::Settings::value("TARN_APP_DOWNLOAD_URL"); }

tk::ImageView *TNShareAppViewController::qrImageView()
{
    // QPointer becomes null if the widget is destroyed, so the getter then builds a fresh one.
    if (!m_qrImageView) {
        m_qrImageView = new tk::ImageView(tk::Image::named(QStringLiteral("about_qr.png")));
        m_qrImageView->setObjectName(QStringLiteral("qrImageView"));
    }
    return m_qrImageView;
}

tk::Label *TNShareAppViewController::descLabel()
{
    if (!m_descLabel) {
        m_descLabel = new tk::Label(QStringLiteral("扫描二维码立即下载应用"));
        m_descLabel->setObjectName(QStringLiteral("descLabel"));
        m_descLabel->setFont(tk::Font::system(14));
        m_descLabel->setTextColor(TNUIColors::titleGrey());
        m_descLabel->setTextAlignment(Qt::AlignCenter);
    }
    return m_descLabel;
}

tk::Button *TNShareAppViewController::cpButton()
{
    if (!m_cpButton) {
        m_cpButton = new tk::Button(tk::Button::Type::Custom);
        m_cpButton->setObjectName(QStringLiteral("cpButton"));
        m_cpButton->setTitle(QStringLiteral("复制应用下载链接"));
        m_cpButton->setTitleColor(Qt::white);
        m_cpButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
        m_cpButton->setCornerRadius(5);
        // The clip is applied in addition to the corner radius and uses the same 5-point value for
        // the background image.
        TNCornerClip::apply(m_cpButton, 5);
        m_cpButton->setFixedHeight(48);
        // The button is captured as a plain pointer so the handler receives the button it was
        // added to.
        tk::Button *button = m_cpButton;
        m_cpButton->addTarget(this, [this, button] { didTouchUpCpButton(button); });
    }
    return m_cpButton;
}

void TNShareAppViewController::viewDidLoad()
{
    TNViewController::viewDidLoad();
    QWidget *root = view();
    // The view paints its own background colour: a palette would not show.
    if (auto *page = qobject_cast<tk::View *>(root))
        page->setBackgroundColor(TNUIColors::pageBackground());
    // The picture's centre a quarter of the height from the top, the caption 20 below it; the button 48 high and
    // 8 from the left, right and bottom edges.
    qrImageView()->setParent(root);
    // Fixing the size to the picture's size hint gives the anchor a definite size to centre.
    qrImageView()->setFixedSize(qrImageView()->sizeHint());
    qrImageView()->show();
    tk::AnchorFractions quarter;
    quarter.centerY = 0.25;
    // Only centerY is set in the fractions, so any other placement comes from the AnchorFractions
    // defaults.
    tk::Anchor::byFractions(qrImageView(), root, quarter);
    descLabel()->setParent(root);
    descLabel()->show();
    const QSize caption = descLabel()->sizeHint();
    // Offset from the picture's centre to the caption's centre: half the picture, 20 points, half
    // the caption. For a 200-point picture and 20-point caption this is 100 + 20 + 10 = 130, which
    // leaves a 20-point gap.
    tk::Anchor::centerIn(descLabel(), qrImageView(), caption,
                         QPoint(0, qrImageView()->height() / 2 + 20 + caption.height() / 2));
    // The layout holds only the button; the stretch above it pushes the button to the bottom,
    // while the anchored picture and caption stay outside the layout.
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(cpButton());
}

void TNShareAppViewController::didTouchUpCpButton(tk::Button *)
{
    // Copies the address as it is at the tap; an empty setting puts an empty string on the
    // pasteboard.
    fd::Pasteboard::general().setText(downloadAddress());
    TNUIUtils::showSuccessMsg(QStringLiteral("已复制到粘贴板"));
}

#include "moc_TNShareAppViewController.cpp"
