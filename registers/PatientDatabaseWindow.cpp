/*
 * Lists the rows of 患者资料库 in a grid and leads from the current row to adding, modifying and
 * deleting patients. The constructor builds the controls, connects the database and fills the
 * grid; after that the buttons and the grid's signals drive it. AppState.PatientListMode decides
 * whether ListPatients reads the whole table or filters by the search boxes, so callers set it
 * first. Modifying and deleting both start from CurrentPatientRow, which also brings the carrier
 * box to that row. After a save the entry window calls SearchPatients itself, and DeletePatient
 * ends with the same call.
 */
#include "registers/PatientDatabaseWindow.h"

#include "core/AppState.h"
#include "core/data/PatientRows.h"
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
#include "registers/PatientEntryWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// List column c is field ordinal c.
const QString ListColumns =
    QStringLiteral("select 姓名,性别,年龄,家庭住址,参合证号,电话,身份证号,拼音简码,备注,ID from 患者资料库");
// The list is in table order, numbered from its last row up: read from the last, the k-th
// patient read is the one numbered k.
const QString LastFirst = QStringLiteral(" order by ID desc");
} // namespace

// The unfiltered statement, in the same descending ID order as the search, so both listings can be
// filled by the same countdown numbering.
QString PatientDatabaseWindow::FullListStatement() {
    return ListColumns + LastFirst;
}

// The order matters: the bands and handlers use controls made in the Build steps, and the listing
// needs the mode, the bound record set and the header row. Handlers are connected before the first
// listing, so a cursor move during it already reaches the carrier.
PatientDatabaseWindow::PatientDatabaseWindow(QWidget* parent) : QDialog(parent) {
    QHBoxLayout* searchBand = BuildSearchBand();
    BuildList();
    QHBoxLayout* bottomBand = BuildButtons();
    PlaceBands(searchBand, bottomBand);
    SetFocusOrder();
    ConnectHandlers();

    setWindowTitle(AppState.ClinicName + QStringLiteral("患者资料库查询及管理"));
    AppState.PatientListMode = PatientListing::All;
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    SetUpPatientGrid();
    ListPatients();
    SetOuterSize(this, {900, 660});
    编辑框姓名->setFocus();
}

// The length limits set on these boxes are the ones SearchPatients checks again before it reads;
// change both together.
QHBoxLayout* PatientDatabaseWindow::BuildSearchBand() {
    透明标签1 = MakeLabel(this, QStringLiteral("透明标签1"), QStringLiteral("患者姓名或简码："));
    编辑框姓名 = MakeEdit(this, QStringLiteral("编辑框姓名"));
    编辑框姓名->setFixedWidth(110);
    SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QStringLiteral("性别："));
    编辑框性别 = MakeEdit(this, QStringLiteral("编辑框性别"));
    编辑框性别->setFixedWidth(40);
    SetInputRule(编辑框性别, InputRule::AnyText, 0, SexBytes);
    透明标签4 = MakeLabel(this, QStringLiteral("透明标签4"), QStringLiteral("住址："));
    编辑框住址 = MakeEdit(this, QStringLiteral("编辑框住址"));
    编辑框住址->setFixedWidth(110);
    SetInputRule(编辑框住址, InputRule::AnyText, 0, AddressBytes);
    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QStringLiteral("参合证号："));
    编辑框参合证号 = MakeEdit(this, QStringLiteral("编辑框参合证号"));
    编辑框参合证号->setFixedWidth(110);
    SetInputRule(编辑框参合证号, InputRule::AnyText, 0, CardNumberDigits);
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查 找"));
    按钮全部 = MakeButton(this, QStringLiteral("按钮全部"), QStringLiteral("显示全部"));
    // The carrier is made here but put into no band: it holds the current patient's ID and takes
    // no part in the search.
    编辑框1 = MakeCarrierBox(this, QStringLiteral("编辑框1"));
    for (auto [label, box] : {std::pair{透明标签1, 编辑框姓名}, std::pair{透明标签2, 编辑框性别},
                              std::pair{透明标签4, 编辑框住址}, std::pair{透明标签3, 编辑框参合证号}})
        label->setBuddy(box);

    // The element type is spelled out because labels, edits and buttons have no common type the
    // compiler could deduce from the list.
    auto* searchBand = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{透明标签1, 编辑框姓名, 透明标签2, 编辑框性别, 透明标签4, 编辑框住址,
                                         透明标签3, 编辑框参合证号, 按钮查找, 按钮全部})
        searchBand->addWidget(w);
    searchBand->addStretch();
    return searchBand;
}

void PatientDatabaseWindow::BuildList() {
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    UseCompactListFont(高级表格1);
}

// The count line and the buttons under the list.
QHBoxLayout* PatientDatabaseWindow::BuildButtons() {
    透明标签5 = MakeLabel(this, QStringLiteral("透明标签5"), QString());
    按钮添加 = MakeButton(this, QStringLiteral("按钮添加"), QStringLiteral("添加"));
    按钮修改 = MakeButton(this, QStringLiteral("按钮修改"), QStringLiteral("修改"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除"));
    按钮4 = MakeButton(this, QStringLiteral("按钮4"), QStringLiteral("打印"));
    按钮5 = MakeButton(this, QStringLiteral("按钮5"), QStringLiteral("打印预览"));

    auto* bottomBand = new QHBoxLayout;
    // The count line takes the spare width, which keeps the buttons at the right end.
    bottomBand->addWidget(透明标签5, 1);
    for (QPushButton* b : {按钮添加, 按钮修改, 按钮删除, 按钮4, 按钮5})
        bottomBand->addWidget(b);
    return bottomBand;
}

void PatientDatabaseWindow::PlaceBands(QHBoxLayout* searchBand, QHBoxLayout* bottomBand) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchBand);
    layout->addWidget(高级表格1, 1);
    layout->addLayout(bottomBand);
}

// The chain follows the window from top to bottom; a new control has to be entered here as well as
// in its band.
void PatientDatabaseWindow::SetFocusOrder() {
    SetTabChain({编辑框姓名, 编辑框性别, 编辑框住址, 编辑框参合证号, 按钮查找, 按钮全部, 高级表格1, 按钮添加,
                 按钮修改, 按钮删除, 按钮4, 按钮5});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
}

void PatientDatabaseWindow::ConnectHandlers() {
    // The mode is set before listing because ListPatients picks its statement by it. The search
    // boxes keep their text, but this listing ignores it.
    connect(按钮全部, &QPushButton::clicked, this, [this] {
        AppState.PatientListMode = PatientListing::All;
        ListPatients();
    });
    connect(按钮查找, &QPushButton::clicked, this, [this] { SearchPatients(); });
    // When the cursor is on no data row the carrier keeps its last ID; ListPatients clears it
    // where needed.
    connect(高级表格1, &Grid::cursorMoved, this, [this](int, int) {
        if (const int row = 高级表格1->CurrentDataRow(); row >= 0)
            编辑框1->setText(高级表格1->GetCell(row, ColumnKey));
    });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { ModifyPatient(); });
    connect(按钮添加, &QPushButton::clicked, this, [this] { AddPatient(); });
    connect(按钮修改, &QPushButton::clicked, this, [this] { ModifyPatient(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeletePatient(); });
    connect(按钮4, &QPushButton::clicked, this, [this] { 高级表格1->Print(); });
    connect(按钮5, &QPushButton::clicked, this, [this] { 高级表格1->PrintPreview(); });
}

// The position of a heading must agree with the Column enum and with the select list. For example
// 参合证号 is the fifth selected field, the heading at index 5 and ColumnCard = 5; index 0 is the
// running number, which comes from no field. ID gets width 0: it takes no room, yet its cell still
// supplies the key for modifying and deleting.
void PatientDatabaseWindow::SetUpPatientGrid() {
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("姓名"), 80},
                             {QStringLiteral("性别"), 40},
                             {QStringLiteral("年龄"), 40},
                             {QStringLiteral("家庭住址"), 100},
                             {QStringLiteral("参合证号"), 90},
                             {QStringLiteral("电话"), 92},
                             {QStringLiteral("身份证号码"), 130},
                             {QStringLiteral("简码"), 50},
                             {QStringLiteral("备注"), 110},
                             {QStringLiteral("ID"), 0}});
    高级表格1->AlignBlock(0, 0, 0, ColumnRemark, 2);
}

// Stops at the first box whose text is too long, leaving the mode and the shown list as they were.
// With all four boxes empty the search finds the same patients as the full list, so it also serves
// as the refresh after a save or a deletion.
void PatientDatabaseWindow::SearchPatients() {
    for (auto [box, limit] :
         {std::pair{编辑框姓名, PatientNameBytes}, std::pair{编辑框性别, SexBytes},
          std::pair{编辑框住址, AddressBytes}, std::pair{编辑框参合证号, CardNumberDigits}})
        if (!SearchTextFits(box, limit, this)) return;
    AppState.PatientListMode = PatientListing::Searched;
    ListPatients();
}

void PatientDatabaseWindow::ListPatients() {
    Grid* grid = 高级表格1;
    // The patient on the cursor stays there when the list is filled anew; the carrier follows.
    const QString currentKey = grid->CurrentCell(ColumnKey);
    // Row 0 is the header, so one row means an empty list. The key had to be read before this, as
    // the old rows go here.
    grid->SetRowCount(1);
    bool read;
    if (AppState.PatientListMode == PatientListing::Searched) {
        // An empty box matches any text, a missing value too.
        read = 记录集1.Open(
            ListColumns + QStringLiteral(" where ") +
                JoinedColumns({QStringLiteral("姓名"), QStringLiteral("拼音简码")}) +
                QStringLiteral(" like ? and ifnull(性别,'') like ? and ifnull(家庭住址,'') like ? and "
                               "ifnull(参合证号,'') like ?") +
                LastFirst,
            {LikeValue(编辑框姓名->text()), LikeValue(编辑框性别->text()), LikeValue(编辑框住址->text()),
             LikeValue(编辑框参合证号->text())});
    } else {
        read = 记录集1.Open(FullListStatement());
    }
    // Rows come in descending ID and are numbered from the bottom: IDs 5, 8 and 9 are read as 9,
    // 8, 5, so 9 gets number 1 in row 3 and 5 gets number 3 in row 1. A negative result means the
    // read failed.
    const int n = FillCountdownRows(grid, 记录集1, read, ColumnKey,
                                    {ColumnName, ColumnSex, ColumnAddress, ColumnCode, ColumnRemark});
    记录集1.Close();
    // The first call covers the data rows up to the remark, the second then sets sex and age
    // apart, so their order counts. With n = 0 there is no row 1 to align.
    if (n > 0) {
        grid->AlignBlock(1, ColumnNumber, n, ColumnRemark, 1);
        grid->AlignBlock(1, ColumnSex, n, ColumnAge, 2);
    }
    // Part of the list is no list: none is shown.
    if (n < 0) {
        透明标签5->clear();
        编辑框1->clear();
        ShowMessage(QStringLiteral("患者资料读取失败！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误"), this);
        return;
    }
    透明标签5->setText(QStringLiteral("共为您找到 ") + QString::number(n) + QStringLiteral(" 条记录"));
    // If the former patient is no longer listed, for instance deleted or filtered out, the carrier
    // is emptied so that it does not name a patient who is not shown.
    if (!grid->SetCursorOnKey(ColumnKey, currentKey, ColumnName)) 编辑框1->clear();
}

// 0 can mean "none" because row 0 is the header and data rows start at 1. Callers test for 0, not
// for a negative value.
int PatientDatabaseWindow::CurrentPatientRow() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return 0;
    编辑框1->setText(高级表格1->GetCell(row, ColumnKey));
    return row;
}

// The mode must be set before the window is made, since its constructor already loads by it.
void PatientDatabaseWindow::AddPatient() {
    AppState.PatientEntryMode = PatientEntryTask::Add;
    OpenModal(new PatientEntryWindow(this));
}

// Reached from the button and from a double click. The row's values are copied into the entry
// window, so relisting during the save cannot change which patient is written.
void PatientDatabaseWindow::ModifyPatient() {
    const int row = CurrentPatientRow();
    if (row == 0) return;
    AppState.PatientEntryMode = PatientEntryTask::Modify;
    OpenModal(new PatientEntryWindow(this, PatientOfRow(row)));
}

// Takes the cell texts, not a fresh read of the table. The short code is left out because saving
// derives it again from the name.
ShownPatient PatientDatabaseWindow::PatientOfRow(int row) const {
    const Grid* grid = 高级表格1;
    return {.ID = grid->GetCell(row, ColumnKey),
            .姓名 = grid->GetCell(row, ColumnName),
            .性别 = grid->GetCell(row, ColumnSex),
            .年龄 = grid->GetCell(row, ColumnAge),
            .家庭住址 = grid->GetCell(row, ColumnAddress),
            .参合证号 = grid->GetCell(row, ColumnCard),
            .电话 = grid->GetCell(row, ColumnPhone),
            .身份证号 = grid->GetCell(row, ColumnIdentity),
            .备注 = grid->GetCell(row, ColumnRemark)};
}

void PatientDatabaseWindow::DeletePatient() {
    // The question names the patient of the current row, and that patient is the one deleted.
    const int row = CurrentPatientRow();
    if (row == 0) return;
    // Name and key are copied before the question is asked, so the messages and the deletion do
    // not depend on the grid afterwards.
    const QString name = 高级表格1->GetCell(row, ColumnName);
    const QString key = 高级表格1->GetCell(row, ColumnKey);
    if (ShowMessage(QStringLiteral("您确定要删除 ") + name +
                        QStringLiteral("吗？\r\n删除后该患者的既往就诊史将不再显示"),
                    36, QStringLiteral("请谨慎操作"), this) != MessageYes)
        return;
    // Three outcomes: a failure leaves the list untouched, while a deletion and a row that was
    // already gone both go on to the relisting, because in either case the shown row is out of
    // date.
    const RowChange deleted = DeletePatientRow(记录集1, key);
    if (deleted == RowChange::Failed) {
        ShowMessage(QStringLiteral("删除失败！") + name + QStringLiteral(" 仍在患者资料库中。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
        return;
    }
    if (deleted == RowChange::Done)
        ShowMessage(QStringLiteral("删除成功！"), 0, QStringLiteral("已删除"), this);
    else
        ShowMessage(QStringLiteral("没有删除任何记录：") + name + QStringLiteral(" 已不在患者资料库中。"), 48,
                    QStringLiteral("提示"), this);
    // This switches the mode to the search, so after a deletion from the full list any text in the
    // boxes begins to filter.
    SearchPatients();
}
