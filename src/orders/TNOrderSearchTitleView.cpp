/*
 * Builds the history header as a white row of fixed height. A stretching 14 pt title sits on the
 * left and a blue custom button on the right, each 16 in from its side. A tap on the button is
 * passed to the delegate, together with the button itself.
 */
#include "orders/TNOrderSearchTitleView.h"

#include <QHBoxLayout>

#include "platform/ui/Font.h"
#include "util/TNColor.h"

TNOrderSearchTitleView::TNOrderSearchTitleView(QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("searchTitleView"));
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
    m_titleLabel = new tk::Label(QStringLiteral("历史搜索"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(Qt::black); // the platform's dark text
    m_clearButton = new tk::Button(tk::Button::Type::Custom, this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setTitle(QStringLiteral("清空历史搜索"));
    m_clearButton->setTitleFont(tk::Font::system(14));
    m_clearButton->setTitleColor(TNColor::colorWithRGB(0x048EFF));
    // The delegate is read at tap time rather than captured, so a delegate set after construction
    // is used. If no delegate is set when the button is tapped, the tap is dropped.
    m_clearButton->addTarget(this, [this] {
        if (TNOrderSearchTitleViewDelegate *d = delegate())
            d->didTouchUpClearButton(m_clearButton);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    row->addWidget(m_clearButton, 0, Qt::AlignVCenter);
}

#include "moc_TNOrderSearchTitleView.cpp"
