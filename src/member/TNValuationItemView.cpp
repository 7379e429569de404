/*
 * Draws one rated aspect as a row: its name, a coloured grade badge, then five star buttons tagged
 * 0 to 4. A tap on a star and setItem both go through didTouchUpStarButton. That method writes the
 * count into the held item, selects the stars up to the chosen one and restyles the badge.
 * setReadOnly removes the tap targets or attaches them again.
 */
#include "member/TNValuationItemView.h"

#include <QHBoxLayout>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"
#include "ui/TNRowLabel.h"

TNValuationItemView::TNValuationItemView(QWidget *parent) : tk::View(parent)
{
    m_nameLabel = TNRowLabel::make(this, QStringLiteral("nameLabel"), TNUIColors::titleGrey());

    m_levelLabel = new tk::Label(this);
    m_levelLabel->setObjectName(QStringLiteral("levelLabel"));
    m_levelLabel->setFont(tk::Font::system(12));
    m_levelLabel->setTextColor(Qt::white);
    m_levelLabel->setTextAlignment(Qt::AlignCenter);
    // A radius of half the height gives a pill-shaped badge: 20 high with a radius of 10.
    m_levelLabel->setCornerRadius(kBadgeHeight / 2);
    m_levelLabel->setFixedSize(kBadgeWidth, kBadgeHeight);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kMargin, 0, kMargin, 0);
    row->setSpacing(0);
    row->addWidget(m_nameLabel, 0, Qt::AlignVCenter);
    row->addSpacing(kBadgeGap);
    row->addWidget(m_levelLabel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    const tk::Image off = tk::Image::named(QStringLiteral("rated_star_off.png"));
    const tk::Image on = tk::Image::named(QStringLiteral("rated_star_on.png"));
    for (int tag = 0; tag < kStars; ++tag) {
        auto *star = new tk::Button(tk::Button::Type::Custom, this);
        star->setObjectName(QStringLiteral("starButton%1").arg(tag));
        star->setTag(tag);
        star->setImage(off, tk::Button::Normal);
        star->setImage(on, tk::Button::Highlighted);
        star->setImage(on, tk::Button::Selected);
        // Each button takes the star image's size, and the row takes the image's height, so the
        // stars fill the row.
        star->setFixedSize(off.size().toSize());
        row->addWidget(star, 0, Qt::AlignTop);
        m_startButtons << star;
    }
    setFixedHeight(int(off.size().height()));
    connectStars();
}

void TNValuationItemView::connectStars()
{
    for (tk::Button *star : m_startButtons)
        star->addTarget(this, [this, star] { didTouchUpStarButton(star); });
}

void TNValuationItemView::setReadOnly(bool readOnly)
{
    // An unchanged state returns early, so connectStars runs only on a change from read-only to
    // editable.
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    if (readOnly) {
        for (tk::Button *star : m_startButtons)
            star->removeTarget(this);
    } else {
        connectStars();
    }
}

void TNValuationItemView::setItem(const std::shared_ptr<TNValuationItem> &item)
{
    m_item = item;
    m_nameLabel->setText(item ? item->item() : QString());
    const qint64 stars = item ? item->stars() : 0;
    // For example, 3 stars selects button 2, while 0 or 7 stars selects button 4, which also
    // writes 5 into the item.
    didTouchUpStarButton(m_startButtons.value(stars >= 1 && stars <= kStars ? int(stars) - 1 : kStars - 1));
}

void TNValuationItemView::didTouchUpStarButton(tk::Button *button)
{
    if (!button)
        return;
    const int tag = button->tag();
    if (m_item)
        m_item->setStars(tag + 1);
    // Comparison by tag: choosing tag 2 selects stars 0, 1 and 2 and clears stars 3 and 4.
    for (tk::Button *star : m_startButtons)
        star->setSelected(star->tag() <= tag);
    m_levelLabel->setText(TNValuationItem::gradeOfStars(tag + 1));
    m_levelLabel->setBackgroundColor(gradeColor(tag + 1));
}

QColor TNValuationItemView::gradeColor(qint64 stars)
{
    // Four or more stars is green, exactly three is amber, and anything lower, including 0 or a
    // negative count, is red.
    if (stars >= 4)
        return TNColor::colorWithRGB(0x63C575);
    if (stars == 3)
        return TNColor::colorWithRGB(0xFFBB00);
    return TNColor::colorWithRGB(0xEA5451);
}

#include "moc_TNValuationItemView.cpp"
