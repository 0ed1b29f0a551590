#pragma once
// What the program is, in a few lines.
#include <QDialog>

class QGroupBox;
class QLabel;

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QGroupBox* 分组框1;
    QLabel* 透明标签1;
    QLabel* 透明标签2;
};
