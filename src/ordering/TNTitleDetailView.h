#pragma once
// One label pair of a contact block: a grey caption on the left and its value from 80 points in, up to two lines;
// the pair is as high as its value.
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

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *detailLabel() const { return m_detailLabel; }

    QSize sizeHint() const override;
    // The pair's height at a width: the caption's line, or the detail's whole lines when it wraps there.
    int neededHeight(int width) const;
    // The detail's height at a text width: the lines it breaks into there, as its label draws them and at most
    // two, each one line spacing high (0 for no text).
    int detailHeight(int width) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    static int detailWidth(int width);
    int captionHeight() const;

    QString m_title;
    QString m_detail;
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_detailLabel = nullptr;
};
