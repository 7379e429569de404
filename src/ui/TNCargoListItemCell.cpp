/*
 * Builds a cargo row as a column of name, type and a last line of quantity then count, with a
 * round number badge placed by hand at the top left, outside the layout. setCargos fills the three
 * detail lines through the static typeText, quantityText and countText, which callers can use to
 * get the same wording, and setNumber fills the badge. A missing or zero value leaves a line with
 * only its caption.
 */
#include "ui/TNCargoListItemCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNNumberUtils.h"

TK_REGISTER_CLASS(TNCargoListItemCell)

namespace {
constexpr int kMargin = 8;
// The integer part, truncated toward zero and held in range; a missing number counts as 0.
qint64 wholePart(const std::optional<double> &value)
{
    // For example, 2.9 gives 2 and -1.5 gives -1; no value gives 0, which the callers show as
    // nothing.
    return value ? TNNumberUtils::truncatedToInt64(*value) : 0;
}
} // namespace

TNCargoListItemCell::TNCargoListItemCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_nameLabel(new tk::Label(contentView())),
      m_typeLabel(makeGreyLabel(QStringLiteral("typeLabel"))),
      m_quantityLabel(makeGreyLabel(QStringLiteral("quantityLabel"))),
      m_countLabel(makeGreyLabel(QStringLiteral("countLabel"))),
      m_numberLabel(new tk::Label(contentView())),
      // On the row itself: it runs under the disclosure indicator too.
      m_bottomLine(TNBottomLine::addBottomLine(this, TNUIColors::lineGrey()))
{
    setSelectionStyle(SelectionStyle::None);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(tk::Font::system(14));
    m_nameLabel->setTextColor(TNUIColors::textGrey());
    // Up to two lines, and the font shrinks to 70% before the text is cut, so long names fit
    // beside the badge.
    m_nameLabel->setNumberOfLines(2);
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setAdjustsFontSizeToFitWidth(true);
    m_nameLabel->setMinimumScaleFactor(0.7);
    // The name is at least as tall as the badge, so the type line below it never starts above the
    // badge's bottom edge.
    m_nameLabel->setMinimumHeight(kBadgeSize);
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_numberLabel->setFont(tk::Font::system(14));
    m_numberLabel->setTextColor(Qt::white);
    m_numberLabel->setTextAlignment(Qt::AlignCenter);
    m_numberLabel->setBackgroundColor(QColor(251, 156, 156));
    // Half of the 20-point side turns the square into a circle.
    m_numberLabel->setCornerRadius(kBadgeSize / 2.0);
    m_numberLabel->setFixedSize(kBadgeSize, kBadgeSize);
    m_numberLabel->setAdjustsFontSizeToFitWidth(true);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));

    // The text starts after the badge and its margins: 8 + 20 + 8 = 36 points from the left.
    const int textLeft = kMargin + kBadgeSize + kMargin;
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(textLeft, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    column->addWidget(m_nameLabel);
    column->addWidget(m_typeLabel);
    auto *lastLine = new QHBoxLayout;
    lastLine->setContentsMargins(0, 0, 0, 0);
    lastLine->setSpacing(0);
    // The count starts 180 from the content's left edge, whatever the quantity's width.
    m_quantityLabel->setFixedWidth(kCountLeft - textLeft);
    // The fixed width is 180 - 36 = 144 points, so a long quantity cannot move the count.
    lastLine->addWidget(m_quantityLabel, 0, Qt::AlignVCenter);
    // The count takes the rest of the line (stretch 1).
    lastLine->addWidget(m_countLabel, 1, Qt::AlignVCenter);
    column->addLayout(lastLine);
    // The badge belongs to no layout, so it is placed by hand and raised over the layout's labels.
    m_numberLabel->setGeometry(kMargin, kMargin, kBadgeSize, kBadgeSize);
    m_numberLabel->raise();
}

tk::Label *TNCargoListItemCell::makeGreyLabel(const QString &name)
{
    auto *label = new tk::Label(contentView());
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}

void TNCargoListItemCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    // The badge is put back at (8, 8) after each resize, because no layout positions it.
    m_numberLabel->move(kMargin, kMargin);
}

QString TNCargoListItemCell::typeText(const TNCargos &cargos)
{
    QString text = QStringLiteral("货物类型: ");
    if (!cargos.type_name().isEmpty())
        text += cargos.type_name();
    return text;
}

QString TNCargoListItemCell::countText(const TNCargos &cargos)
{
    QString text = QStringLiteral("数量: ");
    // A count of zero or less shows only the caption; a count of 3 gives "数量: 3件".
    if (cargos.count() >= 1)
        text += QStringLiteral("%1件").arg(cargos.count());
    return text;
}

QString TNCargoListItemCell::quantityText(const TNCargos &cargos)
{
    // Heavy goods show weight and all others show volume; for example, weight 2.9 gives "重量: 2吨",
    // and weight 0.8 gives just "重量: ".
    if (cargos.isByWeight()) {
        QString text = QStringLiteral("重量: ");
        if (const qint64 tonnes = wholePart(cargos.weight()); tonnes >= 1)
            text += QStringLiteral("%1吨").arg(tonnes);
        return text;
    }
    QString text = QStringLiteral("体积: ");
    if (const qint64 cubicMetres = wholePart(cargos.volume()); cubicMetres >= 1)
        text += QStringLiteral("%1立方").arg(cubicMetres);
    return text;
}

void TNCargoListItemCell::setCargos(const std::shared_ptr<TNCargos> &cargos)
{
    m_cargos = cargos;
    // A null item is read as a default-constructed one, so the labels show their bare captions.
    const TNCargos empty;
    const TNCargos &item = cargos ? *cargos : empty;
    m_nameLabel->setText(item.name());
    m_typeLabel->setText(typeText(item));
    m_countLabel->setText(countText(item));
    m_quantityLabel->setText(quantityText(item));
}

void TNCargoListItemCell::setNumber(qint64 number)
{
    m_number = number;
    // The badge shows the number as given, shrinking its font to fit the 20-point circle.
    m_numberLabel->setText(QString::number(number));
}

#include "moc_TNCargoListItemCell.cpp"
