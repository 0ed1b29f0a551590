#include "records/VisitQueryWindow.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/PrescriptionBlock.h"
#include "core/data/TextLengths.h"
#include "core/data/VisitRows.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The list reads only what it shows, in the order of its columns 1 to 9, so list column c is
// field ordinal c (a select of all 160 columns would cost the long lists most of their time).
const QString ListSelect =
    QStringLiteral("select 姓名,性别,年龄,就诊日期,临床诊断,总金额,医改价总金额,欠费,门诊号 from 病历资料库");
// Read oldest first and shown newest first (see FillVisitList).
const QString OldestFirst = QStringLiteral(" order by 门诊号");
// The index holding every listed and filtered column; files made before it have the list index,
// which holds the listed ones only.
const QString QueryIndex = QStringLiteral("病历资料库_查询");
const QString ListIndex = QStringLiteral("病历资料库_列表");
const QString DayIndex = QStringLiteral("病历资料库_就诊日期");

const QStringList SummaryLabels = {QStringLiteral("基本情况："), QStringLiteral("门诊情况："),
                                   QStringLiteral("生命体征："), QStringLiteral("主  诉："),
                                   QStringLiteral("简要病历："), QStringLiteral("临床诊断：")};

const QStringList PrescriptionHeaders = {
    QStringLiteral("序号"), QStringLiteral("药品名称"), QStringLiteral("规格"), QStringLiteral("数量"),
    QStringLiteral("单位"), QStringLiteral("单价"),     QStringLiteral("单价"), QStringLiteral("用法"),
    QStringLiteral("合计"), QStringLiteral("合计")};

constexpr int PrescriptionLines = PrescriptionBlock::Lines;
constexpr int LineValues = PrescriptionBlock::ValuesPerLine;

} // namespace

namespace VisitTexts {

QString DebtCell(double debt) {
    return std::fabs(debt) > AmountTolerance ? MoneyText(debt) : QStringLiteral(" ");
}

} // namespace VisitTexts

VisitQueryWindow::VisitQueryWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("门诊登记查询"));
    SetOuterSize(this, {1024, 768});
    QHBoxLayout* titleBand = BuildTitleBand();
    QHBoxLayout* filterBand = BuildFilterBand();
    QGridLayout* body = BuildBody();
    PlaceBands(titleBand, filterBand, body);
    SetFocusOrder();
    ConnectHandlers();
}

QHBoxLayout* VisitQueryWindow::BuildTitleBand() {
    透明标签1 = MakeTitleLabel(this, QStringLiteral("透明标签1"), QString());
    透明标签1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    透明标签12 = MakeLabel(this, QStringLiteral("透明标签12"), QStringLiteral("( ⊙o⊙ )双击患者查看详细"));
    编辑框门诊号 = MakeCarrierBox(this, QStringLiteral("编辑框门诊号"));
    编辑框欠款 = MakeCarrierBox(this, QStringLiteral("编辑框欠款"));

    auto* titleBand = new QHBoxLayout;
    titleBand->addWidget(透明标签1);
    titleBand->addStretch();
    titleBand->addWidget(透明标签12);
    return titleBand;
}

QHBoxLayout* VisitQueryWindow::BuildFilterBand() {
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QStringLiteral("姓  名："));
    编辑框姓名 = MakeEdit(this, QStringLiteral("编辑框姓名"));
    编辑框姓名->setFixedWidth(110);
    SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
    透明标签5 = MakeLabel(this, QStringLiteral("透明标签5"), QStringLiteral("性别："));
    编辑框性别 = MakeEdit(this, QStringLiteral("编辑框性别"));
    编辑框性别->setFixedWidth(50);
    SetInputRule(编辑框性别, InputRule::AnyText, 0, SexBytes);
    透明标签6 = MakeLabel(this, QStringLiteral("透明标签6"), QStringLiteral("就诊时间："));
    日期框1 = MakeDateBox(this, QStringLiteral("日期框1"));
    透明标签4 = MakeLabel(this, QStringLiteral("透明标签4"), QStringLiteral("---"));
    日期框2 = MakeDateBox(this, QStringLiteral("日期框2"));
    选择框欠款 = MakeCheckBox(this, QStringLiteral("选择框欠款"), QStringLiteral("有欠款"));
    选择框高血压 = MakeCheckBox(this, QStringLiteral("选择框高血压"), QStringLiteral("高血压"));
    按钮查找 = MakeButton(this, QStringLiteral("按钮查找"), QStringLiteral("查找"));
    按钮显示全部 = MakeButton(this, QStringLiteral("按钮显示全部"), QStringLiteral("显示全部"));

    auto* filterBand = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{透明标签2, 编辑框姓名, 透明标签5, 编辑框性别, 透明标签6,
                                                      日期框1, 透明标签4, 日期框2, 选择框欠款, 选择框高血压,
                                                      按钮查找, 按钮显示全部})
        filterBand->addWidget(w);
    filterBand->addStretch();
    return filterBand;
}

// The visit list with 删除病历 and the totals under it, beside the shown visit's summary and
// prescription with the views' own band under them.
QGridLayout* VisitQueryWindow::BuildBody() {
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    高级表格2 = MakeGrid(this, QStringLiteral("高级表格2"));
    高级表格3 = MakeGrid(this, QStringLiteral("高级表格3"));
    // The list's column widths are tight pixel widths: a font sized in pixels keeps a date whole
    // in its 70 pixels on any screen.
    UseCompactListFont(高级表格1);
    for (Grid* grid : {高级表格2, 高级表格3})
        UseFittedCells(grid);
    // Wide enough for every shown column and the scroll bar, so the list never scrolls sideways.
    高级表格1->setMinimumWidth(470);

    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除病历"));
    透明标签3 = MakeLabel(this, QStringLiteral("透明标签3"), QStringLiteral("透明标签"));
    透明标签3->setWordWrap(true);
    透明标签7 = MakeLabel(this, QStringLiteral("透明标签7"), QStringLiteral("此次就诊费用："));

    auto* listBand = new QHBoxLayout;
    listBand->addWidget(按钮删除);
    listBand->addWidget(透明标签3, 1);

    detailBand_ = new QHBoxLayout;
    detailBand_->addWidget(透明标签7);

    auto* body = new QGridLayout;
    body->addWidget(高级表格1, 0, 0, 2, 1);
    body->addWidget(高级表格2, 0, 1);
    body->addWidget(高级表格3, 1, 1);
    body->addLayout(listBand, 2, 0);
    body->addLayout(detailBand_, 2, 1);
    body->setColumnStretch(0, 1);
    body->setRowStretch(1, 1);
    return body;
}

void VisitQueryWindow::PlaceBands(QHBoxLayout* titleBand, QHBoxLayout* filterBand, QGridLayout* body) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleBand);
    layout->addLayout(filterBand);
    layout->addLayout(body, 1);
}

void VisitQueryWindow::SetFocusOrder() {
    SetTabChain({编辑框姓名, 编辑框性别, 日期框1, 日期框2, 选择框欠款, 选择框高血压, 按钮查找, 按钮显示全部,
                 高级表格1});
    // Enter moves on from box to box and presses a button; Esc keeps the filters as typed.
    new EnterMovesFocus(this);
}

void VisitQueryWindow::ConnectHandlers() {
    connect(按钮查找, &QPushButton::clicked, this, [this] { FindClicked(); });
    connect(按钮显示全部, &QPushButton::clicked, this, [this] { ShowAllClicked(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteVisit(); });
    connect(编辑框门诊号, &QLineEdit::textChanged, this, [this] { LoadVisitDetail(); });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) {
        const int row = 高级表格1->CurrentDataRow();
        if (row >= 0) ShowVisit(高级表格1->GetCell(row, ColumnVisitNumber));
    });
}

VisitQueryWindow::~VisitQueryWindow() = default;

void VisitQueryWindow::SetUp() {
    透明标签1->setText(AppState.ClinicName + QStringLiteral("门诊登记查询"));
    Connect();
    const QDate today = Now().date();
    日期框1->setDate(QDate(today.year(), today.month(), 1));
    SetUpVisitListHeader();
    SetUpDetailGrids();
    ShowAllVisits();
}

void VisitQueryWindow::Connect() {
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
}

void VisitQueryWindow::SetUpVisitListHeader() {
    const QStringList headers = ListHeaders();
    const QList<int> widths = ListWidths();
    QList<QPair<QString, int>> columns;
    for (int c = 0; c < ColumnCount; ++c)
        columns.append({headers.value(c), widths.value(c)});
    高级表格1->SetHeaderRow(columns);
    高级表格1->AlignBlock(0, 0, 0, ColumnCount - 1, 2);
}

void VisitQueryWindow::SetUpDetailGrids() {
    高级表格2->SetFixedRows(0);
    高级表格2->SetColumnCount(2);
    高级表格2->SetRowCount(SummaryLabels.size());
    高级表格2->SetColumnWidth(0, 80);
    高级表格2->SetColumnWidth(1, 430);
    高级表格2->AlignBlock(0, 0, SummaryLabels.size() - 1, 0, 3);
    for (int r = 0; r < SummaryLabels.size(); ++r)
        高级表格2->SetCell(r, 0, SummaryLabels[r]);
    int height = 2 * 高级表格2->frameWidth();
    for (int r = 0; r < SummaryLabels.size(); ++r)
        height += 高级表格2->rowHeight(r);
    高级表格2->setFixedHeight(height + 2);
    高级表格2->setMinimumWidth(80 + 430 + 2 * 高级表格2->frameWidth() + 4);

    const QList<int> widths = PrescriptionWidths();
    QList<QPair<QString, int>> columns;
    for (int c = 0; c < LineValues; ++c)
        columns.append({PrescriptionHeaders[c], widths.value(c)});
    高级表格3->SetHeaderRow(columns);
    高级表格3->SetRowCount(PrescriptionLines + 1);
    高级表格3->AlignBlock(0, 0, 0, LineValues - 1, 2);
}

void VisitQueryWindow::ShowAllVisits() {
    Connect();
    OpenVisitList({QueryIndex, ListIndex, QString()}, QString(), {});
    FillVisitList(false);
    记录集1.Close();
}

void VisitQueryWindow::SearchVisits() {
    if (!SearchTextFits(编辑框姓名, PatientNameBytes, this) || !SearchTextFits(编辑框性别, SexBytes, this))
        return;
    // Compared as numbers: a text that slipped into a number column counts as its number (an
    // empty one as 0), never as "greater than every number".
    QString where = QStringLiteral(" where ") +
                    JoinedColumns({QStringLiteral("姓名"), QStringLiteral("姓名简码")}) +
                    QStringLiteral(" like ? and 性别 like ?");
    if (选择框高血压->isChecked()) where += QStringLiteral(" and (收缩压 + 0 > 140 or 舒张压 + 0 > 90)");
    if (选择框欠款->isChecked()) where += QStringLiteral(" and 欠费 + 0 > 0");
    // Whole days, both ends included, also for a day stored with a time of day.
    where += QStringLiteral(" and 就诊日期 >= ? and 就诊日期 < ?");
    const QVariantList range = {DateText(日期框1->date()), DateText(日期框2->date().addDays(1))};
    const QVariantList params =
        QVariantList{LikeValue(编辑框姓名->text()), LikeValue(编辑框性别->text())} + range;
    if (IsShortDateRange(range))
        OpenVisitList({DayIndex, QString()}, where, params);
    else
        OpenVisitList({QueryIndex, QString()}, where, params);
    SetUpVisitListHeader();
    FillVisitList(true);
    记录集1.Close();
}

void VisitQueryWindow::OpenVisitList(const QStringList& indexes, const QString& where,
                                     const QVariantList& params) {
    // SQLite would read the wide table for most of these: the index is named. A file without
    // it is read as SQLite chooses (the empty name, always last).
    for (const QString& index : indexes) {
        const QString sql = ListSelect +
                            (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + index) + where +
                            OldestFirst;
        lastList_ = {sql, params};
        if (记录集1.Open(sql, params)) return;
    }
}

bool VisitQueryWindow::IsShortDateRange(const QVariantList& range) {
    // Each visit read by the date index costs a read of its table row, some eight times a step
    // through the list index: up to an eighth of all visits, the date index is the quicker.
    记录集1.Open(QStringLiteral("select max(rowid) from 病历资料库"));
    const qint64 limit = 记录集1.ReadInteger(1) / 8 + 1;
    const bool opened =
        记录集1.Open(QStringLiteral("select count(*) from (select 1 from 病历资料库 indexed by ") + DayIndex +
                         QStringLiteral(" where 就诊日期 >= ? and 就诊日期 < ? limit ?)"),
                     range + QVariantList{limit});
    const bool isShort = opened && 记录集1.ReadInteger(1) < limit;
    记录集1.Close();
    return isShort;
}

void VisitQueryWindow::FillVisitList(bool searched) {
    Grid* grid = 高级表格1;
    const int feeColumn = FeeTotalColumn();
    // Summed with a wide accumulator and rounded to cents once, so a long list carries no noise.
    long double feeTotal = 0;
    long double debtTotal = 0;
    int n = 0;
    QByteArray otherDay;
    {
        // The visits come oldest first and are shown newest first, so the k-th one read is the
        // one numbered k: one pass fills the list, with no count beforehand. The texts go into
        // the grid as the file holds them, without a QString each.
        GridRowWriter rows(*grid, 1, GridRowWriter::Order::Reversed);
        const RecordSet& set = 记录集1;
        记录集1.ReadEach([&] {
            rows.Add(qint64(++n));
            AddTextField(rows, set, ColumnName);
            AddTextField(rows, set, ColumnSex);
            AddField(rows, set, ColumnAge);
            rows.Add(VisitDayUtf8(set.ReadUtf8(ColumnDay), otherDay));
            AddTextField(rows, set, ColumnDiagnosis);
            for (int c : {ColumnFee, ColumnReformFee}) {
                const QByteArrayView text = set.ReadUtf8(c);
                if (c == feeColumn) feeTotal += AmountOf(text);
                rows.Add(text);
            }
            const double debt = set.ReadReal(ColumnDebt);
            rows.Add(VisitTexts::DebtCell(debt));
            debtTotal += debt;
            AddField(rows, set, ColumnVisitNumber); // a number, handed over as one
            rows.EndRow();
        });
    }
    // A list cut short (or not read at all) is said to be so, not shown as the whole of it.
    if (记录集1.Failed())
        ShowMessage(QStringLiteral("读取病历失败，列表不完整，请稍后重试。") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
    if (n > 0) {
        grid->AlignBlock(1, ColumnName, n, ColumnName, 1);
        grid->AlignBlock(1, ColumnDiagnosis, n, ColumnVisitNumber, 1);
    }
    const QString feeText = n > 0 ? NumberText(RoundToCents(double(feeTotal))) : QString();
    透明标签3->setText(TotalsLine(n, feeText, RoundToCents(double(debtTotal)), searched));
}

void VisitQueryWindow::FindClicked() {
    SearchVisits();
    ShowVisit(QStringLiteral("0"));
}

void VisitQueryWindow::ShowAllClicked() {
    ShowAllVisits();
    ShowVisit(QStringLiteral("0"));
}

void VisitQueryWindow::ShowVisit(const QString& visitNumber) {
    WriteAsChanged(编辑框门诊号, visitNumber, [this] { LoadVisitDetail(); });
}

void VisitQueryWindow::LoadVisitDetail() {
    Connect();
    const QString number = 编辑框门诊号->text();
    记录集1.Open(QStringLiteral("select * from 病历资料库 where 门诊号 = ?"), {KeyValue(number)});
    const RecordSet& v = 记录集1;
    auto text = [&v](const char* column) { return v.ReadText(QString::fromUtf8(column)); };

    高级表格2->SetCell(0, 1,
                       QStringLiteral(" 姓名： ") + text("姓名") + QStringLiteral("    ") + text("性别") +
                           QStringLiteral("   ") + text("年龄") + QStringLiteral("岁   住址： ") +
                           text("住址") + QStringLiteral("  电话： ") + text("电话"));
    const QString day = number == QStringLiteral("0") ? text("就诊日期") : VisitDayText(text("就诊日期"));
    高级表格2->SetCell(1, 1,
                       QStringLiteral(" 就诊时间 ：") + day + QStringLiteral("   门诊号： ") +
                           text("门诊号") + QStringLiteral("   农合证号： ") + text("参合证号"));
    高级表格2->SetCell(2, 1, VitalSignsLine(v));
    高级表格2->SetCell(3, 1, QStringLiteral(" ") + text("主诉"));
    高级表格2->SetCell(4, 1, QStringLiteral(" ") + text("症状及体征"));
    高级表格2->SetCell(5, 1, QStringLiteral(" ") + text("临床诊断"));

    高级表格3->AlignBlock(0, 3, PrescriptionLines, 4, 2);
    for (int i = 1; i <= PrescriptionLines; ++i) {
        for (int k = 1; k < LineValues; ++k)
            高级表格3->SetCell(i, k, v.ReadText(PrescriptionBlock::Ordinal(i, k)));
    }
    ShowVisitFee(v);
    记录集1.Close();
}

void VisitQueryWindow::DeleteVisit() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    const QString name = 高级表格1->GetCell(row, ColumnName);
    const QString number = 高级表格1->GetCell(row, ColumnVisitNumber);
    if (ShowMessage(QStringLiteral("确定要删除") + name + QStringLiteral("的此次门诊记录吗？"), 33,
                    QStringLiteral("警告"), this) != MessageOk)
        return;
    Connect();
    const bool deleted = DeleteVisitRow(记录集1, number) == RowChange::Done;
    if (!deleted)
        ShowMessage(QStringLiteral("删除失败：") + name + QStringLiteral("的此次门诊记录未能删除。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), this);
    ShowAllVisits();
    // Nothing of a deleted visit stays on show, so nothing can be repaid on it.
    if (deleted) ShowVisit(QStringLiteral("0"));
}
