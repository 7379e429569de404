#pragma once
// Named property-list files ("Address" stands for "Address.plist"): the copy in the Library folder wins over the
// one compiled into the program. Loaded trees are plain values, so every container and leaf can be changed.
#include <QString>
#include <QVariant>

class AIFPListManager
{
public:
    AIFPListManager() = default;
    // Reads the resource (`isBundle`) or the Library file of the name into listData().
    AIFPListManager(const QString &fileName, bool isBundle);
    // Creates an empty Library file of the name when none exists, then reads it into listData().
    static AIFPListManager initWithFileNameAutoCreate(const QString &fileName);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    bool isBundle() const { return m_isBundle; }
    void setIsBundle(bool isBundle) { m_isBundle = isBundle; }
    QVariant listData() const { return m_listData; }
    void setListData(const QVariant &data) { m_listData = data; }

    // The parsed tree (XML or binary) of the Library file, else the resource; invalid when neither exists or the
    // file is no property list.
    QVariant loadDataWithFileName(const QString &name) const;
    // Writes an array or dictionary as XML to the Library file; anything else, or data that cannot be written,
    // answers false and leaves an existing file as it was.
    bool saveData(const QVariant &data, const QString &name) const;
    // Removes the Library file; true when it is gone (also when there was none).
    bool deletePlistFile(const QString &name) const;
    bool isExistWithFileNameInLibrary(const QString &name) const;
    bool isExistWithFileNameInBundle(const QString &name) const;
    // Writes listData() as XML to the Library file of fileName().
    bool save() const;
    // Replaces the Library file of the name with the text in UTF-8.
    bool saveString(const QString &text, const QString &name) const;
    // The Library file read as UTF-8; a null text when missing or not UTF-8.
    QString loadStringWithFileName(const QString &name) const;

    // "<Library>/<name>.plist", or "" for a name that would leave the folder.
    static QString libraryPath(const QString &name);
    // ":/<name>.plist" when compiled in, else "".
    static QString bundlePath(const QString &name);

private:
    QString m_fileName;
    bool m_isBundle = false;
    QVariant m_listData;
};
