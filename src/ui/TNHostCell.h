#pragma once
// A row that only hosts one view: the view is made with the row, fills the content view within `margins`, and the
// row has no selection look. The row's class is then a few lines, its reuse identifier its class name:
//
//     class TNCargoOrderRemarkCell : public TNHostCell<TNCargoOrderRemarkView>
//     {
//         Q_OBJECT
//     public:
//         explicit TNCargoOrderRemarkCell(QWidget *parent = nullptr)
//             : TNHostCell(QStringLiteral("remarkView"), {8, 0, 8, 0}, parent) {}
//     };
#include <QMargins>
#include <QString>
#include <QVBoxLayout>

#include "platform/ui/TableViewCell.h"

// (The parameter is not called View: the base's own name tk::View would hide it.)
template <class Hosted>
class TNHostCell : public tk::TableViewCell
{
public:
    Hosted *hostedView() const { return m_view; }

protected:
    explicit TNHostCell(const QString &viewName, const QMargins &margins = {}, QWidget *parent = nullptr)
        : tk::TableViewCell(parent), m_view(new Hosted(contentView()))
    {
        setSelectionStyle(SelectionStyle::None);
        m_view->setObjectName(viewName);
        auto *layout = new QVBoxLayout(contentView());
        layout->setContentsMargins(margins);
        layout->setSpacing(0);
        layout->addWidget(m_view);
    }

private:
    Hosted *m_view;
};
