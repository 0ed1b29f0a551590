#pragma once
// What the windows say when the data file fails them: the connect step of every window, the
// cause added to a read's or a save's failure message, and the message of a read that failed.
#include <QString>

class DataFile;
class QWidget;

// Connects to the program's data file with AppState.DataFilePassword. When that fails, says so
// over the window (flags 16) — the file cannot be opened, or another program is using it — and
// returns false.
bool ConnectOrReport(DataFile& file, QWidget* window, const QString& title = QStringLiteral("错误提示"));
// The message for a connect that failed: "数据文件无法打开：" + path, or that it is in use.
QString ConnectFailureText(const DataFile& file, const QString& path);
// The known cause of the connection's last failure, as a line to add to a failure message
// (empty when the data file told no cause).
QString FailureCause(const DataFile& file);
// The message for a read that failed: what + "读取失败，请检查数据文件后重试。" and its cause.
QString ReadFailureText(const DataFile& file, const QString& what);
// Says that message over the window (flags 16).
void ShowReadFailure(const DataFile& file, const QString& what, QWidget* window,
                     const QString& title = QStringLiteral("错误提示"));
