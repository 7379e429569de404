#include "member/TNSecurityBaseCell.h"

#include <QHBoxLayout>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TNSecurityBaseCell::TNSecurityBaseCell(const QString &title, const QString &valueName, const QColor &valueColor,
                                       ValuePlace place, QWidget *parent)
    : tk::TableViewCell(parent), m_titleLabel(new tk::Label(title, contentView())),
      m_valueLabel(new tk::Label(contentView()))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_valueLabel->setObjectName(valueName);
    m_valueLabel->setFont(tk::Font::system(14));
    m_valueLabel->setTextColor(valueColor);
    setSelectionStyle(SelectionStyle::None);
    contentView()->setMinimumHeight(44);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    if (place == ValuePlace::AtRight) {
        row->addStretch(1);
        row->addWidget(m_valueLabel, 0, Qt::AlignVCenter);
    } else {
        row->setSpacing(8);
        row->addWidget(m_valueLabel, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNSecurityBaseCell.cpp"
