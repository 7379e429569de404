/*
 * Builds a contact block: a bold title, a round select button, four title/detail pairs and a
 * hidden placeholder with an add button. setContactInfo either fills the pairs or raises the
 * placeholder over them. layoutParts places everything from the current width on each resize and
 * after each fill. heightForWidth repeats the same arithmetic, so the height a holder asks for
 * matches what layoutParts lays out. Both buttons forward to the weakly held delegate; nothing is
 * sent once it is gone.
 */
#include "ordering/TNCargoContactInfoBaseView.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kCargoContactInfoBaseViewMargin = 8;
constexpr int kPairGap = 10;
} // namespace

TNCargoContactInfoBaseView::TNCargoContactInfoBaseView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_nameView = makePair(QStringLiteral("nameView"));
    m_phoneView = makePair(QStringLiteral("phoneView"));
    m_companyView = makePair(QStringLiteral("companyView"));
    m_addressView = makePair(QStringLiteral("addressView"));
    m_selectButton = new tk::Button(tk::Button::Type::Custom, this);
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    m_selectButton->setImage(tk::Image::named(QStringLiteral("icon_more_white.png")));
    m_selectButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_normal.png")), tk::Button::Normal);
    m_selectButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_pressed.png")),
                                       tk::Button::Highlighted);
    m_selectButton->setFixedSize(kButtonSize, kButtonSize);
    // A radius of half of kButtonSize (30) makes the square button a circle.
    m_selectButton->setCornerRadius(15);
    // The pointer is copied so the lambda hands the tapped button to the delegate without going
    // through the member.
    tk::Button *button = m_selectButton;
    m_selectButton->addTarget(this, [this, button] { didTouchUpSelectButton(button); });
    m_emptyView = new TNItemEmptyView(this);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_emptyView->setBackgroundColor(Qt::white);
    // Hidden until setContactInfo(nullptr); before any call the empty pairs show instead.
    m_emptyView->hide();
    tk::Button *addButton = m_emptyView->addButton();
    addButton->addTarget(this, [this, addButton] { didTouchUpAddButton(addButton); });
}

TNTitleDetailView *TNCargoContactInfoBaseView::makePair(const QString &name)
{
    auto *view = new TNTitleDetailView(this);
    view->setObjectName(name);
    return view;
}

void TNCargoContactInfoBaseView::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    if (contactInfo) {
        m_emptyView->hide();
        // Lowered beneath the pairs so the hidden placeholder can never sit over them.
        m_emptyView->lower();
        m_nameView->setDetail(contactInfo->name());
        // A present phone wins even when empty; only a missing one gives way to the company telephone.
        m_phoneView->setDetail(!contactInfo->phone().isNull() ? contactInfo->phone() : contactInfo->tel());
        m_companyView->setDetail(contactInfo->company());
        m_addressView->setDetail(contactInfo->addressFormatted());
        // A value that wraps makes the block taller: whoever holds it asks its height again.
        updateGeometry();
        layoutParts();
    } else {
        m_emptyView->show();
        // Raised above the pairs, which still hold the previous contact's texts underneath.
        m_emptyView->raise();
    }
}

void TNCargoContactInfoBaseView::didTouchUpSelectButton(tk::Button *button)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpManagerButton(button, nullptr);
}

void TNCargoContactInfoBaseView::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpAddButton(button);
}

void TNCargoContactInfoBaseView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

int TNCargoContactInfoBaseView::pairsTop() const
{
    // With a title 17 high, the first pair starts at 8 + 17 + 10 = 35.
    return kCargoContactInfoBaseViewMargin + m_titleLabel->sizeHint().height() + kPairGap;
}

int TNCargoContactInfoBaseView::heightForWidth(int width) const
{
    // Starting one gap above pairsTop lets the loop add a gap before every pair, including the
    // first.
    int bottom = pairsTop() - kPairGap;
    for (const TNTitleDetailView *pair : {m_nameView, m_phoneView, m_companyView, m_addressView})
        bottom += kPairGap + pair->neededHeight(width);
    // Example: a title 17 high and pairs 20 high give 25 + 4 × 30 + 8 = 153, which is raised to
    // kMinimumHeight, 160.
    return std::max(kMinimumHeight, bottom + kCargoContactInfoBaseViewMargin);
}

void TNCargoContactInfoBaseView::layoutParts()
{
    const int w = width();
    m_emptyView->setGeometry(rect());
    // The title gets the width left after margins on its left, between it and the button, and on
    // the right: at w = 300 that is 300 − 24 − 30 = 246.
    m_titleLabel->setGeometry(kCargoContactInfoBaseViewMargin, kCargoContactInfoBaseViewMargin,
                              std::max(0, w - 3 * kCargoContactInfoBaseViewMargin - kButtonSize),
                              m_titleLabel->sizeHint().height());
    m_selectButton->setGeometry(w - kCargoContactInfoBaseViewMargin - kButtonSize, kCargoContactInfoBaseViewMargin,
                                kButtonSize, kButtonSize);
    // Each pair as high as its value, so a wrapped value pushes the pairs below it down instead of covering them.
    int top = pairsTop();
    for (TNTitleDetailView *pair : {m_nameView, m_phoneView, m_companyView, m_addressView}) {
        // neededHeight is asked at the same full width that heightForWidth uses, so the laid-out
        // pairs end where the reported height says.
        const int h = pair->neededHeight(w);
        pair->setGeometry(0, top, w, h);
        top += h + kPairGap;
    }
}

#include "moc_TNCargoContactInfoBaseView.cpp"
