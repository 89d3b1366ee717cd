#include "sqlitejournal.h"

#include "processidentity.h"
#include "storemessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// The layout of the tables this program writes; a file of a later layout is left alone.
constexpr int layoutVersion = 1;

// SQLite's answers to a file that is not a database, or a damaged one.
// SQLite's answers while another program holds the file: the journal made at the same moment by
// two programs, whose change to write-ahead mode does not wait.
bool isBusy(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == u"5"_s /* SQLITE_BUSY */ || code == u"6"_s /* SQLITE_LOCKED */;
}

bool isDamage(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == u"26"_s /* SQLITE_NOTADB */ || code == u"11"_s /* SQLITE_CORRUPT */;
}

// The names as the program holds them (a name that is not UTF-8 carries its bytes exactly), packed:
// a step of thousands of renames of names alike takes a few tens of kilobytes.
QByteArray encode(const RenamePairs &renames)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << qint64(renames.size());
    for (const auto &[before, after] : renames)
        out << before << after;
    return qCompress(bytes);
}

std::optional<RenamePairs> decode(const QByteArray &packed)
{
    const QByteArray bytes = qUncompress(packed);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    qint64 count = 0;
    in >> count;
    // Each rename takes at least the lengths of its two names.
    if (count < 0 || count > bytes.size() / 8)
        return std::nullopt;
    RenamePairs renames;
    renames.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QString before;
        QString after;
        in >> before >> after;
        renames.append({before, after});
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return renames;
}

} // namespace

SqliteJournal::SqliteJournal(QString path) : m_path(std::move(path))
{
    static std::atomic<int> made = 0;
    m_connection = u"journal-%1"_s.arg(made++);
}

SqliteJournal::~SqliteJournal()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString SqliteJournal::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/journal.sqlite"_s;
}

Status SqliteJournal::open()
{
    if (m_open)
        return {};
    Opening opened = openFile();
    // Waits for another program making or opening the file, as SQLite waits for a writer.
    for (int attempt = 0; opened.busy && attempt < 200; ++attempt) {
        QThread::msleep(50);
        opened = openFile();
    }
    if (opened.damaged) {
        // The file is set aside and a new journal begun in its place.
        setAside(opened.status.error());
        opened = openFile();
    }
    if (!opened.status)
        return Status::failure(StoreMessages::cannotUseJournal(m_path, opened.status.error()));
    m_open = true;
    return {};
}

SqliteJournal::Opening SqliteJournal::openFile()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return {Status::failure(StoreMessages::cannotMakeFolder(folder))};
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
    db.setDatabaseName(m_path);
    if (!db.open())
        return {Status::failure(db.lastError().databaseText())};

    QSqlQuery query(db);
    const auto failed = [&db, &query]() {
        const QSqlError error = query.lastError();
        db.close();
        return Opening{Status::failure(error.databaseText()), isDamage(error), isBusy(error)};
    };
    // Another program may be writing: wait for it rather than fail.
    if (!query.exec(u"PRAGMA busy_timeout = 10000"_s) || !query.exec(u"PRAGMA user_version"_s) ||
        !query.next())
        return failed();
    const int version = query.value(0).toInt();
    if (version > layoutVersion) {
        db.close();
        return {Status::failure(StoreMessages::newerJournal())};
    }
    // Every commit reaches the disk before it returns.
    const QStringList setup{
        u"PRAGMA journal_mode = WAL"_s,
        u"PRAGMA synchronous = FULL"_s,
        u"CREATE TABLE IF NOT EXISTS steps (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, "
        "folder TEXT NOT NULL, description TEXT NOT NULL, renames BLOB NOT NULL, "
        "tried INTEGER NOT NULL, owner TEXT NOT NULL, begun INTEGER NOT NULL)"_s,
        u"CREATE TABLE IF NOT EXISTS history (folder TEXT NOT NULL, seq INTEGER NOT NULL, "
        "renames BLOB NOT NULL, PRIMARY KEY (folder, seq))"_s,
        u"CREATE TABLE IF NOT EXISTS history_done (folder TEXT PRIMARY KEY, "
        "seq INTEGER NOT NULL)"_s,
        u"PRAGMA user_version = %1"_s.arg(layoutVersion),
    };
    for (const QString &statement : setup) {
        if (!query.exec(statement))
            return failed();
    }
    // A damaged page shows only where it is read: the check reads every page once, at the start.
    if (!query.exec(u"PRAGMA quick_check"_s) || !query.next())
        return failed();
    if (const QString answer = query.value(0).toString(); answer != u"ok"_s) {
        db.close();
        return {Status::failure(answer), true};
    }
    return {};
}

void SqliteJournal::setAside(const QString &reason)
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    const QString aside =
        m_path + u".damaged-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // A file that cannot be moved aside stays, and the journal cannot be used: that is said then.
    if (!QFile::rename(m_path, aside))
        return;
    // What was written ahead belongs to the damaged file.
    for (const QString &suffix : {u"-wal"_s, u"-shm"_s})
        QFile::rename(m_path + suffix, aside + suffix);
    m_notice = StoreMessages::journalSetAside(m_path, reason, aside);
}

namespace {

// A statement run with its values, in the connection `connection`.
struct Statement
{
    QSqlQuery query;
    bool ok = false;

    Statement(const QString &connection, const QString &text, const QVariantList &values)
        : query(QSqlDatabase::database(connection, false))
    {
        if (!query.prepare(text))
            return;
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }

    [[nodiscard]] QString error() const { return query.lastError().databaseText(); }
};

// Runs `body` in one transaction of `connection`: all of it is written, or none. The transaction
// takes the right to write at once, so that another program's write in between cannot make it
// fail halfway.
template<typename Body> Status inTransaction(const QString &connection, Body body)
{
    QSqlQuery control(QSqlDatabase::database(connection, false));
    if (!control.exec(u"BEGIN IMMEDIATE"_s))
        return Status::failure(control.lastError().databaseText());
    if (const Status done = body(); !done) {
        (void)control.exec(u"ROLLBACK"_s);
        return done;
    }
    if (!control.exec(u"COMMIT"_s)) {
        const QString error = control.lastError().databaseText();
        (void)control.exec(u"ROLLBACK"_s);
        return Status::failure(error);
    }
    return {};
}

// The position of `folder`'s history: the sequence number of its newest step in effect.
Result<qint64> positionOf(const QString &connection, const QString &folder)
{
    Statement position(connection, u"SELECT seq FROM history_done WHERE folder = ?"_s, {folder});
    if (!position.ok)
        return Result<qint64>::failure(position.error());
    return position.query.next() ? position.query.value(0).toLongLong() : 0;
}

// Makes `change` within a transaction; whether an undo or redo found its step next.
Result<bool> apply(const QString &connection, const HistoryChange &change)
{
    using Applied = Result<bool>;
    if (change.kind == HistoryChange::Kind::None)
        return true;
    const Result<qint64> position = positionOf(connection, change.folder);
    if (!position)
        return Applied::failure(position.error());
    const auto run = [&connection](const QString &text, const QVariantList &values) -> Status {
        if (const Statement statement(connection, text, values); !statement.ok)
            return Status::failure(statement.error());
        return {};
    };
    const QString moveTo = u"INSERT OR REPLACE INTO history_done (folder, seq) VALUES (?, ?)"_s;
    if (change.kind == HistoryChange::Kind::Record) {
        const qint64 seq = *position + 1;
        for (const auto &[text, values] : std::initializer_list<std::pair<QString, QVariantList>>{
                 // The steps undone can no longer be made again.
                 {u"DELETE FROM history WHERE folder = ? AND seq >= ?"_s, {change.folder, seq}},
                 {u"INSERT INTO history (folder, seq, renames) VALUES (?, ?, ?)"_s,
                  {change.folder, seq, encode(change.renames)}},
                 {moveTo, {change.folder, seq}},
                 {u"DELETE FROM history WHERE folder = ? AND seq <= ?"_s,
                  {change.folder, seq - Journal::keptSteps}},
             }) {
            if (const Status done = run(text, values); !done)
                return Applied::failure(done.error());
        }
        return true;
    }
    // The step an undo takes back is the newest in effect; the one a redo makes again follows it.
    const bool back = change.kind == HistoryChange::Kind::Undo;
    const qint64 seq = back ? *position : *position + 1;
    Statement step(connection, u"SELECT renames FROM history WHERE folder = ? AND seq = ?"_s,
                   {change.folder, seq});
    if (!step.ok)
        return Applied::failure(step.error());
    if (!step.query.next() || decode(step.query.value(0).toByteArray()) != change.renames)
        return false;
    if (const Status moved = run(moveTo, {change.folder, back ? seq - 1 : seq}); !moved)
        return Applied::failure(moved.error());
    return true;
}

} // namespace

Result<qint64> SqliteJournal::begin(JournalEntry::Kind kind, const QString &folder,
                                    const QString &description, const RenamePairs &renames)
{
    if (const Status opened = open(); !opened)
        return Result<qint64>::failure(opened.error());
    Statement insert(m_connection,
                     u"INSERT INTO steps (kind, folder, description, renames, tried, owner, begun) "
                     "VALUES (?, ?, ?, ?, 0, ?, ?)"_s,
                     {int(kind), folder, description, encode(renames), ThisProcessIdentity(),
                      QDateTime::currentSecsSinceEpoch()});
    if (!insert.ok)
        return Result<qint64>::failure(StoreMessages::cannotUseJournal(m_path, insert.error()));
    return insert.query.lastInsertId().toLongLong();
}

Status SqliteJournal::markTried(qint64 id, qsizetype tried)
{
    if (const Status opened = open(); !opened)
        return opened;
    const Statement update(m_connection, u"UPDATE steps SET tried = ? WHERE id = ?"_s,
                           {qint64(tried), id});
    if (!update.ok)
        return Status::failure(StoreMessages::cannotUseJournal(m_path, update.error()));
    return {};
}

Result<bool> SqliteJournal::end(qint64 id, const HistoryChange &change)
{
    if (const Status opened = open(); !opened)
        return Result<bool>::failure(opened.error());
    bool applied = false;
    const Status ended = inTransaction(m_connection, [&]() -> Status {
        const Result<bool> made = apply(m_connection, change);
        if (!made)
            return Status::failure(made.error());
        applied = *made;
        if (const Statement remove(m_connection, u"DELETE FROM steps WHERE id = ?"_s, {id});
            !remove.ok)
            return Status::failure(remove.error());
        return {};
    });
    if (!ended)
        return Result<bool>::failure(StoreMessages::cannotUseJournal(m_path, ended.error()));
    return applied;
}

Result<bool> SqliteJournal::claim(const JournalEntry &entry)
{
    if (const Status opened = open(); !opened)
        return Result<bool>::failure(opened.error());
    const Statement take(m_connection, u"UPDATE steps SET owner = ? WHERE id = ? AND owner = ?"_s,
                         {ThisProcessIdentity(), entry.id, entry.owner});
    if (!take.ok)
        return Result<bool>::failure(StoreMessages::cannotUseJournal(m_path, take.error()));
    return take.query.numRowsAffected() == 1;
}

Result<QList<JournalEntry>> SqliteJournal::interrupted()
{
    using Entries = Result<QList<JournalEntry>>;
    if (const Status opened = open(); !opened)
        return Entries::failure(opened.error());
    Statement select(m_connection,
                     u"SELECT id, kind, folder, description, renames, tried, owner FROM steps "
                     "ORDER BY id"_s,
                     {});
    if (!select.ok)
        return Entries::failure(StoreMessages::cannotUseJournal(m_path, select.error()));
    QList<JournalEntry> entries;
    while (select.query.next()) {
        if (ProcessRuns(select.query.value(6).toString()))
            continue;
        const std::optional<RenamePairs> renames = decode(select.query.value(4).toByteArray());
        const int kind = select.query.value(1).toInt();
        if (!renames || kind < int(JournalEntry::Kind::Renames) ||
            kind > int(JournalEntry::Kind::Redo))
            return Entries::failure(
                StoreMessages::cannotUseJournal(m_path, StoreMessages::unreadableEntry()));
        entries.append({.id = select.query.value(0).toLongLong(),
                        .kind = JournalEntry::Kind(kind),
                        .folder = select.query.value(2).toString(),
                        .description = select.query.value(3).toString(),
                        .renames = *renames,
                        .tried = qsizetype(select.query.value(5).toLongLong()),
                        .owner = select.query.value(6).toString()});
    }
    return entries;
}

Result<StoredHistory> SqliteJournal::history(const QString &folder)
{
    using Stored = Result<StoredHistory>;
    if (const Status opened = open(); !opened)
        return Stored::failure(opened.error());
    Statement position(m_connection, u"SELECT seq FROM history_done WHERE folder = ?"_s, {folder});
    Statement select(m_connection,
                     u"SELECT seq, renames FROM history WHERE folder = ? ORDER BY seq"_s, {folder});
    if (!position.ok || !select.ok)
        return Stored::failure(StoreMessages::cannotUseJournal(
            m_path, position.ok ? select.error() : position.error()));
    const qint64 doneSeq = position.query.next() ? position.query.value(0).toLongLong() : 0;
    StoredHistory history;
    while (select.query.next()) {
        const std::optional<RenamePairs> renames = decode(select.query.value(1).toByteArray());
        if (!renames)
            return Stored::failure(
                StoreMessages::cannotUseJournal(m_path, StoreMessages::unreadableEntry()));
        history.steps.append(*renames);
        if (select.query.value(0).toLongLong() <= doneSeq)
            history.done = history.steps.size();
    }
    return history;
}

Result<bool> SqliteJournal::changeHistory(const HistoryChange &change)
{
    if (const Status opened = open(); !opened)
        return Result<bool>::failure(opened.error());
    bool applied = false;
    const Status changed = inTransaction(m_connection, [&]() -> Status {
        const Result<bool> made = apply(m_connection, change);
        if (!made)
            return Status::failure(made.error());
        applied = *made;
        return {};
    });
    if (!changed)
        return Result<bool>::failure(StoreMessages::cannotUseJournal(m_path, changed.error()));
    return applied;
}
