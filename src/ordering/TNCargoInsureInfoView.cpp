/*
 * Builds the insurance panel: a cargo value entered on the number pad, a read-only premium, a
 * caption showing the rate read at build time, a checked agreement box, and a terms label covered
 * by a button. As the value field's delegate, the view writes value × rate into the premium field
 * when an edit ends and insurance is enabled. Disabling insurance clears the premium. layoutParts
 * places every part by hand from the view's width on each resize, each block below the previous
 * one.
 */
#include "ordering/TNCargoInsureInfoView.h"

#include <cmath>
#include <limits>

#include "app/TNAPIConfigGetManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "util/TNNumberUtils.h"
#include "util/TNStringUtils.h"

namespace {
// Fields run from x = 80 to 50 points before the right edge, and blocks are 16 points apart
// vertically.
constexpr int kCargoInsureInfoViewMargin = 8;
constexpr int kFieldLeft = 80;
constexpr int kFieldRight = 50;
constexpr int kFieldHeight = 30;
constexpr int kCargoInsureInfoViewGap = 16;
constexpr int kCheckSize = 25;
constexpr int kUnitSize = 20;
constexpr int kTermsInset = 20;
} // namespace

TNCargoInsureInfoView::TNCargoInsureInfoView(QWidget *parent) : tk::View(parent)
{
    m_cargoValueLabel = makeLabel(QStringLiteral("cargoValueLabel"), QStringLiteral("货物价值"));
    m_cargoValueTextField = makeField(QStringLiteral("cargoValueTextField"));
    m_cargoValueTextField->setPlaceholder(QStringLiteral("请输入货物价值"));
    m_cargoValueTextField->setKeyboardType(tk::TextField::KeyboardType::NumberPad);
    // The view is the field's delegate so that textFieldDidEndEditing can refresh the premium.
    m_cargoValueTextField->setDelegate(this);
    m_insureValueLabel = makeLabel(QStringLiteral("insureValueLabel"), QStringLiteral("保险费用"));
    m_insureValueLabel->setNumberOfLines(2);
    m_insureValueLabel->setAdjustsFontSizeToFitWidth(true);
    m_insureValueLabel->setMinimumScaleFactor(0.6);
    // Frozen: the rate in force when the view is built.
    m_insureScaleLabel = makeLabel(QStringLiteral("insureScaleLabel"), rateText(insureScale()));
    m_insureScaleLabel->setNumberOfLines(1);
    m_insureScaleLabel->setAdjustsFontSizeToFitWidth(true);
    m_insureScaleLabel->setMinimumScaleFactor(0.6);
    m_insureValueTextField = makeField(QStringLiteral("insureValueTextField"));
    // The premium field has no placeholder and is disabled, so only code writes it.
    m_insureValueTextField->setPlaceholder(QString());
    m_insureValueTextField->setEnabled(false);
    m_agreeInsureCheckButton = new tk::Button(tk::Button::Type::Custom, this);
    m_agreeInsureCheckButton->setObjectName(QStringLiteral("agreeInsureCheckButton"));
    // The same checked image is used for every state and the box is set selected, so it always
    // shows as checked.
    const tk::Image checked = tk::Image::named(QStringLiteral("checkbox_checked.png"));
    m_agreeInsureCheckButton->setBackgroundImage(checked, tk::Button::Normal);
    m_agreeInsureCheckButton->setBackgroundImage(checked, tk::Button::Highlighted);
    m_agreeInsureCheckButton->setBackgroundImage(checked, tk::Button::Selected);
    m_agreeInsureCheckButton->setSelected(true);
    m_agreeInsureCheckButton->setFixedSize(kCheckSize, kCheckSize);
    m_agreeInsureLabel = makeLabel(QStringLiteral("agreeInsureLabel"), QStringLiteral("我已阅读并同意"));
    m_insureTermLabel = makeLabel(QStringLiteral("insureTermLabel"),
                                  QStringLiteral("<<中国平安财产保险有限公司国内货物运输预约保险协议>>"));
    m_insureTermLabel->setTextColor(TNUIColors::headerBlue());
    m_insureTermLabel->setTextAlignment(Qt::AlignCenter);
    m_insureTermLabel->setNumberOfLines(2);
    // Has no title or image; it is laid over the terms label to take its taps.
    m_insureTermButton = new tk::Button(tk::Button::Type::Custom, this);
    m_insureTermButton->setObjectName(QStringLiteral("insureTermButton"));
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
}

tk::Label *TNCargoInsureInfoView::makeLabel(const QString &name, const QString &text)
{
    auto *label = new tk::Label(text, this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}

tk::Label *TNCargoInsureInfoView::makeUnitLabel()
{
    // Made without a parent; makeField hands each one to its field as the right view.
    auto *unit = new tk::Label(QStringLiteral("元"));
    unit->setObjectName(QStringLiteral("unitLabel"));
    unit->setFont(tk::Font::system(14));
    unit->setTextColor(TNUIColors::titleGrey());
    unit->setFixedSize(kUnitSize, kUnitSize);
    return unit;
}

tk::TextField *TNCargoInsureInfoView::makeField(const QString &name)
{
    auto *field = new tk::TextField(this);
    field->setObjectName(name);
    field->setBorderStyle(tk::TextField::BorderStyle::RoundedRect);
    field->setFont(tk::Font::system(14));
    field->setTextColor(TNUIColors::textGrey());
    // Each field gets its own "元" label, because one widget can sit in only one place.
    field->setRightView(makeUnitLabel());
    field->setRightViewMode(tk::TextField::ViewMode::Always);
    return field;
}

void TNCargoInsureInfoView::setInsureEnabled(bool enabled)
{
    m_insureEnabled = enabled;
    // Disabling clears the premium shown. Enabling does not recompute it until the value field's
    // next edit ends.
    if (!enabled)
        m_insureValueTextField->setText(QString());
}

qint64 TNCargoInsureInfoView::cargoValue() const
{
    // The leading integer of the text with its sign: "1500元" gives 1500 and "-20" gives -20.
    return m_cargoValueTextField ? integerValue(m_cargoValueTextField->text()) : 0;
}

void TNCargoInsureInfoView::textFieldDidEndEditing(tk::TextField *textField)
{
    if (textField != m_cargoValueTextField || !m_insureEnabled)
        return;
    // The rate is read from the config again here, while the rate caption keeps the rate from
    // build time.
    m_insureValueTextField->setText(QString::number(premium(cargoValue(), insureScale())));
}

qint64 TNCargoInsureInfoView::integerValue(const QString &text) { return TNNumberUtils::leadingInteger(text); }

float TNCargoInsureInfoView::insureScale()
{
    // A config value that does not convert to a number gives 0.0, and so a premium of 0.
    return TNAPIConfigGetManager::instance()->configForInsureScale().toFloat();
}

qint64 TNCargoInsureInfoView::premium(qint64 value, float rate)
{
    // Example: a value of 300 at rate 0.25 gives 75.0, and so 75.
    const float product = float(value) * rate;
    // NaN comes from a NaN rate, or from an infinite rate times a zero value, and gives 0.
    if (std::isnan(product))
        return 0;
    // 2^63 is exactly representable as a float; everything below it fits.
    constexpr float kLimit = 9223372036854775808.0f;
    // Products out of range, infinities included, clamp to the qint64 limits instead of being
    // converted.
    if (product >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (product <= -kLimit)
        return std::numeric_limits<qint64>::min();
    // The conversion truncates toward zero: 29.9 gives 29 and -0.5 gives 0.
    return qint64(product);
}

QString TNCargoInsureInfoView::rateText(float rate)
{
    // The rate is scaled to a percentage before formatting, so 0.003 becomes about 0.3.
    return QStringLiteral("(费率%1%)").arg(TNStringUtils::fixed2(double(rate * 100.0f)));
}

void TNCargoInsureInfoView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // Parts are placed by hand, so every resize redoes the whole layout.
    layoutParts();
}

void TNCargoInsureInfoView::layoutParts()
{
    const int w = width();
    // At width 320 the fields are 320 − 50 − 80 = 190 wide. A view narrower than 130 gives 0
    // rather than a negative width.
    const int fieldWidth = std::max(0, w - kFieldRight - kFieldLeft);
    // Captions fill the 68 points between the left margin and 4 points before the fields.
    const int captionWidth = kFieldLeft - 4 - kCargoInsureInfoViewMargin;

    const int valueTop = kCargoInsureInfoViewGap;
    m_cargoValueTextField->setGeometry(kFieldLeft, valueTop, fieldWidth, kFieldHeight);
    const int labelHeight = m_cargoValueLabel->sizeHint().height();
    // Centred against the 30-point field: a 17-point label sits (30 − 17) / 2 = 6 points lower.
    m_cargoValueLabel->setGeometry(kCargoInsureInfoViewMargin, valueTop + (kFieldHeight - labelHeight) / 2,
                                   captionWidth, labelHeight);

    const int premiumTop = valueTop + kFieldHeight + kCargoInsureInfoViewGap;
    m_insureValueTextField->setGeometry(kFieldLeft, premiumTop, fieldWidth, kFieldHeight);
    // Uses the caption's height for its width, so a caption that wraps to two lines gets room. A
    // heightForWidth of 0 falls back to the value label's height.
    m_insureValueLabel->setGeometry(kCargoInsureInfoViewMargin, premiumTop, captionWidth,
                                    m_insureValueLabel->heightForWidth(captionWidth) > 0
                                        ? m_insureValueLabel->heightForWidth(captionWidth)
                                        : labelHeight);
    // bottom() is the caption's last pixel row, so +1 is the line below it and +4 is the gap.
    m_insureScaleLabel->setGeometry(kCargoInsureInfoViewMargin, m_insureValueLabel->geometry().bottom() + 1 + 4,
                                    captionWidth, m_insureScaleLabel->sizeHint().height());

    // The check row starts 16 below whichever ends lower, the premium field or the rate caption.
    // When the caption ends above 92, that is 62 + 30 + 16 = 108.
    const int checkTop
        = std::max(premiumTop + kFieldHeight, m_insureScaleLabel->geometry().bottom() + 1) + kCargoInsureInfoViewGap;
    m_agreeInsureCheckButton->setGeometry(kFieldLeft, checkTop, kCheckSize, kCheckSize);
    const QSize agree = m_agreeInsureLabel->sizeHint();
    m_agreeInsureLabel->setGeometry(kFieldLeft + kCheckSize + 4, checkTop + (kCheckSize - agree.height()) / 2,
                                    agree.width(), agree.height());

    const int termsWidth = std::max(0, w - 2 * kTermsInset);
    // At least one caption line high, even if the label reports no height for this width.
    const int termsHeight = std::max(m_insureTermLabel->heightForWidth(termsWidth), labelHeight);
    // The terms sit 10 below the box: 108 + 25 + 10 = 143 in the example above.
    const int termsTop = checkTop + kCheckSize + 10;
    m_insureTermLabel->setGeometry(kTermsInset, termsTop, termsWidth, termsHeight);
    m_insureTermButton->setGeometry(m_insureTermLabel->geometry());
    // Raised above the label so that the label does not take its taps.
    m_insureTermButton->raise();
}

#include "moc_TNCargoInsureInfoView.cpp"
