#include "ui/TNPreviewController.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/RemoteImageLoader.h"

TK_REGISTER_CLASS(TNPreviewController)

TNPreviewController::TNPreviewController(QObject *parent) : tk::DocumentPreviewController(parent) {}

TNPreviewController::~TNPreviewController()
{
    // The base still holds this object as data source; drop that before the item goes.
    setDataSource(nullptr);
    setDelegate(nullptr);
}

void TNPreviewController::viewDidLoad()
{
    tk::DocumentPreviewController::viewDidLoad();
    setDelegate(this);
    setDataSource(this);
    auto item = std::make_unique<TNPreviewItem>();
    // Not checked: a picture the loader never stored gives a path with no file, and the preview shows nothing.
    item->setLocalFilePath(tk::RemoteImageLoader::shared()->diskPathForUrl(m_fileUrl));
    m_previewItem = std::move(item);
    reloadData();
}

int TNPreviewController::numberOfPreviewItemsInPreviewController(tk::DocumentPreviewController *)
{
    return m_previewItem ? 1 : 0;
}

tk::DocumentPreviewItem *TNPreviewController::previewItemAtIndex(tk::DocumentPreviewController *, int)
{
    return m_previewItem.get();
}

#include "moc_TNPreviewController.cpp"
