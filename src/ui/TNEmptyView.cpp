/*
 * Builds the empty-list placeholder, a view at the given frame with a grey 14-point centred title
 * label.
 */
#include "ui/TNEmptyView.h"

#include "platform/ui/Anchor.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TNEmptyView::TNEmptyView(const QRect &frame, const QString &title, QWidget *parent)
    : tk::View(parent), m_titleLabel(new tk::Label(title, this))
{
    setObjectName(QStringLiteral("emptyView"));
    // The frame is applied as given, with no check, unlike the login placeholder.
    setGeometry(frame);
    m_titleLabel->setObjectName(QStringLiteral("emptyTitleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    // Centred at its text's own size.
    tk::Anchor::centerIn(m_titleLabel, this);
}

#include "moc_TNEmptyView.cpp"
