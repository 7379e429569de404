/*
 * Adds the unread badge to the inbox row. The badge is a hidden round label placed beside the
 * title inside the base row's layout, and setCount shows the count on it.
 */
#include "member/TNMineMsgCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"

TK_REGISTER_CLASS(TNMineMsgCell)

TNMineMsgCell::TNMineMsgCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_msg_icon.png"), QStringLiteral("消息中心"), true, parent)
{
    m_numberLabel = new tk::Label(contentView());
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_numberLabel->setBackgroundColor(Qt::red);
    m_numberLabel->setTextColor(Qt::white);
    m_numberLabel->setFont(tk::Font::system(11));
    m_numberLabel->setTextAlignment(Qt::AlignCenter);
    // Half the square side, so the label draws as a circle.
    m_numberLabel->setCornerRadius(kBadgeSide / 2.0);
    m_numberLabel->setFixedSize(kBadgeSide, kBadgeSide);
    // Only a placeholder; the badge stays hidden until setCount shows a real count.
    m_numberLabel->setText(QStringLiteral("99"));
    m_numberLabel->setVisible(false);
    // The badge rides 4 points after the title, whatever the title's width.
    if (auto *row = qobject_cast<QHBoxLayout *>(contentView()->layout())) {
        // Reached only when the base row lays out with a horizontal box; otherwise the badge stays
        // outside any layout.
        const int at = row->indexOf(titleLabel());
        auto *titleAndBadge = new QHBoxLayout;
        titleAndBadge->setContentsMargins(0, 0, 0, 0);
        titleAndBadge->setSpacing(4);
        row->removeWidget(titleLabel());
        titleAndBadge->addWidget(titleLabel(), 0, Qt::AlignVCenter);
        titleAndBadge->addWidget(m_numberLabel, 0, Qt::AlignVCenter);
        // Put back at the title's old index, so the order of the row's items does not change.
        row->insertLayout(at, titleAndBadge);
    }
}

void TNMineMsgCell::setCount(qint64 count)
{
    // Zero and negative counts hide the badge and leave its old text in place.
    if (count < 1) {
        m_numberLabel->setVisible(false);
        return;
    }
    m_numberLabel->setText(QString::number(count));
    m_numberLabel->setVisible(true);
}

#include "moc_TNMineMsgCell.cpp"
