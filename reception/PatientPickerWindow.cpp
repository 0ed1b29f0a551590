#include "reception/PatientPickerWindow.h"
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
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

    const RecordSet& set = 记录集1;
    const int n =
        FillNumberedRows(高级表格1, 记录集1, 记录集1.Open(SearchStatement(), {LikeValue(searchText)}),
                         [&](GridRowWriter& rows) {
                             AddTextField(rows, set, 1);
                             AddTextField(rows, set, 2);
                             AddField(rows, set, 3);
                             AddTextField(rows, set, 4);
                             AddField(rows, set, 5);
                             AddField(rows, set, 6);
                         });
    记录集1.Close();
    // A read that failed is said so, not shown as no patient found (a file that cannot be opened
    // has been named by the connect).
    if (n < 0) {
        if (数据库连接1.IsOpen()) ShowReadFailure(数据库连接1, QStringLiteral("患者资料"), this);
        return;
    }
    if (n > 0) {
        高级表格1->AlignBlock(1, 0, n, 0, 2);
        高级表格1->AlignBlock(1, 1, n, 1, 1);
        高级表格1->AlignBlock(1, 3, n, 3, 2);
        高级表格1->AlignBlock(1, 4, n, 5, 1);
    }
}

QString PatientPickerWindow::SearchStatement() {
    // The list's columns 1 to 5 and its key, in table order.
    return QStringLiteral("select 姓名,性别,年龄,家庭住址,参合证号,ID from 患者资料库 where %1 like ?")
        .arg(JoinedColumns({QStringLiteral("姓名"), QStringLiteral("拼音简码")}));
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
