// The desktop's shared thumbnail cache on real folders: where a thumbnail lands and what it says
// of its file, the sizes, thumbnails of another version left unused, thumbnails following a
// rename, failures remembered, and a cache that cannot be written.

#include "freedesktopthumbnailcache.h"
#include "nativename.h"
#include "protectedfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Passed to every cache as its program's name; the tests expect it back in each PNG's Software key
// and as the folder under "fail" where failures are kept.
const QString program = u"tarvik-test"_s;

// A picture of `size` pixels: `colour` fading to white from left to right, with a red top-left
// quarter, so that it shows which way it was turned or scaled.
QImage pictureOf(QSize size, QColor colour = Qt::darkCyan)
{
    // RGB32 lets each scan line be written as QRgb values directly, and it is the format the tests
    // convert found thumbnails to before comparing them.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // How far along the line x is, from 0 at the left edge to just under 255 at the right:
            // for a width of 640, x = 320 gives 255 * 320 / 640 = 127.
            const int white = 255 * x / size.width();
            const auto mix = [white](int channel) {
                // Moves a channel towards 255 by that share: a channel of 128 with white at 127
                // becomes 128 + 127 * 127 / 255 = 128 + 63 = 191.
                return channel + (255 - channel) * white / 255;
            };
            // Integer division bounds the red block: for 640 by 480 it covers x below 160 and y
            // below 120, so a turned or mirrored thumbnail has it in another corner.
            line[x] = x < size.width() / 4 && y < size.height() / 4
                          ? qRgb(255, 0, 0)
                          : qRgb(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
        }
    }
    return image;
}

// Writes a JPEG picture at `path` and gives its modification time in seconds.
qint64 writePicture(const QString &path)
{
    // The picture is always 640 by 480; -1 stands for a failed save, which PictureFolder::isValid
    // and the tests catch with modified > 0.
    if (!pictureOf({640, 480}).save(path, "JPG"))
        return -1;
    // Read back from the file after saving, in whole seconds, so it is the time the file itself
    // carries; the tests pass it to store, find and failedBefore as the file's version.
    return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

// The URI of the entry `encodedName` of `folder`, a folder whose path holds no character that
// is encoded.
QByteArray uriOf(const QString &folder, const QByteArray &encodedName)
{
    return "file://" + QFile::encodeName(folder) + '/' + encodedName;
}

// The thumbnail's file is the lower-case hex MD5 of the URI bytes plus ".png", in the folder
// `size` under `root`; `size` may itself hold a slash, as "fail/" plus the program's name does.
QString thumbnailPath(const QString &root, const QString &size, const QByteArray &uri)
{
    return root + u'/' + size + u'/' +
           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
           u".png"_s;
}

// The PNG file at `path` with its text keys; null when it is not one.
QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    // A null image gives an empty string for every text key, so a check of keys on a missing or
    // unreadable thumbnail fails rather than stops the run.
    return reader.format() == "png" ? reader.read() : QImage();
}

int modeOf(const QString &path)
{
    struct stat info;
    // Only the permission bits are kept, so modes compare with 0600 and 0700 whatever the file
    // type; -1, when stat fails, equals neither.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Everything under `folder`, files and folders, as paths relative to it.
QStringList treeOf(const QString &folder)
{
    QStringList entries;
    const QDir root(folder);
    const QFileInfoList found =
        root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : found) {
        entries.append(entry.fileName());
        // Recursing lists each folder's contents after it, prefixed with its name, as "normal"
        // then "normal/<hash>.png"; hidden entries count too, so a leftover dot-file would show.
        if (entry.isDir())
            for (const QString &below : treeOf(entry.filePath()))
                entries.append(entry.fileName() + u'/' + below);
    }
    // Sorted so that the lists compare equal whatever order the directory gives them in; "normal"
    // sorts before "normal/…" as its prefix.
    entries.sort();
    return entries;
}

// A temporary folder with a picture in it, written at once, and the thumbnail cache in its
// "thumbnails".
struct PictureFolder
{
    // Members are made in declaration order: dir first, then root and path inside it, then the
    // picture written, and the cache last; the thumbnails folder itself is not made here.
    explicit PictureFolder(const QString &name = u"harbour.jpg"_s)
        : root(dir.filePath(u"thumbnails"_s)), path(dir.filePath(name)),
          modified(writePicture(path)), thumbnails(root, program)
    {
    }

    bool isValid() const { return dir.isValid() && modified > 0; }

    // Declared first so that it exists before root and path are taken from it and is removed last,
    // after the cache.
    QTemporaryDir dir;
    const QString root;
    const QString path;
    const qint64 modified;
    FreedesktopThumbnailCache thumbnails;
};

} // namespace

// Every slot that writes makes its own temporary folders, so no test depends on another's cache.
class TestThumbnailCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedThumbnailIsFoundAndSaysWhatItIsOf();
    // Each row of a data function is a separate run of the slot of the same name without "_data".
    void uriOfName_data();
    void uriOfName();
    void otherVersionIsNotUsed_data();
    void otherVersionIsNotUsed();
    void sizes_data();
    void sizes();
    void findPicksSize_data();
    void findPicksSize();
    void thumbnailsFollowRename();
    void failureIsRememberedForThatVersion();
    void unwritableCache_data();
    void unwritableCache();
    void readersNeverSeePartOfAThumbnail();
    void defaultRoot_data();
    void defaultRoot();
};

void TestThumbnailCache::storedThumbnailIsFoundAndSaysWhatItIsOf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both folders above the thumbnails are missing.
    const QString cache = dir.filePath(u"cache"_s);
    // Its modes and those of "cache" and the size folder are checked at the end, so store must
    // make all three.
    const QString root = cache + u"/thumbnails"_s;
    const QString path = dir.filePath(u"IMG_0042.jpg"_s);
    const qint64 modified = writePicture(path);
    QVERIFY(modified > 0);
    // Smaller than the size 128 asked for; the test expects find to give these same pixels back.
    const QImage thumbnail = pictureOf({120, 90});

    FreedesktopThumbnailCache thumbnails(root, program);
    {
        // A umask that takes away the user's own right to write: what is made still comes out
        // open to the user alone, and to the user in full.
        const auto restoreUmask = qScopeGuard([umask = ::umask(0277)] { ::umask(umask); });
        // The guard's scope ends right after store, so the umask is back before any check below,
        // and a failing QVERIFY here still restores it.
        QVERIFY(thumbnails.store(path, modified, thumbnail, 128, {640, 480}).ok());
    }

    // find is given no URI: it must reach the same entry from the path alone, which the file name
    // checked below bears out.
    const std::optional<QImage> found = thumbnails.find(path, modified, 128);
    QVERIFY(found.has_value());
    // Brought to the format pictureOf makes before the pixels are compared.
    QCOMPARE(found->convertToFormat(QImage::Format_RGB32), thumbnail);

    const QByteArray uri = uriOf(dir.path(), "IMG_0042.jpg");
    const QString file = thumbnailPath(root, u"normal"_s, uri);
    // Exactly one folder and one file: a request for 128 lands in "normal", with no other size
    // folder or leftover.
    QCOMPARE(treeOf(root), QStringList({u"normal"_s, u"normal/"_s + QFileInfo(file).fileName()}));
    const QImage kept = readPng(file);
    QVERIFY(!kept.isNull());
    // The URI key holds the same encoded bytes whose MD5 names the file.
    QCOMPARE(kept.text(u"Thumb::URI"_s), QString::fromLatin1(uri));
    QCOMPARE(kept.text(u"Thumb::MTime"_s), QString::number(modified));
    QCOMPARE(kept.text(u"Thumb::Size"_s), QString::number(QFileInfo(path).size()));
    // Width and Height come from the original size given to store, 640 by 480, not from the 120 by
    // 90 thumbnail.
    QCOMPARE(kept.text(u"Thumb::Image::Width"_s), u"640"_s);
    QCOMPARE(kept.text(u"Thumb::Image::Height"_s), u"480"_s);
    QCOMPARE(kept.text(u"Software"_s), program);
    // 0600 and 0700 despite the umask 0277, which by itself would have left at most 0400 for files
    // and 0500 for folders.
    QCOMPARE(modeOf(file), 0600);
    for (const QString &folder : {cache, root, root + u"/normal"_s})
        QCOMPARE(modeOf(folder), 0700);
}

void TestThumbnailCache::uriOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("plain") << u"IMG_0042.jpg"_s << "IMG_0042.jpg"_ba;
    QTest::newRow("record with blanks and semicolons")
        << u"Harbour at dawn;2003-7-4;Bay;;.jpg"_s
        << "Harbour%20at%20dawn%3B2003-7-4%3BBay%3B%3B.jpg"_ba;
    // '#' and '%' are escaped as %23 and %25, or the URI would read as a fragment or as an escape.
    QTest::newRow("number sign and percent") << u"#12 at 50%.jpg"_s << "%2312%20at%2050%25.jpg"_ba;
    QTest::newRow("letters beyond ASCII")
        << u"Ærø 📷.jpg"_s << "%C3%86r%C3%B8%20%F0%9F%93%B7.jpg"_ba;
    // The combining accent stays apart from its letter: no normalisation, so the URI follows the
    // name's own bytes CC 81.
    QTest::newRow("accent apart from its letter") << u"Cafe\u0301.jpg"_s << "Cafe%CC%81.jpg"_ba;
    QTest::newRow("marks a path takes as they stand")
        << u"a!$&'()*+,=:@~_-.jpg"_s << "a!$&'()*+,=:@~_-.jpg"_ba;
    QTest::newRow("brackets, braces and the rest")
        << u"[1]{2}^`|\"<>?\\.jpg"_s << "%5B1%5D%7B2%7D%5E%60%7C%22%3C%3E%3F%5C.jpg"_ba;
    // A name whose bytes are not valid UTF-8: the URI must carry the original byte E9 escaped as
    // it stands.
    QTest::newRow("not UTF-8") << DecodeNativeName("caf\xe9.jpg") << "caf%E9.jpg"_ba;
}

void TestThumbnailCache::uriOfName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, encoded);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(u"thumbnails"_s);
    FreedesktopThumbnailCache thumbnails(root, program);
    // The picture is never written at this path; the test expects store to succeed with the path
    // and a made-up time alone, and with {} as the original size.
    const QString path = dir.path() + u'/' + name;
    QVERIFY(thumbnails.store(path, 1700000000, pictureOf({64, 48}), 128, {}).ok());

    const QByteArray uri = uriOf(dir.path(), encoded);
    // Finding the PNG under the MD5 of the expected URI checks the encoding, and its URI key
    // checks it again.
    QCOMPARE(readPng(thumbnailPath(root, u"normal"_s, uri)).text(u"Thumb::URI"_s),
             QString::fromLatin1(uri));
    // find must reach the same entry from the path with its name unencoded.
    QVERIFY(thumbnails.find(path, 1700000000, 128).has_value());
}

void TestThumbnailCache::otherVersionIsNotUsed_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("file modified since") << u"modified"_s;
    QTest::newRow("thumbnail of another file under its name") << u"another file"_s;
    QTest::newRow("thumbnail cut short") << u"cut short"_s;
}

void TestThumbnailCache::otherVersionIsNotUsed()
{
    QFETCH(QString, kind);

    PictureFolder files;
    QVERIFY(files.isValid());
    // Binds by reference to PictureFolder's five members in declaration order, so the names here
    // must keep that order.
    auto &[dir, root, path, modified, thumbnails] = files;
    QVERIFY(thumbnails.store(path, modified, pictureOf({128, 96}), 128, {}).ok());
    const QString file = thumbnailPath(root, u"normal"_s, uriOf(dir.path(), "harbour.jpg"));

    QString asked = path;
    qint64 askedModified = modified;
    if (kind == "modified"_L1) {
        // One second later counts as another version: a thumbnail whose MTime differs must not be
        // used.
        askedModified = modified + 1;
    } else if (kind == "another file"_L1) {
        asked = dir.filePath(u"quay.jpg"_s);
        // A valid thumbnail copied to where quay.jpg's would be; its URI key still names
        // harbour.jpg, so it must be refused for quay.jpg.
        QVERIFY(QFile::copy(file, thumbnailPath(root, u"normal"_s, uriOf(dir.path(), "quay.jpg"))));
    } else {
        // Half the PNG is cut away; find must give nothing rather than part of an image.
        QVERIFY(QFile::resize(file, QFileInfo(file).size() / 2));
    }
    QVERIFY(!thumbnails.find(asked, askedModified, 128).has_value());
}

void TestThumbnailCache::sizes_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QSize>("kept");

    // 128 is "normal"; 400 by 300 is scaled to 128 on its longer side, giving 128 by 96.
    QTest::newRow("normal") << QSize(400, 300) << 128 << u"normal"_s << QSize(128, 96);
    QTest::newRow("upright") << QSize(300, 400) << 100 << u"normal"_s << QSize(96, 128);
    // 200 lies between normal's 128 and large's 256, so large is used and the thumbnail fills 256:
    // 400 by 300 becomes 256 by 192.
    QTest::newRow("between normal and large")
        << QSize(400, 300) << 200 << u"large"_s << QSize(256, 192);
    // 512 is x-large exactly: 2000 by 1500 becomes 512 by 384.
    QTest::newRow("x-large") << QSize(2000, 1500) << 512 << u"x-large"_s << QSize(512, 384);
    // 1000 rounds up to xx-large's 1024: 2000 by 1500 becomes 1024 by 768.
    QTest::newRow("xx-large") << QSize(2000, 1500) << 1000 << u"xx-large"_s << QSize(1024, 768);
    // 4000 is beyond every folder, so xx-large's 1024 caps it: 3000 by 1500 becomes 1024 by 512.
    QTest::newRow("beyond the largest")
        << QSize(3000, 1500) << 4000 << u"xx-large"_s << QSize(1024, 512);
    // 256 picks large, but the 100 by 50 picture is kept at its own size rather than grown.
    QTest::newRow("small picture not enlarged")
        << QSize(100, 50) << 256 << u"large"_s << QSize(100, 50);
}

void TestThumbnailCache::sizes()
{
    QFETCH(QSize, picture);
    QFETCH(int, size);
    QFETCH(QString, folder);
    QFETCH(QSize, kept);

    PictureFolder files;
    QVERIFY(files.isValid());
    auto &[dir, root, path, modified, thumbnails] = files;
    // The picture is given at full size, so the test expects store to do the scaling.
    QVERIFY(thumbnails.store(path, modified, pictureOf(picture), size, picture).ok());

    const QString file = thumbnailPath(root, folder, uriOf(dir.path(), "harbour.jpg"));
    // Only the folder the row names is made, with one file in it.
    QCOMPARE(treeOf(root), QStringList({folder, folder + u'/' + QFileInfo(file).fileName()}));
    QCOMPARE(readPng(file).size(), kept);
    const std::optional<QImage> found = thumbnails.find(path, modified, size);
    QVERIFY(found.has_value());
    QCOMPARE(found->size(), kept);
}

void TestThumbnailCache::findPicksSize_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("found");

    QTest::newRow("the size asked for") << QList<int>{256, 1024} << 256 << 256;
    // 100 has no folder of its own; the smallest kept size of at least 100 is 256.
    QTest::newRow("the next larger kept") << QList<int>{256, 1024} << 100 << 256;
    // 257 exceeds 256, so only 1024 is large enough.
    QTest::newRow("larger by a pixel") << QList<int>{256, 1024} << 257 << 1024;
    QTest::newRow("beyond the largest size") << QList<int>{256, 1024} << 5000 << 1024;
    // Nothing kept reaches 600, so the largest there, 256, is given.
    QTest::newRow("the largest smaller one when none is as large")
        << QList<int>{128, 256} << 600 << 256;
}

void TestThumbnailCache::findPicksSize()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, asked);
    QFETCH(int, found);

    PictureFolder files;
    QVERIFY(files.isValid());
    auto &[dir, root, path, modified, thumbnails] = files;
    for (const int size : stored)
        QVERIFY(thumbnails.store(path, modified, pictureOf({2000, 1000}), size, {}).ok());

    const std::optional<QImage> thumbnail = thumbnails.find(path, modified, asked);
    QVERIFY(thumbnail.has_value());
    QCOMPARE(thumbnail->width(), found);
}

void TestThumbnailCache::thumbnailsFollowRename()
{
    PictureFolder files(u"Harbour;2003-7-4;;.jpg"_s);
    QVERIFY(files.isValid());
    auto &[dir, root, before, modified, thumbnails] = files;
    const QString after = dir.filePath(u"Harbour at dawn;2003-7-4;Bay;;.jpg"_s);
    QVERIFY(thumbnails.store(before, modified, pictureOf({400, 300}), 128, {}).ok());
    QVERIFY(thumbnails.store(before, modified, pictureOf({400, 300}), 256, {}).ok());
    // A failure is stored too, so follow is seen to move the entry under fail as well as both
    // sizes.
    QVERIFY(thumbnails.storeFailure(before, modified).ok());

    // The picture is moved first, and follow is then told both names.
    QVERIFY(QFile::rename(before, after));
    QVERIFY(thumbnails.follow(before, after).ok());

    // The URIs are spelt out encoded: ';' as %3B and blanks as %20.
    const QByteArray oldUri = uriOf(dir.path(), "Harbour%3B2003-7-4%3B%3B.jpg");
    const QByteArray newUri = uriOf(dir.path(), "Harbour%20at%20dawn%3B2003-7-4%3BBay%3B%3B.jpg");
    for (const QString &folder : {u"normal"_s, u"large"_s, u"fail/"_s + program}) {
        QVERIFY2(!QFile::exists(thumbnailPath(root, folder, oldUri)), qPrintable(folder));
        const QString file = thumbnailPath(root, folder, newUri);
        const QImage kept = readPng(file);
        QCOMPARE(kept.text(u"Thumb::URI"_s), QString::fromLatin1(newUri));
        // A rename leaves the file's modification time as it was, so MTime stays while the URI key
        // is rewritten.
        QCOMPARE(kept.text(u"Thumb::MTime"_s), QString::number(modified));
        QCOMPARE(modeOf(file), 0600);
    }
    for (const int size : {128, 256}) {
        const std::optional<QImage> found = thumbnails.find(after, modified, size);
        QVERIFY(found.has_value());
        QCOMPARE(found->width(), size);
        // The old name must no longer reach any size.
        QVERIFY(!thumbnails.find(before, modified, size).has_value());
    }
    QVERIFY(thumbnails.failedBefore(after, modified));
    QVERIFY(!thumbnails.failedBefore(before, modified));

    // A file with no thumbnail leaves the cache as it was.
    const QStringList kept = treeOf(root);
    QVERIFY(thumbnails.follow(dir.filePath(u"quay.jpg"_s), dir.filePath(u"pier.jpg"_s)).ok());
    QCOMPARE(treeOf(root), kept);
}

void TestThumbnailCache::failureIsRememberedForThatVersion()
{
    // A name with '%' and '#', so the failure entry's URI must escape them too, as %25 and %23.
    PictureFolder files(u"50% #1.jpg"_s);
    QVERIFY(files.isValid());
    auto &[dir, root, path, modified, thumbnails] = files;
    QVERIFY(!thumbnails.failedBefore(path, modified));

    QVERIFY(thumbnails.storeFailure(path, modified).ok());
    QVERIFY(thumbnails.failedBefore(path, modified));
    // A failure belongs to one modification time: the next second is a new version that may be
    // tried again.
    QVERIFY(!thumbnails.failedBefore(path, modified + 1));
    // Failures are kept per program: a cache under another program's name does not see this one.
    QVERIFY(!FreedesktopThumbnailCache(root, u"other-1.0"_s).failedBefore(path, modified));
    // A failure record is not a thumbnail: find still gives nothing.
    QVERIFY(!thumbnails.find(path, modified, 128).has_value());

    const QByteArray uri = uriOf(dir.path(), "50%25%20%231.jpg");
    const QString file = thumbnailPath(root, u"fail/"_s + program, uri);
    const QImage kept = readPng(file);
    QVERIFY(!kept.isNull());
    QCOMPARE(kept.text(u"Thumb::URI"_s), QString::fromLatin1(uri));
    QCOMPARE(kept.text(u"Thumb::MTime"_s), QString::number(modified));
    QCOMPARE(modeOf(file), 0600);
    // The program's folder under fail is 0700, like the size folders.
    QCOMPARE(modeOf(root + u"/fail/"_s + program), 0700);
}

void TestThumbnailCache::unwritableCache_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");

    QTest::newRow("root that cannot be written")
        << u"read-only root"_s << u"normal"_s
        << u"The thumbnail folder \"{folder}\" cannot be created: permission denied."_s;
    QTest::newRow("file in place of the root")
        << u"file root"_s << QString()
        << u"The thumbnail folder \"{folder}\" cannot be created: it is not a folder."_s;
    QTest::newRow("size folder that cannot be written")
        << u"read-only size folder"_s << u"normal"_s
        << u"The thumbnail of \"{picture}\" cannot be saved in the folder \"{folder}\": "
           "permission denied."_s;
}

void TestThumbnailCache::unwritableCache()
{
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(QString, message);

    PictureFolder files;
    QVERIFY(files.isValid());
    auto &[dir, root, path, modified, thumbnails] = files;
    std::optional<ProtectedFolder> protection;
    if (kind == "file root"_L1) {
        QFile file(root);
        // An empty file takes the root's place; the QFile closes it when it goes out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        const QString protectedFolder = kind == "read-only root"_L1 ? root : root + u"/normal"_s;
        QVERIFY(QDir().mkpath(protectedFolder));
        // Held in the optional until the end of the test, so it lasts through store and the checks
        // below.
        protection.emplace(protectedFolder);
        if (!protection->isProtected())
            QSKIP("This user cannot be kept from writing in a folder here.");
    }

    const Status stored = thumbnails.store(path, modified, pictureOf({128, 96}), 128, {});
    QVERIFY(!stored.ok());
    // The failing folder is the root for the file row and root/normal for the other two.
    const QString failing = folder.isEmpty() ? root : root + u'/' + folder;
    message.replace(u"{folder}"_s, QDir::toNativeSeparators(failing));
    message.replace(u"{picture}"_s, QDir::toNativeSeparators(path));
    QCOMPARE(stored.error(), message);
    QVERIFY(!thumbnails.find(path, modified, 128).has_value());
    // Only the size folder made beforehand remains: the refused store left no file in it.
    if (kind == "read-only size folder"_L1)
        QCOMPARE(treeOf(root), QStringList(u"normal"_s));
}

void TestThumbnailCache::readersNeverSeePartOfAThumbnail()
{
    PictureFolder files;
    QVERIFY(files.isValid());
    auto &[dir, root, path, modified, thumbnails] = files;
    const QImage first = pictureOf({256, 192}, Qt::darkBlue);
    // Two pictures of different colour, so a thumbnail put together from both compares equal to
    // neither.
    const QImage second = pictureOf({256, 192}, Qt::darkGreen);
    QVERIFY(thumbnails.store(path, modified, first, 256, {}).ok());

    // Two threads replace the thumbnail over and over while two others read it: each read finds
    // one of the two thumbnails whole.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (const QImage &image : {first, second})
        threads.emplace_back([&, image] {
            for (int round = 0; round < 25; ++round)
                if (!thumbnails.store(path, modified, image, 256, {}).ok())
                    ++failures;
        });
    for (int reader = 0; reader < 2; ++reader)
        threads.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                const std::optional<QImage> found = thumbnails.find(path, modified, 256);
                // A missing thumbnail gives a null image, which equals neither and counts as a
                // failure: the file must be there throughout each replacement.
                const QImage seen = found ? found->convertToFormat(QImage::Format_RGB32) : QImage();
                if (seen != first && seen != second)
                    ++failures;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);
    // After all the writes, only the large folder and its one file remain, with no temporary file
    // left behind.
    QCOMPARE(treeOf(root).size(), 2);
}

void TestThumbnailCache::defaultRoot_data()
{
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::addColumn<QString>("root");

    const QString home = QDir::homePath();
    QTest::newRow("cache folder set")
        << "/var/cache/someone"_ba << u"/var/cache/someone/thumbnails"_s;
    QTest::newRow("not set") << QByteArray() << home + u"/.cache/thumbnails"_s;
    // A relative value is ignored, as the XDG base directory rules ask, and the home fallback is
    // used.
    QTest::newRow("relative path ignored") << "cache"_ba << home + u"/.cache/thumbnails"_s;
}

void TestThumbnailCache::defaultRoot()
{
    QFETCH(QByteArray, cacheHome);
    QFETCH(QString, root);

    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    // Kept apart from its value, since a variable set to empty differs from one not set.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    // The guard puts the environment back even when the QCOMPARE below fails and returns early.
    const auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv("XDG_CACHE_HOME", before);
        else
            qunsetenv("XDG_CACHE_HOME");
    });
    // A null QByteArray marks the row that wants the variable unset; an empty one would not be
    // null.
    if (cacheHome.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheHome);
    QCOMPARE(FreedesktopThumbnailCache::defaultRoot(), root);
}

QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
