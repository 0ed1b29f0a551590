#include "reception/PatientPickerWindow.h"
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "reception/ReceptionWindow.h"
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PatientPickerWindow::PatientPickerWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("双击选择患者"));
    SetOuterSize(this, {500, 360});
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    // The columns are tight pixel widths: a compact font keeps an 18-digit card number whole.
    UseCompactListFont(高级表格1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(高级表格1);

    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);

    高级表格1->SetRowCount(1);
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("姓名"), 70},
                             {QStringLiteral("性别"), 40},
                             {QStringLiteral("年龄"), 40},
                             {QStringLiteral("住址"), 100},
                             {QStringLiteral("参合证号"), 120},
                             {QStringLiteral("ID"), 40}});
    高级表格1->AlignBlock(0, 0, 0, 6, 2);

    // A double-click, or Enter on the row the arrow keys chose, picks; Esc closes as Cancel.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { PickPatient(); });

    ListPatientsForPicker();
    // The arrow keys start at the first patient and Enter picks it at once.
    if (高级表格1->RowCount() > 1) 高级表格1->SetCursor(1, 0);
    高级表格1->setFocus();
}

ReceptionWindow* PatientPickerWindow::Reception() const {
    return qobject_cast<ReceptionWindow*>(parentWidget());
}

void PatientPickerWindow::ListPatientsForPicker() {
    ReceptionWindow* reception = Reception();
    ListPatientsForPicker(reception ? reception->编辑框查找->text() : QString());
}

void PatientPickerWindow::ListPatientsForPicker(const QString& searchText) {
    高级表格1->SetRowCount(1);
    if (AppState.PatientPickerMode != PatientPickerOpener::Reception) return;

    记录集1.Open(QStringLiteral("select * from 患者资料库 where %1 like ?")
                     .arg(JoinedColumns({QStringLiteral("姓名"), QStringLiteral("拼音简码")})),
                 {LikeValue(searchText)});
    const int count = 记录集1.RecordCount();
    高级表格1->SetRowCount(count + 1);
    if (count > 0) {
        高级表格1->AlignBlock(1, 0, count, 0, 2);
        高级表格1->AlignBlock(1, 1, count, 1, 1);
        高级表格1->AlignBlock(1, 3, count, 3, 2);
        高级表格1->AlignBlock(1, 4, count, 5, 1);
    }
    for (int i = 1; i <= count; ++i) {
        高级表格1->SetCell(i, 6, 记录集1.ReadText(QStringLiteral("ID")));
        高级表格1->SetCell(i, 1, 记录集1.ReadText(QStringLiteral("姓名")));
        高级表格1->SetCell(i, 2, 记录集1.ReadText(QStringLiteral("性别")));
        高级表格1->SetCell(i, 3, 记录集1.ReadText(QStringLiteral("年龄")));
        高级表格1->SetCell(i, 4, 记录集1.ReadText(QStringLiteral("家庭住址")));
        高级表格1->SetCell(i, 5, 记录集1.ReadText(QStringLiteral("参合证号")));
        高级表格1->SetCell(i, 0, QString::number(i));
        记录集1.Next();
    }
    记录集1.Close();
}

void PatientPickerWindow::PickPatient() {
    if (AppState.PatientPickerMode != PatientPickerOpener::Reception) return;
    const int r = 高级表格1->CurrentDataRow();
    if (r < 0) return;
    ReceptionWindow* reception = Reception();
    if (!reception) return;

    reception->TakePickedPatient({.患者ID = 高级表格1->GetCell(r, ColumnKey),
                                  .姓名 = 高级表格1->GetCell(r, 1),
                                  .性别 = 高级表格1->GetCell(r, 2),
                                  .年龄 = 高级表格1->GetCell(r, 3),
                                  .住址 = 高级表格1->GetCell(r, 4),
                                  .农合证号 = 高级表格1->GetCell(r, 5)});
    accept();
}
