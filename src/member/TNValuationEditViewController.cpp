/*
 * Runs the rating form: six rows (stars, separator, photo upload, separator, comment, submit).
 * valuationParams gathers their current values into a TNOrderValuation and converts it to the
 * request body. The submit button starts the save manager, which is made once with hooks that pull
 * the params at send time. On success, saved() shows the confirmation and pops the form.
 */
#include "member/TNValuationEditViewController.h"

#include "member/TNValuationContentEditCell.h"
#include "member/TNValuationPhotoUploadCell.h"
#include "member/TNValuationStarCell.h"
#include "model/TNOrderValuation.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNValuationEditViewController)

TNValuationEditViewController::TNValuationEditViewController(QObject *parent) : TNMemberFormViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNValuationEditViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNValuationStarCell"),        QStringLiteral("TNHomeSeparatorCell"),
            QStringLiteral("TNValuationPhotoUploadCell"), QStringLiteral("TNHomeSeparatorCell"),
            QStringLiteral("TNValuationContentEditCell"), QStringLiteral("TNValuationSubmitCell")};
}

void TNValuationEditViewController::viewDidLoad()
{
    TNMemberFormViewController::viewDidLoad();
    setTitle(QStringLiteral("发表评价"));
}

TNValuationStarCell *TNValuationEditViewController::starCell() { return cellForClass<TNValuationStarCell>(); }

TNValuationPhotoUploadCell *TNValuationEditViewController::photoUploadCell()
{
    return cellForClass<TNValuationPhotoUploadCell>();
}

TNValuationContentEditCell *TNValuationEditViewController::contentEditCell()
{
    return cellForClass<TNValuationContentEditCell>();
}

std::shared_ptr<TNAPIValuationSaveManager> TNValuationEditViewController::valuationSaveManager()
{
    // Made on first use and kept, so repeated taps go through the same manager.
    if (!m_valuationSaveManager) {
        TNCalls::Hooks hooks;
        // The params are read when the request is built, not when the manager is made, so the
        // latest entries are sent.
        hooks.params = [this] { return valuationParams(); };
        hooks.success = [this](RTAPIBaseManager *) { saved(); };
        // Any failure: silent, the entries stay for another try.
        m_valuationSaveManager = calls().make<TNAPIValuationSaveManager>(std::move(hooks));
    }
    return m_valuationSaveManager;
}

QVariantMap TNValuationEditViewController::valuationParams()
{
    // A fresh valuation is built on each call, with only the order number, comment, photos and
    // star items set before conversion.
    auto valuation = std::make_shared<TNOrderValuation>();
    valuation->setOrderNo(m_orderNo);
    TNValuationContentEditCell *content = contentEditCell();
    // Sent as typed; an empty comment still goes as "" (a null text would be left out).
    const QString typed = content ? content->textView()->text() : QString();
    valuation->setContent(typed.isNull() ? QString(QLatin1String("")) : typed);
    TNValuationPhotoUploadCell *photos = photoUploadCell();
    // Without the upload cell, the body carries an empty picture list.
    valuation->setPhotos(photos ? *photos->photos() : QVariantList());
    // Without the star cell, no items are set.
    if (TNValuationStarCell *stars = starCell())
        valuation->setItems(stars->stars());
    return valuation->toDictionary();
}

void TNValuationEditViewController::didTouchUpSubmitButton(tk::Button *) { valuationSaveManager()->loadData(); }

void TNValuationEditViewController::saved()
{
    TNUIUtils::showSuccessMsg(QStringLiteral("评价成功"));
    // The form pops only when it is on a navigation stack.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

#include "moc_TNValuationEditViewController.cpp"
