#pragma once
// Tells whether the maker's web host names a version other than this one, and shows the maker's
// latest announcement. Both files are read when the window opens.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QUrl;

class UpdateCheckWindow : public QDialog {
    Q_OBJECT
  public:
    explicit UpdateCheckWindow(QWidget* parent = nullptr);

    // How long each of the two reads may take before it counts as failed.
    static constexpr int ReadTimeoutMs = 4000;
    // The largest answer each read takes; both files are a few hundred bytes, a larger one fails.
    static constexpr qint64 MaxAnswerBytes = 256 * 1024;
    // A file at the root of the update host (the host setting, with or without its scheme).
    static QUrl UpdateFileUrl(const QString& path);

    void FetchUpdateInfo();
    void CheckForUpdate();

    QFrame* 外形框1;
    QLabel* 透明标签1;
    QLabel* 透明标签2;
    QPushButton* 按钮1;
    QLabel* 透明标签3;
    QTextEdit* 编辑框1;
};
