#pragma once
// One rated aspect of a valuation: its name, a grade badge ("好评" four or five stars, "中评" three, "差评" one or
// two) and five star buttons. A tap on star t gives the item t + 1 stars; read-only, the stars take no taps.
#include <QList>
#include <memory>

#include "model/TNValuationItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNValuationItemView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kStars = 5;
    static constexpr int kMargin = 8;
    static constexpr int kBadgeGap = 20;
    static constexpr int kBadgeWidth = 50;
    static constexpr int kBadgeHeight = 20;

    explicit TNValuationItemView(QWidget *parent = nullptr);

    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *levelLabel() const { return m_levelLabel; }
    // Tags 0 to 4, left to right.
    const QList<tk::Button *> &startButtons() const { return m_startButtons; }

    std::shared_ptr<TNValuationItem> item() const { return m_item; }
    // Keeps the item (not a copy), shows its name and selects its stars; a count outside 1 to 5 becomes five
    // stars, in the item too.
    void setItem(const std::shared_ptr<TNValuationItem> &item);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Star `button` (tag t): the item gets t + 1 stars, stars 0 to t are selected, the badge follows.
    void didTouchUpStarButton(tk::Button *button);

    // The badge's background for a star count (its text is TNValuationItem::gradeOfStars).
    static QColor gradeColor(qint64 stars);

private:
    void connectStars();

    tk::Label *m_nameLabel = nullptr;
    tk::Label *m_levelLabel = nullptr;
    QList<tk::Button *> m_startButtons;
    std::shared_ptr<TNValuationItem> m_item;
    bool m_readOnly = false;
};
