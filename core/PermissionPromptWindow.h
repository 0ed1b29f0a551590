#pragma once
// Asks for the clinic's permission password before a guarded window opens.
#include <QDialog>

class QLineEdit;
class QPushButton;

class PermissionPromptWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PermissionPromptWindow(QWidget* parent = nullptr);

    void CheckPermissionPassword();

    QLineEdit* 编辑框1;
    QPushButton* 按钮确定;
};
