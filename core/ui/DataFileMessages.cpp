#include "core/ui/DataFileMessages.h"
#include "core/ProgramFolder.h"
#include "core/data/DataFile.h"
#include "core/ui/MessageBox.h"

bool ConnectOrReport(DataFile& file, QWidget* window, const QString& title) {
    if (file.Connect()) return true;
    ShowMessage(ConnectFailureText(file, DataFilePath()), 16, title, window);
    return false;
}

QString ConnectFailureText(const DataFile& file, const QString& path) {
    if (file.LastFailure() == DataFileFailure::Busy)
        return QStringLiteral("数据文件正被其他程序使用，请关闭该程序后重试：") + path;
    return QStringLiteral("数据文件无法打开：") + path;
}

QString FailureCause(const DataFile& file) {
    switch (file.LastFailure()) {
    case DataFileFailure::Busy:
        // The leading newline puts the cause on its own line below the message it is appended to.
        return QStringLiteral("\n数据文件正被其他程序使用，请关闭该程序后重试。");
    case DataFileFailure::ReadOnly:
        return QStringLiteral("\n数据文件是只读的，无法写入，请把它改为可写后重试。");
    case DataFileFailure::CannotOpen:
        return QStringLiteral("\n数据文件无法打开：") + DataFilePath();
    case DataFileFailure::None:
    case DataFileFailure::Other:
        break;
    }
    return QString();
}

QString ReadFailureText(const DataFile& file, const QString& what) {
    return what + QStringLiteral("读取失败，请检查数据文件后重试。") + FailureCause(file);
}

void ShowReadFailure(const DataFile& file, const QString& what, QWidget* window, const QString& title) {
    ShowMessage(ReadFailureText(file, what), 16, title, window);
}
