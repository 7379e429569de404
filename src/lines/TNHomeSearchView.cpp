/*
 * Builds the home's search strip, a fixed-size icon and a stretching text field in one horizontal
 * row plus three hidden extras, and turns a tap on the field into a delegate call while refusing
 * to begin editing.
 */
#include "lines/TNHomeSearchView.h"

#include <QHBoxLayout>

#include "platform/ui/Font.h"
#include "platform/ui/KeyboardManager.h"

TNHomeSearchView::TNHomeSearchView(QWidget *parent) : tk::View(parent) { initView(); }

void TNHomeSearchView::initView()
{
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("header_search_icon_gray.png")), this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_textField = new tk::TextField(this);
    m_textField->setObjectName(QStringLiteral("searchTextField"));
    m_textField->setPlaceholder(QStringLiteral("请输入运单号查询"));
    m_textField->setFont(tk::Font::system(13));
    m_textField->setDelegate(this);
    m_rightBackgroundImageView =
        new tk::ImageView(tk::Image::named(QStringLiteral("header_search_btn_bg.png")), this);
    // These three are hidden and never added to the row's layout; only their accessors reach them.
    m_rightBackgroundImageView->hide();
    m_msgButton = new tk::Button(tk::Button::Type::Custom, this);
    m_msgButton->setBackgroundImage(tk::Image::named(QStringLiteral("header_msg_btn.png")));
    m_msgButton->hide();
    m_scanButton = new tk::Button(tk::Button::Type::Custom, this);
    m_scanButton->setBackgroundImage(tk::Image::named(QStringLiteral("header_scan_btn.png")));
    m_scanButton->hide();
    setObjectName(QStringLiteral("searchView"));
    setCornerRadius(5);
    setClipsToBounds(true);
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    // Only a left margin of 8; the field runs to the right edge, where the rounded corners clip
    // it.
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    // Stretch factor 1 gives the field all the width left after the 24-pixel icon and the 4
    // spacing.
    row->addWidget(m_textField, 1, Qt::AlignVCenter);
}

std::optional<bool> TNHomeSearchView::textFieldShouldBeginEditing(tk::TextField *field)
{
    // A probe from the keyboard manager must not navigate; only a real tap reaches the delegate.
    if (!tk::KeyboardManager::isProbing(field)) {
        if (TNHomeSearchViewDelegate *delegate = m_delegate.get())
            delegate->didTouchUpSearchTextField();
    }
    // Refusing every time keeps the field from editing, so it acts like a button.
    return false;
}

std::optional<bool> TNHomeSearchView::textFieldShouldReturn(tk::TextField *field)
{
    // Answers whatever resignFirstResponder reports.
    return field->resignFirstResponder();
}

#include "moc_TNHomeSearchView.cpp"
