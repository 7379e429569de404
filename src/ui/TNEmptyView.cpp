#include "ui/TNEmptyView.h"

#include "platform/ui/Anchor.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TNEmptyView::TNEmptyView(const QRect &frame, const QString &title, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("emptyView"));
    setGeometry(frame);
    titleLabel()->setText(title);
    // Centred at its text's own size.
    tk::Anchor::centerIn(titleLabel(), this);
}

tk::Label *TNEmptyView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(this);
        m_titleLabel->setObjectName(QStringLiteral("emptyTitleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
        m_titleLabel->setTextAlignment(Qt::AlignCenter);
    }
    return m_titleLabel;
}

#include "moc_TNEmptyView.cpp"
