#pragma once
// The filter bar of the valuation list: "全部" (-1), "已评价" (1) and "待评价" (0) on a purple bar, the chosen one in
// yellow with a marker under it that slides to the chosen button. Choosing the chosen one again does nothing.
#include <QList>

#include "member/TNValuationListFilterViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNValuationListFilterView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr qint64 kAll = -1;
    static constexpr qint64 kWaiting = 0;
    static constexpr qint64 kRated = 1;

    explicit TNValuationListFilterView(QWidget *parent = nullptr);

    tk::Button *allButton() const { return m_allButton; }
    tk::Button *completeButton() const { return m_completeButton; }
    tk::Button *waitForValuationButton() const { return m_waitForValuationButton; }
    // All, waiting, rated.
    QList<tk::Button *> buttons() const { return {m_allButton, m_waitForValuationButton, m_completeButton}; }
    tk::ImageView *markerView() const { return m_markerView; }
    tk::Button *selectedButton() const;

    TNValuationListFilterViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNValuationListFilterViewDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpButton(tk::Button *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Button *makeButton(const QString &title, qint64 tag, const QString &name);
    // The horizontal centre of a button: a quarter, a half or three quarters of the bar.
    int centerOf(const tk::Button *button) const;
    void placeMarker();

    tk::Button *m_allButton = nullptr;
    tk::Button *m_completeButton = nullptr;
    tk::Button *m_waitForValuationButton = nullptr;
    tk::ImageView *m_markerView = nullptr;
    tk::WeakRef<TNValuationListFilterViewDelegate> m_delegate;
};
