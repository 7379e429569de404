#pragma once
// "分享": the QR picture that leads to the application's download, "扫描二维码立即下载应用", and
// "复制应用下载链接", which puts the download address (setting TARN_APP_DOWNLOAD_URL) on the general pasteboard and
// shows "已复制到粘贴板".
#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "util/TNViewController.h"

class TNShareAppViewController : public TNViewController
{
    Q_OBJECT
public:
    explicit TNShareAppViewController(QObject *parent = nullptr);

    // The address the QR picture encodes and the button copies.
    static QString downloadAddress();

    tk::ImageView *qrImageView();
    tk::Label *descLabel();
    tk::Button *cpButton();

    void didTouchUpCpButton(tk::Button *button);

protected:
    void viewDidLoad() override;

private:
    QPointer<tk::ImageView> m_qrImageView;
    QPointer<tk::Label> m_descLabel;
    QPointer<tk::Button> m_cpButton;
};
