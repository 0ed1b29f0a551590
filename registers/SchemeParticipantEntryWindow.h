#pragma once
// Adds scheme participants one after the other (the window stays open for the next one), or
// modifies the participant whose key the register hands over when it opens the window.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QPointer>
#include <QString>

class SchemeParticipantsWindow;
class QComboBox;
class QLineEdit;
class QPushButton;

class SchemeParticipantEntryWindow : public QDialog {
    Q_OBJECT
  public:
    // participantKey: the 参合 key of the participant to modify.
    explicit SchemeParticipantEntryWindow(QWidget* parent = nullptr,
                                          const QString& participantKey = QString());

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLineEdit* 编辑框编号;
    QLineEdit* 编辑框录入时间;
    QLineEdit* 编辑框姓名;
    QComboBox* 组合框性别;
    QLineEdit* 编辑框年龄;
    QLineEdit* 编辑框参合证号;
    QLineEdit* 编辑框身份证号;
    QLineEdit* 编辑框住址;
    QPushButton* 按钮确定保存;

    void NextParticipantNumber();
    void LoadParticipantEntry();
    // True when the participant was stored.
    bool SaveParticipant();
    // Modify: the participant could not be read (a failure of the data file, said already), so
    // the window is not to be opened.
    bool ReadFailed() const { return readFailed_; }

  private:
    // A read or the save did not reach the file: said with its cause.
    void ShowReadFailure();
    void ShowSaveFailure();

    QPointer<SchemeParticipantsWindow> list_;
    QString participantKey_;
    // The participant being modified: the key handed over, once it was read.
    QString key_;
    bool connected_ = false;
    bool readFailed_ = false;
};
