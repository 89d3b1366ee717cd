#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One window per user. A program started while another of the same user runs hands what it was
// asked to open to that one and ends; the one that runs listens for the later ones.
//
// The programs meet on a local socket named after the program and the user, in the user's runtime
// folder, which only the user can enter (a named pipe open to the user alone on Windows). A start
// holds a lock beside it from trying to hand off until it listens: a file manager opening several
// pictures starts one program for each at once, and those then find the one among them that
// listens instead of each listening in turn.
//
// Nothing here stops the program: when there is no runtime folder, no lock or no socket, it runs
// alone.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // For the program named `application`, run by the user who runs this one.
    explicit SingleInstance(const QString &application, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands `path` (absolute; empty for none) to the running program. True when that one took it,
    // and this program is to end; false when none runs or it did not answer, and this program is
    // to be the one: it calls listen() next.
    [[nodiscard]] bool tryHandOff(const QString &path);

    // After a try to hand off that found no program: listens for the programs started later, each
    // announced by pathReceived; a socket that a program which crashed left behind is taken over.
    // False when it cannot, or when a program that did not answer holds the name: this program
    // then runs alone.
    bool listen();

Q_SIGNALS:
    // A program started later was given `path`, absolute; empty when it was given none.
    void pathReceived(const QString &path);

private:
    void acceptConnections();
    void readRequest(QLocalSocket &connection);
    void unlock();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    // Whether the try to hand off found no program behind the name, only perhaps the socket of
    // one that crashed: then this one listens. A program that is there but did not answer keeps
    // its name, and this one runs alone.
    bool m_nameFree = false;
    QLocalServer *m_server = nullptr;
};
