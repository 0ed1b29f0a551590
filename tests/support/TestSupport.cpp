/*
 * Gives each test a private program folder with its own data file, and replaces the user, and
 * other programs, around the code under test. TestDataFolder comes first, because it sets the
 * folder and password that the default constructors of OtherConnection and HeldWrite read. The
 * message and window recorders install callbacks that point back to themselves and withdraw them
 * when destroyed, so they must live as long as the windows they serve. Failed setup steps end the
 * test program through qFatal instead of letting a test run on half-made data.
 */
#include "tests/support/TestSupport.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/DataFileFormat.h"
#include "core/data/NewDataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <memory>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1 // declares sqlite3_key
#endif
#include <sqlcipher/sqlite3.h>

TestDataFolder::TestDataFolder() {
    if (!dir_.isValid()) qFatal("no temporary folder");
    ResetAppState();
    // Handles left from an earlier case are closed before the program folder changes, so nothing
    // keeps working on the previous case's file.
    DataFile::CloseAllHandles();
    SetProgramFolder(dir_.path());
    AppState.DataFilePassword = DataFilePasswordSetting();
    // Hashing the initial passwords is slow on purpose: make the new file once per test program
    // and copy it for every case.
    static QTemporaryDir templateDir;
    // The static folder lasts until the program exits. The first case creates the file in it, and
    // later cases find it there and go straight to the copy.
    const QString templateFile = templateDir.filePath(QStringLiteral("suvjp.ise"));
    if (!QFile::exists(templateFile)) {
        QString error;
        if (!MakeNewDataFile(templateFile, AppState.DataFilePassword, &error))
            qFatal("cannot make the data file: %s", qPrintable(error));
    }
    // QFile::copy never overwrites, so this also stops the run if the new folder already holds a
    // data file.
    if (!QFile::copy(templateFile, DataFilePath())) qFatal("cannot copy the data file");
    QFile::setPermissions(DataFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    if (!file_.Connect(DataFilePath(), AppState.DataFilePassword)) qFatal("cannot open the new data file");
}

TestDataFolder::~TestDataFolder() {
    // The destructor body runs before the members are destroyed, so the connections are closed by
    // the time dir_ deletes the folder.
    file_.Close();
    DataFile::CloseAllHandles();
}

QString TestDataFolder::Folder() const {
    return dir_.path();
}

QString TestDataFolder::DataFilePath() const {
    return ::DataFilePath();
}

void TestDataFolder::Exec(const QString& sql, const QVariantList& params) {
    RecordSet set(file_);
    if (!set.Open(sql, params)) qFatal("fixture statement failed: %s", qPrintable(sql));
}

QString TestDataFolder::Scalar(const QString& sql, const QVariantList& params) {
    RecordSet set(file_);
    set.Open(sql, params);
    return set.RecordCount() > 0 ? set.ReadText(1) : QString();
}

OtherConnection::OtherConnection(const QString& path, const QString& password) {
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty one is made. The key has
    // to be set before the first statement reads the file.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        !KeyDataFile(db_, password))
        qFatal("cannot open a second connection to %s", qPrintable(path));
}

OtherConnection::OtherConnection() : OtherConnection(::DataFilePath(), AppState.DataFilePassword) {}

OtherConnection::~OtherConnection() {
    sqlite3_close_v2(db_);
}

void OtherConnection::Exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("second connection: %s: %s", qPrintable(sql), message ? message : "");
}

void OtherConnection::WaitForLocks(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

QString OtherConnection::Scalar(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        qFatal("second connection: %s: %s", qPrintable(sql), sqlite3_errmsg(db_));
    QString value;
    const int rc = sqlite3_step(statement);
    // A stored NULL comes back from sqlite3_column_text as a null pointer, which fromUtf8 turns
    // into a null string, so it reads like a query without rows.
    if (rc == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else if (rc != SQLITE_DONE)
        value = QStringLiteral("<failed: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db_)));
    // Finalizing ends the read this query began, so outside an explicit transaction it leaves no
    // lock behind. The error text above is taken first, while it still belongs to the failed step.
    sqlite3_finalize(statement);
    return value;
}

HeldWrite::HeldWrite(const QString& path, const QString& password, int milliseconds)
    : other_(path, password) {
    // BEGIN IMMEDIATE takes the write lock at once, so the lock is already held when the
    // constructor returns.
    other_.Exec(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO 供货商 (供货商全称) VALUES ('另一程序')"));
    // From here on only this thread uses other_, so the connection needs no guard of its own.
    committer_ = std::thread([this, milliseconds] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        // A save waiting for the lock reads for a moment between its tries; the commit waits for
        // that read as a second program would, instead of failing.
        other_.WaitForLocks(5000);
        other_.Exec(QStringLiteral("COMMIT"));
    });
}

HeldWrite::HeldWrite(int milliseconds)
    : HeldWrite(::DataFilePath(), AppState.DataFilePassword, milliseconds) {}

HeldWrite::~HeldWrite() {
    // Joining first keeps other_ alive until the commit is done; destroying a thread that is still
    // joinable would end the program.
    committer_.join();
}

const char* const KeepSavingOption = "--keep-saving";

namespace {
QString StopFilePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("stop"));
}
} // namespace

bool StopAsked(const QString& folder) {
    return QFile::exists(StopFilePath(folder));
}

int RunTestsOrKeepSaving(int argc, char** argv, const std::function<QObject*()>& makeTests,
                         const std::function<int(DataFile& file, const QString& folder)>& keepSaving) {
    // Exactly one argument must follow the option. Any other command line goes to Qt Test
    // unchanged, so its usual options keep working.
    if (argc == 3 && qstrcmp(argv[1], KeepSavingOption) == 0) {
        QCoreApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        SetProgramFolder(folder);
        AppState.DataFilePassword = DataFilePasswordSetting();
        DataFile file;
        if (!file.Connect()) return 2;
        return keepSaving(file, folder);
    }
    QApplication app(argc, argv);
    const std::unique_ptr<QObject> tests(makeTests());
    return QTest::qExec(tests.get(), argc, argv);
}

KeepSavingProgram::KeepSavingProgram(const QString& folder) : folder_(folder) {
    process_.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(KeepSavingOption), folder});
    // The child must print "saving" as its first line within ten seconds. Reading that line here
    // takes it out of the buffer, so Stop returns only what was printed later.
    started_ = process_.waitForStarted() && process_.waitForReadyRead(10000) &&
               process_.readLine().trimmed() == QByteArray("saving");
}

KeepSavingProgram::~KeepSavingProgram() {
    // Reached with the child still running when a test never called Stop or Stop timed out;
    // killing it keeps it from saving into a folder that is about to go.
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

QString KeepSavingProgram::Stop() {
    // The file's existence is the whole signal, so it is created empty and closed. The child has
    // 20 seconds to notice it and end.
    QFile stop(StopFilePath(folder_));
    if (!stop.open(QIODevice::WriteOnly)) return QString();
    stop.close();
    if (!process_.waitForFinished(20000)) return QString();
    return QString::fromLatin1(process_.readAll()).trimmed();
}

MessageRecorder::MessageRecorder() {
    SetMessageResponder([this](const QString& text, int flags, const QString& title) {
        // The box is recorded before an answer is chosen, so it is in the list whichever way it is
        // answered. Queued answers are used up in order, one per box.
        boxes.append({text, flags, title});
        if (!answers_.isEmpty()) return answers_.takeFirst();
        // The low four bits of the flags select the default reply: 0x24 & 0xF is 4 and gives
        // MessageYes, while 0x40 & 0xF is 0 and gives MessageOk.
        const int buttons = flags & 0xF;
        if (buttons == 4) return int(MessageYes);
        return int(MessageOk);
    });
}

MessageRecorder::~MessageRecorder() {
    // The responder captured this, so it must be withdrawn before the lists it writes to are
    // destroyed.
    SetMessageResponder(nullptr);
}

void MessageRecorder::Answer(int button) {
    answers_.append(button);
}

QStringList MessageRecorder::Texts() const {
    QStringList texts;
    for (const Box& box : boxes)
        texts << box.text;
    return texts;
}

WindowRecorder::WindowRecorder() {
    SetWindowObserver([this](QWidget* window, bool modal) {
        const QString name = QString::fromLatin1(window->metaObject()->className());
        // Recorded before any handler runs, so a handler already finds its own window in opened.
        opened.append({name, window->objectName(), modal, window});
        for (auto& [className, handler] : handlers_) {
            if (className == name || className == window->objectName()) {
                handler(window);
                return;
            }
        }
        // A modal window would keep its opener waiting, so one without a handler is dismissed
        // here; a modeless one is left open.
        if (modal) {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        }
    });
}

WindowRecorder::~WindowRecorder() {
    SetWindowObserver(nullptr);
}

void WindowRecorder::On(const QString& className, std::function<void(QWidget*)> handler) {
    handlers_.append({className, std::move(handler)});
}

QStringList WindowRecorder::ClassNames() const {
    QStringList names;
    for (const Opened& o : opened)
        names << o.className;
    return names;
}

QWidget* WindowRecorder::Last(const QString& className) const {
    // Searches from the newest entry back. The QPointer turns null once its window is deleted, so
    // dead entries are skipped. Only the class name counts here, not the object name that On also
    // accepts.
    for (auto it = opened.crbegin(); it != opened.crend(); ++it)
        if (it->className == className && it->window) return it->window;
    return nullptr;
}

QVariant TextOrNull(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

QString TableText(DataFile& file, const QString& table) {
    // The table name goes into the SQL text, so it must be a plain table name. A NULL and an empty
    // text may look alike in the result.
    RecordSet set(file);
    if (!set.Open(QStringLiteral("select * from %1 order by rowid").arg(table)))
        return QStringLiteral("<cannot read>");
    QStringList rows;
    for (; set.HasRow(); set.Next()) {
        QStringList cells;
        for (int c = 1; c <= set.ColumnCount(); ++c)
            cells << set.ReadText(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

QStringList Column(const Grid* grid, int column) {
    // Row 0 is left out: with a RowCount of 4 the result holds rows 1 to 3, so index 0 of the list
    // is grid row 1.
    QStringList cells;
    for (int r = 1; r < grid->RowCount(); ++r)
        cells << grid->GetCell(r, column);
    return cells;
}

void DoubleClick(Grid* grid, int row) {
    // The cursor moves first, so a slot that reads the current row sees the one being
    // double-clicked. The signal is emitted directly, with no mouse events involved.
    grid->SetCursor(row, 1);
    emit grid->gridDoubleClicked(row, 1);
}

QStringList ComboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
        } else {
            // Key clicks are for ASCII only, so other characters arrive as a committed input
            // method text. sendEvent delivers it before returning, which keeps the characters in
            // order.
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(widget, &event);
        }
    }
}

void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // Erasing with a key of its own means an empty new text still clears the box, and the box
    // passes through the empty state before the new text.
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
}

void TypePermissionPassword(QWidget* prompt, const QString& password) {
    // Child ends the test program if the prompt lacks the box or the button. The click runs the
    // prompt's slots before returning, so the password has to be in place first.
    Child<QLineEdit>(prompt, QStringLiteral("编辑框1"))->setText(password);
    Child<QPushButton>(prompt, QStringLiteral("按钮确定"))->click();
}
