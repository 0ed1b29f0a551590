/*
 * Shows the saved rows of 药品入库 in a grid and lets the user filter, total, print, delete or open
 * them for correction. The constructor builds the controls and InitStockInRecordsWindow connects
 * the data file, reads the suppliers and makes the first listing. ListStockInRecords does the
 * reading: AppState.StockInRecordsListMode decides whether it uses the filters, so 查找 and 显示全部 set
 * the mode and then call it. 删除 and 修改 take the line's ID from 编辑框id, which CarryCurrentKey copies
 * from the key column of the grid. One record set serves the suppliers, the list and the delete,
 * so each read closes it before the next use.
 */
#include "pharmacy/StockInRecordsWindow.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/StockInLines.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The listed fields in the order of the list's columns 1 to 23, so list column c is field
// ordinal c.
const QString ListSelect = QStringLiteral(
    "select 药品ID,商品名,通用名,商品名简码,通用名简码,规格,剂型,生产厂家,批准文号,采购单价,采购数量,单位,"
    "处方价,医改价,批号,有效期,票据日期,供货单位,入库日期,票据号码,现有库存,合计价格,ID from 药品入库");

// One entry for each of the ColumnCount columns, in the order of the running number and then the
// fields of ListSelect. A field added to one must be added at the same place in the other and in
// the Column enum. Entries of width 0 still hold their values: CarryCurrentKey reads the ID from
// the last one, column 23.
const QList<QPair<QString, int>> Header = {
    {QStringLiteral("序号"), 40},      {QStringLiteral("药品ID"), 0},     {QStringLiteral("商品名"), 130},
    {QStringLiteral("通用名"), 0},     {QStringLiteral("商品名简码"), 0}, {QStringLiteral("通用名简码"), 0},
    {QStringLiteral("规格"), 90},      {QStringLiteral("剂型"), 50},      {QStringLiteral("生产厂家"), 155},
    {QStringLiteral("批准文号"), 110}, {QStringLiteral("单价"), 50},      {QStringLiteral("数量"), 50},
    {QStringLiteral("单位"), 40},      {QStringLiteral("处方价"), 0},     {QStringLiteral("医改价"), 0},
    {QStringLiteral("批号"), 70},      {QStringLiteral("有效期"), 80},    {QStringLiteral("票据日期"), 0},
    {QStringLiteral("供货单位"), 0},   {QStringLiteral("入库日期"), 80},  {QStringLiteral("票据号码"), 0},
    {QStringLiteral("库存量"), 0},     {QStringLiteral("金额"), 50},      {QStringLiteral("id"), 0}};

// The count line of a list that could not be read.
const QString NotReadLine = QStringLiteral("入库记录读取失败");
} // namespace

// InitStockInRecordsWindow runs after the controls exist and the signals are connected, because it
// writes to the grid, the supplier box, the first date box and the count line.
StockInRecordsWindow::StockInRecordsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockInRecordsWindow"));
    SetOuterSize(this, {1024, 768});

    auto label = [this](const QString& name, const QString& text) { return MakeLabel(this, name, text); };
    编辑框1 = MakeEdit(this, QStringLiteral("编辑框1"));
    // SearchStockInRecords tests the text against the same DrugNameBytes before it runs the query,
    // so both places must keep one limit.
    SetInputRule(编辑框1, InputRule::AnyText, 0, DrugNameBytes);
    // The supplier filter is a text like the drug's: chosen from the list, typed in part or emptied.
    组合框供货商 = MakeEditableComboBox(this, QStringLiteral("组合框供货商"));
    SetInputRule(组合框供货商->lineEdit(), InputRule::AnyText, 0, SupplierNameBytes);
    // An editable combo box of Qt by default adds a typed text to its items on Enter. NoInsert
    // keeps the items to the suppliers read from the file, while any text can still be typed as a
    // filter.
    组合框供货商->setInsertPolicy(QComboBox::NoInsert);
    组合框供货商->setMinimumWidth(200);
    日期框1 = MakeDateBox(this, QStringLiteral("日期框1"));
    日期框2 = MakeDateBox(this, QStringLiteral("日期框2"));
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查找"));
    按钮显示全部 = MakeButton(this, QStringLiteral("按钮显示全部"), QStringLiteral("显示全部"));
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    // Tight pixel columns: the compact list font keeps a maker or an approval number whole.
    UseCompactListFont(高级表格1);
    // The caption is a filler: InitStockInRecordsWindow ends with either the count line or
    // NotReadLine in this label.
    透明标签6 = MakeLabel(this, QStringLiteral("透明标签6"), QStringLiteral("1111"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除"));
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修改"));
    按钮打印预览 = MakeButton(this, QStringLiteral("按钮打印预览"), QStringLiteral("打印预览"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打印"));
    // The box goes into no layout; it just carries the ID from the grid to the delete and to the
    // line editor.
    编辑框id = MakeCarrierBox(this, QStringLiteral("编辑框id"));

    auto* filterBand = new QHBoxLayout;
    filterBand->addWidget(label(QStringLiteral("标签药品名称"), QStringLiteral("药品名称或简码：")));
    filterBand->addWidget(编辑框1, 1);
    filterBand->addSpacing(8);
    filterBand->addWidget(label(QStringLiteral("标签供货商"), QStringLiteral("供货商：")));
    filterBand->addWidget(组合框供货商, 2);
    filterBand->addSpacing(8);
    filterBand->addWidget(label(QStringLiteral("标签票据日期"), QStringLiteral("票据日期：")));
    filterBand->addWidget(日期框1);
    filterBand->addWidget(label(QStringLiteral("标签至"), QStringLiteral("---")));
    filterBand->addWidget(日期框2);
    filterBand->addSpacing(8);
    filterBand->addWidget(按钮查找);
    filterBand->addWidget(按钮显示全部);

    auto* actionBand = new QHBoxLayout;
    actionBand->addWidget(透明标签6, 1);
    for (QPushButton* b : {按钮删除, 按钮修改, 按钮打印预览, 按钮打印})
        actionBand->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 6, 2, 6);
    layout->addLayout(filterBand);
    // The grid is the one item with a stretch, so it takes the height that the two bands leave.
    layout->addWidget(高级表格1, 1);
    layout->addLayout(actionBand);

    SetTabChain({编辑框1, 组合框供货商, 日期框1, 日期框2, 按钮查找, 按钮显示全部, 高级表格1, 按钮删除,
                 按钮修改, 按钮打印预览, 按钮打印});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    for (QPushButton* b : {按钮查找, 按钮显示全部, 按钮删除, 按钮修改, 按钮打印预览, 按钮打印})
        ShowDefaultLookWhileFocused(b);

    connect(按钮查找, &QPushButton::clicked, this, [this] { SearchStockInRecords(); });
    connect(按钮显示全部, &QPushButton::clicked, this, [this] { ShowAllStockInRecords(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteStockInRecord(); });
    connect(按钮修改, &QPushButton::clicked, this, [this] { EditStockInRecord(); });
    connect(按钮打印预览, &QPushButton::clicked, this, [this] { PreviewStockInRecords(); });
    connect(按钮打印, &QPushButton::clicked, this, [this] { PrintStockInRecords(); });
    // A cursor move copies the key at once. A refill may leave the cursor where it was, so
    // ListStockInRecords and the two actions copy it again themselves.
    connect(高级表格1, &Grid::cursorMoved, this, [this](int, int) { CarryCurrentKey(); });
    按钮修改->setEnabled(IsWindowAvailable(WindowRef::NoteLineEditorWindow));

    InitStockInRecordsWindow();
    编辑框1->setFocus();
}

// Connects the file, fills the supplier filter and lists every line. The mode is set to All before
// the listing, so filters left from an earlier window do not apply, and the first date box can be
// set after it without changing what is listed.
void StockInRecordsWindow::InitStockInRecordsWindow() {
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    setWindowTitle(AppState.ClinicName + QStringLiteral("药品入库记录查询"));
    AppState.StockInRecordsListMode = StockInRecordsListing::All;

    // The columns are set up before any row is read, because the fill in ListStockInRecords writes
    // fields up to ColumnCount - 1.
    高级表格1->SetColumnCount(ColumnCount);
    高级表格1->SetHeaderRow(Header);
    高级表格1->AlignBlock(0, 0, 0, ColumnAmount, 2);

    bool suppliersRead;
    {
        // Refilling the box would otherwise send its change signals while the items are half
        // built.
        const QSignalBlocker blocker(组合框供货商);
        组合框供货商->clear();
        QStringList suppliers;
        const bool opened = 记录集1.Open(QStringLiteral("select 供货商全称 from 供货商"));
        if (opened) 记录集1.ReadEach([&] { suppliers << 记录集1.ReadText(1); });
        // A successful Open does not prove a complete read. Failed also catches a read that broke
        // off between rows, and is asked before the record set is closed.
        suppliersRead = opened && !记录集1.Failed();
        记录集1.Close();
        // A list cut short is not offered as the suppliers.
        if (suppliersRead) 组合框供货商->addItems(suppliers);
        // Adding items to an empty combo box makes the first one current. Left like that, 查找 would
        // filter by a supplier nobody chose, so both the index and the text are emptied.
        组合框供货商->setCurrentIndex(-1);
        组合框供货商->clearEditText();
    }

    // A file that cannot be opened has been named once, and a read that failed is said once: the
    // list is not read to say it again (显示全部 reads it).
    if (connected && !suppliersRead) ShowReadFailure(数据库连接1, QStringLiteral("供货商"), this);
    if (connected && suppliersRead)
        ListStockInRecords();
    else
        透明标签6->setText(NotReadLine);
    const QDate today = Now().date();
    // The filter starts at the first day of the current month: opened on the 17th, it shows the
    // 1st.
    日期框1->setDate(QDate(today.year(), today.month(), 1));
}

// Opens one of two statements with the same fields and order, fills the grid in a single pass and
// then writes the count and total. A failed read gives a negative row count, shows NotReadLine
// with a message and returns before the count line is built.
void StockInRecordsWindow::ListStockInRecords() {
    bool read;
    if (AppState.StockInRecordsListMode == StockInRecordsListing::All) {
        read = 记录集1.Open(ListSelect + QStringLiteral(" order by ID"));
    } else {
        // Whole days, both ends included, also for a day stored with a time of day.
        read =
            记录集1.Open(ListSelect + QStringLiteral(" where ") +
                             JoinedColumns({QStringLiteral("商品名"), QStringLiteral("通用名"),
                                            QStringLiteral("商品名简码"), QStringLiteral("通用名简码")}) +
                             QStringLiteral(" like ? and 供货单位 like ? and 入库日期 >= ? and 入库日期 < ? "
                                            "order by ID"),
                         {LikeValue(编辑框1->text()), LikeValue(组合框供货商->currentText()),
                          DateText(日期框1->date()), DateText(日期框2->date().addDays(1))});
    }
    Grid* g = 高级表格1;
    // The lines come oldest first and are shown newest first, so the k-th one read is the one
    // numbered k: one pass fills the list, with no count beforehand. The total adds the amounts as
    // the list shows them, rounded to cents.
    double total = 0;
    const RecordSet& set = 记录集1;
    QByteArray otherDay;
    const int n = FillNumberedRows(
        g, 记录集1, read,
        [&](GridRowWriter& rows) {
            // Column 0 is left to FillNumberedRows, which writes the running number. The loop must
            // add the fields in column order without a gap, as each Add call takes the next cell.
            for (int c = 1; c < ColumnCount; ++c) {
                if (c == ColumnExpiry || c == ColumnNoteDate || c == ColumnStockInDate) {
                    rows.Add(VisitDayUtf8(set.ReadUtf8(c), otherDay));
                } else if (c == ColumnAmount) {
                    // The amount as the list shows it, "%.2f", added to the total as shown: the
                    // whole cents of the usual amounts read back as RoundToCents gives them.
                    const double amount = AmountOf(set.ReadUtf8(c));
                    // Rounding comes before adding so that the total agrees with the visible
                    // column: two amounts of 1.004 are shown as 1.00 each and total 2.00, where
                    // the raw sum 2.008 would round to 2.01.
                    const double shown = RoundToCents(amount);
                    // From 1e13 upwards the amount is formatted and read back instead, so the
                    // total still adds what the cell shows.
                    total += std::fabs(shown) < 1e13 ? shown : AmountOf(MoneyText(amount));
                    AddMoney(rows, amount);
                } else if ((c >= 2 && c <= 9) || c == 12 || c == 18) {
                    AddTextField(rows, set, c); // names, codes, makers, units, suppliers
                } else {
                    AddField(rows, set, c);
                }
            }
        },
        GridRowWriter::Order::Reversed);
    记录集1.Close();
    // Tested after Close, so the record set is free again on this path too.
    if (n < 0) {
        透明标签6->setText(NotReadLine);
        ShowMessage(QStringLiteral("读取入库记录失败，请检查数据文件后重试。") + FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
        return;
    }
    if (n > 0) {
        // Rows start at 1 to leave the header's own alignment alone. Columns 10 to 14, the prices,
        // quantity and unit, are not in either block.
        g->AlignBlock(1, 1, n, 9, 1);
        g->AlignBlock(1, 15, n, ColumnAmount, 1);
    }
    // The sum is rounded once more, because adding many cent values as doubles can leave a tiny
    // remainder.
    透明标签6->setText(QStringLiteral("共为您找到 ") + QString::number(n) +
                       QStringLiteral("条记录， 入库总价为： ") + NumberText(RoundToCents(total)) +
                       QStringLiteral("元"));
    // The refill may have put another line under an unmoved cursor, so the key is copied again.
    CarryCurrentKey();
}

void StockInRecordsWindow::ShowAllStockInRecords() {
    AppState.StockInRecordsListMode = StockInRecordsListing::All;
    ListStockInRecords();
}

// A text that is too long returns before the mode changes, so the mode still describes the list on
// screen.
void StockInRecordsWindow::SearchStockInRecords() {
    if (!SearchTextFits(编辑框1, DrugNameBytes, this) ||
        !SearchTextFits(组合框供货商->lineEdit(), SupplierNameBytes, this))
        return;
    AppState.StockInRecordsListMode = StockInRecordsListing::Filtered;
    ListStockInRecords();
}

// Without a current data row the box keeps its last key; 删除 and 修改 therefore test the row before
// they use it.
void StockInRecordsWindow::CarryCurrentKey() {
    if (const int row = 高级表格1->CurrentDataRow(); row >= 0)
        编辑框id->setText(高级表格1->GetCell(row, ColumnKey));
}

// The line is deleted by its ID and not by its grid row. The name is read first, as the question
// and both failure messages show it.
void StockInRecordsWindow::DeleteStockInRecord() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    CarryCurrentKey();
    const QString name = 高级表格1->GetCell(row, ColumnName);
    if (ShowMessage(QStringLiteral("您确定要删除") + name + QStringLiteral("的本次购进记录吗？"), 49,
                    QString(), this) != MessageOk)
        return;
    // Only the stock-in line goes; the drug's stock row keeps counting it.
    const RowChange deleted = DeleteStockInLine(记录集1, 编辑框id->text());
    // Failed means the statement did not run through, so the cause is taken from the connection.
    // Missing means it ran but met no line with this ID, and has no cause to show. Both leave the
    // list as it is.
    if (deleted == RowChange::Failed) {
        ShowMessage(QStringLiteral("删除失败：") + name + QStringLiteral("的本次购进记录没有删除。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
        return;
    }
    if (deleted == RowChange::Missing) {
        ShowMessage(QStringLiteral("删除失败：") + name +
                        QStringLiteral("的本次购进记录没有删除，它可能已被删除。"),
                    16, QStringLiteral("错误"), this);
        return;
    }
    ShowMessage(QStringLiteral("删除成功！"), 48, QStringLiteral("提示"), this);
    // The list returns to every line, also when the deleted one was found through the filters.
    ShowAllStockInRecords();
}

void StockInRecordsWindow::EditStockInRecord() {
    if (高级表格1->CurrentDataRow() < 0) return;
    CarryCurrentKey();
    // Set before the editor opens, because the stock-in window opens the same editor for a note
    // line. Here the line is named by its ID, there by AppState.NoteCursorRow.
    AppState.LineEditorMode = LineEditorOpener::StockInRecords;
    OpenModal(WindowRef::NoteLineEditorWindow, this, 编辑框id->text());
}

void StockInRecordsWindow::PrintStockInRecords() {
    高级表格1->Print();
}

void StockInRecordsWindow::PreviewStockInRecords() {
    高级表格1->PrintPreview();
}
