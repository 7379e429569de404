#pragma once
// The valuation form "发表评价": five aspects at five stars to begin with, pictures ("发表图片", uploaded at once),
// a comment, and "发表评价", which sends the valuation of the order to "valuation/save.do" as JSON. Success shows
// "评价成功" and closes the form; a failure leaves everything as it was, to be sent again. The form checks nothing.
#include <QString>
#include <QVariantMap>
#include <memory>

#include "member/TNAPIValuationSaveManager.h"
#include "member/TNMemberFormViewController.h"

class TNValuationStarCell;
class TNValuationPhotoUploadCell;
class TNValuationContentEditCell;

class TNValuationEditViewController : public TNMemberFormViewController
{
    Q_OBJECT
public:
    explicit TNValuationEditViewController(QObject *parent = nullptr);

    QString orderNo() const { return m_orderNo; }
    // The order to rate; set by the opener before the screen loads.
    Q_INVOKABLE void setOrderNo(const QString &orderNo) { m_orderNo = orderNo; }

    // The rows read when the valuation is sent (made now when not on screen yet).
    TNValuationStarCell *starCell();
    TNValuationPhotoUploadCell *photoUploadCell();
    TNValuationContentEditCell *contentEditCell();

    std::shared_ptr<TNAPIValuationSaveManager> valuationSaveManager();
    // The body of "valuation/save.do" as the rows stand now.
    QVariantMap valuationParams();

    // "发表评价": sends, unless a rating is already on its way.
    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void viewDidLoad() override;

private:
    void saved();

    QString m_orderNo;
    std::shared_ptr<TNAPIValuationSaveManager> m_valuationSaveManager;
};
