/*
 * Lists the member's notices through a paged list object, m_notices, which loads pages through its
 * manager, counts and supplies the rows, and shows its empty view. A segmented bar above the table
 * sets m_unreadOnly and asks the list to filter again; the extra-params callback given in the
 * constructor reads that flag, adding "read" "false" only while it is set. Each appearance shows
 * loading and refreshes the list. Rows are GuideNoticeCell, filled by configureDataCell, and
 * selecting one pushes a page titled with its notice.
 */
#include "GuideListScreen.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(GuideNoticeCell)

GuideNoticeCell::GuideNoticeCell(QWidget *parent)
    : tk::TableViewCell(parent), m_titleLabel(new tk::Label(contentView()))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(m_titleLabel);
}

void GuideNoticeCell::setNotice(const std::shared_ptr<TNMessage> &notice)
{
    m_titleLabel->setText(notice ? notice->title() : QString());
    // A null notice leaves empty black text, so a reused row keeps nothing of the notice it showed
    // before.
    m_titleLabel->setTextColor(notice && notice->read() ? TNUIColors::titleGrey() : QColor(Qt::black));
}

GuideListScreen::GuideListScreen(QObject *parent) : TNTableViewController(parent)
{
    setTitle(QStringLiteral("通知"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .noShadow = true});
    m_notices.setExtraParams([this] {
        return m_unreadOnly ? QVariantMap{{QStringLiteral("read"), QStringLiteral("false")}} : QVariantMap();
    });
}

QWidget *GuideListScreen::makeTopBar()
{
    auto *bar = new tk::SegmentedControl({QStringLiteral("全部"), QStringLiteral("未读")});
    bar->setSelectedSegmentIndex(0);
    bar->addTarget(this, [this, bar] {
        // Segment 1 is "未读"; the flag is set before filterChanged so the new request already
        // carries it.
        m_unreadOnly = bar->selectedSegmentIndex() == 1;
        m_notices.showLoading(this);
        m_notices.filterChanged();
    });
    return bar;
}

void GuideListScreen::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    // After the base's viewDidLoad, which the list needs for tableView() to return the table it
    // binds to.
    m_notices.bind(tableView(), {.emptyText = QStringLiteral("暂无通知")});
}

void GuideListScreen::viewWillAppear(bool animated)
{
    TNTableViewController::viewWillAppear(animated);
    m_notices.showLoading(this);
    // Runs on every appearance, including the return from a notice page this screen pushed.
    m_notices.refresh();
}

void GuideListScreen::configureDataCell(tk::TableViewCell *cell, int row)
{
    if (auto *notice = qobject_cast<GuideNoticeCell *>(cell))
        notice->setNotice(m_notices.at(row));
}

void GuideListScreen::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // dataRowOf turns the table's index path into the list's row; a null notice pushes nothing.
    const std::shared_ptr<TNMessage> notice = m_notices.at(dataRowOf(indexPath));
    if (!notice)
        return;
    auto *page = new tk::ViewController;
    page->setTitle(notice->title());
    push(page);
}

#include "moc_GuideListScreen.cpp"
