#pragma once
// A window's connection to the data file. Connecting derives the key from the password, which is
// slow, so every connection to the same file with the same password shares one open handle for
// the whole process; windows therefore see each other's writes at once.
#include <QString>
#include <memory>

struct sqlite3;

// Why the last connect, read or write on a connection failed, as far as the data file tells.
enum class DataFileFailure {
    None,
    CannotOpen, // missing, unreadable, empty, not a data file or a wrong password
    Busy,       // another program holds a lock on the file for longer than the busy time
    ReadOnly,   // the file (or its folder or disk) takes no writes
    Other,
};

class DataFile {
  public:
    DataFile() = default;
    // Connects (or reconnects) to an existing data file. A missing file is never created; a
    // missing file or a wrong password leaves the connection closed and returns false.
    bool Connect(const QString& path, const QString& password);
    // Connects to the program's data file with AppState.DataFilePassword.
    bool Connect();
    bool IsOpen() const;
    sqlite3* Handle() const;
    void Close();
    // The cause of the last failure: of Connect while closed, else of the shared handle's last
    // failed statement.
    DataFileFailure LastFailure() const;

    // Drops the process-wide handles (tests replace data files between cases).
    static void CloseAllHandles();
    // How long a statement waits for another program's lock before it fails (handles opened
    // from then on, and the open ones). Tests shorten it.
    static void SetBusyTimeout(int milliseconds);
    static int BusyTimeout();
    // Tests: handles opened from then on are read-only, as for a file the system will not let
    // us write (a mode bit does not stop root, who runs the tests in some builds).
    static void SetOpenReadOnly(bool readOnly);

  private:
    friend class RecordSet;
    friend class Transaction;
    std::shared_ptr<struct SharedHandle> handle_;
    DataFileFailure connectFailure_ = DataFileFailure::None;
};

// One unit of work on a connection: everything written between construction and Commit() is
// stored together or, when Commit() is not reached or fails, not at all. The outermost unit
// begins by taking the write lock (waiting up to the busy time for another program's write), so
// what it reads stays as read until it commits; units inside it are savepoints.
// A failed commit or rollback leaves the connection outside any transaction, so later saves
// never run inside one that can no longer be committed. Show no message while a unit is open:
// another program's saves wait for it.
class Transaction {
  public:
    explicit Transaction(DataFile& file);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool IsActive() const { return active_; }
    // True only when the work is stored: for the outermost unit, the file has it and the
    // connection is back out of any transaction.
    bool Commit();
    void Rollback();

  private:
    void Undo();

    std::shared_ptr<struct SharedHandle> handle_; // the handle the unit was opened on
    sqlite3* db_ = nullptr;                       // its connection at the start
    QString name_;
    bool outermost_ = false;
    bool active_ = false;
};
