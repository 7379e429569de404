#pragma once
// What a table puts around its sections when nobody states it: a title label for a section's header or footer
// title, the heights of headers and footers, and the height a header, footer or table header view asks for.
#include <QString>
#include <optional>

class QWidget;

namespace tk {

class TableSectionViews
{
public:
    // The label for a header title: grouped, grey 14 pt at the bottom; plain, bold 17 pt on a light grey band.
    static QWidget *titleHeader(const QString &title, bool grouped);
    // The label for a footer title: grey 13 pt, wrapping.
    static QWidget *titleFooter(const QString &title);
    // A header's height: the delegate's, else the table's fixed one (>= 0), else a title label's (38 grouped,
    // 28 plain), else the view's own, else 18 grouped and 0 plain without a header.
    static int headerHeight(std::optional<qreal> asked, qreal tableHeight, QWidget *header, bool grouped);
    // A footer's height: the delegate's, else the table's fixed one, else the view's own (at least 18 grouped),
    // else 0.
    static int footerHeight(std::optional<qreal> asked, qreal tableHeight, QWidget *footer, bool grouped);
    // The height a table header or footer view asks for: fixed, given, or its size hint.
    static int declaredHeight(const QWidget *view);
};

} // namespace tk
