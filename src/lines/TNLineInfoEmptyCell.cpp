/*
 * A row that shows only the manual-quote panel on the stretched bar picture. It takes no data, so
 * all its work happens in the constructor.
 */
#include "lines/TNLineInfoEmptyCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

TK_REGISTER_CLASS(TNLineInfoEmptyCell)

TNLineInfoEmptyCell::TNLineInfoEmptyCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *background = new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png")));
    background->setContentMode(tk::ImageView::ContentMode::ScaleToFill);
    setBackgroundView(background);
    contentView()->setBackgroundColor(Qt::transparent);

    m_emptyView = new TNLineSearchEmptyView(QRect(), contentView());
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    // The height is fixed on the panel itself; with a zero-margin layout, that also becomes the
    // row's height.
    m_emptyView->setFixedHeight(kHeight);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_emptyView);
}

#include "moc_TNLineInfoEmptyCell.cpp"
