// The insurance and submission step on real screens against the fake service: the premium shown and the "insure"
// sent for rates and values (one table), the rate label frozen when built, the body of a whole flow key by key,
// "请输入货物价值" without a request, declining, one request for a double tap, a refused answer, and the
// success screen replacing the steps.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSet>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "model/TNJsonDocument.h"
#include "ordering/TNCargoInsureInfoCell.h"
#include "ordering/TNCargoInsureSelectCell.h"
#include "ordering/TNCargoLogisticsInfoCell.h"
#include "ordering/TNCargoOrderRemarkCell.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"
#include "ordering/TNCargoOrderSubmitStep3ViewController.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "ordering/TNCargoPaymentMethodCell.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

// A single endpoint name is shared by the stubs, the request counts and the recorded bodies, so
// every check looks at the same path.
const QString kSubmitStepSave = QStringLiteral("order/save.do");

// The fixture holds an order complete up to step 3: a line, a sender and a receiver in the line's
// cities, a pick-up time and one cargo. The save stub answers with an order number.
class SubmitStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // The default save reply is an order-number text, which the success screen later shows as
        // `orderNo`.
        service.on(kSubmitStepSave, Reply::ok("TN20261212000001"));
        order = std::make_shared<TNOrderInfo>();
        order->setLine(ordertest::shanghaiToGuangzhou());
        order->setSender(ordertest::contact("王建国", "上海市", "上海市"));
        // The receiver's type constant is sent as "1", as the whole-flow body check shows.
        order->setReceiver(ordertest::contact("陈晓梅", "广东省", "广州市", TNContactInfo::kTypeReceiver));
        order->logisticsInfo()->setExpect_time(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        // This cargo's name, format_no, weight and count reappear in the body check of the
        // whole-flow test.
        order->cargos().append(cargotest::item("螺纹钢", "0", 25, std::nullopt, 100, "螺纹钢", "40201"));
    }
    void TearDown() override { ordertest::closeConnections(); }

    // The stack is popped to the root first, so each call gives a fresh step 3 directly above the
    // root. The table test needs this because every case builds a new step, which also reads the
    // rate current at that moment.
    TNCargoOrderSubmitStep3ViewController *openStep()
    {
        stage.navigation->popToRootViewController(false);
        tarn::test::settle();
        auto *step = new TNCargoOrderSubmitStep3ViewController;
        step->setOrderInfo(order);
        stage.push(step);
        return step;
    }
    TNCargoInsureInfoView *info(TNCargoOrderSubmitStep3ViewController *step)
    {
        return step->cellFor<TNCargoInsureInfoCell>("TNCargoInsureInfoCell")->insureInfoView();
    }
    tk::TextField *remarkField(TNCargoOrderSubmitStep3ViewController *step)
    {
        return step->cellFor<TNCargoOrderRemarkCell>("TNCargoOrderRemarkCell")->remarkView()->remarkTextField();
    }
    // Types the value (pasted when the number pad has no key for it) and leaves the field for the remark.
    void enterValue(TNCargoOrderSubmitStep3ViewController *step, const QString &value)
    {
        // The value is entered and then focus moves to the remark field. Leaving the value field
        // is the end of editing that recomputes the premium, as the insurance-off test shows.
        tk::TextField *field = info(step)->cargoValueTextField();
        ASSERT_TRUE(ui::tap(field));
        if (field->keyboardAccepts(value))
            ASSERT_TRUE(ui::type(field, value));
        else
            field->setText(value);
        ASSERT_TRUE(ui::tap(remarkField(step)));
        EXPECT_FALSE(field->isFirstResponder());
    }
    void chooseInsurance(TNCargoOrderSubmitStep3ViewController *step, bool insure)
    {
        auto *select = step->cellFor<TNCargoInsureSelectCell>("TNCargoInsureSelectCell");
        // The remark below edits: the screen moved up for the keyboard, this row under the bar. A person closes
        // the keyboard first.
        ui::closeKeyboard();
        // Segment 0 takes the insurance and segment 1 declines it.
        ASSERT_TRUE(ui::tapSegment(select->insureSelectView()->checkSegmentedControl(), insure ? 0 : 1));
    }
    // The message the tap shows: read as the tap shows it, since a busy machine's settle may outlast the time
    // the message stays; a message shown later in the settle is read after it.
    QString tapNext()
    {
        ordertest::clearMessages();
        EXPECT_TRUE(ui::tap(QStringLiteral("下一步")));
        // The message is read immediately after the tap and again after the settle, and the
        // earlier non-empty one wins.
        const QString atOnce = ordertest::errorShown();
        tarn::test::settle();
        return atOnce.isEmpty() ? ordertest::errorShown() : atOnce;
    }
    void setRate(const QVariant &rate)
    {
        // The rate is stubbed under "tarn_insure_scale" and the config is refreshed. The wait
        // compares the values as text, so both "0.001" and 0 are recognised once the manager holds
        // them.
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{{"tarn_insure_scale", rate}}));
        TNAPIConfigGetManager::instance()->refreshData();
        ASSERT_TRUE(tarn::test::waitUntil(
            [&] { return TNAPIConfigGetManager::instance()->configForInsureScale().toString() == rate.toString(); }));
    }
    // This is the JSON body of the most recent save request, read as a map.
    QVariantMap lastBody() const { return service.last(kSubmitStepSave).json.toMap(); }

    FakeService service;
    ordertest::Stage stage;
    std::shared_ptr<TNOrderInfo> order;
};

} // namespace

TEST_F(SubmitStep, PremiumShownAndInsureSentForRatesAndValues)
{
    struct Case
    {
        QString value;
        QString shown;
        bool sent;
        float insure; // value × rate in single precision, unrounded
    };
    // Thirteen digits go beyond the integers a float holds exactly. At rate 0.0005 the product is
    // about 617283945 exactly, but 617284032 in single precision, and that single-precision value
    // is both shown and sent.
    const QString digits13 = QStringLiteral("1234567890123");
    // The entries run in order and each rate stays set for the entries after it. The entry with no
    // rate must come first because the default rate is never restored.
    const QList<std::pair<QVariant, QList<Case>>> table{
        {QVariant(), // rate absent: 0.0005
         {{"", "0", false, 0}, {"abc", "0", false, 0}, {"0", "0", false, 0},
          {"1999", "0", true, 1999.0f * 0.0005f}, {"2000", "1", true, 1.0f}, {"10000", "5", true, 5.0f},
          {digits13, "617284032", true, 617284032.0f}}},
        {QVariant("0.001"),
         {{"", "0", false, 0}, {"abc", "0", false, 0}, {"0", "0", false, 0},
          {"1999", "1", true, 1999.0f * 0.001f}, {"2000", "2", true, 2.0f}, {"10000", "10", true, 10.0f},
          {digits13, "1234568064", true, 1234568064.0f}}},
        {QVariant(0),
         {{"", "0", false, 0}, {"abc", "0", false, 0}, {"0", "0", false, 0}, {"1999", "0", true, 0.0f},
          {"2000", "0", true, 0.0f}, {"10000", "0", true, 0.0f}, {digits13, "0", true, 0.0f}}},
    };
    // This guards the table itself: if the float and double products were equal, the insure checks
    // could not tell which precision was sent.
    EXPECT_NE(double(1999.0f * 0.0005f), 1999 * 0.0005) << "single precision is what is sent";
    for (const auto &[rate, cases] : table) {
        if (rate.isValid())
            setRate(rate);
        for (const Case &c : cases) {
            SCOPED_TRACE(("rate " + rate.toString() + " value " + c.value).toStdString());
            // Each case gets its own step, so no value or premium carries over from the previous
            // case.
            auto *step = openStep();
            enterValue(step, c.value);
            EXPECT_EQ(info(step)->insureValueTextField()->text(), c.shown);
            const int before = service.count(kSubmitStepSave);
            if (!c.sent) {
                // Empty text, "abc" and "0" all count as no value. The tap shows the prompt, sends
                // no request and leaves the step on top.
                EXPECT_EQ(tapNext(), "请输入货物价值");
                EXPECT_EQ(service.count(kSubmitStepSave), before) << "nothing sent";
                EXPECT_EQ(stage.top(), step);
                continue;
            }
            EXPECT_EQ(tapNext(), "");
            ASSERT_TRUE(service.waitForRequests(before + 1, kSubmitStepSave));
            const QVariantMap body = lastBody();
            EXPECT_EQ(body.value("cargo_price").toLongLong(), c.value.toLongLong());
            ASSERT_TRUE(body.contains("insure"));
            // The body's JSON number comes back as a double, so it is narrowed to float before
            // being compared with the table's single-precision product.
            EXPECT_EQ(float(body.value("insure").toDouble()), c.insure);
            EXPECT_EQ(body.value("noInsure"), QVariant(false));
            // Waiting for the success screen ends the case with the flow finished, before the next
            // case's `openStep` pops back to the root.
            ASSERT_TRUE(tarn::test::waitUntil(
                [&] { return qobject_cast<TNCargoOrderSubmitSuccessViewController *>(stage.top()) != nullptr; }));
        }
    }
}

TEST_F(SubmitStep, RateLabelKeepsTheRateOfItsMakingWhileThePremiumFollowsTheRate)
{
    auto *step = openStep();
    // The default rate of 0.0005 is shown as a percentage with two decimals.
    EXPECT_EQ(info(step)->insureScaleLabel()->text(), "(费率0.05%)");
    setRate("0.001");
    enterValue(step, "10000");
    // The premium already uses the new rate: 10000 × 0.001 = 10. The label built earlier still
    // shows the old rate.
    EXPECT_EQ(info(step)->insureValueTextField()->text(), "10");
    EXPECT_EQ(info(step)->insureScaleLabel()->text(), "(费率0.05%)");
    EXPECT_EQ(openStep() != nullptr, true);
    // A step built after the rate change shows the new rate in its label.
    EXPECT_EQ(info(qobject_cast<TNCargoOrderSubmitStep3ViewController *>(stage.top()))->insureScaleLabel()->text(),
              "(费率0.10%)");
    ui::saveShot(stage.navigation->view()->window(), "order_step3");
}

TEST_F(SubmitStep, InsuranceOffShowsNoPremiumUntilTheValueIsEditedAgain)
{
    auto *step = openStep();
    chooseInsurance(step, false);
    EXPECT_TRUE(step->noInsure());
    enterValue(step, "10000");
    // While insurance is declined, the premium field stays empty even after a value is entered.
    EXPECT_EQ(info(step)->insureValueTextField()->text(), "");
    chooseInsurance(step, true);
    EXPECT_FALSE(step->noInsure());
    // Switching insurance back on does not recompute the premium. Only the next end of editing on
    // the value field does.
    EXPECT_EQ(info(step)->insureValueTextField()->text(), "") << "not before the next end of editing";
    enterValue(step, "10000");
    EXPECT_EQ(info(step)->insureValueTextField()->text(), "5");
    chooseInsurance(step, false);
    EXPECT_EQ(info(step)->insureValueTextField()->text(), "") << "emptied";
    // Emptying the premium leaves the entered value in place.
    EXPECT_EQ(info(step)->cargoValue(), 10000);
}

// Steps 1 to 3 are walked through the real screens, so the body reflects what each step writes
// into the shared order.
TEST_F(SubmitStep, ABodyAfterAWholeFlowHasTheKeysOfTheOrderAndNoMore)
{
    order->cargo_img().append(QStringLiteral("http://127.0.0.1/files/upload/a.jpg"));
    auto *step1 = new TNCargoOrderSubmitStep1ViewController;
    step1->setOrderInfo(order);
    stage.push(step1);
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *step2 = ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(stage.navigation);
    ASSERT_NE(step2, nullptr);
    auto *payment = step2->cellFor<TNCargoPaymentMethodCell>("TNCargoPaymentMethodCell");
    // Payment segment 1 is sent as pay_type 1 with the name "月结".
    ASSERT_TRUE(ui::tapSegment(payment->paymentMethodView()->methodSegmentedControl(), 1));
    auto *delivery = step2->cellFor<TNCargoLogisticsInfoCell>("TNCargoLogisticsInfoCell");
    // Receive-type segment 1 is sent as receive_type "1" with its name "网点自取". The send type is
    // left at its default and goes out as "0".
    ASSERT_TRUE(ui::tapSegment(delivery->infoView()->receiveTypeSegmentedControl(), 1));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *step3 = ui::waitForScreen<TNCargoOrderSubmitStep3ViewController>(stage.navigation);
    ASSERT_NE(step3, nullptr);
    enterValue(step3, "10000");
    ASSERT_TRUE(ui::type(remarkField(step3), "易碎, 轻放"));
    EXPECT_EQ(tapNext(), "");
    ASSERT_TRUE(service.waitForRequests(1, kSubmitStepSave));

    const tarn::test::RecordedRequest request = service.last(kSubmitStepSave);
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.contentType().startsWith("application/json")) << request.contentType().toStdString();
    const QVariantMap body = request.json.toMap();
    const QStringList keys = body.keys();
    // The key sets are compared as sets, so any extra or missing top-level key fails regardless of
    // order.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"line", "sender", "receiver", "logisticsInfo", "cargos", "cargo_img", "pay_type",
                             "pay_type_name", "remark", "cargo_price", "insure", "status", "outer_status",
                             "noInsure"}));
    const QVariantMap line = body.value("line").toMap();
    EXPECT_EQ(line.value("id"), "L100");
    EXPECT_EQ(line.value("start_city"), "上海市");
    EXPECT_EQ(line.value("end_province"), "广东省");
    EXPECT_EQ(line.value("end_city"), "广州市");
    EXPECT_EQ(body.value("sender").toMap().value("name"), "王建国");
    EXPECT_EQ(body.value("receiver").toMap().value("city"), "广州市");
    EXPECT_EQ(body.value("receiver").toMap().value("type"), "1");
    const QVariantMap logistics = body.value("logisticsInfo").toMap();
    const QStringList logisticsKeys = logistics.keys();
    EXPECT_EQ(QSet<QString>(logisticsKeys.begin(), logisticsKeys.end()),
              (QSet<QString>{"expect_time", "send_type", "send_type_name", "receive_type", "receive_type_name",
                             "expected_arrive_time"}));
    // The fixture's pick-up time is sent as text in the form year-month-day hours:minutes:seconds.
    EXPECT_EQ(logistics.value("expect_time"), "2026-12-14 09:30:00");
    EXPECT_EQ(logistics.value("send_type"), "0");
    EXPECT_EQ(logistics.value("send_type_name"), "上门收货");
    EXPECT_EQ(logistics.value("receive_type"), "1");
    EXPECT_EQ(logistics.value("receive_type_name"), "网点自取");
    // `expected_arrive_time` arrives as zero in this flow.
    EXPECT_EQ(logistics.value("expected_arrive_time").toLongLong(), 0);
    const QVariantList cargos = body.value("cargos").toList();
    ASSERT_EQ(cargos.size(), 1);
    EXPECT_EQ(cargos.first().toMap().value("name"), "螺纹钢");
    EXPECT_EQ(cargos.first().toMap().value("format_no"), "0");
    EXPECT_EQ(cargos.first().toMap().value("weight").toDouble(), 25);
    EXPECT_EQ(cargos.first().toMap().value("count").toLongLong(), 100);
    EXPECT_EQ(body.value("cargo_img").toList(), QVariantList{"http://127.0.0.1/files/upload/a.jpg"});
    EXPECT_EQ(body.value("pay_type").toLongLong(), 1);
    EXPECT_EQ(body.value("pay_type_name"), "月结");
    EXPECT_EQ(body.value("remark"), "易碎, 轻放");
    EXPECT_EQ(body.value("cargo_price").toDouble(), 10000);
    EXPECT_EQ(body.value("insure").toDouble(), 5);
    EXPECT_EQ(body.value("status").toLongLong(), 0);
    EXPECT_EQ(body.value("outer_status").toLongLong(), 0);
    EXPECT_EQ(body.value("noInsure"), QVariant(false));
}

TEST_F(SubmitStep, DecliningSendsNeitherPremiumNorValueAndAnEmptyRemark)
{
    // An earlier insured attempt refused for its value left a value in the order.
    auto *step = openStep();
    // A value of "0" is refused without a request, but the order still ends up holding a cargo
    // price, which is checked just below.
    enterValue(step, "0");
    EXPECT_EQ(tapNext(), "请输入货物价值");
    EXPECT_EQ(service.count(kSubmitStepSave), 0);
    ASSERT_TRUE(order->cargo_price().has_value());

    chooseInsurance(step, false);
    enterValue(step, "abc"); // not examined
    EXPECT_EQ(tapNext(), "");
    ASSERT_TRUE(service.waitForRequests(1, kSubmitStepSave));
    const QVariantMap body = lastBody();
    // Declining leaves both insure and cargo_price out of the body, even though the order holds a
    // cargo price from the refused attempt.
    EXPECT_FALSE(body.contains("insure"));
    EXPECT_FALSE(body.contains("cargo_price"));
    EXPECT_EQ(body.value("noInsure"), QVariant(false));
    ASSERT_TRUE(body.contains("remark"));
    // The remark is sent as an empty string, never null, when nothing was typed.
    EXPECT_EQ(body.value("remark").typeId(), QMetaType::QString);
    EXPECT_EQ(body.value("remark"), "");
}

TEST_F(SubmitStep, ADoubleTapSendsOneRequest)
{
    Gate gate; // the save runs until both taps are done
    Reply slow = Reply::ok("TN1");
    slow.gate = gate.handle();
    service.on(kSubmitStepSave, slow);
    auto *step = openStep();
    enterValue(step, "2000");
    // The second tap reaches the step while the gated save is still loading, and it sends nothing
    // more.
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    EXPECT_TRUE(step->orderSaveAPIManager()->isLoading());
    gate.open();
    ASSERT_TRUE(tarn::test::waitUntil(
        [&] { return qobject_cast<TNCargoOrderSubmitSuccessViewController *>(stage.top()) != nullptr; }));
    // The settle after the success screen gives any late second request time to arrive before the
    // count is checked.
    tarn::test::settle();
    EXPECT_EQ(service.count(kSubmitStepSave), 1);
}

TEST_F(SubmitStep, ARefusalShowsTheAnswersDescAFailureSubmitFailedAndBothKeepTheStepAndTheOrder)
{
    struct Case
    {
        const char *name;
        Reply reply;
        QString shown;
    };
    // A non-empty "desc" in the answer is shown as it stands. An empty desc, an HTTP 500 and an
    // unparsable JSON body all fall back to "提交失败".
    const QList<Case> failures{
        {"refused with a desc", Reply::envelope("QZ10001", "货物名称不能超过32个字", "TN9"), "货物名称不能超过32个字"},
        {"refused without a desc", Reply::envelope("QZ10001", ""), "提交失败"},
        {"not logged in", Reply::envelope("QZ99999", "请先登录"), "请先登录"},
        {"server error", Reply::text("oops", 500), "提交失败"},
        {"broken body", Reply::text("{", 200, "application/json"), "提交失败"},
    };
    auto *step = openStep();
    enterValue(step, "10000");
    ASSERT_TRUE(ui::type(remarkField(step), "下午装货"));
    int sent = 0;
    for (const Case &c : failures) {
        SCOPED_TRACE(c.name);
        service.on(kSubmitStepSave, c.reply);
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
        // Each tap sends exactly one request, so the expected count rises by one with every case.
        ASSERT_TRUE(service.waitForRequests(++sent, kSubmitStepSave));
        ASSERT_TRUE(tarn::test::waitUntil([&] { return ordertest::errorShown() == c.shown; }))
            << ordertest::errorShown().toStdString();
        // After every kind of failure the step, the order, the remark, the price and the field's
        // text are all unchanged, so a retry needs no re-entry.
        EXPECT_EQ(stage.top(), step);
        EXPECT_EQ(step->orderInfo(), order);
        EXPECT_EQ(order->remark(), "下午装货");
        EXPECT_EQ(order->cargo_price(), 10000);
        EXPECT_EQ(info(step)->cargoValueTextField()->text(), "10000");
    }
    // A remark longer than the service keeps is refused here, naming the limit.
    remarkField(step)->setText(QString(201, QChar(0x8d27)));
    EXPECT_EQ(tapNext(), "备注不能超过200个字");
    EXPECT_EQ(service.count(kSubmitStepSave), sent);
    // Exactly 200 characters passes.
    remarkField(step)->setText(QString(200, QChar(0x8d27)));
    // Ready to submit again.
    service.on(kSubmitStepSave, Reply::ok(12345));
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *success = ui::waitForScreen<TNCargoOrderSubmitSuccessViewController>(stage.navigation);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->orderNo(), "12345") << "a number is taken as its text";
}

TEST_F(SubmitStep, SuccessReplacesTheStepsWithTheSuccessScreenAboveTheRoot)
{
    auto *step1 = new TNCargoOrderSubmitStep1ViewController;
    step1->setOrderInfo(order);
    stage.push(step1);
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    ASSERT_NE(ui::waitForScreen<TNCargoOrderSubmitStep2ViewController>(stage.navigation), nullptr);
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *step3 = ui::waitForScreen<TNCargoOrderSubmitStep3ViewController>(stage.navigation);
    ASSERT_NE(step3, nullptr);
    // The guarded pointer turns null once step 3 is deleted, which the test waits for after the
    // success screen appears.
    QPointer<TNCargoOrderSubmitStep3ViewController> gone(step3);
    enterValue(step3, "2000");
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
    auto *success = ui::waitForScreen<TNCargoOrderSubmitSuccessViewController>(stage.navigation);
    ASSERT_NE(success, nullptr);
    // After success, the navigation stack holds only the root and the success screen: steps 1 to 3
    // are gone from it.
    EXPECT_EQ(stage.navigation->viewControllers(), (QList<tk::ViewController *>{stage.root, success}));
    EXPECT_TRUE(stage.navigation->lastTransitionAnimated());
    EXPECT_TRUE(success->hidesBottomBarWhenPushed());
    EXPECT_TRUE(stage.navigation->isToolbarHidden());
    EXPECT_EQ(success->orderNo(), "TN20261212000001");
    EXPECT_EQ(success->title(), "提交运单");
    TNCargoOrderSubmitSuccessView *view = success->successView();
    EXPECT_EQ(view->successLabel()->text(), "您的运单提交成功!");
    EXPECT_EQ(view->descLabel()->text(), "我们将很快与您联系确认运单, 请稍候");
    EXPECT_EQ(view->openOrderButton()->title(), "查看运单");
    EXPECT_EQ(view->backButton()->title(), "返回首页");
    // The hot-line number in the button title comes from the config manager, not from a fixed
    // text.
    EXPECT_EQ(view->telButton()->title(),
              "客户服务热线: " + TNAPIConfigGetManager::instance()->configForHotLine());
    ui::saveShot(stage.navigation->view()->window(), "order_submit_success");
    // The steps go with the loop's deferred deletions.
    TARN_WAIT_UNTIL(gone.isNull());

    // Its back button leads to the root.
    ASSERT_TRUE(ui::tapBack(stage.navigation));
    TARN_WAIT_UNTIL(stage.top() == stage.root);
}

// `orderNoOf` returns text data as it stands. A whole number is written without a fraction even
// when it arrives as a double, a fraction keeps its decimals, and null, absent, object, list and
// flag data all give an empty number.
TEST(OrderNumber, TextOrNumberElseMissing)
{
    struct Case
    {
        const char *name;
        QVariant data;
        QString orderNo;
    };
    const QList<Case> cases{
        {"text", "TN2026", "TN2026"},
        {"whole number as JSON gives it", 20261212000001.0, "20261212000001"},
        {"integer", qint64(42), "42"},
        {"fraction", 12.5, "12.5"},
        {"null", QVariant::fromValue(nullptr), ""},
        {"missing", QVariant(), ""},
        {"object", QVariantMap{{"id", "TN1"}}, ""},
        {"list", QVariantList{"TN1"}, ""},
        {"flag", true, ""},
    };
    for (const Case &c : cases) {
        QVariantMap answer{{"status", "QZ00000"}};
        // The "missing" case leaves the "data" key out entirely, unlike "null", which stores a
        // null value.
        if (c.data.isValid())
            answer.insert("data", c.data);
        EXPECT_EQ(TNCargoOrderSubmitStep3ViewController::orderNoOf(answer), c.orderNo) << c.name;
        // The same answer is turned into JSON text and parsed back, so `orderNoOf` is checked on
        // both a variant map and a parsed document root.
        const auto parsed = TNJsonDocument::parse(QJsonDocument::fromVariant(answer).toJson());
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(TNCargoOrderSubmitStep3ViewController::orderNoOf(parsed->root()), c.orderNo) << c.name;
    }
}

TEST(InsureRows, IntegerValueOfTextsAndClampedPremium)
{
    struct Case
    {
        QString text;
        qint64 value;
    };
    const QList<Case> cases{
        {"", 0}, {"abc", 0}, {"120abc", 120}, {"  42", 42}, {"-7", -7}, {"+8", 8}, {"1234567890123", 1234567890123},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999999", std::numeric_limits<qint64>::min()},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNCargoInsureInfoView::integerValue(c.text), c.value) << c.text.toStdString();

    // The premium is value × rate: 10000 × 0.0005 = 5, and a negative value keeps its sign.
    EXPECT_EQ(TNCargoInsureInfoView::premium(10000, 0.0005f), 5);
    EXPECT_EQ(TNCargoInsureInfoView::premium(-10000, 0.0005f), -5);
    // An overflowing product is clamped to the qint64 limit on its own side, and a NaN rate gives
    // 0.
    EXPECT_EQ(TNCargoInsureInfoView::premium(std::numeric_limits<qint64>::max(), 1000.0f),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(TNCargoInsureInfoView::premium(std::numeric_limits<qint64>::min(), 1000.0f),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(TNCargoInsureInfoView::premium(1, std::numeric_limits<float>::quiet_NaN()), 0);
    // The rate is shown as a percentage with two decimals: 0.0005 becomes 0.05% and 0.001 becomes
    // 0.10%.
    EXPECT_EQ(TNCargoInsureInfoView::rateText(0.0005f), "(费率0.05%)");
    EXPECT_EQ(TNCargoInsureInfoView::rateText(0.001f), "(费率0.10%)");

    TNCargoOrderRemarkView remark;
    // The remark is never null: a fresh view and a view given a null string both return an empty
    // string.
    EXPECT_EQ(remark.remark().isNull(), false);
    EXPECT_EQ(remark.remark(), "");
    remark.setRemark("轻放");
    EXPECT_EQ(remark.remark(), "轻放");
    remark.setRemark(QString());
    EXPECT_EQ(remark.remark(), "");
    EXPECT_EQ(remark.remarkTextField()->placeholder(), "请填写备注信息");
}
