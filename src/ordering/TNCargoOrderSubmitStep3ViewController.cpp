/*
 * Step 3 collects insurance and a remark, then submits the order. The select cell reports the
 * insurance choice to didCargoInsureSelected, which turns the info cell on or off. "下一步" writes
 * the remark, cargo value and premium into the shared order, checks them and starts the save call.
 * The save manager is made once and reads the order's dictionary when the call runs. On success,
 * the navigation stack is replaced by its first screen plus a success screen showing the order
 * number taken from the answer.
 */
#include "ordering/TNCargoOrderSubmitStep3ViewController.h"

#include <cmath>

#include "ordering/TNCargoInsureInfoCell.h"
#include "ordering/TNCargoInsureSelectCell.h"
#include "ordering/TNCargoOrderRemarkCell.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNCargoOrderSubmitStep3ViewController)

namespace {
const QString kSelectCell = QStringLiteral("TNCargoInsureSelectCell");
const QString kCargoOrderSubmitStep3ScreenInfoCell = QStringLiteral("TNCargoInsureInfoCell");
const QString kRemarkCell = QStringLiteral("TNCargoOrderRemarkCell");
} // namespace

TNCargoOrderSubmitStep3ViewController::TNCargoOrderSubmitStep3ViewController(QObject *parent)
    : TNCargoOrderSubmitBaseViewController(parent)
{
}

QStringList TNCargoOrderSubmitStep3ViewController::makeCellIdArray() const
{
    // Row indices: 3 is the insurance choice, 4 a separator, 5 the insurance info and 6 the
    // remark.
    return baseCellIds()
        + QStringList { kSelectCell, QStringLiteral("TNSeparatorLineCell"), kCargoOrderSubmitStep3ScreenInfoCell,
                        kRemarkCell };
}

std::shared_ptr<TNOrderSaveAPIManager> TNCargoOrderSubmitStep3ViewController::orderSaveAPIManager()
{
    // The manager is made on first use and reused by every later submit.
    if (!m_orderSaveAPIManager) {
        // The params lambda reads the order when the call runs, so values written just before
        // loadData are the ones sent; a successful answer goes to orderSaveSucceeded.
        m_orderSaveAPIManager = calls().make<TNOrderSaveAPIManager>({
            .params = [this] {
                const std::shared_ptr<TNOrderInfo> order = orderInfo();
                return order ? order->toDictionary() : QVariantMap();
            },
            .success = [this](RTAPIBaseManager *m) { orderSaveSucceeded(m); },
            // Answers are judged by the envelope rule (the default): a refusal is no success, and shows the
            // answer's "desc" (which names the field to change) when it has one.
            .failureText = QStringLiteral("提交失败"),
        });
    }
    return m_orderSaveAPIManager;
}

void TNCargoOrderSubmitStep3ViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                          const tk::IndexPath &indexPath)
{
    TNCargoOrderSubmitBaseViewController::configureCell(cell, cellId, indexPath);
    if (auto *select = qobject_cast<TNCargoInsureSelectCell *>(cell)) {
        // The choice made on this row reaches didCargoInsureSelected.
        select->setDelegate(this);
    } else if (auto *remark = qobject_cast<TNCargoOrderRemarkCell *>(cell)) {
        // As in step 2, each remark cell object is filled from the order only once, so typing
        // survives a re-dequeue.
        if (m_filledRemark != cell) {
            const std::shared_ptr<TNOrderInfo> order = orderInfo();
            // With no order, a null text is passed, which empties the field.
            remark->setRemark(order ? order->remark() : QString());
            m_filledRemark = cell;
        }
    }
}

void TNCargoOrderSubmitStep3ViewController::didCargoInsureSelected(bool insure)
{
    m_noInsure = !insure;
    // cellForCellId makes the info row if needed, so it follows the choice even while off screen.
    if (auto *info = qobject_cast<TNCargoInsureInfoCell *>(cellForCellId(kCargoOrderSubmitStep3ScreenInfoCell)))
        info->setInsureEnabled(insure);
}

void TNCargoOrderSubmitStep3ViewController::didTouchUpNextButton(tk::Button *)
{
    const std::shared_ptr<TNOrderInfo> order = orderInfo();
    if (!order)
        return;
    auto *remark = qobject_cast<TNCargoOrderRemarkCell *>(cellForCellId(kRemarkCell));
    auto *info = qobject_cast<TNCargoInsureInfoCell *>(cellForCellId(kCargoOrderSubmitStep3ScreenInfoCell));
    // A missing remark cell stores an empty remark.
    order->setRemark(remark ? remark->remark() : QStringLiteral(""));
    // The service keeps a remark of 200 characters.
    constexpr int kMaxRemark = 200;
    // Spaces at the ends are not counted: 205 characters with 10 surrounding spaces count as 195
    // and pass.
    if (order->remark().trimmed().size() > kMaxRemark) {
        TNUIUtils::showErrorMsg(QStringLiteral("备注不能超过%1个字").arg(kMaxRemark));
        return;
    }
    if (m_noInsure) {
        // Without insurance, both the premium and the cargo value are cleared from the order.
        order->setInsure(std::nullopt);
        order->setCargo_price(std::nullopt);
    } else {
        // A missing info cell counts as a value of 0 and is refused below.
        const qint64 value = info ? info->cargoValue() : 0;
        order->setCargo_price(double(value));
        // Only whole values of 1 or more pass; 0 shows "请输入货物价值".
        if (value < 1) {
            TNUIUtils::showErrorMsg(QStringLiteral("请输入货物价值"));
            return;
        }
        // The premium is worked out in float: a value of 1000 at a rate of 0.003 gives 3.
        const float premium = float(value) * TNCargoInsureInfoView::insureScale();
        // A rate that is no number gives no premium rather than a NaN in the body.
        order->setInsure(std::isfinite(premium) ? std::optional<double>(double(premium)) : std::nullopt);
    }
    // The save call runs only after every check above has passed.
    orderSaveAPIManager()->loadData();
}

QString TNCargoOrderSubmitStep3ViewController::orderNoOf(const QVariant &answer)
{
    // The number is read from the "data" entry of the answer map; a missing entry is an invalid
    // variant and gives "".
    return orderNoOfData(answer.toMap().value(QStringLiteral("data")));
}

QString TNCargoOrderSubmitStep3ViewController::orderNoOf(const TNJsonValue &answer)
{
    // An object or a list has no scalar form: no number.
    return orderNoOfData(answer.value("data").toScalarVariant());
}

QString TNCargoOrderSubmitStep3ViewController::orderNoOfData(const QVariant &data)
{
    // Strings come back as they are, and integer types as decimal text. Whole doubles below 2^53
    // drop the fraction, so 12345.0 gives "12345"; other doubles use 17 significant digits, so 1.5
    // gives "1.5".
    switch (data.typeId()) {
    case QMetaType::QString:
        return data.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return data.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = data.toDouble();
        // NaN and infinities give no number.
        if (!std::isfinite(number))
            return {};
        // JSON numbers arrive as doubles: whole ones are written without a fraction.
        if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)
            return QString::number(qint64(number));
        // Seventeen significant digits are enough to carry any double back unchanged.
        return QString::number(number, 'g', 17);
    }
    default:
        // Booleans, null and every other type give an empty number.
        return {};
    }
}

void TNCargoOrderSubmitStep3ViewController::orderSaveSucceeded(RTAPIBaseManager *manager)
{
    tk::NavigationController *navigation = navigationController();
    // Without a navigation controller, the success screen is not shown.
    if (!navigation)
        return;
    auto *success = new TNCargoOrderSubmitSuccessViewController;
    success->setOrderNo(orderNoOf(manager->fetchedAnswer()));
    success->setHidesBottomBarWhenPushed(true);
    const QList<tk::ViewController *> stack = navigation->viewControllers();
    QList<tk::ViewController *> replaced;
    // Only the root screen is kept: [root, step 0, …, step 3] becomes [root, success], so back
    // does not return to the submitted form.
    if (!stack.isEmpty())
        replaced << stack.first();
    replaced << success;
    // The whole stack is swapped in one animated change.
    navigation->setViewControllers(replaced, true);
}

#include "moc_TNCargoOrderSubmitStep3ViewController.cpp"
