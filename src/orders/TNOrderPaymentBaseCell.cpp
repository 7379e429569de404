/*
 * Lays out one payment channel row: a logo in a fixed-width column, a title over a note, and a
 * radio image on the right. Subclasses fill in the texts and logo through setChannel, and may add
 * a bottom hairline. Selection is shown only through the radio image, which follows setSelected.
 */
#include "orders/TNOrderPaymentBaseCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

namespace {
// Used both as the row's outer margin and as the gap between title and note.
constexpr int kOrderPaymentBaseCellMargin = 8;

// Both text labels share one font and colour; only the object names differ.
tk::Label *makeLabel(QWidget *parent, const QString &name)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}
} // namespace

TNOrderPaymentBaseCell::TNOrderPaymentBaseCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // Without a selection highlight, the radio image in setSelected is the only sign of the chosen
    // channel.
    setSelectionStyle(SelectionStyle::None);
    m_iconImageView = new tk::ImageView(contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_titleLabel = makeLabel(contentView(), QStringLiteral("titleLabel"));
    m_descLabel = makeLabel(contentView(), QStringLiteral("descLabel"));
    // Normal and highlighted images are set once here, so setSelected only has to toggle
    // highlighting.
    m_checkImageView = new tk::ImageView(tk::Image::named(QStringLiteral("radio_normal.png")), contentView());
    m_checkImageView->setObjectName(QStringLiteral("checkImageView"));
    m_checkImageView->setHighlightedImage(tk::Image::named(QStringLiteral("radio_checked.png")));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kOrderPaymentBaseCellMargin);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_descLabel);

    // The logo keeps a column of its own, so the texts start 100 from the left whatever the logo's width.
    auto *logoColumn = new QHBoxLayout;
    logoColumn->setContentsMargins(0, 0, 0, 0);
    logoColumn->addWidget(m_iconImageView, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto *logoBox = new QWidget(contentView());
    logoBox->setLayout(logoColumn);
    // The box width plus the row's left margin equals kTextLeft, so the texts start at kTextLeft.
    logoBox->setFixedWidth(kTextLeft - kOrderPaymentBaseCellMargin);

    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kOrderPaymentBaseCellMargin, kOrderPaymentBaseCellMargin, kOrderPaymentBaseCellMargin,
                            kOrderPaymentBaseCellMargin);
    row->setSpacing(0);
    row->addWidget(logoBox, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the texts all the free width, pushing the radio image to the right
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(m_checkImageView, 0, Qt::AlignVCenter);
}

void TNOrderPaymentBaseCell::setChannel(const QString &title, const QString &note, const QString &logo)
{
    m_titleLabel->setText(title);
    m_descLabel->setText(note);
    m_iconImageView->setImageNamed(logo);
}

tk::LineView *TNOrderPaymentBaseCell::addBottomHairline()
{
    // The line is returned so that a caller can adjust it further.
    tk::LineView *line = TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
    line->setObjectName(QStringLiteral("bottomLine"));
    return line;
}

void TNOrderPaymentBaseCell::setSelected(bool selected, bool animated)
{
    // The base state is set first, and then the radio image mirrors it.
    tk::TableViewCell::setSelected(selected, animated);
    m_checkImageView->setHighlighted(selected);
}

#include "moc_TNOrderPaymentBaseCell.cpp"
