/*
 * Gives the file and the title a preview shows for one item; only a null name falls back to "预览",
 * while an empty name shows empty.
 */
#include "ui/TNPreviewItem.h"

QUrl TNPreviewItem::previewItemURL() const
{
    return QUrl::fromLocalFile(m_localFilePath);
}

QString TNPreviewItem::previewItemTitle() const
{
    return m_fileName.isNull() ? QStringLiteral("预览") : m_fileName;
}
