#include "member/TNSecurityBaseCell.h"

#include <QHBoxLayout>

#include "ui/TNRowLabel.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

// Lays out an account-security row in one horizontal layout on the content view, with 8-point side
// margins and a 44-point minimum height. The title comes first, then the value, whose place
// depends on ValuePlace.
TNSecurityBaseCell::TNSecurityBaseCell(const QString &title, const QString &valueName, const QColor &valueColor,
                                       ValuePlace place, QWidget *parent)
    : tk::TableViewCell(parent),
      m_titleLabel(TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey(), title)),
      m_valueLabel(TNRowLabel::make(contentView(), valueName, valueColor))
{
    setSelectionStyle(SelectionStyle::None);
    contentView()->setMinimumHeight(44);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    // AtRight puts a stretch before the value to push it to the right margin; AfterTitle sets 8
    // points of spacing after the title and puts the stretch last, so both labels stay left.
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
