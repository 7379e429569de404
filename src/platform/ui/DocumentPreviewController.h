#pragma once
// The document preview: shows one local file (a picture) of the items its data source lists, with a title.
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

#include <QUrl>
#include "platform/foundation/WeakTarget.h"

class QLabel;

namespace tk {

class DocumentPreviewController;

// One previewed file. A null title means none was given: the file's name is shown.
class DocumentPreviewItem
{
public:
    virtual ~DocumentPreviewItem() = default;
    virtual QUrl previewItemURL() const = 0;
    virtual QString previewItemTitle() const { return QString(); }
};

class DocumentPreviewDataSource : public virtual fd::WeakTarget
{
public:
    virtual ~DocumentPreviewDataSource() = default;
    virtual int numberOfPreviewItemsInPreviewController(DocumentPreviewController *controller) = 0;
    virtual DocumentPreviewItem *previewItemAtIndex(DocumentPreviewController *controller, int index) = 0;
};

// Optional operations.
class DocumentPreviewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~DocumentPreviewDelegate() = default;
    virtual void previewControllerWillDismiss(DocumentPreviewController *) {}
    virtual void previewControllerDidDismiss(DocumentPreviewController *) {}
};

class DocumentPreviewController : public ViewController
{
    Q_OBJECT
public:
    explicit DocumentPreviewController(QObject *parent = nullptr);
    ~DocumentPreviewController() override;

    void setDataSource(DocumentPreviewDataSource *dataSource) { m_dataSource = dataSource; }
    DocumentPreviewDataSource *dataSource() const { return m_dataSource.get(); }
    void setDelegate(DocumentPreviewDelegate *delegate) { m_delegate = delegate; }
    DocumentPreviewDelegate *delegate() const { return m_delegate.get(); }

    // Asks the data source again and shows the current item.
    void reloadData();
    int currentPreviewItemIndex() const { return m_index; }
    void setCurrentPreviewItemIndex(int index);
    DocumentPreviewItem *currentPreviewItem() const;

    // What is shown: the local file's path ("" when no item), whether it could be shown, and the title.
    QString shownFilePath() const { return m_shownPath; }
    bool isShowingFile() const { return m_showing; }
    QImage shownImage() const { return m_image; }

protected:
    void loadView() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void refresh();

    WeakRef<DocumentPreviewDataSource> m_dataSource;
    WeakRef<DocumentPreviewDelegate> m_delegate;
    int m_index = 0;
    QString m_shownPath;
    bool m_showing = false;
    QImage m_image;
    QPointer<QLabel> m_imageLabel;
    QPointer<QLabel> m_note;
};

} // namespace tk
