/*
 * Builds the remark panel: a bold title label above a rounded one-line text field, both placed by
 * hand on every resize. The view is its field's delegate, so the field's return key reaches
 * textFieldShouldReturn, which ends editing. The text goes in through setRemark and comes out
 * through remark().
 */
#include "ordering/TNCargoOrderRemarkView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
// The same gap sits around the panel's edges and between the title and the field.
constexpr int kCargoOrderRemarkViewMargin = 8;
// The field keeps at least this height even when the panel is too short for it, and then runs past
// the bottom margin.
constexpr int kFieldMinHeight = 44;
} // namespace

TNCargoOrderRemarkView::TNCargoOrderRemarkView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("备注"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_remarkTextField = new tk::TextField(this);
    m_remarkTextField->setObjectName(QStringLiteral("remarkTextField"));
    m_remarkTextField->setBorderStyle(tk::TextField::BorderStyle::RoundedRect);
    m_remarkTextField->setFont(tk::Font::system(14));
    m_remarkTextField->setTextColor(TNUIColors::textGrey());
    m_remarkTextField->setPlaceholder(QStringLiteral("请填写备注信息"));
    m_remarkTextField->setAdjustsFontSizeToFitWidth(true);
    m_remarkTextField->setReturnKeyType(tk::TextField::ReturnKeyType::Done);
    // Without this the return key would not reach textFieldShouldReturn, and the keyboard would
    // stay open.
    m_remarkTextField->setDelegate(this);
    setBackgroundColor(Qt::white);
    // The layout is worked out for this fixed height: with a 17-pixel title, fieldTop is 8 + 17 +
    // 8 = 33, and the field is 90 - 33 - 8 = 49 high.
    setFixedHeight(kHeight);
}

QString TNCargoOrderRemarkView::remark() const
{
    // Guards against a field that does not exist; that case gives a null text, which the next line
    // turns into "".
    const QString text = m_remarkTextField ? m_remarkTextField->text() : QString();
    // Callers get an empty string rather than a null one, so isEmpty() and comparison with ""
    // agree.
    return text.isNull() ? QStringLiteral("") : text;
}

void TNCargoOrderRemarkView::setRemark(const QString &remark) { m_remarkTextField->setText(remark); }

std::optional<bool> TNCargoOrderRemarkView::textFieldShouldReturn(tk::TextField *textField)
{
    // Giving up first responder closes the keyboard, and true lets the return go ahead.
    textField->resignFirstResponder();
    return true;
}

void TNCargoOrderRemarkView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // The base class handles the resize first, so width() and height() already hold the new size
    // when the parts are placed.
    layoutParts();
}

void TNCargoOrderRemarkView::layoutParts()
{
    const QSize title = m_titleLabel->sizeHint();
    m_titleLabel->setGeometry(kCargoOrderRemarkViewMargin, kCargoOrderRemarkViewMargin, title.width(), title.height());
    const int fieldTop = kCargoOrderRemarkViewMargin + title.height() + kCargoOrderRemarkViewMargin;
    // The width is clamped at zero, so a panel narrower than both margins gives an empty field
    // instead of a negative width.
    m_remarkTextField->setGeometry(kCargoOrderRemarkViewMargin, fieldTop,
                                   std::max(0, width() - 2 * kCargoOrderRemarkViewMargin),
                                   std::max(kFieldMinHeight, height() - fieldTop - kCargoOrderRemarkViewMargin));
}

#include "moc_TNCargoOrderRemarkView.cpp"
