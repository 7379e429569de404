#pragma once
// One label pair of a contact block: a grey caption on the left and its value from 80 points in, up to two lines.
#include <QPointer>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNTitleDetailView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kDetailLeft = 80;

    explicit TNTitleDetailView(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString detail() const { return m_detail; }
    void setDetail(const QString &detail);

    tk::Label *titleLabel();
    tk::Label *detailLabel();

    QSize sizeHint() const override;
    // The caption's line, or the detail's two lines at this width when it wraps.
    int neededHeight(int width) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    int detailHeight(int width) const;

    QString m_title;
    QString m_detail;
    QPointer<tk::Label> m_titleLabel;
    QPointer<tk::Label> m_detailLabel;
};
