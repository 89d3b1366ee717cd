#pragma once

#include "journal.h"

#include <QString>

// The journal and the undo histories in one SQLite file, through Qt's SQL module. Written ahead
// (WAL) with every commit synced to the disk, so that what a call wrote survives a power loss the
// moment it returns. The file is made on first use and may be deleted whenever no program runs:
// only the steps cut off and the undo histories go with it, never a picture's name.
//
// A file that is not a journal (damaged, or garbage) is set aside under a name of its own, never
// deleted, and a new journal is begun; notice() then says so. Use from one thread.
class SqliteJournal : public Journal
{
public:
    // The journal in the file `path`.
    explicit SqliteJournal(QString path);
    ~SqliteJournal() override;

    SqliteJournal(const SqliteJournal &) = delete;
    SqliteJournal &operator=(const SqliteJournal &) = delete;

    // The journal's file in the user's data folder.
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString notice() const override { return m_notice; }

    Result<qint64> begin(JournalEntry::Kind kind, const QString &folder, const QString &description,
                         const RenamePairs &renames) override;
    Status markTried(qint64 id, qsizetype tried) override;
    Result<bool> end(qint64 id, const HistoryChange &change) override;
    Result<QList<JournalEntry>> interrupted() override;
    Result<bool> claim(const JournalEntry &entry) override;

    Result<StoredHistory> history(const QString &folder) override;
    Result<bool> changeHistory(const HistoryChange &change) override;

private:
    // Opens the file on first use and makes its tables; a failure says why.
    Status open();
    // Opens the file and makes its tables; `damaged` when the file is not a journal, `busy` while
    // another program holds it.
    struct Opening
    {
        Status status;
        bool damaged = false;
        bool busy = false;
    };
    Opening openFile();
    void setAside(const QString &reason);

    QString m_path;
    QString m_connection;
    bool m_open = false;
    QString m_notice;
};
