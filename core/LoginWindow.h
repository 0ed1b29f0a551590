#pragma once
// The first window: checks a user name and password against the accounts of the data file.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/EnterMovesFocus.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class LoginWindow : public QDialog {
    Q_OBJECT
  public:
    explicit LoginWindow(QWidget* parent = nullptr);

    void Login();

    QLabel* 图片框1;
    QLabel* 透明标签3;
    QLabel* 透明标签1;
    QLineEdit* 编辑框用户名;
    QLabel* 透明标签2;
    QLineEdit* 编辑框密码;
    QPushButton* 超级按钮登录;
    QPushButton* 超级按钮取消;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    EnterMovesFocus* EnterOption() const { return enterMovesFocus_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    EnterMovesFocus* enterMovesFocus_;
};
