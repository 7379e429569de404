#include "orders/TNCargoRemarkCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNCargoRemarkCell)

namespace {
constexpr int kCargoRemarkCellMargin = 8;
} // namespace

TNCargoRemarkCell::TNCargoRemarkCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = new tk::Label(QStringLiteral("备注: "), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_titleLabel->setFixedWidth(kRemarkLeft - kCargoRemarkCellMargin);
    m_remarkLabel = new tk::Label(contentView());
    m_remarkLabel->setObjectName(QStringLiteral("remarkLabel"));
    m_remarkLabel->setFont(tk::Font::system(14));
    m_remarkLabel->setTextColor(TNUIColors::titleGrey());
    m_remarkLabel->setNumberOfLines(2);
    m_remarkLabel->setWordWrap(true);
    m_remarkLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_remarkLabel->setMinimumHeight(20);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kCargoRemarkCellMargin, kCargoRemarkCellMargin, kCargoRemarkCellMargin,
                            kCargoRemarkCellMargin);
    row->setSpacing(0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_remarkLabel, 1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

void TNCargoRemarkCell::setRemark(const QString &remark)
{
    m_remarkLabel->setText(TNStringUtils::trimToEmpty(remark));
}

#include "moc_TNCargoRemarkCell.cpp"
