#include "pharmacy/InventoryWindow.h"
#include "core/AppState.h"
#include "core/data/StockRows.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "core/ui/Windows.h"
#include "pharmacy/StockEditorWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The count line of a list that could not be read.
const QString NotReadLine = QStringLiteral("库存表读取失败");
} // namespace

InventoryWindow::InventoryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InventoryWindow"));
    setWindowTitle(QStringLiteral("库存管理"));
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("药品库存查询及管理"));
    标签药品名称 = MakeLabel(this, QStringLiteral("标签药品名称"), QStringLiteral("药品名称："));
    编辑框药品名称 = MakeEdit(this, QStringLiteral("编辑框药品名称"));
    编辑框药品名称->setFixedWidth(200);
    SetInputRule(编辑框药品名称, InputRule::AnyText, 0, DrugNameBytes);
    标签药品名称->setBuddy(编辑框药品名称);
    按钮查询 = MakeButton(this, QStringLiteral("按钮查询"), QStringLiteral("查询"));
    单选框1 = MakeRadioButton(this, QStringLiteral("单选框1"), QStringLiteral("按累计入库排序"));
    单选框2 = MakeRadioButton(this, QStringLiteral("单选框2"), QStringLiteral("按出库量排序"));
    单选框3 = MakeRadioButton(this, QStringLiteral("单选框3"), QStringLiteral("按最后使用时间排序"));
    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QString());
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修 改"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删 除"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打 印"));
    编辑框1 = MakeCarrierBox(this, QStringLiteral("编辑框1"));
    编辑框1->setEnabled(false);
    编辑框2 = MakeCarrierBox(this, QStringLiteral("编辑框2"));
    编辑框2->setEnabled(false);
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    UseCompactListFont(高级表格1);

    auto* search = new QHBoxLayout;
    search->addWidget(标签药品名称);
    search->addWidget(编辑框药品名称);
    search->addWidget(按钮查询);
    search->addSpacing(24);
    for (QRadioButton* radio : {单选框1, 单选框2, 单选框3})
        search->addWidget(radio);
    search->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addWidget(透明标签3, 1);
    for (QPushButton* button : {按钮修改, 按钮删除, 按钮打印})
        actions->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->addWidget(透明标签1);
    layout->addLayout(search);
    layout->addLayout(actions);
    layout->addWidget(高级表格1, 1);
    // Wide enough for every column beside the scroll bar; a 1024-pixel screen bounds it, and the
    // list then scrolls sideways by a few pixels.
    SetOuterSize(this, {1040, 768});

    SetTabChain(
        {编辑框药品名称, 按钮查询, 单选框1, 单选框2, 单选框3, 高级表格1, 按钮修改, 按钮删除, 按钮打印});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    OnEnterKey(编辑框药品名称, [this] { ListInventory(); });

    connect(按钮查询, &QPushButton::clicked, this, [this] { ListInventory(); });
    connect(单选框1, &QRadioButton::clicked, this, [this] { SortBy(InventoryOrder::ByReceived); });
    connect(单选框2, &QRadioButton::clicked, this, [this] { SortBy(InventoryOrder::ByDispensed); });
    connect(单选框3, &QRadioButton::clicked, this, [this] { SortBy(InventoryOrder::ByChangeTime); });
    connect(按钮修改, &QPushButton::clicked, this, [this] { ModifyStockRow(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteStockRow(); });
    connect(按钮打印, &QPushButton::clicked, this, [this] { PrintInventory(); });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { EditByDoubleClick(); });

    InitInventoryWindow();
    编辑框药品名称->setFocus();
}

void InventoryWindow::InitInventoryWindow() {
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("商品名"), 170},
                             {QStringLiteral("通用名"), 0},
                             {QStringLiteral("规格"), 120},
                             {QStringLiteral("单位"), 50},
                             {QStringLiteral("处方价"), 50},
                             {QStringLiteral("医改价"), 50},
                             {QStringLiteral("累计入库"), 60},
                             {QStringLiteral("累计出库"), 60},
                             {QStringLiteral("最新库存"), 60},
                             {QStringLiteral("报警量"), 50},
                             {QStringLiteral("最后修改时间"), 130},
                             {QStringLiteral("生产厂家"), 155},
                             {QStringLiteral("ID"), 0}});
    高级表格1->AlignBlock(0, 0, 0, 12, 2);
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    // A file that cannot be opened has been named once; the list is not read to say it again.
    if (connected)
        ListInventory();
    else
        透明标签3->setText(NotReadLine);
}

QString InventoryWindow::ListStatement(InventoryOrder sortMode) {
    // The quantities are compared as numbers and the times as times, whatever form a value was
    // stored in; a time that does not read as one comes last.
    QString order;
    if (sortMode == InventoryOrder::ByReceived)
        order = QStringLiteral("order by cast(累计入库 as real) desc");
    else if (sortMode == InventoryOrder::ByDispensed)
        order = QStringLiteral("order by cast(累计出库 as real) desc");
    else
        order = QStringLiteral("order by julianday(修改时间) desc, 修改时间 desc");
    // The list's columns 1 and 3 to 13, in their order.
    return QStringLiteral(
               "select 商品名,规格,处方单位,处方价,医改价,累计入库,累计出库,最新库存,报警量,修改时间,"
               "生产厂家,药品ID from 库存表 where ") +
           JoinedColumns({QStringLiteral("商品名"), QStringLiteral("通用名"), QStringLiteral("商品名简码"),
                          QStringLiteral("通用名简码")}) +
           QStringLiteral(" like ? ") + order;
}

// Makes the value for the one placeholder of ListStatement; the two belong together and are used
// as a pair in ListInventory.
QString InventoryWindow::SearchValue(const QString& text) {
    return LikeValue(text);
}

void InventoryWindow::ListInventory() {
    if (!SearchTextFits(编辑框药品名称, DrugNameBytes, this)) return;
    const RecordSet& set = 记录集1;
    const int n = FillNumberedRows(
        高级表格1, 记录集1,
        记录集1.Open(ListStatement(AppState.InventorySortMode), {SearchValue(编辑框药品名称->text())}),
        [&](GridRowWriter& rows) {
            AddTextField(rows, set, 1);
            rows.Add(QByteArrayView());
            for (int field = 2; field <= 9; ++field)
                AddField(rows, set, field);
            AddTextField(rows, set, 10);
            AddTextField(rows, set, 11);
            AddField(rows, set, 12);
        });
    // A list that could not be read whole is no shorter list.
    if (n < 0) {
        透明标签3->setText(NotReadLine);
        ShowReadFailure(数据库连接1, QStringLiteral("库存表"), this);
        return;
    }
    if (n > 0) {
        高级表格1->AlignBlock(1, 1, n, 3, 1);
        高级表格1->AlignBlock(1, 12, n, 12, 1);
    }
    透明标签3->setText(QStringLiteral("共为您找到 ") + QString::number(n) + QStringLiteral(" 条记录"));
}

void InventoryWindow::SortBy(InventoryOrder mode) {
    AppState.InventorySortMode = mode;
    ListInventory();
}

void InventoryWindow::EditByDoubleClick() {
    OpenStockEditor(编辑框1, StockEditorOpener::InventoryDoubleClick);
}

void InventoryWindow::ModifyStockRow() {
    OpenStockEditor(编辑框2, StockEditorOpener::InventoryModify);
}

void InventoryWindow::OpenStockEditor(QLineEdit* carrier, StockEditorOpener opener) {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    carrier->setText(高级表格1->GetCell(row, ColumnKey));
    AppState.StockEditorMode = opener;
    OpenModal(new StockEditorWindow(this, carrier->text()));
}

void InventoryWindow::DeleteStockRow() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    const QString name = 高级表格1->GetCell(row, ColumnName);
    if (ShowMessage(QStringLiteral("您确定要删除") + name + QStringLiteral("的库存记录吗？"), 36,
                    QStringLiteral("请慎重操作"), this) != MessageYes)
        return;
    const RowChange deleted = ::DeleteStockRow(记录集1, 高级表格1->GetCell(row, ColumnKey));
    if (deleted == RowChange::Failed) {
        ShowMessage(QStringLiteral("删除失败！") + name + QStringLiteral("的库存记录仍在。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误提示"), this);
        return;
    }
    if (deleted == RowChange::Done)
        ShowMessage(QStringLiteral("删除成功！"), 64, QString(), this);
    else
        ShowMessage(QStringLiteral("没有删除任何记录：") + name +
                        QStringLiteral("的库存记录已不在库存表中。"),
                    48, QStringLiteral("提示"), this);
    ListInventory();
}

void InventoryWindow::PrintInventory() {
    高级表格1->Print();
}
