#pragma once
// The bar above a navigation stack: status strip and 44-point bar with the top controller's title (or title
// view), its left and right items, and the back button. Settings start from NavigationBarAppearance::global().
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace tk {

class Button;
class Label;
class NavigationItem;

class NavigationBar : public View
{
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kBarHeight = 44;
    static constexpr int kHeight = kStatusBarHeight + kBarHeight;

    explicit NavigationBar(QWidget *parent = nullptr);
    // Hands its items' custom views and title view back to them: a screen shown again in another navigation
    // controller (the login screen, presented anew) keeps its bar items.
    ~NavigationBar() override;

    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    Image backgroundImage() const { return m_background; }
    // A null image given here is an empty picture: a translucent bar then draws nothing behind its items. Never
    // set (and no picture in the appearance), the bar is filled with its tint or the default grey.
    void setBackgroundImage(const Image &image);
    // A null image removes the shadow line; never set, the bar shows a grey hairline.
    std::optional<Image> shadowImage() const { return m_shadow; }
    void setShadowImage(const Image &image);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    QFont titleFont() const { return m_titleFont; }
    void setTitleTextAttributes(const QColor &color, const QFont &font);

    // What the bar shows: the top item, and a back button (with its title) when `back` is set.
    void showItem(NavigationItem *item, const QString &backTitle, std::function<void()> back);
    void refresh();

    QString titleText() const;
    Label *titleLabel() const { return m_titleLabel; }
    Button *backButton() const { return m_backButton; }
    bool isBackButtonShown() const;
    // The widgets shown for the left and right items (buttons or custom views), left to right.
    QList<QWidget *> leftItemViews() const;
    QList<QWidget *> rightItemViews() const;
    // Nothing drawn behind the items: an empty background picture on a translucent bar.
    bool isSeeThrough() const { return m_backgroundSet && m_background.isNull() && m_translucent; }

signals:
    // isSeeThrough() may have changed.
    void seeThroughChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *viewForItem(class BarButtonItem *item);
    void layoutItems();
    void clearItemViews();

    bool m_translucent = true;
    Image m_background;
    bool m_backgroundSet = false;
    std::optional<Image> m_shadow;
    QColor m_barTint;
    QColor m_tint;
    QColor m_titleColor;
    QFont m_titleFont;
    QPointer<NavigationItem> m_item;
    QString m_backTitle;
    std::function<void()> m_back;
    Label *m_titleLabel;
    Button *m_backButton;
    QList<QPointer<QWidget>> m_left;
    QList<QPointer<QWidget>> m_right;
    QList<QPointer<QWidget>> m_ownedButtons;
    QPointer<QWidget> m_titleView;
};

} // namespace tk
