/*
 * Fills a grid with the stocked drugs that match the search text of the reception window that
 * opened it, and hands the chosen row's stock key back. The constructor builds the grid, lists
 * once and puts the cursor on the first drug; a double-click then runs PickPrescriptionDrug, which
 * calls the parent window and accepts the dialog. Listing and handing back both depend on
 * AppState.DrugPickerMode, so the opener has to set it before the dialog is created.
 */
#include "reception/PrescriptionDrugPickerWindow.h"
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "reception/ReceptionWindow.h"
#include <QLineEdit>
#include <QVBoxLayout>

PrescriptionDrugPickerWindow::PrescriptionDrugPickerWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("双击或上下键移动光标后回车选择药品"));
    SetOuterSize(this, {600, 400});
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(高级表格1);

    // Both price columns stay in the grid for either role and width 0 hides one of them, so the
    // column numbers, with the key at 7, do not depend on the role.
    const bool leader = IsLeader();
    高级表格1->SetRowCount(1);
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("药品名称"), 130},
                             {QStringLiteral("规格"), 90},
                             {QStringLiteral("单位"), 50},
                             {QStringLiteral("单价"), leader ? 0 : 50},
                             {QStringLiteral("单价"), leader ? 50 : 0},
                             {QStringLiteral("生产厂家"), 180},
                             {QStringLiteral("序号"), 0}});
    高级表格1->AlignBlock(0, 0, 0, 6, 2);

    // A double-click, or Enter on the row the arrow keys chose, picks; Esc closes as Cancel.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { PickPrescriptionDrug(); });

    ListDrugsInStock();
    // The arrow keys start at the first drug and Enter picks it at once.
    if (高级表格1->RowCount() > 1) 高级表格1->SetCursor(1, 0);
    高级表格1->setFocus();
}

// Null when the parent is not a ReceptionWindow or there is no parent; both callers test for it.
ReceptionWindow* PrescriptionDrugPickerWindow::Reception() const {
    return qobject_cast<ReceptionWindow*>(parentWidget());
}

void PrescriptionDrugPickerWindow::ListDrugsInStock() {
    ReceptionWindow* reception = Reception();
    ListDrugsInStock(reception ? reception->编辑框用药->text() : QString());
}

void PrescriptionDrugPickerWindow::ListDrugsInStock(const QString& searchText) {
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    // Cutting the grid to its header first means that any mode other than Reception shows an empty
    // list, not rows from an earlier call.
    高级表格1->SetRowCount(1);
    if (AppState.DrugPickerMode != DrugPickerOpener::Reception) return;

    const RecordSet& set = 记录集1;
    const int n =
        FillNumberedRows(高级表格1, 记录集1, 记录集1.Open(SearchStatement(), {LikeValue(searchText)}),
                         [&](GridRowWriter& rows) {
                             AddTextField(rows, set, 1);
                             for (int field = 2; field <= 5; ++field)
                                 AddField(rows, set, field);
                             AddTextField(rows, set, 6);
                             AddField(rows, set, 7);
                         });
    记录集1.Close();
    // A read that failed is said so, not shown as no drug in stock (a file that cannot be opened
    // has been named by the connect).
    if (n < 0 && 数据库连接1.IsOpen()) ShowReadFailure(数据库连接1, QStringLiteral("库存表"), this);
}

// The four name columns are joined into one expression, so the single placeholder searches names
// and short codes together.
QString PrescriptionDrugPickerWindow::SearchStatement() {
    // The list's columns 1 to 6 and its key, in table order.
    return QStringLiteral(
               "select 商品名,规格,处方单位,处方价,医改价,生产厂家,药品ID from 库存表 where %1 like ? and "
               "最新库存 > 0")
        .arg(JoinedColumns({QStringLiteral("商品名"), QStringLiteral("通用名"), QStringLiteral("商品名简码"),
                            QStringLiteral("通用名简码")}));
}

void PrescriptionDrugPickerWindow::PickPrescriptionDrug() {
    // Negative when the cursor is on no drug; the dialog then stays open.
    const int r = 高级表格1->CurrentDataRow();
    if (r < 0) return;
    if (AppState.DrugPickerMode == DrugPickerOpener::Reception) {
        if (ReceptionWindow* reception = Reception())
            reception->TakePickedDrug(高级表格1->GetCell(r, ColumnKey));
    }
    accept();
}
