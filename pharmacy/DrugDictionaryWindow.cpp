#include "pharmacy/DrugDictionaryWindow.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/DictionaryRows.h"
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
#include "pharmacy/DictionaryEntryWindow.h"
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The position in this list is the column number used throughout this window and by
// DictionaryEntryWindow, which reads columns 1 to 7 and 10. Moving a column means changing the
// cell numbers in both. The last two have width 0; ID is there to carry the record's key.
const QList<QPair<QString, int>> ListColumns = {
    {QStringLiteral("序号"), 50},      {QStringLiteral("药品商品名"), 150}, {QStringLiteral("通用名"), 150},
    {QStringLiteral("规格"), 120},     {QStringLiteral("单位"), 50},        {QStringLiteral("剂型"), 100},
    {QStringLiteral("生产厂家"), 175}, {QStringLiteral("批准文号"), 120},   {QStringLiteral("拼音简码"), 80},
    {QStringLiteral("备注"), 0},       {QStringLiteral("ID"), 0},
};
} // namespace

DrugDictionaryWindow::DrugDictionaryWindow(QWidget* parent) : QDialog(parent) {
    SetOuterSize(this, {1024, 700});
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("药品字典维护"), 8);
    透明标签4 = MakeLabel(this, QStringLiteral("透明标签4"), QString());
    透明标签4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    时钟1 = MakeTimer(this, QStringLiteral("时钟1"));

    标签药品名称 = MakeLabel(this, QStringLiteral("标签药品名称"), QStringLiteral("药品名称或简码："));
    编辑框药品名称 = MakeEdit(this, QStringLiteral("编辑框药品名称"));
    编辑框药品名称->setMinimumWidth(220);
    SetInputRule(编辑框药品名称, InputRule::AnyText, 0, DrugNameBytes);
    标签药品名称->setBuddy(编辑框药品名称);
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查找"));
    按钮添加 = MakeButton(this, QStringLiteral("按钮添加"), QStringLiteral("添加"));
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修改"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除"));
    按钮打印预览 = MakeButton(this, QStringLiteral("按钮打印预览"), QStringLiteral("打印预览"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打印"));
    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QString());

    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    高级表格1->SetColumnCount(int(ListColumns.size()));
    高级表格1->SetRowCount(1);
    // The columns are tight pixel widths: a compact font keeps an approval number or a maker whole.
    UseCompactListFont(高级表格1);

    auto* top = new QHBoxLayout;
    top->addWidget(透明标签1);
    top->addStretch(1);
    top->addWidget(透明标签4);

    auto* search = new QHBoxLayout;
    search->addWidget(标签药品名称);
    search->addWidget(编辑框药品名称);
    search->addWidget(按钮查找);
    search->addSpacing(24);
    for (QPushButton* button : {按钮添加, 按钮修改, 按钮删除, 按钮打印预览, 按钮打印})
        search->addWidget(button);
    search->addStretch(1);

    // Narrow margins: the list's shown columns and its scroll bar take the whole width.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->addLayout(top);
    layout->addLayout(search);
    layout->addWidget(透明标签3);
    layout->addWidget(高级表格1, 1);

    SetTabChain({编辑框药品名称, 按钮查找, 按钮添加, 按钮修改, 按钮删除, 按钮打印预览, 按钮打印, 高级表格1});

    // Enter on a button presses it; Enter in the search box searches, as 查找 does.
    new EnterMovesFocus(this, false);
    OnEnterKey(编辑框药品名称, [this] { ListDrugDictionary(); });
    connect(时钟1, &QTimer::timeout, this, &DrugDictionaryWindow::RefreshClock);
    connect(按钮查找, &QPushButton::clicked, this, &DrugDictionaryWindow::ListDrugDictionary);
    connect(按钮添加, &QPushButton::clicked, this, &DrugDictionaryWindow::AddDictionaryEntry);
    connect(按钮修改, &QPushButton::clicked, this, &DrugDictionaryWindow::ModifyDictionaryEntry);
    connect(按钮删除, &QPushButton::clicked, this, &DrugDictionaryWindow::DeleteDictionaryEntry);
    connect(按钮打印预览, &QPushButton::clicked, this, &DrugDictionaryWindow::PreviewDrugDictionary);
    connect(按钮打印, &QPushButton::clicked, this, &DrugDictionaryWindow::PrintDrugDictionary);

    InitDrugDictionaryWindow();
    编辑框药品名称->setFocus();
}

void DrugDictionaryWindow::InitDrugDictionaryWindow() {
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统"));
    RefreshClock();
    RefreshDrugDictionary();
}

void DrugDictionaryWindow::RefreshClock() {
    if (时钟1->interval() != 1000) 时钟1->setInterval(1000);
    if (!时钟1->isActive()) 时钟1->start();
    透明标签4->setText(DateTimeText(Now()));
}

// Writes the header again before listing. DictionaryEntryWindow calls this after a save, and the
// deletion below does so too.
void DrugDictionaryWindow::RefreshDrugDictionary() {
    高级表格1->SetHeaderRow(ListColumns);
    高级表格1->AlignBlock(0, 0, 0, int(ListColumns.size()) - 1, 2);
    ListDrugDictionary();
}

QString DrugDictionaryWindow::SearchStatement() {
    // The list's columns 1 to 8 and its key; read in the reverse of the order shown (ties by key),
    // so that the k-th drug read is the one numbered k.
    return QStringLiteral(
               "select 商品名,通用名,规格,单位,剂型,生产厂家,批准文号,商品名简码,药品ID from 药品字典 "
               "where ") +
           JoinedColumns({QStringLiteral("商品名"), QStringLiteral("通用名"), QStringLiteral("商品名简码"),
                          QStringLiteral("通用名简码")}) +
           QStringLiteral(" like ? order by gbk_key(商品名) desc, 药品ID desc");
}

QString DrugDictionaryWindow::SearchValue(const QString& text) {
    return LikeValue(text);
}

void DrugDictionaryWindow::ListDrugDictionary() {
    if (!SearchTextFits(编辑框药品名称, DrugNameBytes, this)) return;
    // A file that cannot be opened is named once by the connect, not again as a failed read.
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    const RecordSet& set = 记录集1;
    // In name order, numbered from the last: read from the last, shown in the reverse order.
    const int n = FillNumberedRows(
        高级表格1, 记录集1,
        connected && 记录集1.Open(SearchStatement(), {SearchValue(编辑框药品名称->text())}),
        [&](GridRowWriter& rows) {
            for (int field = 1; field <= 8; ++field)
                AddTextField(rows, set, field);
            rows.Add(QByteArrayView());
            AddField(rows, set, 9);
        },
        GridRowWriter::Order::Reversed);
    记录集1.Close();
    // A read that failed is said so, not shown as a dictionary without these drugs.
    if (n < 0) {
        透明标签3->setText(QStringLiteral("药品字典读取失败"));
        if (connected) ShowReadFailure(数据库连接1, QStringLiteral("药品字典"), this);
        return;
    }
    透明标签3->setText(QStringLiteral("共找到 ") + QString::number(n) + QStringLiteral(" 个品种"));
    if (n > 0) {
        高级表格1->AlignBlock(1, 1, n, 3, 1);
        高级表格1->AlignBlock(1, 5, n, 8, 1);
    }
}

void DrugDictionaryWindow::AddDictionaryEntry() {
    AppState.DictionaryEntryMode = DictionaryEntryTask::Add;
    OpenModal(new DictionaryEntryWindow(this));
}

void DrugDictionaryWindow::ModifyDictionaryEntry() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    AppState.DictionaryEntryMode = DictionaryEntryTask::Modify;
    const Grid* g = 高级表格1;
    OpenModal(new DictionaryEntryWindow(this, ShownDictionaryEntry{.商品名 = g->GetCell(row, 1),
                                                                   .通用名 = g->GetCell(row, 2),
                                                                   .规格 = g->GetCell(row, 3),
                                                                   .单位 = g->GetCell(row, 4),
                                                                   .剂型 = g->GetCell(row, 5),
                                                                   .生产厂家 = g->GetCell(row, 6),
                                                                   .批准文号 = g->GetCell(row, 7),
                                                                   .药品ID = g->GetCell(row, 10)}));
}

void DrugDictionaryWindow::DeleteDictionaryEntry() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    const QString name = 高级表格1->GetCell(row, 1);
    if (ShowMessage(QStringLiteral("确定要删除 ") + name + QStringLiteral(" 的信息吗？"), 49,
                    QStringLiteral("警告！"), this) != MessageOk)
        return;
    bool isKey = false;
    const qint64 key = 高级表格1->GetCell(row, 10).toLongLong(&isKey);
    if (!isKey) return;
    记录集1.Bind(数据库连接1);
    const RowChange deleted = DeleteDictionaryRow(记录集1, key);
    if (deleted == RowChange::Done) {
        ShowMessage(QStringLiteral("删除成功！"), 0, QString(), this);
    } else if (deleted == RowChange::Missing) {
        ShowMessage(QStringLiteral("没有删除任何记录：") + name + QStringLiteral(" 已不在药品字典中。"), 48,
                    QStringLiteral("提示"), this);
    } else {
        ShowMessage(QStringLiteral("删除失败！") + name + QStringLiteral(" 仍在药品字典中。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
        return;
    }
    RefreshDrugDictionary();
}

// Prints the grid as it was last filled, that is the result of the latest search and not the whole
// dictionary; the preview works on the same grid.
void DrugDictionaryWindow::PrintDrugDictionary() {
    高级表格1->Print();
}

void DrugDictionaryWindow::PreviewDrugDictionary() {
    高级表格1->PrintPreview();
}
