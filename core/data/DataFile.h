#pragma once
// A window's connection to the data file. Connecting derives the key from the password, which is
// slow, so every connection to the same file with the same password shares one open handle for
// the whole process; windows therefore see each other's writes at once.
#include <QString>
#include <memory>

struct sqlite3;

class DataFile {
  public:
    DataFile() = default;
    // Connects (or reconnects) to an existing data file. A missing file is never created; a
    // missing file or a wrong password leaves the connection closed and returns false.
    bool Connect(const QString& path, const QString& password);
    // Connects to the program's data file with AppState.DataFilePassword.
    bool Connect();
    bool IsOpen() const { return handle_ != nullptr; }
    sqlite3* Handle() const;
    void Close();

    // Drops the process-wide handles (tests replace data files between cases).
    static void CloseAllHandles();

  private:
    friend class RecordSet;
    friend class Transaction;
    std::shared_ptr<struct SharedHandle> handle_;
};

// One unit of work on a connection: everything written between construction and Commit() is
// stored together or, when Commit() is not reached or fails, not at all. Nests (savepoints).
class Transaction {
  public:
    explicit Transaction(DataFile& file);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool IsActive() const { return active_; }
    bool Commit();
    void Rollback();

  private:
    DataFile& file_;
    std::shared_ptr<struct SharedHandle> handle_; // the handle the savepoint was opened on
    QString name_;
    bool active_ = false;
};
