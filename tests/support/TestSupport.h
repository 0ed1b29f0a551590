#pragma once
// What the window tests share: a fresh data file in a temporary program folder, a recorder that
// answers message boxes, an observer that takes over windows as they open, and the reading and
// typing steps every window test takes. What tests of one subject share is in its *Fixtures.h
// beside this file.
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <thread>

class Grid;
class QComboBox;
class QDialog;
class QLineEdit;

// A new data file (the maker's initial rows) in a temporary folder that becomes the program's
// folder; AppState is reset and carries the data-file password. `file` is an open connection for
// checks and fixtures.
class TestDataFolder {
  public:
    TestDataFolder();
    ~TestDataFolder();
    QString Folder() const;
    QString DataFilePath() const;
    DataFile& File() { return file_; }
    // Runs a statement with bound parameters on the data file; fails the test (qFatal) when it
    // does not succeed. For fixture rows.
    void Exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query, as text ("" when there is no row).
    QString Scalar(const QString& sql, const QVariantList& params = {});

  private:
    QTemporaryDir dir_;
    DataFile file_;
};

// A connection of its own to a data file, as another program holds one (a database browser left
// open): not the program's shared handle, so it also shows what really is in the file.
class OtherConnection {
  public:
    explicit OtherConnection(const QString& path, const QString& password);
    // The program's data file with AppState.DataFilePassword.
    OtherConnection();
    ~OtherConnection();
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Runs statements; fails the test (qFatal) when they do not succeed. "BEGIN; SELECT count(*)
    // FROM admin" holds a read on the file, "BEGIN EXCLUSIVE" a lock on it, "COMMIT" ends either.
    void Exec(const QString& sql);
    // The first column of the first row of a query, as text ("" when there is no row, "<failed:
    // …>" when it cannot be read).
    QString Scalar(const QString& sql);
    // From then on a statement waits up to that long for the program's locks instead of failing at
    // once, as the program itself waits for another program.
    void WaitForLocks(int milliseconds);

  private:
    struct sqlite3* db_ = nullptr;
};

// Another program's write in progress: from construction it holds the file's write lock (a row
// added to 供货商), and its own thread commits it `milliseconds` later. The destructor waits for
// the commit.
class HeldWrite {
  public:
    HeldWrite(const QString& path, const QString& password, int milliseconds);
    // The program's data file with AppState.DataFilePassword.
    explicit HeldWrite(int milliseconds);
    ~HeldWrite();
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

  private:
    OtherConnection other_;
    std::thread committer_;
};

// The test program itself run again as another program, one that saves into a data file all the
// time: started with KeepSavingOption and a program folder, it saves into that folder's data file
// until the folder holds the stop file (StopAsked), then prints a last line and ends.
extern const char* const KeepSavingOption; // "--keep-saving"
// For the other program: whether it has been told to stop.
bool StopAsked(const QString& folder);
// The main of a test program that is also the other program: started with KeepSavingOption and a
// folder, it makes that folder the program's and runs keepSaving on a connection to its data file
// (2 when it cannot connect); else it runs the tests of the object makeTests builds.
int RunTestsOrKeepSaving(int argc, char** argv, const std::function<QObject*()>& makeTests,
                         const std::function<int(DataFile& file, const QString& folder)>& keepSaving);

class KeepSavingProgram {
  public:
    // Starts the other program on the data file of folder; Started() once it said it saves.
    explicit KeepSavingProgram(const QString& folder);
    ~KeepSavingProgram();
    KeepSavingProgram(const KeepSavingProgram&) = delete;
    KeepSavingProgram& operator=(const KeepSavingProgram&) = delete;
    bool Started() const { return started_; }
    // Tells it to stop and waits for it to end: what it printed after it began saving, trimmed
    // ("" when it did not end).
    QString Stop();

  private:
    QString folder_;
    QProcess process_;
    bool started_ = false;
};

// Records every message box and answers it: queued answers first, then OK for boxes with OK and
// Yes for boxes with Yes.
class MessageRecorder {
  public:
    struct Box {
        QString text;
        int flags;
        QString title;
    };
    MessageRecorder();
    ~MessageRecorder();
    void Answer(int button); // MessageOk, MessageCancel, MessageYes, MessageNo
    QList<Box> boxes;
    QString LastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
    QStringList Texts() const;
    void Clear() { boxes.clear(); }

  private:
    QList<int> answers_;
};

// Takes over windows as they open through core/ui/Windows. For a modal window the handler runs in
// place of the modal loop (the window is shown); when it returns, the window is closed and the
// opener resumes. Without a handler for its class, a modal window is closed at once (rejected).
class WindowRecorder {
  public:
    WindowRecorder();
    ~WindowRecorder();
    // Handler for windows whose class name (metaObject()->className()) or object name is className.
    void On(const QString& className, std::function<void(QWidget*)> handler);
    struct Opened {
        QString className;
        QString objectName;
        bool modal;
        QPointer<QWidget> window;
    };
    QList<Opened> opened;
    QStringList ClassNames() const;
    // The last opened window of that class that is still alive (modeless windows stay open).
    QWidget* Last(const QString& className) const;

  private:
    QList<QPair<QString, std::function<void(QWidget*)>>> handlers_;
};

// A child of w by object name, failing the test when it is missing.
template <typename T> T* Child(QWidget* w, const QString& name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no child %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
}

// A null text as no value (a bound null QString is stored as an empty text).
QVariant TextOrNull(const QString& text);

// Every row of a table, every column, as one text: a line a row in rowid order, cells joined by
// '|' ("<cannot read>" when the table cannot be read). To show a table untouched.
QString TableText(DataFile& file, const QString& table);

// The texts of a list grid's column in its data rows (row 1 on), top to bottom.
QStringList Column(const Grid* grid, int column);

// A double-click on a list's data row as the grid reports it: the cursor put on the row (column
// 1), then the grid's double-click signal.
void DoubleClick(Grid* grid, int row);

// The items of a drop-down list, top to bottom.
QStringList ComboItems(const QComboBox* box);

// Types a text as a user would: ASCII by key clicks, anything else committed by the input method.
void TypeText(QWidget* widget, const QString& text);

// Replaces a box's text by typing: the box focused, its text selected and erased with Backspace,
// then the new text typed as TypeText does.
void Retype(QLineEdit* box, const QString& text);

// Answers the permission prompt: the password typed into its box, then 确定.
void TypePermissionPassword(QWidget* prompt, const QString& password);
