#pragma once
// Adds a patient to 患者资料库, or modifies the patient of the patient database's current row.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>

class PatientDatabaseWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The patient to modify, as the patient database's row shows it.
struct ShownPatient {
    QString ID;
    QString 姓名;
    QString 性别;
    QString 年龄;
    QString 家庭住址;
    QString 参合证号;
    QString 电话;
    QString 身份证号;
    QString 备注;
};

class PatientEntryWindow : public QDialog {
    Q_OBJECT
  public:
    // patient: the row to modify; none to add.
    explicit PatientEntryWindow(QWidget* parent = nullptr,
                                const std::optional<ShownPatient>& patient = std::nullopt);

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLineEdit* 编辑框编号;
    QLabel* 透明标签6;
    QLabel* 录入时间;
    QLineEdit* 编辑框姓名;
    QComboBox* 组合框性别;
    QLineEdit* 编辑框年龄;
    QLineEdit* 编辑框参合证号;
    QLineEdit* 编辑框住址;
    QLineEdit* 编辑框电话;
    QLineEdit* 编辑框身份证号;
    QLineEdit* 编辑框备注;
    QPushButton* 按钮确定保存;
    QPushButton* 按钮取消;

    void LoadPatientEntry();
    // True when the patient was stored and the window closed.
    bool SavePatientEntry();

  private:
    // The save did not reach the file: said with its cause.
    void ShowSaveFailure();

    QPointer<PatientDatabaseWindow> list_;
    std::optional<ShownPatient> patient_;
    // The patient being modified: the key of the row the window was opened for.
    QString key_;
};
