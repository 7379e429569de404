#pragma once
// One previewed file: the local copy of a remote picture; its title is "预览" unless a name is given.
#include "platform/ui/DocumentPreviewController.h"

class TNPreviewItem : public tk::DocumentPreviewItem
{
public:
    QString localFilePath() const { return m_localFilePath; }
    void setLocalFilePath(const QString &path) { m_localFilePath = path; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    QUrl previewItemURL() const override;
    QString previewItemTitle() const override;

private:
    QString m_localFilePath;
    QString m_fileName;
};
