#pragma once
// The clinic's settings: its name, telephone and permission password, and the user name and
// password of the three accounts. What it stores takes effect at the next start.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BackOfficeWindow : public QDialog {
    Q_OBJECT
  public:
    explicit BackOfficeWindow(QWidget* parent = nullptr);

    void InitBackOfficeWindow();
    void LoadAdminRow();
    void ShowPreviousAccount();
    void ShowNextAccount();
    void SaveUserAccount();
    void SaveClinicName();
    void SavePhone();
    void SavePermissionPassword();
    // Grey while the box holds the value in force, white once it differs.
    void ShowUnchangedCue(QLineEdit* box);

    QGroupBox* 分组框机构名称;
    QLineEdit* 编辑框机构名称;
    QPushButton* 按钮确定修改1;
    QGroupBox* 分组框联系电话;
    QLineEdit* 编辑框电话号码;
    QPushButton* 按钮确定修改2;
    QGroupBox* 分组框权限密码;
    QLabel* 标签新密码;
    QLineEdit* 编辑框1;
    QLabel* 标签再输一遍;
    QLineEdit* 编辑框2;
    QPushButton* 按钮确定修改3;
    QGroupBox* 分组框用户名;
    QLabel* 标签序号;
    QLineEdit* 编辑框序号;
    QLabel* 标签用户名;
    QLineEdit* 编辑框用户名;
    QLabel* 标签用户级别;
    QLineEdit* 编辑框用户级别;
    QLabel* 标签旧密码;
    QLineEdit* 编辑框旧密码;
    QLabel* 标签账户新密码;
    QLineEdit* 编辑框新密码;
    QPushButton* 超级按钮上一条;
    QPushButton* 超级按钮下一条;
    QPushButton* 超级按钮确定保存;
    QLabel* 标签注意;
    DataFile 数据库连接1;
    RecordSet 记录集1;

  private:
    void BuildLayout();
    // The first row's value of a single-row settings table (its column is named like it); the
    // message for a value that could not be read or is missing, empty when it was read.
    QString ReadSetting(const QString& table, QString* value);
    // Overwrites that value; true only when the row was really stored.
    bool StoreSetting(const QString& table, const QString& value);
    // StoreSetting, and when the value was not stored, says so over the window with that title.
    bool SaveSetting(const QString& table, const QString& value, const QString& title);
    void StepAccount(int by);

    bool accountRead_ = false; // the shown account's row was read
    QString accountFailure_;   // why it was not: the cause of its failed read
};
