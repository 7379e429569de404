#pragma once
// The cargo edit form ("添加货物信息" / "编辑货物信息"): name, cargo type (typed, or picked in the cargo-type
// picker), heavy or light goods with their quantity, and the number of pieces. "确定" writes the entries into a
// copy of the item and checks it; only an item that passes reaches the order (the given item is changed in place,
// a new one is handed on to be appended) and the form closes. A refused confirm leaves the order unchanged.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "ui/TNCargoTypeSelectViewControllerDelegate.h"
#include "model/TNCargos.h"
#include "ordering/TNCargoEditTypeCell.h"
#include "ordering/TNCargoEditViewControllerDelegate.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNTableViewController.h"

class TNCargoEditViewController : public TNTableViewController,
                                  public TNNextButtonViewDelegate,
                                  public TNCargoTypeSelectViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNCargoEditViewController(QObject *parent = nullptr);

    // The first refusal of the checks for an item, in their order; empty when it passes.
    static QString checkCargos(const TNCargos &cargos);
    // The whole number at the start of a text (sign kept); 0 when it starts with no number.
    static qint64 integerValue(const QString &text);

    bool isNew() const { return m_isNew; }
    void setIsNew(bool isNew) { m_isNew = isNew; }
    // The item edited: the order's own object; none for a new item until a confirm passes.
    std::shared_ptr<TNCargos> cargos() const { return m_cargos; }
    void setCargos(const std::shared_ptr<TNCargos> &cargos) { m_cargos = cargos; }
    TNCargoEditViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoEditViewControllerDelegate *delegate) { m_delegate = delegate; }

    TNNextButtonView *toolbarView();
    TNCargoEditTypeCell *cargoEditTypeCell() const { return m_cargoEditTypeCell; }

    // "确定".
    void didTouchUpNextButton(tk::Button *button) override;
    // A type without sub-types from the picker: back to this form, the type shown in the type row.
    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configForm(tk::FormModel *form) override;
    void viewDidLoad() override;

private:
    // The entries written into a copy of the item (the draft), as the confirm writes them.
    void writeDraft();

    bool m_isNew = false;
    std::shared_ptr<TNCargos> m_cargos;
    std::shared_ptr<TNCargos> m_draft;
    tk::WeakRef<TNCargoEditViewControllerDelegate> m_delegate;
    QPointer<TNCargoEditTypeCell> m_cargoEditTypeCell;
    bool m_quantityKindShown = false;
};
