#include "singleinstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A request is this tag and then the path, as a QString, in QDataStream's format of Qt 6.4; the
// running program answers it with one byte once it holds it all.
constexpr quint32 requestTag = 0x54525631; // "TRV1"
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
constexpr char acknowledgement = '\x06';

// A socket connects at once or not at all; the running program answers from its event loop, which
// a slow folder may hold up for a while.
constexpr int connectMilliseconds = 1000;
constexpr int answerMilliseconds = 5000;
// The start that holds the lock only tries to connect and then listens.
constexpr int lockMilliseconds = 5000;

// The name the user's programs meet under: a socket in the user's runtime folder, empty when there
// is none that the user alone can enter; on Windows a pipe's name.
QString serverNameFor(const QString &application)
{
#ifdef Q_OS_WIN
    return application + u'-' + qEnvironmentVariable("USERNAME");
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + u'/' + application + u'-' + QString::number(::getuid());
#endif
}

QString lockFileFor(const QString &serverName)
{
#ifdef Q_OS_WIN
    // A pipe's name is no path; the temporary folder is the user's own there.
    return QDir::temp().filePath(serverName + u".lock"_s);
#else
    return serverName + u".lock"_s;
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString &application, QObject *parent)
    : QObject(parent), m_serverName(serverNameFor(application))
{
    if (!m_serverName.isEmpty())
        m_lock = std::make_unique<QLockFile>(lockFileFor(m_serverName));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryHandOff(const QString &path)
{
    if (m_serverName.isEmpty())
        return false;
    // A lock that a crashed start left is taken over by QLockFile; one that cannot be had at all
    // only leaves the starts unordered.
    (void)m_lock->tryLock(lockMilliseconds);

    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(connectMilliseconds)) {
        // No program listens: the socket, if there is one, is what a crashed one left.
        m_nameFree = socket.error() == QLocalSocket::ServerNotFoundError ||
                     socket.error() == QLocalSocket::ConnectionRefusedError;
        return false;
    }
    unlock();

    QByteArray request;
    QDataStream stream(&request, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << requestTag << path;
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(answerMilliseconds))
            return false;
    }
    return socket.waitForReadyRead(answerMilliseconds) &&
           socket.read(1) == QByteArray(1, acknowledgement);
}

bool SingleInstance::listen()
{
    if (!m_nameFree) {
        unlock();
        return false;
    }
    // The socket of a program that crashed, if there is one.
    QLocalServer::removeServer(m_serverName);
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const bool listening = server->listen(m_serverName);
    // Later starts may try now: they find this program, or none.
    unlock();
    if (!listening)
        return false;
    m_server = server.release();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *connection = m_server->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection] { readRequest(*connection); });
        // What arrived with the connection.
        readRequest(*connection);
    }
}

void SingleInstance::readRequest(QLocalSocket &connection)
{
    quint32 tag = 0;
    QString path;
    {
        QDataStream stream(&connection);
        stream.setVersion(streamVersion);
        stream.startTransaction();
        stream >> tag >> path;
        if (!stream.commitTransaction()) {
            // The rest is yet to come; what cannot be read never will be.
            if (stream.status() != QDataStream::ReadPastEnd)
                connection.abort();
            return;
        }
    }
    if (tag != requestTag) {
        connection.abort();
        return;
    }
    connection.write(&acknowledgement, 1);
    connection.flush();
    // Last, and from the event loop: opening the path may ask the user first, in a loop of its
    // own in which this connection ends and is deleted.
    QMetaObject::invokeMethod(
        this, [this, path] { Q_EMIT pathReceived(path); }, Qt::QueuedConnection);
}

void SingleInstance::unlock()
{
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}
