/*
 * Builds one rating view per aspect name and stacks them in a column with no margins or spacing.
 * Each view starts with a fresh TNValuationItem named after its aspect. stars() gathers the views'
 * items in that order for sending, and setStars() swaps in given items and locks each view it
 * changes.
 */
#include "member/TNValuationStarCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNValuationStarCell)

TNValuationStarCell::TNValuationStarCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString &name : items()) {
        auto *view = new TNValuationItemView(contentView());
        // Names the views itemView0, itemView1 and so on, because m_itemViews grows by one only
        // after each view is built.
        view->setObjectName(QStringLiteral("itemView%1").arg(m_itemViews.size()));
        auto item = std::make_shared<TNValuationItem>();
        item->setItem(name);
        view->setItem(item);
        column->addWidget(view);
        m_itemViews << view;
    }
}

const QStringList &TNValuationStarCell::items()
{
    static const QStringList names{QStringLiteral("装货服务"), QStringLiteral("运输时效"), QStringLiteral("服务态度"),
                                   QStringLiteral("运单反馈"), QStringLiteral("卸货服务")};
    return names;
}

QList<std::shared_ptr<TNValuationItem>> TNValuationStarCell::stars() const
{
    QList<std::shared_ptr<TNValuationItem>> list;
    for (TNValuationItemView *view : m_itemViews)
        list << view->item();
    return list;
}

void TNValuationStarCell::setStars(const QList<std::shared_ptr<TNValuationItem>> &stars)
{
    for (qsizetype i = 0; i < stars.size() && i < m_itemViews.size(); ++i) {
        // A null entry leaves that view's own item in place, and the view stays editable.
        if (!stars[i])
            continue;
        m_itemViews[i]->setItem(stars[i]);
        m_itemViews[i]->setReadOnly(true);
    }
}

#include "moc_TNValuationStarCell.cpp"
