#pragma once
// One file part of a multipart upload, filled by the parameter source's fileItemForApi().
#include <QByteArray>
#include <QString>

class RTAPIUploadFileItem
{
public:
    QString name() const { return m_name; }           // the form field name
    void setName(const QString &v) { m_name = v; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &v) { m_fileName = v; }
    QString mimeType() const { return m_mimeType; }
    void setMimeType(const QString &v) { m_mimeType = v; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &v) { m_data = v; }

private:
    QString m_name;
    QString m_fileName;
    QString m_mimeType;
    QByteArray m_data;
};
