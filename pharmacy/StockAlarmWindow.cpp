#include "pharmacy/StockAlarmWindow.h"
#include "core/AppState.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Pictures.h"
#include "core/ui/Windows.h"
#include "pharmacy/StockEditorWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void SetAlarmHeader(Grid* grid) {
    grid->SetHeaderRow({{QStringLiteral("序号"), 50},
                        {QStringLiteral("药品名称"), 200},
                        {QString(), 0},
                        {QStringLiteral("规格"), 150},
                        {QStringLiteral("现有库存"), 60},
                        {QStringLiteral("单位"), 50},
                        {QStringLiteral("生产厂家"), 210},
                        {QStringLiteral("报警量"), 50}});
    grid->AlignBlock(0, 0, 0, 6, 2);
}

// The count line of a list that could not be read.
const QString NotReadLine = QStringLiteral("库存表读取失败");
} // namespace

StockAlarmWindow::StockAlarmWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockAlarmWindow"));
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("药品库存报警"));
    编辑框药品ID = MakeCarrierBox(this, QStringLiteral("编辑框药品ID"));
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QString());
    透明标签2->setWordWrap(true);
    超级按钮3 = MakeButton(this, QStringLiteral("超级按钮3"), QStringLiteral("打 印"));
    超级按钮3->setIcon(TaskIcon(QStringLiteral("印"), QColor(0x3a, 0x7b, 0xc8), 32));
    超级按钮3->setIconSize(QSize(24, 24));
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    UseCompactListFont(高级表格1);

    auto* summary = new QHBoxLayout;
    summary->addWidget(透明标签2, 1);
    summary->addWidget(超级按钮3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(透明标签1);
    layout->addLayout(summary);
    layout->addWidget(高级表格1, 1);
    SetOuterSize(this, {860, 640});

    SetTabChain({高级表格1, 超级按钮3});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    connect(超级按钮3, &QPushButton::clicked, this, [this] { PrintStockAlarms(); });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { EditAlarmLevel(); });

    InitStockAlarmWindow();
    // The first short drug is current, so Enter opens it at once.
    高级表格1->setFocus();
    if (!高级表格1->GetCell(1, ColumnKey).isEmpty()) 高级表格1->SetCursor(1, 0);
}

void StockAlarmWindow::InitStockAlarmWindow() {
    setWindowTitle(AppState.ClinicName + QStringLiteral("缺药登记"));
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    // A file that cannot be opened has been named once; the list is not read to say it again.
    if (connected) {
        ListStockAlarms();
    } else {
        SetAlarmHeader(高级表格1);
        高级表格1->SetRowCount(MinimumRows);
        透明标签2->setText(NotReadLine);
    }
}

QString StockAlarmWindow::ListStatement() {
    // The list's columns 1 to 7, in their order.
    return QStringLiteral(
        "select 商品名,药品ID,规格,最新库存,处方单位,生产厂家,报警量 from 库存表 where 最新库存 < "
        "报警量");
}

void StockAlarmWindow::ListStockAlarms() {
    SetAlarmHeader(高级表格1);

    // The row the user stood on, so that after an edit the keyboard goes on from there.
    const int keptRow = 高级表格1->CursorRow();
    const int keptColumn = qMax(0, 高级表格1->CursorColumn());
    // Emptied first, so that no row below the last drug keeps a drug of an earlier listing.
    高级表格1->SetRowCount(1);
    const RecordSet& set = 记录集1;
    const int n =
        FillNumberedRows(高级表格1, 记录集1, 记录集1.Open(ListStatement()), [&](GridRowWriter& rows) {
            AddTextField(rows, set, 1);
            for (int field = 2; field <= 7; ++field)
                AddField(rows, set, field);
        });
    // A list that could not be read whole is no shorter list: none of it is shown.
    const bool failed = n < 0;
    if (n < MinimumRows - 1) 高级表格1->SetRowCount(MinimumRows);
    高级表格1->SetColumnWidth(1, n <= 20 ? 220 : 200);
    const int last = 高级表格1->RowCount() - 1;
    for (int column : {0, 4, 5, 7})
        高级表格1->AlignBlock(1, column, last, column, 2);
    if (failed) {
        透明标签2->setText(NotReadLine);
        ShowReadFailure(数据库连接1, QStringLiteral("库存表"), this);
        return;
    }
    if (keptRow >= 1 && n > 0) 高级表格1->SetCursor(qMin(keptRow, n), keptColumn);
    透明标签2->setText(
        QStringLiteral("已有 ") + QString::number(n) +
        QStringLiteral(" 个品种库存不足，请及时补充库存。如果您不希望某些药品显示在此页，请双击该药的"
                       "所在行，将报警量修改为0"));
}

void StockAlarmWindow::EditAlarmLevel() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    编辑框药品ID->setText(高级表格1->GetCell(row, ColumnKey));
    if (编辑框药品ID->text().isEmpty()) return;
    AppState.StockEditorMode = StockEditorOpener::StockAlarm;
    OpenModal(new StockEditorWindow(this, 编辑框药品ID->text()));
}

void StockAlarmWindow::PrintStockAlarms() {
    高级表格1->Print();
}
