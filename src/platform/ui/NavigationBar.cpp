/*
 * Draws a navigation bar and lays out one NavigationItem on it. showItem() records the item, back
 * title and back action, and refresh() rebuilds everything from them again whenever the item emits
 * changed: it clears the old views, sets the title or title view, decides the back button, builds
 * one view per bar button item with viewForItem(), then calls layoutItems(). Colours, images and
 * title font start from the global appearance at construction; item buttons and the back button
 * reread it on each refresh. Buttons the bar creates are deleted later; custom views and title
 * views are handed back unparented.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <QPainter>

namespace tk {

NavigationBar::NavigationBar(QWidget *parent) : View(parent)
{
    const auto &a = NavigationBarAppearance::global();
    m_translucent = a.translucent;
    m_background = a.backgroundImage;
    // True only for a non-null appearance image; setBackgroundImage marks it set even for a null
    // image.
    m_backgroundSet = !a.backgroundImage.isNull();
    m_shadow = a.shadowImage;
    m_barTint = a.barTintColor;
    m_tint = a.tintColor.isValid() ? a.tintColor : QColor(0x007AFF);
    m_titleColor = a.titleColor.isValid() ? a.titleColor : QColor(Qt::black);
    m_titleFont = a.titleFont.value_or(Font::boldSystem(17));
    setFixedHeight(kHeight);

    m_titleLabel = new Label(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(m_titleFont);
    m_titleLabel->setTextColor(m_titleColor);

    m_backButton = new Button(Button::Type::Custom, this);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->hide();
    // Tapping the back button does nothing until showItem gives a back action.
    connect(m_backButton, &Button::touchUpInside, this, [this] {
        if (m_back)
            m_back();
    });
}

void NavigationBar::setTranslucent(bool translucent)
{
    // Compared before and after, so seeThroughChanged fires only on a real change.
    const bool before = isSeeThrough();
    m_translucent = translucent;
    update();
    if (isSeeThrough() != before)
        emit seeThroughChanged();
}

void NavigationBar::setBackgroundImage(const Image &image)
{
    const bool before = isSeeThrough();
    m_background = image;
    m_backgroundSet = true;
    update();
    if (isSeeThrough() != before)
        emit seeThroughChanged();
}

void NavigationBar::setShadowImage(const Image &image)
{
    m_shadow = image;
    update();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    // Tint lives in the back and item buttons, which only a rebuild restyles; bar tint needs just
    // a repaint.
    refresh();
}

void NavigationBar::setTitleTextAttributes(const QColor &color, const QFont &font)
{
    m_titleColor = color;
    m_titleFont = font;
    m_titleLabel->setTextColor(color);
    m_titleLabel->setFont(font);
    layoutItems();
}

void NavigationBar::showItem(NavigationItem *item, const QString &backTitle, std::function<void()> back)
{
    // Leaves the old item's changed signal unheard; showing the same item again keeps its single
    // connection.
    if (m_item && m_item != item)
        disconnect(m_item, nullptr, this, nullptr);
    if (item && m_item != item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    m_item = item;
    m_backTitle = backTitle;
    m_back = std::move(back);
    refresh();
}

QString NavigationBar::titleText() const { return m_titleLabel->text(); }

bool NavigationBar::isBackButtonShown() const { return !m_backButton->isHidden(); }

QList<QWidget *> NavigationBar::leftItemViews() const
{
    // The lists hold QPointers: views destroyed elsewhere are skipped.
    QList<QWidget *> out;
    for (const auto &w : m_left)
        if (w)
            out.append(w);
    return out;
}

QList<QWidget *> NavigationBar::rightItemViews() const
{
    QList<QWidget *> out;
    for (const auto &w : m_right)
        if (w)
            out.append(w);
    return out;
}

// Hands custom views back before Qt deletes the bar's children, so views owned by items survive
// the bar.
NavigationBar::~NavigationBar() { clearItemViews(); }

void NavigationBar::clearItemViews()
{
    // Later, not now: the tapped button's own action may be what changes the items.
    for (const auto &w : m_ownedButtons) {
        if (w) {
            // Hidden now so it vanishes at once, though deletion waits.
            w->hide();
            w->deleteLater();
        }
    }
    m_ownedButtons.clear();
    // Custom views belong to their items: take them off the bar.
    auto release = [this](QList<QPointer<QWidget>> &views) {
        for (const auto &w : views) {
            // A view already moved to another parent is left where it is.
            if (w && w->parentWidget() == this) {
                w->hide();
                w->setParent(nullptr);
            }
        }
        views.clear();
    };
    release(m_left);
    release(m_right);
    if (m_titleView && m_titleView->parentWidget() == this) {
        m_titleView->hide();
        m_titleView->setParent(nullptr);
    }
    m_titleView = nullptr;
}

QWidget *NavigationBar::viewForItem(BarButtonItem *item)
{
    if (QWidget *custom = item->customView()) {
        // Borrowed from its item; clearItemViews unparents it on the next refresh.
        custom->setParent(this);
        custom->show();
        return custom;
    }
    const auto &a = NavigationBarAppearance::global();
    auto *button = new Button(Button::Type::Custom, this);
    button->setObjectName(item->objectName().isEmpty() ? QStringLiteral("barItem:") + item->title()
                                                         : item->objectName());
    button->setTitle(item->title());
    button->setImage(item->image());
    // Only titled items get the background image; image-only items stay bare.
    if (!a.barButtonBackgroundImage.isNull() && !item->title().isEmpty())
        button->setBackgroundImage(a.barButtonBackgroundImage);
    // Colour precedence: the item's tint, then the appearance's title colour, then the bar tint.
    QColor color = item->tintColor().isValid() ? item->tintColor()
                   : a.barButtonTitleColor.isValid() ? a.barButtonTitleColor
                                                     : m_tint;
    button->setTitleColor(color);
    QColor dim = color;
    // The pressed and disabled states show the same colour at 30% opacity.
    dim.setAlphaF(0.3f);
    button->setTitleColor(dim, Button::Highlighted);
    button->setTitleColor(dim, Button::Disabled);
    button->setTitleFont(a.barButtonTitleFont.value_or(Font::system(16)));
    button->setEnabled(item->isEnabled());
    // The item may be deleted while its button waits for deleteLater; the guard keeps the tap
    // harmless.
    QPointer<BarButtonItem> guard(item);
    connect(button, &Button::touchUpInside, this, [guard] {
        if (guard)
            guard->trigger();
    });
    button->show();
    m_ownedButtons.append(button);
    return button;
}

void NavigationBar::refresh()
{
    // Every refresh starts from an empty bar, so items removed from the NavigationItem disappear.
    clearItemViews();
    const auto &a = NavigationBarAppearance::global();
    NavigationItem *item = m_item;
    m_titleLabel->setText(item ? item->title() : QString());
    if (item && item->titleView()) {
        m_titleView = item->titleView();
        m_titleView->setParent(this);
        m_titleView->show();
        m_titleLabel->hide();
    } else {
        m_titleLabel->show();
    }
    const bool hasLeft = item && !item->leftBarButtonItems().isEmpty();
    // The back button shows only with a back action, no left items and no hidesBackButton on the
    // item.
    const bool showBack = m_back && !hasLeft && !(item && item->hidesBackButton());
    if (showBack) {
        // A title moved far to the left by the appearance is off the bar: only the picture shows.
        const bool titleShown = a.backButtonTitleOffset.x() > -100;
        m_backButton->setTitle(titleShown ? m_backTitle : QString());
        m_backButton->setBackgroundImage(a.backButtonBackgroundImage);
        m_backButton->setTitleColor(m_tint);
        m_backButton->setTitleFont(a.barButtonTitleFont.value_or(Font::system(16)));
        m_backButton->show();
    } else {
        m_backButton->hide();
    }
    if (item) {
        for (BarButtonItem *i : item->leftBarButtonItems())
            m_left.append(viewForItem(i));
        for (BarButtonItem *i : item->rightBarButtonItems())
            m_right.append(viewForItem(i));
    }
    layoutItems();
    update();
}

void NavigationBar::layoutItems()
{
    // Items are centred vertically in a band of kBarHeight below kStatusBarHeight.
    const int top = kStatusBarHeight;
    const int h = kBarHeight;
    auto sizeOf = [](QWidget *w) {
        // Non-buttons keep a size set on them, else their hint. Buttons always use their hint, 16
        // wider when titled and 30 to kBarHeight high: a titled 40×20 hint becomes 56×30.
        QSize s = w->testAttribute(Qt::WA_Resized) && !qobject_cast<Button *>(w) ? w->size() : w->sizeHint();
        if (auto *b = qobject_cast<Button *>(w)) {
            s = b->sizeHint();
            if (!b->currentBackgroundImage().isNull() || !b->title().isEmpty())
                s.setWidth(s.width() + (b->title().isEmpty() ? 0 : 16));
            s.setHeight(std::min(std::max(s.height(), 30), kBarHeight));
        }
        return s;
    };
    int left = 8;
    if (!m_backButton->isHidden()) {
        QSize s = sizeOf(m_backButton);
        // The back button is at least 30 wide even with no title.
        s.setWidth(std::max(s.width(), 30));
        m_backButton->setGeometry(left, top + (h - s.height()) / 2, s.width(), s.height());
        left += s.width() + 8;
    }
    for (QWidget *w : leftItemViews()) {
        const QSize s = sizeOf(w);
        w->setGeometry(left, top + (h - s.height()) / 2, s.width(), s.height());
        left += s.width() + 8;
    }
    // Right items fill from the right edge inward: the first listed sits rightmost.
    int right = width() - 8;
    for (QWidget *w : rightItemViews()) {
        const QSize s = sizeOf(w);
        right -= s.width();
        w->setGeometry(right, top + (h - s.height()) / 2, s.width(), s.height());
        right -= 8;
    }
    // The title is centred on the bar, narrowed symmetrically to stay clear of the items.
    const int side = std::max(left, width() - right);
    const QRect titleRect(side, top, std::max(0, width() - 2 * side), h);
    if (m_titleView) {
        QSize s = m_titleView->testAttribute(Qt::WA_Resized) ? m_titleView->size() : m_titleView->sizeHint();
        // The title view is cut to the title area and centred in it, never spilling over items.
        s = s.boundedTo(QSize(std::max(0, width() - 2 * side), h));
        QRect r(QPoint(0, 0), s);
        r.moveCenter(titleRect.center());
        m_titleView->setGeometry(r);
    }
    // The label gets its rect even while hidden, so it is placed when a title view goes.
    m_titleLabel->setGeometry(titleRect);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Right items and the title depend on width, so every resize lays them out again.
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A background image wins; a see-through bar paints nothing; otherwise it fills with the bar
    // tint or light grey.
    if (!m_background.isNull()) {
        m_background.draw(painter, rect());
    } else if (isSeeThrough()) {
        // nothing behind the items: what lies under the bar shows
    } else {
        QColor fill = m_barTint.isValid() ? m_barTint : QColor(0xF7F7F7);
        // Translucency only softens the default grey; an explicit bar tint stays opaque.
        if (m_translucent && !m_barTint.isValid())
            fill.setAlphaF(0.96f);
        painter.fillRect(rect(), fill);
    }
    // No shadow set draws a 1-pixel grey line, a null image draws none, any other image is drawn
    // at its height, at least 1.
    if (!m_shadow.has_value()) {
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xB2B2B2));
    } else if (!m_shadow->isNull()) {
        const int h = std::max(1, int(m_shadow->size().height()));
        m_shadow->draw(painter, QRect(0, height() - h, width(), h));
    }
}

} // namespace tk

#include "moc_NavigationBar.cpp"
