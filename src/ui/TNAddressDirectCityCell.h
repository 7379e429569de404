#pragma once
// The municipality row of the picker: one button per municipality, in list order; a tap chooses that place as
// both province and city.
#include <QList>
#include <memory>

#include "ui/TNAddressSelectDelegate.h"
#include "model/TNAddress.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class QHBoxLayout;

class TNAddressDirectCityCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 16;

    explicit TNAddressDirectCityCell(QWidget *parent = nullptr);

    QList<std::shared_ptr<TNAddress>> directCities() const { return m_directCities; }
    void setDirectCities(const QList<std::shared_ptr<TNAddress>> &directCities);
    // One button per municipality, tagged with its index plus 1.
    void configView();
    QList<tk::Button *> cityButtons() const;

    TNAddressSelectDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNAddressSelectDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpCityButton(tk::Button *sender);

private:
    QList<std::shared_ptr<TNAddress>> m_directCities;
    QList<tk::Button *> m_buttons;
    QHBoxLayout *m_row = nullptr;
    tk::WeakRef<TNAddressSelectDelegate> m_delegate;
};
