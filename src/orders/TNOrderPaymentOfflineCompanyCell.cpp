/*
 * Builds the static offline transfer row: an icon and title on top, then the company and three
 * bank lines stacked in one column, with a bottom line under the content. Everything is set in the
 * constructor. The bank lines read their settings only there, so a settings change shows only in
 * rows built after it. The screen maps this row to no channel, so it never enables payment.
 */
#include "orders/TNOrderPaymentOfflineCompanyCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNOrderPaymentOfflineCompanyCell)

namespace {
// One value serves as the outer margin and the line spacing, and is taken off the icon column's
// width.
constexpr int kCompanyMargin = 8;
// The account and routing lines stand under the bank's name, after seven blanks.
const QString kIndent = QStringLiteral("       ");

tk::Label *makeCompanyLabel(QWidget *parent, const QString &name, const QString &text, const QColor &color)
{
    auto *label = new tk::Label(text, parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}
} // namespace

TNOrderPaymentOfflineCompanyCell::TNOrderPaymentOfflineCompanyCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // No highlight: the screen treats this row as Channel::None when it is tapped.
    setSelectionStyle(SelectionStyle::None);
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("compan_-account.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_titleLabel = makeCompanyLabel(contentView(), QStringLiteral("titleLabel"), QStringLiteral("公司银行账户"),
                             TNUIColors::textGrey());
    m_companyLabel = makeCompanyLabel(contentView(), QStringLiteral("companyLabel"),
                               QStringLiteral("公司名称: 广东云驼物流有限公司"), TNUIColors::titleGrey());
    // The setting is appended to the caption as it is, so an empty setting leaves only "开户银行: ".
    m_bankNameLabel = makeCompanyLabel(contentView(), QStringLiteral("bankNameLabel"),
                                QStringLiteral("开户银行: ") + fd::Settings::value("TARN_COMPANY_BANK_NAME"),
                                TNUIColors::titleGrey());
    m_bankAccountLabel = makeCompanyLabel(contentView(), QStringLiteral("bankAccountLabel"),
                                   kIndent + QStringLiteral("账号: ") + fd::Settings::value("TARN_COMPANY_BANK_ACCOUNT"),
                                   TNUIColors::titleGrey());
    m_bankNoLabel = makeCompanyLabel(contentView(), QStringLiteral("bankNoLabel"),
                              kIndent + QStringLiteral("行号: ") + fd::Settings::value("TARN_COMPANY_BANK_NO"),
                              TNUIColors::titleGrey());

    // The icon keeps a column of its own, so the title starts 100 from the left.
    auto *iconBox = new QWidget(contentView());
    auto *iconColumn = new QHBoxLayout(iconBox);
    iconColumn->setContentsMargins(0, 0, 0, 0);
    iconColumn->addWidget(m_iconImageView, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Worked number: the box is 100 - 8 = 92 wide, and with the 8 left margin the title starts at
    // 100.
    iconBox->setFixedWidth(kTitleLeft - kCompanyMargin);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // Zero spacing is needed for that sum: any spacing would push the title past 100.
    top->setSpacing(0);
    top->addWidget(iconBox, 0, Qt::AlignVCenter);
    top->addWidget(m_titleLabel, 1, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(kCompanyMargin, kCompanyMargin, kCompanyMargin, kCompanyMargin);
    column->setSpacing(kCompanyMargin);
    column->addLayout(top);
    // The order here is the order on screen: company, bank, account, routing number.
    for (tk::Label *line : {m_companyLabel, m_bankNameLabel, m_bankAccountLabel, m_bankNoLabel})
        column->addWidget(line);
    // Added after the layout so it draws along the content's bottom. The object name lets it be
    // found like the labels.
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

#include "moc_TNOrderPaymentOfflineCompanyCell.cpp"
