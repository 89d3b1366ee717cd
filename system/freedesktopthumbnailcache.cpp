#include "freedesktopthumbnailcache.h"

#include "nativename.h"
#include "pathnames.h"
#include "plainreason.h"
#include "qtfileservice_p.h"
#include "qtfileservice_reasons_p.h"
#include "systemmessages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <array>
#include <utility>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FileServiceReasons;
using namespace FileServiceText;
using namespace Qt::StringLiterals;

namespace {

// The folder of each size, with the most pixels of the longer side of a thumbnail kept there.
struct SizeFolder
{
    int bound;
    QLatin1StringView name;
};
constexpr std::array<SizeFolder, 4> sizeFolders{
    {{128, "normal"_L1}, {256, "large"_L1}, {512, "x-large"_L1}, {1024, "xx-large"_L1}}};

constexpr auto uriKey = "Thumb::URI"_L1;
constexpr auto modifiedKey = "Thumb::MTime"_L1;

// The size that keeps thumbnails of `size` pixels, as an index of sizeFolders: the smallest that
// holds them, the largest for more.
qsizetype sizeFor(int size)
{
    const auto last = qsizetype(sizeFolders.size()) - 1;
    for (qsizetype at = 0; at < last; ++at)
        if (size <= sizeFolders[at].bound)
            return at;
    return last;
}

// The URI the cache knows the file at `path` by: "file://" and the absolute path, each byte of it
// percent-encoded but for letters, digits, "-._~!*'()" and the ":@&=+$,/" a path takes as they
// stand. Every program that shares the cache hashes the very same text, so the form must match
// theirs to the byte: QUrl leaves ";", "[" and "]" as they stand where the desktops' file managers
// encode them, and would name thumbnails by sums no other program looks for. The bytes are those
// of the name on disk, stray ones included.
QByteArray fileUri(const QString &path)
{
    // Letters, digits and "-._~" are never encoded. A ";" is: in a URI it would begin the
    // parameters of a path segment.
    static const QByteArray asTheyStand = QByteArrayLiteral("!*'():@&=+$,/");
    const QByteArray bytes = EncodeNativeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    return "file://" + bytes.toPercentEncoding(asTheyStand);
}

// The name of the thumbnails of the file known by `uri`, the same in every folder.
QString thumbnailName(const QByteArray &uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() +
                               ".png");
}

// The PNG file `file` with its text keys; a null image when there is none or it cannot be read.
QImage readThumbnail(const QString &file)
{
    // Opened here rather than named to QImageReader, which tries the name again with each suffix
    // it knows when there is no such file: a missing thumbnail costs one call.
    const int fd = ::open(EncodeNativeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&device, "png");
    return reader.read();
}

// Whether `image` is a thumbnail of the file known by `uri` as it was at `modified`.
bool isOfVersion(const QImage &image, const QByteArray &uri, qint64 modified)
{
    if (image.isNull() || image.text(uriKey) != QLatin1StringView(uri))
        return false;
    bool isNumber = false;
    const qint64 kept = image.text(modifiedKey).trimmed().toLongLong(&isNumber);
    return isNumber && kept == modified;
}

// Gives `image` the keys that tie it to the file known by `uri` as it was at `modified`, and
// names the program that made it.
void setVersionKeys(QImage &image, const QByteArray &uri, qint64 modified, const QString &program)
{
    image.setText(uriKey, QString::fromLatin1(uri));
    image.setText(modifiedKey, QString::number(modified));
    image.setText(u"Software"_s, program);
}

Status folderFailure(const QString &folder, const QString &reason)
{
    return Status::failure(SystemMessages::cannotCreateThumbnailFolder(shown(folder), reason));
}

bool isFolder(const QByteArray &name)
{
    struct stat info;
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes `folder`, and each missing folder above it, open to the user alone.
Status makeFolder(const QString &folder)
{
    const QByteArray name = EncodeNativeName(folder);
    struct stat info;
    if (::stat(name.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? Status()
                                     : folderFailure(folder, SystemMessages::notAFolder());
    // A file in place of a folder above it is told of by that folder's own check.
    if (errno != ENOENT && errno != ENOTDIR)
        return folderFailure(folder, folderReason(errno));
    if (const QString parent = QFileInfo(folder).path(); parent != folder)
        if (const Status made = makeFolder(parent); !made)
            return made;
    if (::mkdir(name.constData(), S_IRWXU) != 0) {
        if (errno != EEXIST)
            return folderFailure(folder, commonReason(errno));
        // Made meanwhile by another thread or program; or a link that leads nowhere.
        return isFolder(name) ? Status() : folderFailure(folder, SystemMessages::notAFolder());
    }
    // Thumbnails show what the user's files hold: no one else may look into the folders, and the
    // mode given to mkdir() passes through the umask.
    if (::chmod(name.constData(), S_IRWXU) != 0)
        return folderFailure(folder, commonReason(errno));
    return {};
}

// Writes all of `data` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

// Writes `contents` as the file `target`, open to the user alone, through a file of another name
// in the same folder renamed over it: a reader sees the file as it was or as it is now, never in
// part. The system's error number, 0 when written. Nothing is synced: a thumbnail lost in a crash
// is made again, and one damaged is not used.
int writeReplacing(const QByteArray &target, const QByteArray &contents)
{
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // mkostemp() makes the file 0600 already; set all the same, as no one else may read it.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, contents);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

// Writes `image` and its keys as the thumbnail `name` of the file at `path` in `folder`, making
// the folder first where it is missing.
Status save(const QString &folder, const QString &name, const QImage &image, const QString &path)
{
    if (const Status made = makeFolder(folder); !made)
        return made;
    const auto failure = [&](const QString &reason) {
        return Status::failure(
            SystemMessages::cannotSaveThumbnail(shown(path), shown(folder), reason));
    };
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return failure(PlainReason(writer.errorString()));
    if (const int error = writeReplacing(EncodeNativeName(JoinPath(folder, name)), png); error != 0)
        return failure(folderReason(error));
    return {};
}

} // namespace

FreedesktopThumbnailCache::FreedesktopThumbnailCache(QString root, QString program)
    : m_root(std::move(root)), m_program(std::move(program)),
      m_failures(JoinPath(JoinPath(m_root, u"fail"_s), m_program))
{
}

QString FreedesktopThumbnailCache::defaultRoot()
{
    // The variable counts only when it holds an absolute path, as for every other program.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base =
        QDir::isAbsolutePath(cache) ? cache : JoinPath(QDir::homePath(), u".cache"_s);
    return JoinPath(QDir::cleanPath(base), u"thumbnails"_s);
}

std::optional<QImage> FreedesktopThumbnailCache::find(const QString &path, qint64 modified,
                                                      int size)
{
    const QByteArray uri = fileUri(path);
    const QString name = thumbnailName(uri);
    const auto keptIn = [&](qsizetype at) -> std::optional<QImage> {
        QImage image = readThumbnail(JoinPath(JoinPath(m_root, sizeFolders[at].name), name));
        return isOfVersion(image, uri, modified) ? std::optional(std::move(image)) : std::nullopt;
    };
    // The size asked for and the larger ones, the nearest first; then the smaller ones, the
    // nearest first.
    const qsizetype wanted = sizeFor(size);
    for (qsizetype at = wanted; at < qsizetype(sizeFolders.size()); ++at)
        if (auto image = keptIn(at))
            return image;
    for (qsizetype at = wanted - 1; at >= 0; --at)
        if (auto image = keptIn(at))
            return image;
    return std::nullopt;
}

Status FreedesktopThumbnailCache::store(const QString &path, qint64 modified,
                                        const QImage &thumbnail, int size, QSize pictureSize)
{
    const SizeFolder &folder = sizeFolders[sizeFor(size)];
    QImage image = thumbnail.width() > folder.bound || thumbnail.height() > folder.bound
                       ? thumbnail.scaled(folder.bound, folder.bound, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation)
                       : thumbnail;
    const QByteArray uri = fileUri(path);
    setVersionKeys(image, uri, modified, m_program);
    // The file's size in bytes, while the file is still the version the thumbnail shows.
    struct stat info;
    if (::stat(EncodeNativeName(path).constData(), &info) == 0 && info.st_mtime == modified)
        image.setText(u"Thumb::Size"_s, QString::number(info.st_size));
    if (!pictureSize.isEmpty()) {
        image.setText(u"Thumb::Image::Width"_s, QString::number(pictureSize.width()));
        image.setText(u"Thumb::Image::Height"_s, QString::number(pictureSize.height()));
    }
    return save(JoinPath(m_root, folder.name), thumbnailName(uri), image, path);
}

bool FreedesktopThumbnailCache::failedBefore(const QString &path, qint64 modified)
{
    const QByteArray uri = fileUri(path);
    return isOfVersion(readThumbnail(JoinPath(m_failures, thumbnailName(uri))), uri, modified);
}

Status FreedesktopThumbnailCache::storeFailure(const QString &path, qint64 modified)
{
    // One clear pixel: only the keys tell anything.
    QImage marker(1, 1, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    const QByteArray uri = fileUri(path);
    setVersionKeys(marker, uri, modified, m_program);
    return save(m_failures, thumbnailName(uri), marker, path);
}

Status FreedesktopThumbnailCache::follow(const QString &before, const QString &after)
{
    const QByteArray oldUri = fileUri(before);
    const QByteArray newUri = fileUri(after);
    if (oldUri == newUri)
        return {};
    const QString oldName = thumbnailName(oldUri);
    const QString newName = thumbnailName(newUri);
    QStringList folders;
    for (const SizeFolder &size : sizeFolders)
        folders.append(JoinPath(m_root, size.name));
    folders.append(m_failures);
    for (const QString &folder : std::as_const(folders)) {
        const QString oldFile = JoinPath(folder, oldName);
        QImage image = readThumbnail(oldFile);
        // Only a thumbnail of that very file: one of another could have come to share its sum.
        if (image.isNull() || image.text(uriKey) != QLatin1StringView(oldUri))
            continue;
        image.setText(uriKey, QString::fromLatin1(newUri));
        if (const Status saved = save(folder, newName, image, after); !saved)
            return saved;
        if (::unlink(EncodeNativeName(oldFile).constData()) != 0 && errno != ENOENT) {
            const QString reason = folderReason(errno);
            return Status::failure(
                SystemMessages::cannotRemoveThumbnail(shown(after), shown(folder), reason));
        }
    }
    return {};
}
