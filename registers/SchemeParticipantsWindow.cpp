/*
 * Lists the scheme participants in a grid and starts every action on them from the grid's current
 * row. The search text goes through ListStatement into the rows, and each row carries its
 * participant's key in a hidden last column. That key is copied to the carrier box 编辑框id as the
 * cursor moves, and from there it reaches the entry window. The task is left in AppState before an
 * entry window is created, because that window reads it while being constructed. The entry window
 * calls ListParticipants after each save, and a deletion ends with the same call, so the grid is
 * filled again from the file.
 */
#include "registers/SchemeParticipantsWindow.h"

#include "core/AppState.h"
#include "core/data/ParticipantRows.h"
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
#include "registers/SchemeParticipantEntryWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// List column c is field ordinal c.
const QString ListColumns =
    QStringLiteral("select 姓名,性别,年龄,参合证号,家庭住址,添加时间,身份证号,拼音简码,ID from 参合");
// One text searches the name, its short code and the card number: the longest of them.
constexpr int ParticipantSearchBytes = std::max(PatientNameBytes, CardNumberDigits);
} // namespace

// The end of the set-up has a fixed order: header row, connection, binding of the record set, then
// the first list. The search box is still empty at that point, which lists everyone.
SchemeParticipantsWindow::SchemeParticipantsWindow(QWidget* parent) : QDialog(parent) {
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("新型农村合作医疗信息"));
    编辑框id = MakeCarrierBox(this, QStringLiteral("编辑框id"));
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QStringLiteral("姓名、简码或证号"));
    编辑框1 = MakeEdit(this, QStringLiteral("编辑框1"));
    编辑框1->setFixedWidth(150);
    SetInputRule(编辑框1, InputRule::AnyText, 0, ParticipantSearchBytes);
    透明标签2->setBuddy(编辑框1);
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查找"));
    按钮添加 = MakeButton(this, QStringLiteral("按钮添加"), QStringLiteral("添 加"));
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修 改"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删 除"));
    按钮打印预览 = MakeButton(this, QStringLiteral("按钮打印预览"), QStringLiteral("打印预览"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打 印"));
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    UseCompactListFont(高级表格1);

    auto* searchBand = new QHBoxLayout;
    searchBand->addWidget(透明标签2);
    searchBand->addWidget(编辑框1);
    searchBand->addWidget(按钮查找);
    searchBand->addSpacing(16);
    for (QPushButton* b : {按钮添加, 按钮修改, 按钮删除, 按钮打印预览, 按钮打印})
        searchBand->addWidget(b);
    searchBand->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(透明标签1);
    layout->addLayout(searchBand);
    layout->addWidget(高级表格1, 1);

    SetTabChain({编辑框1, 按钮查找, 按钮添加, 按钮修改, 按钮删除, 按钮打印预览, 按钮打印, 高级表格1});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    // Enter in the search box searches; on a list row it modifies that participant.
    OnEnterKey(编辑框1, [this] { ListParticipants(); });

    connect(按钮查找, &QPushButton::clicked, this, [this] { ListParticipants(); });
    // The carrier follows the current row, and holds nothing while no data row is current.
    connect(高级表格1, &Grid::cursorMoved, this, [this](int, int) {
        if (const int row = 高级表格1->CurrentDataRow(); row >= 0)
            编辑框id->setText(高级表格1->GetCell(row, ColumnKey));
        else
            编辑框id->clear();
    });
    // The clicked cell is not passed on; ModifyParticipant works on the grid's current row.
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { ModifyParticipant(); });
    connect(按钮添加, &QPushButton::clicked, this, [this] { AddParticipant(); });
    connect(按钮修改, &QPushButton::clicked, this, [this] { ModifyParticipant(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteParticipant(); });
    connect(按钮打印预览, &QPushButton::clicked, this, [this] { 高级表格1->PrintPreview(); });
    connect(按钮打印, &QPushButton::clicked, this, [this] { 高级表格1->Print(); });

    setWindowTitle(AppState.ClinicName + QStringLiteral("参合信息查询"));
    SetUpParticipantGrid();
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    ListParticipants();
    SetOuterSize(this, {760, 600});
    编辑框1->setFocus();
}

// The order here must match both the Column enum and the fields of ListColumns. Column 0 is the
// running number and has no field; 姓名 is field 1 and column 1, and so on up to ID in column 9. The
// width of 0 hides the ID, yet its cells are still filled and read.
void SchemeParticipantsWindow::SetUpParticipantGrid() {
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("姓名"), 60},
                             {QStringLiteral("性别"), 40},
                             {QStringLiteral("年龄"), 40},
                             {QStringLiteral("参合证号"), 90},
                             {QStringLiteral("住址"), 70},
                             {QStringLiteral("添加时间"), 140},
                             {QStringLiteral("身份证号"), 135},
                             {QStringLiteral("简码"), 50},
                             {QStringLiteral("ID"), 0}});
    // Header row only, from the number to the short code; the hidden ID column is left out.
    高级表格1->AlignBlock(0, 0, 0, ColumnCode, 2);
}

// The three searched columns form one expression, so a single bound value looks in all of them.
// With 李四, 王五 and 张三 the descending order reads 张三 first: it gets number 1 on the bottom row, 王五
// gets 2 and 李四 gets 3 on the top row. Changing the order here therefore changes the numbering
// too. gbk_key is not built into SQLite, so the connection must provide it.
QString SchemeParticipantsWindow::ListStatement() {
    // Chinese names in pinyin order (GBK), namesakes in the order they were added; numbered from
    // the last row up, so read in the reverse order: the k-th participant read is numbered k.
    return ListColumns + QStringLiteral(" where ") +
           JoinedColumns({QStringLiteral("姓名"), QStringLiteral("拼音简码"), QStringLiteral("参合证号")}) +
           QStringLiteral(" like ? order by gbk_key(姓名) desc, ID desc");
}

// Fills the grid from the search box. A text that is too long returns before anything is touched,
// so the previous list stays. Otherwise the outcome is in n: negative for a failed read, 0 for no
// match, or the number of rows filled.
void SchemeParticipantsWindow::ListParticipants() {
    if (!SearchTextFits(编辑框1, ParticipantSearchBytes, this)) return;
    Grid* grid = 高级表格1;
    // The participant on the cursor stays there when the list is filled anew.
    const QString currentKey = grid->CurrentCell(ColumnKey);
    // Row 0 is the header, so a count of 1 drops all data rows, and the cursor's row with them;
    // that is why the key is read first.
    grid->SetRowCount(1);
    const int n =
        FillCountdownRows(grid, 记录集1, 记录集1.Open(ListStatement(), {LikeValue(编辑框1->text())}),
                          ColumnKey, {ColumnName, ColumnSex, ColumnAddress, ColumnAddedAt, ColumnCode});
    记录集1.Close();
    // The data rows are 1 to n, so with n at 0 there is no block to align.
    if (n > 0) {
        grid->AlignBlock(1, ColumnName, n, ColumnName, 1);
        grid->AlignBlock(1, ColumnCard, n, ColumnIdentity, 1);
    }
    // Part of the list is no list: none is shown.
    if (n < 0) {
        // The key of a row that is no longer shown must not stay behind in the carrier.
        编辑框id->clear();
        ShowMessage(QStringLiteral("参合信息读取失败！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误"), this);
        return;
    }
    // The remembered key may be missing from the new list, having been deleted or not matching the
    // search; the carrier is then emptied.
    if (!grid->SetCursorOnKey(ColumnKey, currentKey, ColumnName)) 编辑框id->clear();
}

// 0 can stand for "none" because row 0 is the header and data rows start at 1. The carrier is
// written here as well, so callers can rely on it without a cursor move having come first.
int SchemeParticipantsWindow::CurrentParticipantRow() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return 0;
    编辑框id->setText(高级表格1->GetCell(row, ColumnKey));
    return row;
}

void SchemeParticipantsWindow::AddParticipant() {
    // Must come before the window is created: its constructor chooses title, entry time and number
    // by this value.
    AppState.ParticipantEntryMode = ParticipantEntryTask::Add;
    OpenModal(new SchemeParticipantEntryWindow(this));
}

void SchemeParticipantsWindow::ModifyParticipant() {
    // Besides testing for a row, this call puts the key into 编辑框id that is handed over below.
    if (CurrentParticipantRow() == 0) return;
    AppState.ParticipantEntryMode = ParticipantEntryTask::Modify;
    auto* entry = new SchemeParticipantEntryWindow(this, 编辑框id->text());
    // A participant that could not be read is not offered as an empty entry.
    if (entry->ReadFailed()) {
        // The entry window has already said why the read failed. It was never opened, and as a
        // child of this window it would otherwise live until the list itself is destroyed.
        delete entry;
        return;
    }
    OpenModal(entry);
}

void SchemeParticipantsWindow::DeleteParticipant() {
    // One click would delete for good: the participant of the current row is named first.
    const int row = CurrentParticipantRow();
    if (row == 0) return;
    const QString name = 高级表格1->GetCell(row, ColumnName);
    // Name and key are taken from the same row before the question is asked, so the participant
    // named in it is the one deleted. The key decides, since names can repeat.
    const QString key = 高级表格1->GetCell(row, ColumnKey);
    if (ShowMessage(QStringLiteral("确定要删除") + name + QStringLiteral("的参合信息吗？"), 36,
                    QStringLiteral("请谨慎操作"), this) != MessageYes)
        return;
    const RowChange deleted = DeleteParticipantRow(记录集1, key);
    // After a failure the grid is left as it was, because the participant is still in the file.
    if (deleted == RowChange::Failed) {
        ShowMessage(QStringLiteral("删除失败！") + name + QStringLiteral(" 仍在参合名单中。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
        return;
    }
    // The remaining result means the row had already gone. Both cases go on to the refill below,
    // which takes the participant off the list.
    if (deleted == RowChange::Done)
        ShowMessage(QStringLiteral("删除成功!"), 48, QStringLiteral("提示"), this);
    else
        ShowMessage(QStringLiteral("没有删除任何记录：") + name + QStringLiteral(" 已不在参合名单中。"), 48,
                    QStringLiteral("提示"), this);
    ListParticipants();
}
