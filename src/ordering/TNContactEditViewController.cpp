/*
 * Edits one contact through a form. When the view loads, fillForm puts the opener's contact into
 * the fields, and on "保存" writeDraft copies the fields and the type row into a separate draft,
 * whose dictionary the save manager sends once checkContact passes. Only the success hook copies
 * the draft into the opener's object and tells the delegate, so a refused or failed save leaves
 * the opener's contact as it was. setContactInfo sets the contact and its draft together, which is
 * why writeDraft calls contactInfo() first. The type row is set from the contact once, on its
 * first configureCell.
 */
#include "ordering/TNContactEditViewController.h"

#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCityFormTextField.h"
#include "model/TNAddress.h"
#include "model/TNAddressBean.h"
#include "ordering/TNContactTypeCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNContactEditViewController)

namespace {
// Row ids: each names the cell class registered for it, and the text rows also key the form's
// fields.
const QString kContactEditScreenTypeCell = QStringLiteral("TNContactTypeCell");
const QString kContactEditScreenNameCell = QStringLiteral("TNContactNameCell");
const QString kContactEditScreenPhoneCell = QStringLiteral("TNContactPhoneCell");
const QString kTelCell = QStringLiteral("TNContactTelCell");
const QString kCompanyCell = QStringLiteral("TNContactCompanyCell");
const QString kContactEditScreenCityCell = QStringLiteral("TNContactCityCell");
const QString kContactEditScreenAddressCell = QStringLiteral("TNContactAddressCell");
const QString kContactEditScreenLine = QStringLiteral("TNSeparatorLineCell");

// The dictionary round trip makes the draft a separate object from the opener's contact; if the
// dictionary does not read back, an empty contact becomes the draft.
std::shared_ptr<TNContactInfo> copyOf(const TNContactInfo &contact)
{
    auto copy = TNContactInfo::initWithDictionary(contact.toDictionary());
    return copy ? copy : std::make_shared<TNContactInfo>();
}

// Writes field by field into the existing object, so anyone holding the opener's pointer sees the
// saved values, id and member_no included.
void copyInto(TNContactInfo &to, const TNContactInfo &from)
{
    to.setId(from.id());
    to.setMember_no(from.member_no());
    to.setName(from.name());
    to.setPhone(from.phone());
    to.setCompany(from.company());
    to.setTel(from.tel());
    to.setProvince(from.province());
    to.setCity(from.city());
    to.setAddress(from.address());
    to.setType(from.type());
    to.setIsdefault(from.isdefault());
}
} // namespace

TNContactEditViewController::TNContactEditViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .backgroundImage = QStringLiteral("topbar.png")});
}

// One or more prefixes of 13, 14, 15, 17 or 18 plus a digit, then exactly eight digits:
// 13812345678 matches, 16612345678 does not.
QString TNContactEditViewController::mobileNumberRule()
{
    return QStringLiteral("^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\\d{8})$");
}

// The first failing check wins, in this order: name, then phone or tel, then the mobile format
// only when a phone was typed, then city and address. For example, a name, no phone, a tel, a city
// and an address give an empty answer; province is never checked.
QString TNContactEditViewController::checkContact(const TNContactInfo &contact)
{
    if (TNString::isEmpty(contact.name()))
        return QStringLiteral("请输入姓名");
    if (TNString::isEmpty(contact.phone()) && TNString::isEmpty(contact.tel()))
        return QStringLiteral("请输入手机号码或公司电话");
    if (!TNString::isEmpty(contact.phone()) && !TNString::isValidWithRegex(contact.phone(), mobileNumberRule()))
        return QStringLiteral("请输入正确手机号码");
    if (TNString::isEmpty(contact.city()) || TNString::isEmpty(contact.address()))
        return QStringLiteral("请输入详细地址");
    return {};
}

std::shared_ptr<TNContactInfo> TNContactEditViewController::contactInfo()
{
    // Made through setContactInfo so a draft is made alongside the new empty contact.
    if (!m_contactInfo)
        setContactInfo(std::make_shared<TNContactInfo>());
    return m_contactInfo;
}

void TNContactEditViewController::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    // Setting a contact discards earlier draft edits; a null contact leaves the draft null until
    // contactInfo() next makes both.
    m_draft = contactInfo ? copyOf(*contactInfo) : nullptr;
}

TNNextButtonView *TNContactEditViewController::toolbarView()
{
    // The factory builds the "保存" button view with this controller as its delegate, so taps reach
    // didTouchUpNextButton.
    return toolbarContentAs<TNNextButtonView>([this] { return TNNextButtonView::make(this, QStringLiteral("保存")); });
}

std::shared_ptr<TNContactSaveAPIManager> TNContactEditViewController::contactSaveAPIManager()
{
    // Made once and kept, so every later save reuses this manager and its hooks.
    if (!m_contactSaveAPIManager) {
        TNCalls::Hooks hooks;
        // params and checkParams both work on m_draft: params fills it from the form, and
        // checkParams refuses it with checkContact's message shown as an error.
        hooks.params = [this] { return writeDraft(); };
        hooks.checkParams = [this](RTAPIBaseManager *, const QVariantMap &) {
            const QString refusal = checkContact(*m_draft);
            if (refusal.isEmpty())
                return true;
            TNUIUtils::showErrorMsg(refusal);
            return false;
        };
        // Only a success copies the draft into the opener's contact; a failure shows "保存失败" and
        // leaves that contact untouched.
        hooks.success = [this](RTAPIBaseManager *) { saved(); };
        hooks.failureText = QStringLiteral("保存失败");
        m_contactSaveAPIManager = calls().make<TNContactSaveAPIManager>(std::move(hooks));
    }
    return m_contactSaveAPIManager;
}

// Each entry is named as its row, which binds it.
void TNContactEditViewController::configForm(tk::FormModel *form)
{
    // Four plain text fields keyed by their row ids; the city row gets its own field type, which
    // holds a TNAddressBean rather than text.
    for (const QString &key : {kContactEditScreenNameCell, kContactEditScreenPhoneCell, kTelCell, kCompanyCell})
        form->addTextField(key, true);
    form->addField(new TNCityFormTextField(kContactEditScreenCityCell, form));
    form->addTextField(kContactEditScreenAddressCell, true);
}

QStringList TNContactEditViewController::makeCellIdArray() const
{
    // Separator rows sit between the data rows; didSelectRowAtIndexPath looks rows up by index in
    // this list, so the city row's position decides which tap opens the picker.
    return { kContactEditScreenTypeCell,
             QStringLiteral("TNHomeSeparatorCell"),
             kContactEditScreenNameCell,
             kContactEditScreenLine,
             kContactEditScreenPhoneCell,
             kContactEditScreenLine,
             kTelCell,
             kContactEditScreenLine,
             kCompanyCell,
             kContactEditScreenLine,
             kContactEditScreenCityCell,
             kContactEditScreenLine,
             kContactEditScreenAddressCell,
             kContactEditScreenLine };
}

void TNContactEditViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    initView();
}

void TNContactEditViewController::initView()
{
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
    // Called for its side effect of building the toolbar's save button.
    toolbarView();
    fillForm();
}

void TNContactEditViewController::fillForm()
{
    // contactInfo() makes an empty contact when none was set, so a new contact opens with empty
    // fields.
    const std::shared_ptr<TNContactInfo> contact = contactInfo();
    form()->setValue(kContactEditScreenNameCell, contact->name());
    form()->setValue(kContactEditScreenPhoneCell, contact->phone());
    form()->setValue(kTelCell, contact->tel());
    form()->setValue(kCompanyCell, contact->company());
    form()->setValue(kContactEditScreenAddressCell, contact->address());
    // Two separate nodes: the field shows "province city" even when both names are the same.
    auto province = std::make_shared<TNAddress>();
    province->setFullname(contact->province());
    auto city = std::make_shared<TNAddress>();
    city->setFullname(contact->city());
    form()->setValue(kContactEditScreenCityCell, QVariant::fromValue(TNAddressBean::initWithProvince(province, city)));
}

void TNContactEditViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    // Only the type row is configured here; the other rows take their values from the form.
    if (auto *type = qobject_cast<TNContactTypeCell *>(cell)) {
        // The contact's type once; the person's later choice stays.
        if (!m_typeShown) {
            m_typeShown = true;
            bool ok = false;
            // For example, type "1" selects segment 1 when the control has more than one segment,
            // "x" or an out-of-range number selects 0, and a null type leaves the control's own
            // selection.
            const int index = contactInfo()->type().toInt(&ok);
            const int count = type->valueSegmentedControl()->numberOfSegments();
            if (!contactInfo()->type().isNull())
                type->valueSegmentedControl()->setSelectedSegmentIndex(ok && index >= 0 && index < count ? index : 0);
        }
    }
}

void TNContactEditViewController::viewWillDisappear(bool animated)
{
    TNTableViewController::viewWillDisappear(animated);
    // Ends editing as the view leaves, after the base class's handling.
    endEditing();
}

// Each tap starts a load, and the parameters, check, success and failure all run through the
// manager's hooks.
void TNContactEditViewController::didTouchUpNextButton(tk::Button *) { contactSaveAPIManager()->loadData(); }

void TNContactEditViewController::didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean)
{
    // A null bean clears the field rather than storing an empty pointer.
    form()->setValue(kContactEditScreenCityCell, addressBean ? QVariant::fromValue(addressBean) : QVariant());
}

void TNContactEditViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    // Only the city row reacts; QStringList::value gives an empty string for a row past the list's
    // end, so such a tap is ignored.
    if (cellIdArray().value(indexPath.row()) != kContactEditScreenCityCell)
        return;
    tableView->deselectRowAtIndexPath(indexPath, false);
    // This controller becomes the picker's delegate, so the choice comes back through
    // didSelectAddress.
    auto *picker = new TNAddressSelectViewController;
    picker->setSelectDelegate(this);
    picker->setHidesBottomBarWhenPushed(true);
    push(picker);
}

int TNContactEditViewController::chosenType()
{
    auto *type = cellForClass<TNContactTypeCell>();
    const int index = type ? type->valueSegmentedControl()->selectedSegmentIndex() : 0;
    // With no type row found, or a negative index for no selection, the type is 0.
    return index < 0 ? 0 : index;
}

QVariantMap TNContactEditViewController::writeDraft()
{
    // Called only for its side effect: when no contact is set it makes one and its draft, so
    // m_draft is not null below.
    contactInfo();
    TNContactInfo &draft = *m_draft;
    draft.setType(QString::number(chosenType()));
    draft.setName(form()->value(kContactEditScreenNameCell).toString());
    draft.setPhone(form()->value(kContactEditScreenPhoneCell).toString());
    draft.setTel(form()->value(kTelCell).toString());
    draft.setCompany(form()->value(kCompanyCell).toString());
    const QVariant place = form()->value(kContactEditScreenCityCell);
    // A city value that is not an address bean leaves both city and province empty, and
    // checkContact then refuses the contact.
    const auto bean = place.canConvert<std::shared_ptr<TNAddressBean>>()
                          ? place.value<std::shared_ptr<TNAddressBean>>()
                          : nullptr;
    draft.setCity(bean && bean->city() ? bean->city()->fullname() : QString());
    draft.setProvince(bean && bean->province() ? bean->province()->fullname() : QString());
    draft.setAddress(form()->value(kContactEditScreenAddressCell).toString());
    return draft.toDictionary();
}

void TNContactEditViewController::saved()
{
    // Only now does the opener's contact take the saved values.
    copyInto(*contactInfo(), *m_draft);
    // The delegate is held weakly; one that is already gone is skipped.
    if (TNContactEditViewControllerDelegate *delegate = m_contactEditDelegate.get())
        delegate->didSaveContactInfo(nullptr);
}

#include "moc_TNContactEditViewController.cpp"
