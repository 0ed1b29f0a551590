/*
 * Lists the visits that have a debt or a repayment and lets the user enter a repayment for one of
 * them. OpenList turns AppState.DebtListMode and the filter boxes into a query, and ListDebts
 * reads it into the grid and sums the amounts. A double-click puts the visit number into a carrier
 * box, whose change makes LoadDebtVisit fetch that visit's debt and offer the entry. Typing an
 * amount updates the remaining debt on screen; the data file changes only when RepayDebt calls
 * StoreRepayment, after which the list is read again. Listing, loading and storing share the one
 * record set 记录集1, so a method that opens it closes it before going on.
 */
#include "records/DebtBookWindow.h"
#include "records/Repayment.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list reads only what it shows, list columns 1 to 9 at field ordinals 1 to 9 and the last
// three after them; a visit row carries 164 columns.
const QString ListColumns =
    QStringLiteral("select 姓名,性别,年龄,住址,门诊号,就诊日期,总金额,欠费,还款金额,还款时间,临床诊断,患者ID "
                   "from 病历资料库");
// Field ordinals in ListColumns, not grid columns. The grid has a discount column at 10 that no
// field fills, so from there on a field lies one below its column: 还款时间 is field 10 but column 11,
// 患者ID is field 12 but column 13. Adding a field to ListColumns means adjusting these.
constexpr int RepaidAtField = 10;
constexpr int DiagnosisField = 11;
constexpr int PatientField = 12;

// Compared as numbers, so a text that slipped into a number column counts as its number. The
// debt index holds exactly the rows these terms select.
const QString HasDebt = QStringLiteral("欠费 + 0 > 0");
// Kept apart from HasDebt because a visit can meet both conditions, for instance after a partial
// repayment, and the filter asks for either one alone or for both.
const QString HasRepayment = QStringLiteral("还款金额 + 0 > 0");
// SQLite refuses a statement with "indexed by" when the named index is missing or cannot serve the
// query, instead of quietly scanning the table. OpenList relies on that error to fall back to the
// plain statement.
const QString DebtIndex = QStringLiteral(" indexed by 病历资料库_欠款");
// The list shows the newest visit first, numbered from the last: read oldest first, the k-th
// visit read is the one numbered k.
const QString OldestFirst = QStringLiteral(" order by 门诊号");

const QString Hint = QStringLiteral("双击患者所在行进行还款");

} // namespace

// Gives the same text that OpenList puts together when all debts are listed. The two are built
// separately from the same pieces, so a change to the condition or the order there has to be made
// here as well.
QString DebtBookWindow::FullListStatement(bool withIndex) {
    return ListColumns + (withIndex ? DebtIndex : QString()) + QStringLiteral(" where ") + HasDebt +
           QStringLiteral(" or ") + HasRepayment + OldestFirst;
}

DebtBookWindow::DebtBookWindow(QWidget* parent) : QDialog(parent) {
    QHBoxLayout* titleBand = BuildTitleBand();
    QHBoxLayout* filterBand = BuildFilterBand();
    BuildList();
    QHBoxLayout* repaymentBand = BuildRepaymentBand();
    PlaceBands(titleBand, filterBand, repaymentBand);
    // Needs the widgets of all the bands, so it follows the Build functions.
    SetFocusOrder();
    ConnectHandlers();

    // Set-up.
    Connect();
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统   欠费管理"));
    // The From day starts at 1 January of the current year. It has no effect on the first listing
    // unless AppState.DebtListMode is already Filtered, since listing all ignores the filter
    // boxes.
    日期框1->setDate(QDate(Now().date().year(), 1, 1));
    SetUpDebtGrid();
    ListDebts();
    SetOuterSize(this, {1024, 720});
    编辑框1->setFocus();
}

QHBoxLayout* DebtBookWindow::BuildTitleBand() {
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QStringLiteral("电子记账明细"));
    透明标签7 =
        MakeLabel(this, QStringLiteral("透明标签7"), QStringLiteral("O(∩_∩)O双击患者所在行可以进行还款操作"));
    // Holds the number of the visit being repaid. It is more than storage: its textChanged signal
    // runs LoadDebtVisit.
    编辑框门诊号 = MakeCarrierBox(this, QStringLiteral("编辑框门诊号"));
    // Holds the whole debt as loaded, while 编辑框欠款金额 shows what is left after the typed amount. The
    // subtraction starts from this box each time, so successive keystrokes do not add up.
    编辑框欠款金额1 = MakeCarrierBox(this, QStringLiteral("编辑框欠款金额1"));

    auto* titleBand = new QHBoxLayout;
    titleBand->addWidget(透明标签1);
    titleBand->addStretch();
    titleBand->addWidget(透明标签7);
    return titleBand;
}

QHBoxLayout* DebtBookWindow::BuildFilterBand() {
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QStringLiteral("姓名或简码"));
    编辑框1 = MakeEdit(this, QStringLiteral("编辑框1"));
    编辑框1->setFixedWidth(120);
    // The same byte limit that FindClicked checks again before searching.
    SetInputRule(编辑框1, InputRule::AnyText, 0, PatientNameBytes);
    透明标签2->setBuddy(编辑框1);
    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QStringLiteral("就诊日期"));
    日期框1 = MakeDateBox(this, QStringLiteral("日期框1"));
    透明标签4 = MakeLabel(this, QStringLiteral("透明标签4"), QStringLiteral("--"));
    日期框2 = MakeDateBox(this, QStringLiteral("日期框2"));
    选择框有欠款 = MakeCheckBox(this, QStringLiteral("选择框有欠款"), QStringLiteral("有欠款"));
    选择框已还款 = MakeCheckBox(this, QStringLiteral("选择框已还款"), QStringLiteral("已还款"));
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查 找"));
    按钮显示全部 = MakeButton(this, QStringLiteral("按钮显示全部"), QStringLiteral("显示全部"));
    按钮1 = MakeButton(this, QStringLiteral("按钮1"), QStringLiteral("打印欠款记录"));

    auto* filterBand = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{透明标签2, 编辑框1, 透明标签3, 日期框1, 透明标签4, 日期框2,
                                         选择框有欠款, 选择框已还款, 按钮查找, 按钮显示全部, 按钮1})
        filterBand->addWidget(w);
    filterBand->addStretch();
    return filterBand;
}

void DebtBookWindow::BuildList() {
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    UseCompactListFont(高级表格1);
    透明标签5 = MakeLabel(this, QStringLiteral("透明标签5"), QString());
}

// The hint line, then the debt and 还款 with its entry: hidden until a visit that owes is loaded.
QHBoxLayout* DebtBookWindow::BuildRepaymentBand() {
    透明标签8 = MakeLabel(this, QStringLiteral("透明标签8"), Hint);
    编辑框欠款金额 = MakeReadOnlyBox(this, QStringLiteral("编辑框欠款金额"));
    编辑框欠款金额->setFixedWidth(80);
    透明标签9 = MakeLabel(this, QStringLiteral("透明标签9"), QStringLiteral("元"));
    选择框1 = MakeCheckBox(this, QStringLiteral("选择框1"), QStringLiteral("还款"));
    还款 = MakeLabel(this, QStringLiteral("还款"), QStringLiteral("还款金额"));
    编辑框还款金额 = MakeEdit(this, QStringLiteral("编辑框还款金额"));
    编辑框还款金额->setFixedWidth(80);
    SetInputRule(编辑框还款金额, InputRule::NonNegativeDecimal);
    还款->setBuddy(编辑框还款金额);
    按钮确定 = MakeButton(this, QStringLiteral("按钮确定"), QStringLiteral("确定还款"));

    auto* repaymentBand = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{透明标签8, 编辑框欠款金额, 透明标签9, 选择框1, 还款,
                                                      编辑框还款金额, 按钮确定})
        repaymentBand->addWidget(w);
    repaymentBand->addStretch();

    // 透明标签8 is left out of this loop because it shows the hint while no visit is loaded.
    for (QWidget* w :
         std::initializer_list<QWidget*>{编辑框欠款金额, 透明标签9, 选择框1, 还款, 编辑框还款金额, 按钮确定})
        w->setVisible(false);
    return repaymentBand;
}

void DebtBookWindow::PlaceBands(QHBoxLayout* titleBand, QHBoxLayout* filterBand, QHBoxLayout* repaymentBand) {
    // The list's columns take 995 pixels: the list goes from edge to edge, so that they stay whole
    // with the scroll bar in a 1024-pixel window; the bands keep their margins.
    for (QHBoxLayout* band : {titleBand, filterBand, repaymentBand})
        band->setContentsMargins(6, 0, 6, 0);
    透明标签5->setContentsMargins(6, 0, 6, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addLayout(titleBand);
    layout->addLayout(filterBand);
    layout->addWidget(高级表格1, 1);
    layout->addWidget(透明标签5);
    layout->addLayout(repaymentBand);
}

void DebtBookWindow::SetFocusOrder() {
    // The read-only debt box comes last, so that Tab goes from the tick box to the amount and on
    // to the button without stopping there.
    SetTabChain({编辑框1, 日期框1, 日期框2, 选择框有欠款, 选择框已还款, 按钮查找, 按钮显示全部, 按钮1,
                 高级表格1, 选择框1, 编辑框还款金额, 按钮确定, 编辑框欠款金额});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
}

void DebtBookWindow::ConnectHandlers() {
    connect(按钮查找, &QPushButton::clicked, this, [this] { FindClicked(); });
    connect(按钮显示全部, &QPushButton::clicked, this, [this] { ShowAllClicked(); });
    connect(按钮1, &QPushButton::clicked, this, [this] { 高级表格1->Print(); });
    // The two filters exclude each other, but both may be off, which lists visits with a debt or a
    // repayment. The signal is clicked, which setChecked does not emit, so switching the other box
    // off does not run its handler.
    connect(选择框有欠款, &QCheckBox::clicked, this, [this] {
        if (选择框有欠款->isChecked()) 选择框已还款->setChecked(false);
    });
    connect(选择框已还款, &QCheckBox::clicked, this, [this] {
        if (选择框已还款->isChecked()) 选择框有欠款->setChecked(false);
    });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { LoadCurrentRow(); });
    connect(编辑框门诊号, &QLineEdit::textChanged, this, [this] { LoadDebtVisit(); });
    // Unticking clears the amount, and through textChanged the box above shows the whole debt
    // again. As clicked follows only the user's action, code that unticks the box has to call
    // ShowEntry itself.
    connect(选择框1, &QCheckBox::clicked, this, [this] {
        ShowEntry(选择框1->isChecked());
        if (选择框1->isChecked())
            编辑框还款金额->setFocus();
        else
            编辑框还款金额->clear();
    });
    connect(编辑框还款金额, &QLineEdit::textChanged, this, [this] { UpdateRemainingDebt(); });
    connect(按钮确定, &QPushButton::clicked, this, [this] { RepayDebt(); });
}

void DebtBookWindow::Connect() {
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
}

void DebtBookWindow::SetUpDebtGrid() {
    // These widths add up to 995, the figure the layout in PlaceBands counts on; widening one
    // costs the room left for the scroll bar. The order must match the cells written in ListDebts,
    // which fills each row from left to right.
    高级表格1->SetHeaderRow({{QStringLiteral("序号"), 40},
                             {QStringLiteral("姓名"), 70},
                             {QStringLiteral("性别"), 50},
                             {QStringLiteral("年龄"), 50},
                             {QStringLiteral("住址"), 90},
                             {QStringLiteral("门诊号"), 50},
                             {QStringLiteral("就诊时间"), 80},
                             {QStringLiteral("总金额"), 60},
                             {QStringLiteral("欠费金额"), 60},
                             {QStringLiteral("还款金额"), 60},
                             {QStringLiteral("优惠或报销"), 0},
                             {QStringLiteral("还款时间"), 135},
                             {QStringLiteral("临床诊断"), 200},
                             {QStringLiteral("患者ID"), 50}});
    高级表格1->AlignBlock(0, 0, 0, ColumnCount - 1, 2);
}

// Leaves 记录集1 open on the chosen visits, oldest first, and returns false when neither form of the
// statement could be opened. Listing all uses no parameters and ignores the name and the dates.
bool DebtBookWindow::OpenList() {
    QString where;
    QVariantList params;
    if (AppState.DebtListMode == DebtListing::All) {
        where = HasDebt + QStringLiteral(" or ") + HasRepayment;
    } else {
        // The pair joined by "or" needs its brackets here because "and" binds tighter: without
        // them every visit with a debt would be listed, whatever its name or day.
        if (选择框有欠款->isChecked())
            where = HasDebt;
        else if (选择框已还款->isChecked())
            where = HasRepayment;
        else
            where = QLatin1Char('(') + HasDebt + QStringLiteral(" or ") + HasRepayment + QLatin1Char(')');
        // Whole days, both ends included, also for a day stored with a time of day.
        where += QStringLiteral(" and ") +
                 JoinedColumns({QStringLiteral("姓名"), QStringLiteral("姓名简码")}) +
                 QStringLiteral(" like ? and 就诊日期 >= ? and 就诊日期 < ?");
        // In the order of the question marks: name, first day, day after the last. With the 5th as
        // last day the limit is "before the 6th", so a visit stored with an afternoon time on the
        // 5th is still found.
        params = {LikeValue(编辑框1->text()), DateText(日期框1->date()),
                  DateText(日期框2->date().addDays(1))};
    }
    // Both attempts share this part, so they select the same visits in the same order. The second
    // one runs after any failure of the first, and only its failure too makes the listing fail.
    const QString rest = QStringLiteral(" where ") + where + OldestFirst;
    // A data file made before the debt index is read from the table itself.
    return 记录集1.Open(ListColumns + DebtIndex + rest, params) || 记录集1.Open(ListColumns + rest, params);
}

// Rebuilds the whole list: remembers the visit under the cursor, empties the grid down to its
// header, fills it from OpenList, then sets alignment, colours, totals and cursor. It is used at
// opening, after a search and after a repayment.
void DebtBookWindow::ListDebts() {
    Grid* grid = 高级表格1;
    // The visit on the cursor stays there when it is listed again.
    const QString currentVisit = grid->CurrentCell(ColumnVisitNumber);
    grid->SetRowCount(1);
    // Each total is the sum of the cells shown in its column, summed wide and rounded once.
    long double debtTotal = 0, repaidTotal = 0;
    // These tell "no amount shown" from a sum, so the totals line stays blank instead of showing a
    // number when a column has no amounts.
    bool anyDebt = false, anyRepaid = false;
    const RecordSet& set = 记录集1;
    QByteArray otherDay;
    // Adds the rounded amount to the total, not the stored one. Two debts of 1.004 show as 1.00
    // each and add up to 2.00, whereas summing first would give 2.008 and show 2.01. An amount
    // within the tolerance still writes an empty cell, since skipping it would move the rest of
    // the row one column to the left.
    auto addAmount = [](GridRowWriter& rows, double amount, long double& total, bool& any) {
        if (amount > AmountTolerance) {
            AddMoney(rows, amount);
            total += RoundToCents(amount);
            any = true;
        } else {
            rows.Add(QByteArrayView());
        }
    };
    // The callback writes one row's cells in column order, starting at column 1; the number in
    // column 0 comes from FillNumberedRows. Reversed puts the visit read last at the top, which is
    // why the query reads oldest first.
    const int n = FillNumberedRows(
        grid, 记录集1, OpenList(),
        [&](GridRowWriter& rows) {
            AddTextField(rows, set, ColumnName);
            AddTextField(rows, set, ColumnSex);
            AddField(rows, set, ColumnAge);
            AddTextField(rows, set, ColumnAddress);
            AddField(rows, set, ColumnVisitNumber);
            rows.Add(VisitDayUtf8(set.ReadUtf8(ColumnDay), otherDay));
            rows.Add(set.ReadUtf8(ColumnFee));
            addAmount(rows, set.ReadReal(ColumnDebt), debtTotal, anyDebt);
            addAmount(rows, set.ReadReal(ColumnRepaid), repaidTotal, anyRepaid);
            // Keeps the place of the column without a field, so the repayment time lands in column
            // 11.
            rows.Add(QByteArrayView()); // ColumnDiscount
            const QByteArrayView repaidAt = set.ReadUtf8(RepaidAtField);
            if (repaidAt.isEmpty())
                rows.Add(QByteArrayView());
            else
                rows.Add(StoredDateTimeText(QString::fromUtf8(repaidAt)));
            AddTextField(rows, set, DiagnosisField);
            AddField(rows, set, PatientField);
        },
        GridRowWriter::Order::Reversed);
    记录集1.Close();
    // Part of the list is no list: none is shown.
    if (n < 0) {
        // Also clears the totals line, so that sums from an earlier listing do not stand beside a
        // failed one.
        ShowListFailure();
        return;
    }
    // The blocks run from row 1 to row n, which for an empty list would end before it starts.
    if (n > 0) {
        for (int c : {ColumnName, ColumnAddress, ColumnDiagnosis})
            grid->AlignBlock(1, c, n, c, 1);
        grid->ColourBlock(1, ColumnDebt, n, ColumnDebt, 0x0000FF);
        grid->ColourBlock(1, ColumnRepaid, n, ColumnRepaid, 0x008080);
        grid->ColourBlock(1, ColumnDiscount, n, ColumnDiscount, 0x00FF00);
    }
    // Rounded once more because adding many cents in binary leaves small remainders.
    const QString debtText = anyDebt ? NumberText(RoundToCents(double(debtTotal))) : QString();
    const QString repaidText = anyRepaid ? NumberText(RoundToCents(double(repaidTotal))) : QString();
    透明标签5->setText(QStringLiteral("共为您找到：") + QString::number(n) +
                       QStringLiteral("条记录，累计欠款：") + debtText + QStringLiteral("元，累计还款") +
                       repaidText + QStringLiteral("元。"));
    // Comes last because the rows have to exist before the visit can be looked up among them. The
    // key was read before the grid was emptied.
    grid->SetCursorOnKey(ColumnVisitNumber, currentVisit, ColumnName);
}

void DebtBookWindow::ShowListFailure() {
    透明标签5->clear();
    ShowMessage(QStringLiteral("欠费记录读取失败！") + FailureCause(数据库连接1), 16, QStringLiteral("错误"),
                this);
}

// A search text that does not fit ends here, with the list, the mode and any open entry unchanged.
void DebtBookWindow::FindClicked() {
    if (!SearchTextFits(编辑框1, PatientNameBytes, this)) return;
    // The mode stays set after the search, so the listing that follows a repayment uses the filter
    // again, with the boxes as they stand then.
    AppState.DebtListMode = DebtListing::Filtered;
    HideRepaymentGroup();
    ListDebts();
}

void DebtBookWindow::ShowAllClicked() {
    AppState.DebtListMode = DebtListing::All;
    HideRepaymentGroup();
    ListDebts();
}

// Starts the repayment of the visit under the cursor by writing its number into the carrier box.
// With no data row under the cursor nothing changes. Focus goes to the tick box only if loading
// has made it visible, that is, if the visit still owes something.
void DebtBookWindow::LoadCurrentRow() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    const QString number = 高级表格1->GetCell(row, ColumnVisitNumber);
    // The same visit again (also right after its repayment) is loaded again.
    WriteAsChanged(编辑框门诊号, number, [this] { LoadDebtVisit(); });
    // From the keyboard: Space on 还款 opens the amount.
    if (选择框1->isVisible()) 选择框1->setFocus();
}

// Switches the label, the amount box and the button together. The tick box itself is handled by
// the callers, as it stays visible while the entry is closed.
void DebtBookWindow::ShowEntry(bool on) {
    还款->setVisible(on);
    编辑框还款金额->setVisible(on);
    按钮确定->setVisible(on);
}

// Reads the debt afresh from the data file instead of taking the grid's cell, because the visit
// may have changed since the list was read. It puts the entry back to its closed state before
// deciding what to offer.
void DebtBookWindow::LoadDebtVisit() {
    const bool opened = 记录集1.Open(QStringLiteral("select 姓名, 欠费 from 病历资料库 where 门诊号 = ?"),
                                     {编辑框门诊号->text()});
    // Kept apart from opened, so that a visit that is gone and a read that failed get different
    // messages further down.
    const bool found = opened && 记录集1.HasRow();
    const double debt = found ? 记录集1.ReadReal(2) : 0;
    loadedName_ = found ? 记录集1.ReadText(1) : QString();
    记录集1.Close();

    选择框1->setChecked(false);
    ShowEntry(false);
    if (!found) {
        // Nothing is offered for a visit that cannot be read (deleted meanwhile elsewhere).
        编辑框欠款金额1->clear();
        // Clearing an amount runs UpdateRemainingDebt, which writes a number into the debt box;
        // that box is therefore cleared after this line, not before.
        编辑框还款金额->clear();
        编辑框欠款金额->clear();
        透明标签8->setText(Hint);
        for (QWidget* w : std::initializer_list<QWidget*>{选择框1, 编辑框欠款金额, 透明标签9})
            w->setVisible(false);
        if (opened)
            ShowMessage(QStringLiteral("未找到门诊号为 ") + 编辑框门诊号->text() +
                            QStringLiteral(" 的就诊记录，它可能已被删除。"),
                        48, QStringLiteral("提示"), this);
        else
            ShowMessage(QStringLiteral("就诊记录读取失败！") + FailureCause(数据库连接1), 48,
                        QStringLiteral("提示"), this);
        return;
    }
    const QString debtText = MoneyText(debt);
    // Set before the amount is cleared, so the update that clearing sets off works with the new
    // visit's debt. If the amount was already empty no update runs, hence the direct write to the
    // debt box below.
    编辑框欠款金额1->setText(debtText);
    编辑框还款金额->clear();
    编辑框欠款金额->setText(debtText);
    透明标签8->setText(QStringLiteral("患者 ") + loadedName_ + QStringLiteral(" 本次就诊欠款"));
    // A visit paid off down to the tolerance gets no tick box, so its entry cannot be opened.
    const bool owes = debt > AmountTolerance;
    for (QWidget* w : std::initializer_list<QWidget*>{选择框1, 编辑框欠款金额, 透明标签9})
        w->setVisible(owes);
}

// Runs on each change of the amount and shows what would remain: a debt of 80 with 30 typed shows
// 50. Nothing is stored here.
void DebtBookWindow::UpdateRemainingDebt() {
    const double left =
        RoundToCents(AmountOf(编辑框欠款金额1->text()) - RoundToCents(AmountOf(编辑框还款金额->text())));
    编辑框欠款金额->setText(NumberText(left));
    // Typing 100 against a debt of 80 leaves -20, so the user is told and the amount is cleared.
    // Clearing runs this method again from within itself; that inner call finds no amount, shows
    // 80 and ends. The tolerance keeps a rounding remainder from counting as too much.
    if (left < -AmountTolerance) {
        ShowMessage(QStringLiteral("还款金额已超出欠款金额"), 0, QStringLiteral("提示"), this);
        编辑框还款金额->clear(); // shows the whole debt again
        编辑框还款金额->setFocus();
    }
}

// Checks the amount, asks for confirmation, stores, and only then resets the entry. Leaving at any
// of the first three steps keeps the entry open.
void DebtBookWindow::RepayDebt() {
    double amount = 0;
    if (!ReadRepaymentAmount(编辑框还款金额, this, &amount)) return;
    if (ShowMessage(QStringLiteral("您确定患者") + loadedName_ + QStringLiteral("要还款吗？"), 1,
                    QStringLiteral("警告"), this) != MessageOk)
        return;

    // The visit is named by the carrier box, not by the grid's cursor, which may have moved to
    // another row since the visit was loaded.
    if (!StoreRepayment(数据库连接1, 记录集1, 编辑框门诊号->text(), amount, 编辑框还款金额, this)) return;
    ShowMessage(QStringLiteral("还款成功！"), 48, QStringLiteral("提示！"), this);

    // First of the three, because clearing it makes UpdateRemainingDebt write the old debt into
    // the box that the next line empties.
    编辑框还款金额->clear();
    编辑框欠款金额->clear();
    编辑框欠款金额1->clear();
    选择框1->setChecked(false);
    选择框1->setVisible(false);
    ShowEntry(false);
    // Reads the list again so that the row and the totals show the stored repayment; the cursor
    // returns to the same visit if it is still listed.
    ListDebts();
    // The button that had started this is hidden by now, so the focus is given to the list, ready
    // for the next visit.
    高级表格1->setFocus();
}

// Called before a new listing, so that an entry opened for a visit of the old list does not stay
// open beside the new one.
void DebtBookWindow::HideRepaymentGroup() {
    ShowEntry(false);
    选择框1->setVisible(false);
    选择框1->setChecked(false);
    // An amount that was not repaid no longer lowers the debt on show.
    编辑框还款金额->clear();
}
