#pragma once
// An order as a card row of the member centre's lists (the inbox, the valuations): a picture on the left; to its
// right the start and end cities with a mark at the right end of their line, the cargo under them, and a third
// line of the list's own. The row opens something: it shows the disclosure arrow but no selection.
#include <QColor>

#include "model/TNOrderInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderCardCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kIconSize = 49;
    static constexpr int kCityMinWidth = 50;

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *startCityLabel() const { return m_startCityLabel; }
    tk::ImageView *toImageView() const { return m_toImageView; }
    tk::Label *endCityLabel() const { return m_endCityLabel; }
    tk::Label *cargoLabel() const { return m_cargoLabel; }

protected:
    struct Look
    {
        QString icon;       // the picture on the left
        QString markName;   // the mark's object name
        QColor markColor;
        QString footName;   // the third line's object name
        int footSize = 14;  // and its font size
    };
    TNOrderCardCell(const Look &look, QWidget *parent);

    tk::Label *markLabel() const { return m_markLabel; }
    tk::Label *footLabel() const { return m_footLabel; }
    // The cities and the cargo of `order` (empty without one).
    void showOrder(const TNOrderInfo *order);

private:
    tk::ImageView *m_iconImageView;
    tk::Label *m_startCityLabel;
    tk::ImageView *m_toImageView;
    tk::Label *m_endCityLabel;
    tk::Label *m_markLabel;
    tk::Label *m_cargoLabel;
    tk::Label *m_footLabel;
};
