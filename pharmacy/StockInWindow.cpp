/*
 * Takes in a supplier's delivery note: drugs are picked one at a time, completed with price,
 * quantity, batch and expiry, collected as lines in a grid and stored together. A picked key
 * arrives in 编辑框ID, whose change signal runs FillDrugFromId to fill the drug's data and prefill
 * its last purchase. AddNoteLine checks the entry and appends it as a grid row. Until
 * SaveStockInNote runs, the grid is the sole holder of the note; saving turns its rows into
 * StockInLine values and writes them and the stock in one transaction. Row 0 of the grid is the
 * header, so the row count is one more than the number of lines.
 */
#include "pharmacy/StockInWindow.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Routing.h"
#include "core/data/StockInLines.h"
#include "core/data/StockRows.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "core/ui/Windows.h"
#include "pharmacy/NoteLine.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

namespace {
const quint32 BackgroundColour = 0xF7F2CC;
const quint32 ReadOnlyText = 0x353535;
const quint32 ReadOnlyBackground = 0xFDFAF0;
// eventFilter gives a box this background when it gets the focus and White when it loses it.
const quint32 FocusBackground = 0xC5F3F3;
const quint32 Black = 0x000000;
const quint32 White = 0xFFFFFF;
} // namespace

// The order matters: the Build methods create the controls that the tab chain, the focus policies
// and ConnectEvents use. The Enter helper must exist before ConnectEvents, since the handlers and
// the event filter installed there call it. InitStockInWindow comes last, because it fills the
// controls and sets the first focus, which already passes through eventFilter.
StockInWindow::StockInWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockInWindow"));
    SetOuterSize(this, {1024, 768});

    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("药品入库"), 8);
    // Narrow side margins: the note grid's shown columns take the whole width.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 4, 2, 4);
    root->setSpacing(4);
    root->addWidget(透明标签1);
    root->addWidget(BuildNoteHeader());
    root->addWidget(BuildDrugBand());
    root->addWidget(BuildEntryBand());
    root->addWidget(BuildNoteGrid(), 1);
    root->addLayout(BuildNoteActions());

    // Focus stops, in the order the entry is walked; the other controls take the focus by click.
    SetTabChain({编辑框药品名称, 按钮查找, 编辑框单价, 编辑框数量, 编辑框单位, 编辑框处方价, 编辑框医改价,
                 编辑框批号, 编辑框有效期, 按钮添加到票据, 按钮管理, 按钮保存入库, 按钮删除, 按钮修改,
                 按钮打印预览, 按钮打印, 高级表格1});
    // ClickFocus takes these controls out of the Tab order, so the keyboard walk stays on the
    // boxes filled for each drug.
    for (QWidget* w : std::initializer_list<QWidget*>{日期框1, 日期框2, 组合框厂家, 编辑框票据编号,
                                                      编辑框合计, 按钮药品字典, 按钮入库记录, 按钮库存查询})
        w->setFocusPolicy(Qt::ClickFocus);

    // Enter moves on only where the entry says so; Esc never throws the note away.
    回车移动焦点 = new EnterMovesFocus(this, false);
    ConnectEvents();

    // Windows that are not part of this program build cannot be opened.
    按钮修改->setEnabled(IsWindowAvailable(WindowRef::NoteLineEditorWindow));
    按钮库存查询->setEnabled(IsWindowAvailable(WindowRef::InventoryWindow));
    按钮入库记录->setEnabled(IsWindowAvailable(WindowRef::StockInRecordsWindow));
    按钮药品字典->setEnabled(IsWindowAvailable(WindowRef::DrugDictionaryWindow));
    按钮管理->setEnabled(IsWindowAvailable(WindowRef::SupplierWindow));

    InitStockInWindow();
}

// The boxes are created as children of the window and move to the group box when its layout takes
// them. The members keep pointing to the same objects.
QWidget* StockInWindow::BuildNoteHeader() {
    日期框1 = MakeDateBox(this, QStringLiteral("日期框1"));
    日期框2 = MakeDateBox(this, QStringLiteral("日期框2"));
    组合框厂家 = MakeComboBox(this, QStringLiteral("组合框厂家"));
    组合框厂家->setMinimumWidth(220);
    按钮管理 = MakeButton(this, QStringLiteral("按钮管理"), QStringLiteral("管理"));
    编辑框票据编号 = MakeEdit(this, QStringLiteral("编辑框票据编号"));

    auto* band = MakeGroupBox(this, QStringLiteral("票据信息"), QStringLiteral("票据信息"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(6, 2, 6, 4);
    // A cell is one caption with the boxes that follow it; the supplier cell has two, the combo
    // box and its 管理 button.
    struct Cell {
        QString labelName;
        QString caption;
        QList<QWidget*> boxes;
    };
    const Cell cells[] = {
        {QStringLiteral("标签票据日期"), QStringLiteral("票据日期："), {日期框1}},
        {QStringLiteral("标签供货单位"), QStringLiteral("供货单位："), {组合框厂家, 按钮管理}},
        {QStringLiteral("标签入库日期"), QStringLiteral("入库日期："), {日期框2}},
        {QStringLiteral("标签票据编号"), QStringLiteral("票据编号："), {编辑框票据编号}}};
    for (const auto& [labelName, caption, boxes] : cells) {
        // The row is still empty at the first cell, so the gap falls between cells and not before
        // the first.
        if (row->count() > 0) row->addSpacing(12);
        row->addWidget(MakeLabel(band, labelName, caption));
        for (QWidget* box : boxes)
            row->addWidget(box, box == 组合框厂家 || box == 编辑框票据编号 ? 1 : 0);
    }
    return band;
}

// Builds the search row and, below it, the read-only boxes for the picked drug. FillDrugFromId and
// the quantity and price handlers write those boxes; the user can click into them and copy.
QWidget* StockInWindow::BuildDrugBand() {
    编辑框药品名称 = MakeEdit(this, QStringLiteral("编辑框药品名称"));
    SetInputRule(编辑框药品名称, InputRule::AnyText, 0, DrugNameBytes);
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查 找"));
    药品信息 = MakeLabel(this, QStringLiteral("药品信息"), QStringLiteral("药品信息"));
    QFont infoFont = 药品信息->font();
    infoFont.setBold(true);
    药品信息->setFont(infoFont);

    // The picked drug's data: written by the window only, grey on pale, reached by click only.
    QLineEdit** drugBoxes[] = {&编辑框ID,         &编辑框商品名, &编辑框通用名,  &编辑框商品名简码,
                               &编辑框通用名简码, &编辑框规格,   &编辑框剂型,    &编辑框生产厂家,
                               &编辑框批准文号,   &编辑框库存,   &编辑框最新库存};
    // Matched with drugBoxes by index, so both lists need the same order and length. A name moved
    // in one list alone would end up as the object name of another box.
    const char* names[] = {"编辑框ID",         "编辑框商品名", "编辑框通用名",  "编辑框商品名简码",
                           "编辑框通用名简码", "编辑框规格",   "编辑框剂型",    "编辑框生产厂家",
                           "编辑框批准文号",   "编辑框库存",   "编辑框最新库存"};
    // Creating the boxes in one loop gives them the same colours and focus rule, and stores each
    // pointer in its member through drugBoxes.
    for (size_t i = 0; i < std::size(drugBoxes); ++i) {
        QLineEdit* box = MakeReadOnlyBox(this, QString::fromUtf8(names[i]));
        SetBoxColours(box, ReadOnlyText, ReadOnlyBackground);
        box->setFocusPolicy(Qt::ClickFocus);
        *drugBoxes[i] = box;
    }

    auto* band = MakeGroupBox(this, QStringLiteral("药品"), QStringLiteral("药品"));
    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(MakeLabel(band, QStringLiteral("标签药品名称"), QStringLiteral("药品名称：")), 0, 0,
                    Qt::AlignRight);
    grid->addWidget(编辑框药品名称, 0, 1, 1, 2);
    grid->addWidget(按钮查找, 0, 3);
    grid->addWidget(药品信息, 0, 4, 1, 4);
    AddFormField(grid, 1, 0, QStringLiteral("标签ID"), QStringLiteral("药品ID："), 编辑框ID);
    AddFormField(grid, 1, 2, QStringLiteral("标签商品名"), QStringLiteral("商品名："), 编辑框商品名);
    AddFormField(grid, 1, 4, QStringLiteral("标签通用名"), QStringLiteral("通用名："), 编辑框通用名);
    // The two short codes have no caption: they share the last caption's column and box column.
    auto* codes = new QHBoxLayout;
    codes->addWidget(编辑框商品名简码, 1);
    codes->addWidget(编辑框通用名简码, 1);
    grid->addLayout(codes, 1, 6, 1, 2);
    AddFormField(grid, 2, 0, QStringLiteral("标签规格"), QStringLiteral("规  格："), 编辑框规格);
    AddFormField(grid, 2, 2, QStringLiteral("标签剂型"), QStringLiteral("剂  型："), 编辑框剂型);
    AddFormField(grid, 2, 4, QStringLiteral("标签生产厂家"), QStringLiteral("生产厂家："), 编辑框生产厂家);
    AddFormField(grid, 2, 6, QStringLiteral("标签批准文号"), QStringLiteral("批准文号："), 编辑框批准文号);
    AddFormField(grid, 3, 0, QStringLiteral("标签库存"), QStringLiteral("库  存："), 编辑框库存);
    AddFormField(grid, 3, 2, QStringLiteral("标签最新库存"), QStringLiteral("最新库存："), 编辑框最新库存);
    // The odd columns hold the boxes and share the spare width; the even ones hold captions and
    // stay as wide as their text.
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, 1);
    return band;
}

// Has to run after BuildNoteHeader and BuildDrugBand, because the colour loop below also reaches
// 编辑框票据编号 and 编辑框药品名称, which those two create.
QWidget* StockInWindow::BuildEntryBand() {
    编辑框单价 = MakeEdit(this, QStringLiteral("编辑框单价"));
    编辑框数量 = MakeEdit(this, QStringLiteral("编辑框数量"));
    编辑框单位 = MakeEdit(this, QStringLiteral("编辑框单位"));
    编辑框合计 = MakeReadOnlyBox(this, QStringLiteral("编辑框合计"));
    编辑框处方价 = MakeEdit(this, QStringLiteral("编辑框处方价"));
    编辑框医改价 = MakeEdit(this, QStringLiteral("编辑框医改价"));
    编辑框批号 = MakeEdit(this, QStringLiteral("编辑框批号"));
    编辑框有效期 = MakeEdit(this, QStringLiteral("编辑框有效期"));
    // Prices are decimals; the stock is kept in whole units.
    for (QLineEdit* box : {编辑框单价, 编辑框处方价, 编辑框医改价})
        SetInputRule(box, InputRule::NonNegativeDecimal);
    // The rule governs typing. A quantity prefilled from the last purchase is set by code, so
    // AddNoteLine checks the text against the same rule again.
    SetInputRule(编辑框数量, InputRule::WholeNumber);
    // A time after the date is accepted here and cut off when the line is added.
    SetInputRule(编辑框有效期, InputRule::DateOrDateTime);
    for (QLineEdit* box : {编辑框药品名称, 编辑框单价, 编辑框数量, 编辑框单位, 编辑框合计, 编辑框处方价,
                           编辑框医改价, 编辑框批号, 编辑框有效期, 编辑框票据编号})
        SetBoxColours(box, Black, White);

    透明标签25 =
        MakeLabel(this, QStringLiteral("透明标签25"), QStringLiteral("*注意：有效期的格式为“2013-05-26”"));
    透明标签25->setStyleSheet(QStringLiteral("color: #c00000;"));
    按钮添加到票据 = MakeButton(this, QStringLiteral("按钮添加到票据"), QStringLiteral("添加到票据"));
    按钮药品字典 = MakeButton(this, QStringLiteral("按钮药品字典"), QStringLiteral("药品字典"));
    按钮入库记录 = MakeButton(this, QStringLiteral("按钮入库记录"), QStringLiteral("入库记录查询"));
    按钮库存查询 = MakeButton(this, QStringLiteral("按钮库存查询"), QStringLiteral("库存查询"));

    auto* band = MakeGroupBox(this, QStringLiteral("入库信息"), QStringLiteral("入库信息"));
    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(3);
    AddFormField(grid, 0, 0, QStringLiteral("标签单价"), QStringLiteral("单 价："), 编辑框单价);
    AddFormField(grid, 0, 2, QStringLiteral("标签数量"), QStringLiteral("数 量："), 编辑框数量);
    AddFormField(grid, 0, 4, QStringLiteral("标签单位"), QStringLiteral("单 位："), 编辑框单位);
    AddFormField(grid, 0, 6, QStringLiteral("标签合计"), QStringLiteral("合 计："), 编辑框合计);
    AddFormField(grid, 1, 0, QStringLiteral("标签处方价"), QStringLiteral("处方价："), 编辑框处方价);
    AddFormField(grid, 1, 2, QStringLiteral("标签医改价"), QStringLiteral("医改价："), 编辑框医改价);
    AddFormField(grid, 1, 4, QStringLiteral("标签批号"), QStringLiteral("批 号："), 编辑框批号);
    AddFormField(grid, 1, 6, QStringLiteral("标签有效期"), QStringLiteral("有效期："), 编辑框有效期);
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(透明标签25);
    buttons->addStretch(1);
    buttons->addWidget(按钮添加到票据);
    buttons->addSpacing(24);
    for (QPushButton* b : {按钮药品字典, 按钮入库记录, 按钮库存查询})
        buttons->addWidget(b);
    // The button row spans all eight columns, so its widths do not disturb the caption and box
    // columns above.
    grid->addLayout(buttons, 2, 0, 1, 8);
    return band;
}

// The grid starts with its header row alone. The other methods count on that: lines run from row 1
// to RowCount() - 1, and a row count of 1 is an empty note.
QWidget* StockInWindow::BuildNoteGrid() {
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    高级表格1->SetColumnCount(NoteLine::ColumnCount);
    高级表格1->SetRowCount(1);
    // The columns are tight pixel widths: a compact font keeps a batch number or a maker whole.
    UseCompactListFont(高级表格1);
    编辑框行数 = MakeCarrierBox(this, QStringLiteral("编辑框行数"));
    编辑框行数->setReadOnly(true);
    编辑框行数->setText(QStringLiteral("2"));
    return 高级表格1;
}

QLayout* StockInWindow::BuildNoteActions() {
    // Empty until UpdateNoteTotals writes the number of lines and the sum.
    透明标签13 = MakeLabel(this, QStringLiteral("透明标签13"), QString());
    QFont totalsFont = 透明标签13->font();
    totalsFont.setBold(true);
    透明标签13->setFont(totalsFont);
    按钮保存入库 = MakeButton(this, QStringLiteral("按钮保存入库"), QStringLiteral("保存入库单"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删 除"));
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修 改"));
    按钮打印预览 = MakeButton(this, QStringLiteral("按钮打印预览"), QStringLiteral("打印预览"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打 印"));
    auto* row = new QHBoxLayout;
    row->addWidget(透明标签13, 1);
    for (QPushButton* b : {按钮保存入库, 按钮删除, 按钮修改, 按钮打印预览, 按钮打印})
        row->addWidget(b);
    return row;
}

// Connects the boxes and buttons to their handlers. QLineEdit sends textChanged for a text set by
// code as well as for a typed one, so the prefill in FillDrugFromId also runs the price and
// quantity handlers.
void StockInWindow::ConnectEvents() {
    // An empty key is ignored, so ClearStockInEntryBoxes can empty the box without starting a
    // lookup that writes into the boxes being cleared.
    connect(编辑框ID, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) FillDrugFromId();
    });
    connect(编辑框单价, &QLineEdit::textChanged, this, &StockInWindow::UnitPriceChanged);
    connect(编辑框数量, &QLineEdit::textChanged, this, &StockInWindow::QuantityChanged);
    // In these three boxes Enter moves on as soon as there is text and stops doing so when the
    // text is deleted. An empty box that gets the focus sends no change signal; eventFilter covers
    // that case.
    for (QLineEdit* box : {编辑框药品名称, 编辑框批号, 编辑框有效期})
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { 回车移动焦点->SetOn(!text.isEmpty()); });
    // Focus colours of the entry boxes and the Enter option of an empty box (eventFilter).
    for (QLineEdit* box : {编辑框药品名称, 编辑框单价, 编辑框数量, 编辑框单位, 编辑框合计, 编辑框处方价,
                           编辑框医改价, 编辑框批号, 编辑框有效期})
        box->installEventFilter(this);
    // Shows the two buttons as the default one while they hold the focus, so the user sees where
    // Enter will act.
    ShowDefaultLookWhileFocused(按钮查找);
    ShowDefaultLookWhileFocused(按钮添加到票据);

    connect(按钮查找, &QPushButton::clicked, this, &StockInWindow::SearchDrug);
    // Enter on 查 找 lands in the unit price also when the search was refused.
    OnEnterKey(按钮查找, [this] {
        SearchDrug();
        FocusUnitPrice();
    });
    connect(按钮添加到票据, &QPushButton::clicked, this, &StockInWindow::AddNoteLine);
    // Keeps the current row in the shared state. EditNoteLine does not rely on it and reads the
    // row from the grid again.
    connect(高级表格1, &Grid::cursorMoved, this, [](int row, int) { AppState.NoteCursorRow = row; });
    connect(按钮保存入库, &QPushButton::clicked, this, &StockInWindow::SaveStockInNote);
    connect(按钮删除, &QPushButton::clicked, this, &StockInWindow::DeleteNoteLine);
    connect(按钮修改, &QPushButton::clicked, this, &StockInWindow::EditNoteLine);
    connect(按钮打印, &QPushButton::clicked, this, &StockInWindow::PrintNote);
    connect(按钮打印预览, &QPushButton::clicked, this, &StockInWindow::PreviewNote);
    connect(按钮药品字典, &QPushButton::clicked, this, &StockInWindow::OpenDrugDictionary);
    connect(按钮管理, &QPushButton::clicked, this, &StockInWindow::OpenSupplierWindow);
    connect(按钮库存查询, &QPushButton::clicked, this, &StockInWindow::OpenInventory);
    connect(按钮入库记录, &QPushButton::clicked, this, &StockInWindow::OpenStockInRecords);
}

StockInWindow::~StockInWindow() = default;

// Sets the title and header, connects the data file and reads the suppliers. SuppliersChanged
// calls it again for a window already in use, so whatever is added here must bear being run more
// than once.
void StockInWindow::InitStockInWindow() {
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统"));

    高级表格1->SetHeaderRow(NoteLine::HeaderRow());
    高级表格1->AlignBlock(0, 0, 0, NoteLine::ColumnCount - 1, 2);

    const bool connected = ConnectOrReport(数据库连接1, this);
    // The three record sets share one connection, so StoreNote can use all of them inside a single
    // transaction.
    记录集1.Bind(数据库连接1);
    记录集2.Bind(数据库连接1);
    记录集3.Bind(数据库连接1);

    {
        // Holds back the combo box's signals while its items are replaced.
        const QSignalBlocker blocker(组合框厂家);
        组合框厂家->clear();
        const bool read = 记录集1.Open(QStringLiteral("select 供货商全称 from 供货商"));
        if (read) 记录集1.ReadEach([this] { 组合框厂家->addItem(记录集1.ReadText(1)); });
        // The first item added to an empty combo box becomes current. Without this reset a
        // supplier nobody chose would pass the empty-text checks of SearchDrug and AddNoteLine.
        组合框厂家->setCurrentIndex(-1);
        // A file that cannot be opened has been named by the connect; a read that failed is said
        // so, not shown as no supplier.
        if (connected && (!read || 记录集1.Failed()))
            ShowReadFailure(数据库连接1, QStringLiteral("供货商"), this);
        记录集1.Close();
    }

    SetWindowBackground(this, BackgroundColour);

    编辑框药品名称->setFocus();
}

// Runs when 编辑框ID receives a key, and reads three things in turn: the dictionary entry, the newest
// stock-in line and the stock row. The stock comes last, so the stock after the purchase has to be
// computed at the very end.
void StockInWindow::FillDrugFromId() {
    const QString key = 编辑框ID->text();
    bool isNumber = false;
    const qint64 drugId = key.toLongLong(&isNumber);
    // A key that parses as a whole number is bound as a number, so the text "42" becomes 42; one
    // such as "A42" is bound as text.
    const QVariant boundKey = isNumber ? QVariant(drugId) : QVariant(key);

    记录集1.Open(QStringLiteral("select * from 药品字典 where 药品ID = ?"), {boundKey});
    编辑框商品名->setText(记录集1.ReadText(QStringLiteral("商品名")));
    编辑框通用名->setText(记录集1.ReadText(QStringLiteral("通用名")));
    编辑框商品名简码->setText(记录集1.ReadText(QStringLiteral("商品名简码")));
    编辑框通用名简码->setText(记录集1.ReadText(QStringLiteral("通用名简码")));
    编辑框批准文号->setText(记录集1.ReadText(QStringLiteral("批准文号")));
    编辑框规格->setText(记录集1.ReadText(QStringLiteral("规格")));
    编辑框生产厂家->setText(记录集1.ReadText(QStringLiteral("生产厂家")));
    编辑框剂型->setText(记录集1.ReadText(QStringLiteral("剂型")));
    // The label joins trade name, strength and maker as just written to the boxes, so the user can
    // check the pick in one line.
    药品信息->setText(编辑框商品名->text() + QStringLiteral("/") + 编辑框规格->text() + QStringLiteral("/") +
                      编辑框生产厂家->text());
    记录集1.Close();

    // A drug never stocked in must not inherit the previous drug's purchase.
    编辑框数量->clear();
    // Clearing a filled price runs UnitPriceChanged, which empties 医改价 with it. The price of the
    // last purchase, if there is one, later sets both again.
    编辑框单价->clear();
    编辑框单位->clear();
    // Its last stock-in line prefills the purchase.
    记录集1.Open(
        QStringLiteral(
            "select 采购数量, 采购单价, 单位 from 药品入库 where 药品ID = ? order by ID desc limit 1"),
        {boundKey});
    // With no earlier purchase the three boxes stay empty, and AddNoteLine refuses the line until
    // they are filled.
    if (记录集1.HasRow()) {
        编辑框数量->setText(记录集1.ReadText(QStringLiteral("采购数量")));
        编辑框单价->setText(记录集1.ReadText(QStringLiteral("采购单价")));
        编辑框单位->setText(记录集1.ReadText(QStringLiteral("单位")));
    }
    记录集1.Close();

    记录集2.Open(QStringLiteral("select * from 库存表 where 药品ID = ?"), {key});
    // 编辑框库存 has no change handler of its own, so writing it does not update 编辑框最新库存.
    编辑框库存->setText(记录集2.ReadText(QStringLiteral("最新库存")));
    编辑框处方价->setText(记录集2.ReadText(QStringLiteral("处方价")));
    记录集2.Close();

    // QuantityChanged already ran during the prefill, but with the stock of the previous drug
    // still in its box. The sum is therefore made again from the new stock: 40 in stock and a
    // prefilled quantity of 10 give 50.
    编辑框最新库存->setText(NumberText(AmountOf(编辑框库存->text()) + AmountOf(编辑框数量->text())));
}

// Recomputes the amount, so a price of 2.5 and a quantity of 10 give 25. 医改价 follows the unit
// price, so a different 医改价 has to be typed after the price: a later change of the price
// overwrites it.
void StockInWindow::UnitPriceChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
    编辑框医改价->setText(编辑框单价->text());
}

// The quantity feeds two results, the amount and the stock after the purchase. With 40 in stock,
// changing the quantity from 10 to 12 moves the latter from 50 to 52.
void StockInWindow::QuantityChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
    编辑框最新库存->setText(NumberText(AmountOf(编辑框库存->text()) + AmountOf(编辑框数量->text())));
}

// Both refusals, a missing supplier and a search text that is too long, return before the picker
// is created. The focus goes to the unit price after the picker closes, whether or not a drug was
// chosen.
void StockInWindow::SearchDrug() {
    if (组合框厂家->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("请先选择供货单位"), 48, QStringLiteral(" 温馨提示"), this);
        return;
    }
    if (!SearchTextFits(编辑框药品名称, DrugNameBytes, this)) return;
    OpenModal(new StockInDrugPickerWindow(this));
    FocusUnitPrice();
}

void StockInWindow::FocusUnitPrice() {
    编辑框单价->setFocus();
    // A price prefilled from the last purchase is replaced by what the user types, not added to.
    编辑框单价->selectAll();
}

// Every check comes before the grid grows, so a refused entry leaves the note as it was and the
// typed values in their boxes. After a line is added the drug boxes are cleared, while the
// supplier, the dates and the note number stay for the next drug.
void StockInWindow::AddNoteLine() {
    if (组合框厂家->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("请选择供货商！"), 48, QStringLiteral("提示"), this);
        return;
    }
    // 编辑框ID is filled by a pick, so its place in this list is what refuses a name typed without
    // choosing a drug. The note number is not in the list and may be empty.
    if (FirstEmptyBox({编辑框ID, 编辑框数量, 编辑框单位, 编辑框单价, 编辑框合计, 编辑框批号, 编辑框有效期,
                       编辑框处方价, 编辑框医改价})) {
        ShowMessage(QStringLiteral("入库信息不完善，请检查"), 48, QStringLiteral("提示！"), this);
        return;
    }
    // A number box can hold an unfinished text such as "." that is no number, and the quantity a
    // last purchase prefilled may be no whole number: refused, selected, so the user types over it.
    const QPair<QLineEdit*, InputRule> numbers[] = {{编辑框单价, InputRule::NonNegativeDecimal},
                                                    {编辑框数量, InputRule::WholeNumber},
                                                    {编辑框处方价, InputRule::NonNegativeDecimal},
                                                    {编辑框医改价, InputRule::NonNegativeDecimal}};
    // The first box that fails is focused and ends the check, so the user corrects one value at a
    // time. The quantity has its own message because a decimal such as 1.5 is a number but still
    // refused.
    for (const auto& [box, rule] : numbers) {
        if (!MatchesInputRule(box->text(), rule)) {
            ShowMessage(box == 编辑框数量 ? QStringLiteral("数量必须是整数，请检查")
                                          : QStringLiteral("入库信息不完善，请检查"),
                        48, QStringLiteral("提示！"), this);
            FocusAndSelect(box);
            return;
        }
    }
    // The line keeps the day of the expiry, also when a time was typed after it.
    const QString expiryDay = 编辑框有效期->text().trimmed().section(QLatin1Char(' '), 0, 0);
    // The part before the first space is checked again on its own: "2013-05-26 08:00" leaves
    // "2013-05-26". The text is trimmed before the cut, as a leading space would otherwise leave
    // an empty day.
    if (!MatchesInputRule(expiryDay, InputRule::DateOrDateTime)) {
        ShowMessage(QStringLiteral("有效期不是正确的日期，格式为“2013-05-26”"), 48, QStringLiteral("提示！"),
                    this);
        FocusAndSelect(编辑框有效期);
        return;
    }

    // The old row count is both the index of the new row and its line number, because the header
    // is row 0. With two lines the count is 3, so the new line goes to row 3 and is numbered 3.
    const int r = 高级表格1->RowCount();
    高级表格1->SetRowCount(r + 1);
    高级表格1->AlignBlock(1, 2, r, 9, 1);

    // The line is a copy of the boxes at this moment. Supplier, dates and note number are copied
    // too, so changing them afterwards affects later lines and not the ones already in the grid.
    NoteLine note;
    note[NoteLine::ColumnNumber] = NumberText(r);
    note[NoteLine::ColumnDrugKey] = 编辑框ID->text();
    note[NoteLine::ColumnTradeName] = 编辑框商品名->text();
    note[NoteLine::ColumnGenericName] = 编辑框通用名->text();
    note[NoteLine::ColumnTradeNameCode] = 编辑框商品名简码->text();
    note[NoteLine::ColumnGenericNameCode] = 编辑框通用名简码->text();
    note[NoteLine::ColumnStrength] = 编辑框规格->text();
    note[NoteLine::ColumnForm] = 编辑框剂型->text();
    note[NoteLine::ColumnMaker] = 编辑框生产厂家->text();
    note[NoteLine::ColumnApprovalNumber] = 编辑框批准文号->text();
    // The formatted price is for the line itself; the amount further down is taken from 编辑框合计,
    // which was computed from the price as typed.
    note[NoteLine::ColumnPurchasePrice] = MoneyText(AmountOf(编辑框单价->text()));
    note[NoteLine::ColumnQuantity] = 编辑框数量->text();
    note[NoteLine::ColumnUnit] = 编辑框单位->text();
    note[NoteLine::ColumnPrice] = 编辑框处方价->text();
    note[NoteLine::ColumnReformPrice] = 编辑框医改价->text();
    note[NoteLine::ColumnBatch] = 编辑框批号->text();
    // The pattern takes months and days of one or two digits, so 2013-5-26 and 2013-05-26 are the
    // same day. DateText then writes it in the form of the other date columns.
    note[NoteLine::ColumnExpiry] = DateText(QDate::fromString(expiryDay, QStringLiteral("yyyy-M-d")));
    note[NoteLine::ColumnNoteDate] = DateText(日期框1->date());
    note[NoteLine::ColumnSupplier] = 组合框厂家->currentText();
    note[NoteLine::ColumnStockInDate] = DateText(日期框2->date());
    note[NoteLine::ColumnNoteNumber] = 编辑框票据编号->text();
    note[NoteLine::ColumnStock] = 编辑框最新库存->text();
    note[NoteLine::ColumnAmount] = MoneyText(AmountOf(编辑框合计->text()));
    note.WriteToGrid(*高级表格1, r);

    // Reads the amounts from the grid, so it has to follow WriteToGrid.
    UpdateNoteTotals();
    // Focus first, then clear: clearing a filled box sends the change signal that switches Enter
    // off, and a box already empty is caught by eventFilter when the focus arrives.
    编辑框药品名称->setFocus();
    编辑框药品名称->clear();
    ClearStockInEntryBoxes();
    编辑框行数->setText(NumberText(高级表格1->RowCount()));
}

void StockInWindow::UpdateNoteTotals() {
    const int n = 高级表格1->RowCount() - 1;
    double sum = 0;
    for (int row = 1; row <= n; ++row)
        sum += AmountOf(高级表格1->GetCell(row, NoteLine::ColumnAmount));
    透明标签13->setText(QStringLiteral("总计： ") + NumberText(n) + QStringLiteral(" 个品种， ") +
                        MoneyText(sum) + QStringLiteral("  元。"));
}

// QLineEdit sends no change signal when it is given the text it already holds, so a plain setText
// would do nothing for the same drug. The lambda is the step to run in that case.
void StockInWindow::TakePickedDrug(const QString& drugKey) {
    // Picking the drug already shown again must fill the entry again.
    WriteAsChanged(编辑框ID, drugKey, [this] { FillDrugFromId(); });
}

// The supplier chosen before is dropped with the old list, so one must be chosen again before a
// search or a new line is accepted. InitStockInWindow also puts the focus back on the drug name.
void StockInWindow::SuppliersChanged() {
    组合框厂家->clear();
    InitStockInWindow();
}

// Row 0 is the header and does not count, and neither does a negative row, which stands for no
// current line.
bool StockInWindow::HasNoteLine(int row) const {
    return row >= 1 && row < 高级表格1->RowCount();
}

// Does not check the row; the caller asks HasNoteLine first.
NoteLine StockInWindow::NoteLineAt(int row) const {
    return NoteLine::FromGrid(*高级表格1, row);
}

// Writes a corrected line back into the open note and returns false, changing nothing, when the
// row is not a line of it. The old quantity is read before the loop below overwrites that cell.
bool StockInWindow::TakeCorrectedLine(int row, const NoteLine& corrected) {
    if (!HasNoteLine(row)) return false;
    Grid* g = 高级表格1;
    // The stock after the line follows a changed quantity.
    const QString oldQuantity = g->GetCell(row, NoteLine::ColumnQuantity);
    // The old quantity is taken out of the stock figure and the new one put in: 50 after a
    // purchase of 10, corrected to 12, becomes 50 - 10 + 12 = 52.
    if (oldQuantity != corrected[NoteLine::ColumnQuantity])
        g->SetCell(row, NoteLine::ColumnStock,
                   NumberText(AmountOf(g->GetCell(row, NoteLine::ColumnStock)) - AmountOf(oldQuantity) +
                              AmountOf(corrected[NoteLine::ColumnQuantity])));
    // Just these columns can be corrected. Drug, supplier, dates of the note and note number keep
    // the values they had when the line was added.
    for (int column : {NoteLine::ColumnPurchasePrice, NoteLine::ColumnUnit, NoteLine::ColumnQuantity,
                       NoteLine::ColumnPrice, NoteLine::ColumnReformPrice, NoteLine::ColumnBatch,
                       NoteLine::ColumnExpiry, NoteLine::ColumnAmount})
        g->SetCell(row, column, corrected[column]);
    UpdateNoteTotals();
    return true;
}

// 数量 is cleared before 最新库存, because emptying it runs QuantityChanged, which writes a new figure
// into that box. The drug name and the note number are not cleared here; AddNoteLine and
// SaveStockInNote empty them themselves.
void StockInWindow::ClearStockInEntryBoxes() {
    for (QLineEdit* box :
         {编辑框批号, 编辑框合计, 编辑框单位, 编辑框数量, 编辑框单价, 编辑框库存, 编辑框规格, 编辑框剂型,
          编辑框有效期, 编辑框医改价, 编辑框处方价, 编辑框通用名, 编辑框商品名, 编辑框通用名简码,
          编辑框商品名简码, 编辑框最新库存, 编辑框批准文号, 编辑框生产厂家, 编辑框ID})
        box->clear();
    药品信息->clear();
}

// Removes the line from the open note; nothing has been stored yet, so the data file is not
// touched.
void StockInWindow::DeleteNoteLine() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    高级表格1->DeleteRow(row);
    编辑框行数->setText(NumberText(高级表格1->RowCount()));
    for (int r = 1; r < 高级表格1->RowCount(); ++r)
        高级表格1->SetCell(r, NoteLine::ColumnNumber, NumberText(r));
    UpdateNoteTotals();
}

namespace {
// A note line as 药品入库 stores it; the stock after the line (库存量) is the note's own.
StockInLine StockInLineOf(const NoteLine& note) {
    // Named initializers must follow the order in which StockInLine declares its members, or the
    // code does not compile. A new column of the note reaches the table just when it is added here
    // as well.
    return {.序号 = note[NoteLine::ColumnNumber],
            .药品ID = note[NoteLine::ColumnDrugKey],
            .商品名 = note[NoteLine::ColumnTradeName],
            .通用名 = note[NoteLine::ColumnGenericName],
            .商品名简码 = note[NoteLine::ColumnTradeNameCode],
            .通用名简码 = note[NoteLine::ColumnGenericNameCode],
            .规格 = note[NoteLine::ColumnStrength],
            .剂型 = note[NoteLine::ColumnForm],
            .生产厂家 = note[NoteLine::ColumnMaker],
            .批准文号 = note[NoteLine::ColumnApprovalNumber],
            .采购单价 = note[NoteLine::ColumnPurchasePrice],
            .采购数量 = note[NoteLine::ColumnQuantity],
            .单位 = note[NoteLine::ColumnUnit],
            .处方价 = note[NoteLine::ColumnPrice],
            .医改价 = note[NoteLine::ColumnReformPrice],
            .批号 = note[NoteLine::ColumnBatch],
            .有效期 = note[NoteLine::ColumnExpiry],
            .票据日期 = note[NoteLine::ColumnNoteDate],
            .供货单位 = note[NoteLine::ColumnSupplier],
            .入库日期 = note[NoteLine::ColumnStockInDate],
            .票据号码 = note[NoteLine::ColumnNoteNumber],
            .合计价格 = note[NoteLine::ColumnAmount]};
}
} // namespace

// Returns true when the note was stored. On an empty note it returns false without a message; on a
// failure it reports the cause and leaves the lines in the grid, so the user can try again without
// typing them anew.
bool StockInWindow::SaveStockInNote() {
    // 1. An empty note stores nothing.
    const QList<StockInLine> lines = NoteLinesToStore();
    // The time is taken once for the call below, so all lines of the note are stored with the same
    // moment.
    if (lines.isEmpty()) return false;
    // 2 and 3. The lines and the stock of their drugs, together or not at all.
    if (!StoreNote(lines, DateTimeText(Now()))) {
        ShowMessage(QStringLiteral("保存失败，入库单没有保存，请检查后重试。") + FailureCause(数据库连接1),
                    16, QStringLiteral("提示"), this);
        return false;
    }
    // 4. Saved: the note is emptied for the next one.
    ShowMessage(QStringLiteral("保存成功！"), 0, QStringLiteral("提示"), this);
    // Reached after a successful store. Lines left in the grid would be written, and their
    // quantities added to the stock, a second time by another click on 保存入库单.
    ClearStockInEntryBoxes();
    编辑框票据编号->clear();
    // Leaves the header row, which is the empty state that BuildNoteGrid set up.
    高级表格1->SetRowCount(1);
    return true;
}

// Reads the lines back from the grid, so deletions and corrections made there are what gets
// stored. It starts at row 1 to pass over the header.
QList<StockInLine> StockInWindow::NoteLinesToStore() const {
    QList<StockInLine> lines;
    for (int row = 1; row < 高级表格1->RowCount(); ++row)
        lines.append(StockInLineOf(NoteLine::FromGrid(*高级表格1, row)));
    return lines;
}

// Writes the lines, reads the received totals and raises the stock inside one transaction.
// Committing is the last step of the chain, so a failure in an earlier one returns false without a
// commit.
bool StockInWindow::StoreNote(const QList<StockInLine>& lines, const QString& now) {
    Transaction transaction(数据库连接1);
    // Every line first, so that the received totals count this note too.
    QHash<QString, double> received;
    // The && chain fixes the order and stops at the first step that fails. A transaction that did
    // not start stops it before anything is written.
    return transaction.IsActive() && AddStockInLines(记录集1, lines) &&
           ReadReceivedQuantities(记录集2, lines, &received) && RaiseStockOfEveryLine(lines, received, now) &&
           transaction.Commit();
}

// Expects the stock-in lines to be written and their totals read already. The first line that
// fails ends the loop, and the false result keeps StoreNote from committing the rows raised before
// it.
bool StockInWindow::RaiseStockOfEveryLine(const QList<StockInLine>& lines,
                                          const QHash<QString, double>& received, const QString& now) {
    // Line by line: a drug on two lines finds the row the first one raised or made.
    for (const StockInLine& line : lines)
        if (!ReceiveStockInLine(记录集3, line, received, now)) return false;
    return true;
}

// Opens the line editor on a line of the open note. The row and the mode are put into the shared
// state before the window opens, and no key is passed, because an unsaved line has none.
void StockInWindow::EditNoteLine() {
    // The line the grid shows as current now: a row remembered from before a save or a delete
    // may name another line or none.
    AppState.NoteCursorRow = 高级表格1->CurrentDataRow();
    if (AppState.NoteCursorRow < 0) return;
    AppState.LineEditorMode = LineEditorOpener::StockInNote;
    OpenModal(WindowRef::NoteLineEditorWindow, this);
}

// A row count of 1 is the header alone, so an empty note is not printed; PreviewNote applies the
// same test.
void StockInWindow::PrintNote() {
    if (高级表格1->RowCount() > 1) 高级表格1->Print();
}

void StockInWindow::PreviewNote() {
    if (高级表格1->RowCount() > 1) 高级表格1->PrintPreview();
}

void StockInWindow::OpenDrugDictionary() {
    OpenModal(WindowRef::DrugDictionaryWindow, this);
}

// The opener is recorded before the window is shown, since it tells the supplier window where it
// was called from.
void StockInWindow::OpenSupplierWindow() {
    AppState.SupplierWindowOpener = WindowRef::StockInWindow;
    OpenModal(WindowRef::SupplierWindow, this);
}

void StockInWindow::OpenInventory() {
    OpenThroughPrompt(WindowRef::InventoryWindow, this);
}

void StockInWindow::OpenStockInRecords() {
    OpenGuarded(WindowRef::StockInRecordsWindow, true, this);
}

// Colours the watched boxes by focus and switches Enter off in an empty box that must be filled.
// It consumes no event itself: each one goes on to QDialog, so the boxes still handle their focus
// as usual.
bool StockInWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
    const bool in = type == QEvent::FocusIn;
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        // Sets the background on both events. Leaving it out on FocusOut would keep the highlight
        // on a box the user has already left.
        SetBoxBackground(box, in ? FocusBackground : White);
        // Enter must not leave an empty name, batch or expiry box.
        if (in && box->text().isEmpty() &&
            (box == 编辑框药品名称 || box == 编辑框批号 || box == 编辑框有效期))
            回车移动焦点->SetOn(false);
    }
    return QDialog::eventFilter(watched, event);
}
