#pragma once
// Full-screen preview of a remote picture, shown from the file in which the remote-image loader keeps its copy
// (nothing shows when the loader has not stored it).
#include <memory>

#include "platform/ui/DocumentPreviewController.h"
#include "ui/TNPreviewItem.h"

class TNPreviewController : public tk::DocumentPreviewController,
                            public tk::DocumentPreviewDataSource,
                            public tk::DocumentPreviewDelegate
{
    Q_OBJECT
public:
    explicit TNPreviewController(QObject *parent = nullptr);
    ~TNPreviewController() override;

    QString fileUrl() const { return m_fileUrl; }
    // Set by the opener before the controller is shown.
    void setFileUrl(const QString &fileUrl) { m_fileUrl = fileUrl; }
    TNPreviewItem *previewItem() const { return m_previewItem.get(); }

    int numberOfPreviewItemsInPreviewController(tk::DocumentPreviewController *controller) override;
    tk::DocumentPreviewItem *previewItemAtIndex(tk::DocumentPreviewController *controller, int index) override;

protected:
    void viewDidLoad() override;

private:
    QString m_fileUrl;
    std::unique_ptr<TNPreviewItem> m_previewItem;
};
