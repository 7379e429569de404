// Property-list files: Library copy over the compiled-in resource, parsing, saving, and the shipped place data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRegularExpression>
#include <QSet>

#include "net/AIFPListManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

namespace {

QString fixture(const QString &name)
{
    return QDir(QStringLiteral(TARN_NET_FIXTURES)).filePath(name);
}

// Builds the Library path the manager reads and writes for a name: the fd::Files Library directory
// plus the name and ".plist". Tests write here directly to stand in for a file the manager saved.
QString libraryFile(const QString &name)
{
    return QDir(fd::Files::libraryDir()).filePath(name + QStringLiteral(".plist"));
}

// Writes the bytes over any existing file. The ASSERT inside this void helper returns from the
// helper only, so after a failed open the calling test carries on without the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An absent or unreadable file gives an empty array rather than failing. Callers can therefore
    // compare contents before and after without a separate existence check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The Library copy of a name is read in place of the bundled resource. Deleting that copy makes
// the bundled data visible again.
TEST(AIFPListManager, LibraryCopyWinsOverTheShippedResource)
{
    AIFPListManager manager;
    ASSERT_TRUE(manager.isExistWithFileNameInBundle("Address"));
    // The shipped Address resource has 34 top-level divisions under "address"; the
    // ShippedPlaceData test checks the same count.
    EXPECT_EQ(manager.loadDataWithFileName("Address").toMap().value("address").toList().size(), 34);

    const QVariantMap own{{"address", QVariantList{QVariantMap{{"fullname", "测试省"}}}}};
    writeFile(libraryFile("Address"), fd::PropertyList::xml(own));
    EXPECT_TRUE(manager.isExistWithFileNameInLibrary("Address"));
    // The whole loaded tree equals what was written, so nothing from the bundled resource is
    // merged into a Library copy.
    EXPECT_EQ(manager.loadDataWithFileName("Address"), QVariant(own));

    // Deleting removes only the Library copy. The next load falls back to the bundled resource and
    // its 34 entries.
    EXPECT_TRUE(manager.deletePlistFile("Address"));
    EXPECT_EQ(manager.loadDataWithFileName("Address").toMap().value("address").toList().size(), 34);
}

TEST(AIFPListManager, MissingAndMalformedFilesLoadNothing)
{
    AIFPListManager manager;
    // A name with neither a Library file nor a bundled resource loads as an invalid QVariant, not
    // as an empty map or list.
    EXPECT_FALSE(manager.loadDataWithFileName("NoSuchList").isValid());
    // Unparsable bytes and a zero-length file both load as invalid rather than as empty
    // containers.
    writeFile(libraryFile("Broken"), "this is not a property list");
    EXPECT_FALSE(manager.loadDataWithFileName("Broken").isValid());
    writeFile(libraryFile("Empty"), "");
    EXPECT_FALSE(manager.loadDataWithFileName("Empty").isValid());
}

TEST(AIFPListManager, ReadsBinaryPropertyLists)
{
    // Puts a binary-format property list into the Library, so the loader must recognise binary as
    // well as XML.
    QFile::copy(fixture("BinaryTree.plist"), libraryFile("BinaryTree"));
    const QVariantMap tree = AIFPListManager().loadDataWithFileName("BinaryTree").toMap();
    EXPECT_EQ(tree.value("name").toString(), QString("武汉"));
    EXPECT_EQ(tree.value("ids").toList(), (QVariantList{"1", "2"}));
    // The real number must come back typed as Double, not as a string or an int.
    EXPECT_EQ(tree.value("lat").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(tree.value("lat").toDouble(), 30.5);
    EXPECT_EQ(tree.value("count").toInt(), 3);
    EXPECT_TRUE(tree.value("open").toBool());
    // The explicit length of 2 keeps the leading zero byte, where a plain C-string constructor
    // would stop at it.
    EXPECT_EQ(tree.value("blob").toByteArray(), QByteArray("\x00\x01", 2));
}

TEST(AIFPListManager, EveryContainerAndLeafOfALoadedTreeCanChange)
{
    AIFPListManager manager;
    // Each level of the loaded tree is a Qt value copy. Nested edits are made by copying a level
    // out, changing it and writing it back.
    QVariantMap root = manager.loadDataWithFileName("Address").toMap();
    QVariantList divisions = root.value("address").toList();
    QVariantMap first = divisions.first().toMap();
    first.insert("extra", "yes");
    first.insert("fullname", first.value("fullname").toString() + "（改）");
    QVariantList pinyin = first.value("pinyin").toList();
    pinyin.append("x");
    first.insert("pinyin", pinyin);
    // The edited map must be stored back into the list, and the list into the root; otherwise the
    // save would not see the change.
    divisions[0] = first;
    divisions.append(QVariantMap{{"fullname", "新省"}});
    root.insert("address", divisions);

    // The save goes to the Library, so the reload below reads it ahead of the bundled resource.
    ASSERT_TRUE(manager.saveData(root, "Address"));
    const QVariantMap reloaded = manager.loadDataWithFileName("Address").toMap();
    EXPECT_EQ(reloaded, root);
    // The first shipped division is 北京市; the reloaded name keeps the appended suffix.
    EXPECT_EQ(reloaded.value("address").toList().first().toMap().value("fullname").toString(), QString("北京市（改）"));
}

TEST(AIFPListManager, SaveAcceptsOnlyContainersAndKeepsTheOldFileOnFailure)
{
    AIFPListManager manager;
    const QVariantList original{"a", 1, 2.5};
    ASSERT_TRUE(manager.saveData(original, "Kept"));
    // The raw bytes are captured so each refused save below can be shown to leave the file
    // byte-for-byte unchanged.
    const QByteArray before = readFile(libraryFile("Kept"));

    // Not a container, and a container holding something with no property-list form.
    for (const QVariant &bad : {QVariant("text"), QVariant(42), QVariant(QVariantList{QVariant(QPoint(1, 2))})}) {
        // A bare string, a bare int and a list holding a QPoint are all refused, and the refusal
        // must not truncate or rewrite the existing file.
        EXPECT_FALSE(manager.saveData(bad, "Kept"));
        EXPECT_EQ(readFile(libraryFile("Kept")), before);
    }
    EXPECT_EQ(manager.loadDataWithFileName("Kept"), QVariant(original));
}

TEST(AIFPListManager, SavedArrayLoadsBackFromTheLibrary)
{
    AIFPListManager manager;
    const QVariantList data{QVariantMap{{"id", "1"}, {"lat", 30.25}}, "two", true};
    // The Library and bundle lookups are separate: after the save only the Library check turns
    // true.
    EXPECT_FALSE(manager.isExistWithFileNameInLibrary("Saved"));
    ASSERT_TRUE(manager.saveData(data, "Saved"));
    EXPECT_TRUE(manager.isExistWithFileNameInLibrary("Saved"));
    EXPECT_FALSE(manager.isExistWithFileNameInBundle("Saved"));
    // A list holding a map with a double, a string and a bool round-trips equal, including the
    // Double type of 30.25.
    EXPECT_EQ(manager.loadDataWithFileName("Saved"), QVariant(data));
}

TEST(AIFPListManager, DeleteAnswersYesWithoutAFile)
{
    AIFPListManager manager;
    // Deleting a name that has no Library file still reports success, so callers can delete
    // without checking first.
    EXPECT_TRUE(manager.deletePlistFile("Nothing"));
    ASSERT_TRUE(manager.saveData(QVariantMap{{"k", "v"}}, "Gone"));
    EXPECT_TRUE(manager.deletePlistFile("Gone"));
    // The file is really gone from disk, not just reported as deleted.
    EXPECT_FALSE(QFileInfo::exists(libraryFile("Gone")));
}

TEST(AIFPListManager, NamesThatLeaveTheLibraryAreRefused)
{
    AIFPListManager manager;
    // "../Outside" would resolve to Outside.plist in the home directory; the following check
    // confirms nothing was written there.
    EXPECT_FALSE(manager.saveData(QVariantList{"x"}, "../Outside"));
    EXPECT_FALSE(QFileInfo::exists(QDir(fd::Files::homeDir()).filePath("Outside.plist")));
    // A name with a path separator is refused for string saves as well.
    EXPECT_FALSE(manager.saveString("x", "a/b"));
    // A load name that climbs out with ".." gives an invalid result rather than any file's data.
    EXPECT_FALSE(manager.loadDataWithFileName("../Library/Address").isValid());
}

TEST(AIFPListManager, NamedInitializersAndSave)
{
    // With true the named constructor reads the bundled resource into listData, and CityList has
    // over 300 entries.
    const AIFPListManager bundled("CityList", true);
    EXPECT_TRUE(bundled.isBundle());
    EXPECT_EQ(bundled.fileName(), QString("CityList"));
    EXPECT_GT(bundled.listData().toList().size(), 300);
    // With false only the Library is consulted, so there is no data even though a bundled CityList
    // exists.
    EXPECT_FALSE(AIFPListManager("CityList", false).listData().isValid()); // no Library copy

    // Auto-create leaves an empty file in the Library when none exists. Its listData is still
    // invalid because that file holds no property list.
    AIFPListManager created = AIFPListManager::initWithFileNameAutoCreate("Fresh");
    EXPECT_FALSE(created.isBundle());
    EXPECT_TRUE(QFileInfo::exists(libraryFile("Fresh")));
    EXPECT_FALSE(created.listData().isValid());

    // setListData changes only the in-memory data; save writes it to the Library under the
    // manager's name, where a fresh manager finds it.
    created.setListData(QVariantMap{{"cityId", "4"}});
    EXPECT_TRUE(created.save());
    EXPECT_EQ(AIFPListManager("Fresh", false).listData(), QVariant(QVariantMap{{"cityId", "4"}}));

    // A QPoint has no property-list form, so save fails. The earlier content survives, and
    // auto-create reopens that existing file instead of replacing it.
    created.setListData(QVariant(QPoint(1, 1)));
    EXPECT_FALSE(created.save());
    EXPECT_EQ(AIFPListManager::initWithFileNameAutoCreate("Fresh").listData(), QVariant(QVariantMap{{"cityId", "4"}}));
}

TEST(AIFPListManager, StringsRoundTripAsUtf8)
{
    AIFPListManager manager;
    // A missing file gives a null string, which differs from an empty one.
    EXPECT_TRUE(manager.loadStringWithFileName("Note").isNull());
    ASSERT_TRUE(manager.saveString("上海 → 武汉", "Note"));
    EXPECT_EQ(manager.loadStringWithFileName("Note"), QString("上海 → 武汉"));
    // A saved empty string loads as empty but not null, so callers can tell "saved nothing" from
    // "no file".
    ASSERT_TRUE(manager.saveString("", "Note"));
    EXPECT_TRUE(manager.loadStringWithFileName("Note").isEmpty());
    EXPECT_FALSE(manager.loadStringWithFileName("Note").isNull());

    // 0xFF can never occur in UTF-8, so these bytes are not valid text and load as a null string.
    writeFile(libraryFile("Latin"), QByteArray("\xff\xfe\xfa"));
    EXPECT_TRUE(manager.loadStringWithFileName("Latin").isNull());
}

// The place data as the province picker reads it: a node with a value of the wrong kind would be dropped.
TEST(ShippedPlaceData, AddressHasEveryDivisionInReadableShape)
{
    const QVariant root = AIFPListManager().loadDataWithFileName("Address");
    // The root must be a map whose "address" list holds exactly 34 divisions.
    ASSERT_EQ(root.typeId(), QMetaType::QVariantMap);
    const QVariantList divisions = root.toMap().value("address").toList();
    ASSERT_EQ(divisions.size(), 34);

    // Checks the shape every division and city must have. SCOPED_TRACE labels failures with the
    // node's path, and an ASSERT here returns from the lambda only, so the outer loop keeps going.
    auto checkNode = [](const QVariantMap &node, const QString &where) {
        SCOPED_TRACE(where.toStdString());
        EXPECT_EQ(node.value("fullname").typeId(), QMetaType::QString);
        EXPECT_FALSE(node.value("fullname").toString().isEmpty());
        EXPECT_EQ(node.value("name").typeId(), QMetaType::QString);
        EXPECT_FALSE(node.value("name").toString().isEmpty());
        ASSERT_EQ(node.value("pinyin").typeId(), QMetaType::QVariantList);
        EXPECT_FALSE(node.value("pinyin").toList().isEmpty());
        for (const QVariant &syllable : node.value("pinyin").toList()) {
            EXPECT_EQ(syllable.typeId(), QMetaType::QString);
            // Every syllable must be lower-case ASCII letters only, with no tone marks, spaces or
            // capitals.
            EXPECT_TRUE(QRegularExpression("^[a-z]+$").match(syllable.toString()).hasMatch()) << syllable.toString().toStdString();
        }
        ASSERT_EQ(node.value("location").typeId(), QMetaType::QVariantMap);
        const QVariantMap location = node.value("location").toMap();
        EXPECT_EQ(location.value("lat").typeId(), QMetaType::Double);
        EXPECT_EQ(location.value("lng").typeId(), QMetaType::Double);
        // Within China's extent.
        EXPECT_GT(location.value("lat").toDouble(), 3.0);
        EXPECT_LT(location.value("lat").toDouble(), 54.0);
        EXPECT_GT(location.value("lng").toDouble(), 73.0);
        EXPECT_LT(location.value("lng").toDouble(), 136.0);
    };

    // The four municipalities must have no "sub" list. Every other division needs a non-empty list
    // of cities.
    const QStringList municipalities{"北京市", "天津市", "上海市", "重庆市"};
    QStringList foundMunicipalities;
    QSet<QString> divisionNames;
    for (const QVariant &d : divisions) {
        const QVariantMap division = d.toMap();
        const QString fullname = division.value("fullname").toString();
        checkNode(division, fullname);
        // Division full names must be unique. City names are checked against a fresh set per
        // division, so the same city name may appear under two divisions.
        EXPECT_FALSE(divisionNames.contains(fullname)) << fullname.toStdString();
        divisionNames.insert(fullname);
        if (municipalities.contains(fullname)) {
            foundMunicipalities << fullname;
            EXPECT_FALSE(division.contains("sub")) << fullname.toStdString();
            continue;
        }
        ASSERT_EQ(division.value("sub").typeId(), QMetaType::QVariantList) << fullname.toStdString();
        const QVariantList cities = division.value("sub").toList();
        EXPECT_FALSE(cities.isEmpty()) << fullname.toStdString();
        QSet<QString> cityNames;
        for (const QVariant &c : cities) {
            const QVariantMap city = c.toMap();
            checkNode(city, fullname + " " + city.value("fullname").toString());
            EXPECT_FALSE(cityNames.contains(city.value("fullname").toString()));
            cityNames.insert(city.value("fullname").toString());
        }
    }
    // This compares ordered lists, so the municipalities must appear in the data in exactly this
    // order.
    EXPECT_EQ(foundMunicipalities, municipalities);
    // The narrow literals are UTF-8, hence QString::fromUtf8 before the lookup.
    for (const char *name : {"湖北省", "广西壮族自治区", "新疆维吾尔自治区", "香港特别行政区", "澳门特别行政区", "台湾省"})
        EXPECT_TRUE(divisionNames.contains(QString::fromUtf8(name))) << name;
}

TEST(ShippedPlaceData, CityListEntriesHaveIdsRectanglesAndCentres)
{
    const QVariant root = AIFPListManager().loadDataWithFileName("CityList");
    // The CityList root is a list, and each entry keeps its fields inside a "ct" map.
    ASSERT_EQ(root.typeId(), QMetaType::QVariantList);
    QSet<QString> ids;
    for (const QVariant &e : root.toList()) {
        const QVariantMap ct = e.toMap().value("ct").toMap();
        const QString id = ct.value("id").toString();
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(ct.value("id").typeId(), QMetaType::QString);
        // Ids must be unique across the whole list.
        EXPECT_FALSE(ids.contains(id));
        ids.insert(id);
        EXPECT_EQ(ct.value("name").typeId(), QMetaType::QString);
        EXPECT_EQ(ct.value("pinyin").typeId(), QMetaType::QString);
        const QVariantMap info = ct.value("gmap_info").toMap();
        const QVariantList shape = info.value("shape").toList();
        // The shape holds exactly four corners and the centre two numbers; each pair is longitude
        // then latitude.
        ASSERT_EQ(shape.size(), 4);
        const QVariantList nw = shape[0].toList(), ne = shape[1].toList(), se = shape[2].toList(), sw = shape[3].toList();
        const QVariantList center = info.value("center").toList();
        ASSERT_EQ(center.size(), 2);
        // Longitude first; corners north-west, north-east, south-east, south-west around the centre.
        EXPECT_EQ(nw[1], ne[1]);
        EXPECT_EQ(se[1], sw[1]);
        EXPECT_EQ(nw[0], sw[0]);
        EXPECT_EQ(ne[0], se[0]);
        // Example: corners [121,31.5], [122,31.5], [122,30.5], [121,30.5] around centre [121.5,31]
        // pass, because equal latitudes form the top and bottom edges, equal longitudes form the
        // sides, and the centre lies within them.
        EXPECT_LE(nw[0].toDouble(), center[0].toDouble());
        EXPECT_GE(ne[0].toDouble(), center[0].toDouble());
        EXPECT_GE(nw[1].toDouble(), center[1].toDouble());
        EXPECT_LE(se[1].toDouble(), center[1].toDouble());
        EXPECT_EQ(info.value("diff").toList().size(), 2);
        // Only the presence of "isopen" is required, not its value.
        EXPECT_TRUE(e.toMap().contains("isopen"));
    }
    EXPECT_TRUE(ids.contains("310000"));
    EXPECT_TRUE(ids.contains("420100"));
}
