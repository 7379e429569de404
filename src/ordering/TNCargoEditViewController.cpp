/*
 * Runs the cargo edit form as a table of four rows whose ids are also the form's keys. configForm
 * fills the form from the given item, and configureCell applies the item's kind to the quantity
 * row once and remembers the type row. A tap on the type row pushes the type picker, whose answer
 * lands back in that row. On confirm, writeDraft copies the form values and row state into a
 * draft, and checkCargos returns the first refusal. Only a passing draft is copied into the given
 * item, or becomes the new item, before the delegate is told and the form pops.
 */
#include "ordering/TNCargoEditViewController.h"


#include "ui/TNCargoTypeSelectViewController.h"
#include "ordering/TNCargoEditBaseCell.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNNumberUtils.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNCargoEditViewController)

namespace {
// Each key is both the row's cell id and its form field key, so one set of names drives the table,
// the form and the row lookups.
const QString kCargoEditScreenNameCell = QStringLiteral("TNCargoEditNameCell");
const QString kTypeCell = QStringLiteral("TNCargoEditTypeCell");
const QString kCargoEditScreenQuantityCell = QStringLiteral("TNCargoEditQuantityCell");
const QString kCountCell = QStringLiteral("TNCargoEditCountCell");

qint64 wholePartOfText(const std::optional<double> &value)
{
    return value ? TNNumberUtils::truncatedToInt64(*value) : 0;
}
} // namespace

TNCargoEditViewController::TNCargoEditViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

QString TNCargoEditViewController::checkCargos(const TNCargos &cargos)
{
    // The service keeps 32 characters of a name or a typed type name.
    constexpr int kMaxName = 32;
    // Checks run in a fixed order and the first failure wins: name, name length, type, type
    // length, quantity, then count.
    if (TNString::isEmpty(cargos.name()))
        return QStringLiteral("请输入货物名称");
    // Length is counted after trimming, in UTF-16 units, so 33 characters are refused and 32 pass.
    if (cargos.name().trimmed().size() > kMaxName)
        return QStringLiteral("货物名称不能超过%1个字").arg(kMaxName);
    if (TNString::isEmpty(cargos.type_name()))
        return QStringLiteral("请选择货物类型");
    if (cargos.type_name().trimmed().size() > kMaxName)
        return QStringLiteral("货物类型不能超过%1个字").arg(kMaxName);
    // Refused only when both weight and volume are under 1. writeDraft sets just one of them.
    if (wholePartOfText(cargos.weight()) < 1 && wholePartOfText(cargos.volume()) < 1)
        return QStringLiteral("请输入重量/体积");
    if (cargos.count() < 1)
        return QStringLiteral("请输入货物数量");
    return {};
}

qint64 TNCargoEditViewController::integerValue(const QString &text)
{
    return TNNumberUtils::leadingInteger(text);
}

TNNextButtonView *TNCargoEditViewController::toolbarView()
{
    return toolbarContentAs<TNNextButtonView>([this] { return TNNextButtonView::make(this, QStringLiteral("确定")); });
}

void TNCargoEditViewController::configForm(tk::FormModel *form)
{
    // All four rows become form text fields, in the same order as the table's rows.
    for (const QString &key : {kCargoEditScreenNameCell, kTypeCell, kCargoEditScreenQuantityCell, kCountCell})
        form->addTextField(key, true);
    tk::FormField *name = form->field(kCargoEditScreenNameCell);
    name->setRequired(true);
    // A new item leaves every entry empty.
    if (!m_cargos)
        return;
    form->setValue(kCargoEditScreenNameCell, m_cargos->name());
    form->setValue(kTypeCell, m_cargos->type_name());
    // Only the amount that matches the item's kind is shown. With no amount, the entry gets a null
    // QVariant.
    const std::optional<double> quantity = m_cargos->isByWeight() ? m_cargos->weight() : m_cargos->volume();
    form->setValue(kCargoEditScreenQuantityCell, quantity ? QVariant(*quantity) : QVariant());
    form->setValue(kCountCell, m_cargos->count());
}

QStringList TNCargoEditViewController::makeCellIdArray() const
{
    return {kCargoEditScreenNameCell, kTypeCell, kCargoEditScreenQuantityCell, kCountCell};
}

void TNCargoEditViewController::viewDidLoad()
{
    // The form before the table: each input row binds to it by its name when it is made.
    form();
    TNTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    setAutomaticallyAdjustsScrollViewInsets(true);
    // Called for its effect, so the "确定" bar is in place once the view has loaded.
    toolbarView();
}

void TNCargoEditViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *quantity = qobject_cast<TNCargoEditQuantityCell *>(cell)) {
        // The item's kind once per form: the person's later choice stays when the row is asked for again.
        if (!m_quantityKindShown) {
            m_quantityKindShown = true;
            // A null format_no leaves the selector on its first segment. integerValue("1") gives
            // 1, and the row ignores an unknown code.
            if (m_cargos && !m_cargos->format_no().isNull())
                quantity->setTransportCategoryCode(integerValue(m_cargos->format_no()));
        }
        return;
    }
    // Held in a QPointer, so it reads null once that row is destroyed; the lookups by id are used
    // then.
    if (auto *type = qobject_cast<TNCargoEditTypeCell *>(cell))
        m_cargoEditTypeCell = type;
}

void TNCargoEditViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // An out-of-range row gives an empty id and does nothing. Only the type row opens the picker.
    if (cellIdArray().value(indexPath.row()) != kTypeCell)
        return;
    auto *picker = new TNCargoTypeSelectViewController;
    picker->setDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    // The picker reports back through didSelectCargoType, because this controller is its delegate.
    push(picker);
}

void TNCargoEditViewController::didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    // Pops the picker and anything above it, back to this form.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToViewController(this, true);
    TNCargoEditTypeCell *type
        = m_cargoEditTypeCell ? m_cargoEditTypeCell.data() : cellFor<TNCargoEditTypeCell>(kTypeCell);
    if (type)
        type->setCargoType(cargoType);
}

void TNCargoEditViewController::writeDraft()
{
    // A new item is made by the first confirm and reused by later ones; an existing one is copied, so the
    // order's item changes only when the checks pass.
    if (!m_draft)
        m_draft = m_cargos ? std::make_shared<TNCargos>(*m_cargos) : std::make_shared<TNCargos>();
    TNCargos &item = *m_draft;
    item.setName(form()->value(kCargoEditScreenNameCell).toString());
    // The count entry's leading integer: "12件" gives 12, and "abc" gives 0, which the check then
    // refuses.
    item.setCount(integerValue(form()->value(kCountCell).toString()));
    auto *quantity = cellFor<TNCargoEditQuantityCell>(kCargoEditScreenQuantityCell);
    auto *type = m_cargoEditTypeCell ? m_cargoEditTypeCell.data() : cellFor<TNCargoEditTypeCell>(kTypeCell);
    // Without the quantity row, the kind stays as copied from the item.
    if (quantity) {
        item.setFormat_no(QString::number(quantity->transportCategoryCode()));
        item.setFormat_name(quantity->transportCategoryName());
    }
    // Both are cleared so that exactly one of weight and volume is set below, even after the kind
    // was switched.
    item.setWeight(std::nullopt);
    item.setVolume(std::nullopt);
    // An unsigned whole number from the row: "12.5" gives 12.0 and "-3" gives 3.0.
    const double amount = quantity ? double(quantity->quantity()) : 0.0;
    // Code "0" means by weight; any other code, including "1", means by volume.
    if (item.format_no() == QLatin1String("0"))
        item.setWeight(amount);
    else
        item.setVolume(amount);
    if (type) {
        // A picked type brings its id; the item's own id stays only while its own name is still the one given,
        // so a typed name never goes out under another type's id.
        const QString typeName = type->typeName();
        if (type->cargoType())
            item.setType_no(type->typeNo());
        else if (!m_cargos || typeName != m_cargos->type_name())
            item.setType_no(QString());
        item.setType_name(typeName);
    }
}

void TNCargoEditViewController::didTouchUpNextButton(tk::Button *)
{
    writeDraft();
    // On refusal the draft stays, so the next confirm writes into the same draft again.
    const QString refusal = checkCargos(*m_draft);
    if (!refusal.isEmpty()) {
        TNUIUtils::showErrorMsg(refusal);
        return;
    }
    std::shared_ptr<TNCargos> accepted = m_draft;
    if (m_cargos) {
        *m_cargos = *m_draft; // the order's item, changed in place: it keeps its place in the list
        accepted = m_cargos;
    } else {
        // For a new item the draft itself becomes the edited item, so later confirms change it in
        // place.
        m_cargos = m_draft;
    }
    // Cleared so that a later confirm starts from a fresh copy of the accepted item.
    m_draft.reset();
    // The delegate is held weakly. If it is gone, the item is still accepted and the form still
    // closes.
    if (TNCargoEditViewControllerDelegate *delegate = m_delegate.get())
        delegate->didSubmitCargo(accepted, m_isNew);
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

#include "moc_TNCargoEditViewController.cpp"
