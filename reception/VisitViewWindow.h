#pragma once
// Shows one stored visit of the patient in reception, beside it; its button copies the visit's
// record (and, into an empty prescription, its lines) into reception. Opened for the visit
// number of reception's history row.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QPointer>

class Grid;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ReceptionWindow;

class VisitViewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit VisitViewWindow(QWidget* parent = nullptr, const QString& visitNumber = QString());

    QLineEdit* 编辑框姓名;
    QLineEdit* 编辑框门诊号;
    QLineEdit* 编辑框就诊日期;
    QLineEdit* 编辑框体温;
    QLineEdit* 编辑框心率;
    QLineEdit* 编辑框收缩压;
    QLineEdit* 编辑框舒张压;
    QLineEdit* 编辑框主诉;
    QPlainTextEdit* 编辑框症状及体征;
    QLineEdit* 编辑框临床诊断;
    QLineEdit* 编辑框行数;
    QLabel* 透明标签12;
    Grid* 高级表格1;
    QPushButton* 超级按钮1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    void LoadVisitView();
    void ReuseVisit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The record boxes with their captions, then the prescription with the total and the button.
    QGridLayout* BuildRecordForm();
    QHBoxLayout* BuildPrescriptionArea();
    void PlaceAreas(QGridLayout* form, QHBoxLayout* bottom);
    void ShowVisitCaption();
    void SetUpPrescriptionGrid();
    void ConnectHandlers();

    // The reception that opened the view; empty once it is gone, and then nothing is written.
    QPointer<ReceptionWindow> reception_;
    QString visitNumber_;
};
