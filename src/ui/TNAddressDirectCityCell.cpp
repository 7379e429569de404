/*
 * Builds one button per municipality in a row on the cell's content view. A tap becomes a bean
 * whose province and city are both that municipality, handed to the weakly held delegate. Setting
 * the list rebuilds the buttons.
 */
#include "ui/TNAddressDirectCityCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"

TK_REGISTER_CLASS(TNAddressDirectCityCell)

TNAddressDirectCityCell::TNAddressDirectCityCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_row = new QHBoxLayout(contentView());
    m_row->setContentsMargins(kSpacing, 8, kSpacing, 8);
    m_row->setSpacing(kSpacing);
    // Buttons are inserted before this trailing stretch, which keeps them packed at the leading
    // edge.
    m_row->addStretch(1);
}

void TNAddressDirectCityCell::setDirectCities(const QList<std::shared_ptr<TNAddress>> &directCities)
{
    m_directCities = directCities;
    configView();
}

QList<tk::Button *> TNAddressDirectCityCell::cityButtons() const { return m_buttons; }

void TNAddressDirectCityCell::configView()
{
    for (tk::Button *button : std::as_const(m_buttons)) {
        m_row->removeWidget(button);
        // Old buttons leave the layout at once but are deleted later by the event loop.
        button->deleteLater();
    }
    m_buttons.clear();
    for (int i = 0; i < m_directCities.size(); ++i) {
        const std::shared_ptr<TNAddress> &node = m_directCities.at(i);
        auto *button = new tk::Button(tk::Button::Type::Custom, contentView());
        button->setObjectName(QStringLiteral("directCityButton%1").arg(i + 1));
        button->setTitle(node ? node->fullname() : QString());
        button->setTitleColor(QColor(102, 102, 102));
        button->setTitleFont(tk::Font::system(14));
        // The tag is the index plus 1: the third city gets tag 3, which a tap reads back as index
        // 2.
        button->setTag(i + 1);
        button->addTarget(this, [this, button] { didTouchUpCityButton(button); });
        m_row->insertWidget(i, button, 0, Qt::AlignVCenter);
        m_buttons.append(button);
    }
}

void TNAddressDirectCityCell::didTouchUpCityButton(tk::Button *sender)
{
    const int index = sender->tag() - 1;
    // A tag outside the current list, such as 0, is ignored.
    if (index < 0 || index >= m_directCities.size())
        return;
    const std::shared_ptr<TNAddress> node = m_directCities.at(index);
    // A municipality is its own province and city: both are the same node.
    auto bean = TNAddressBean::initWithProvince(node, node);
    if (TNAddressSelectDelegate *delegate = m_delegate.get())
        delegate->didSelectAddress(bean);
}

#include "moc_TNAddressDirectCityCell.cpp"
