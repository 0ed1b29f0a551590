/*
 * Builds a read-only dialog around one row of 病历资料库 and hands its contents back to the reception
 * window that opened it. The constructor lays out the boxes and the grid first and calls
 * LoadVisitView last, because loading writes straight into those widgets. ReuseVisit later takes
 * the visit from the widgets, not from the data file, so what is copied is what was loaded.
 * Loading and copying both need AppState.VisitViewMode to be ReceptionHistory and reception_ to be
 * set; otherwise no visit is loaded and nothing is copied. When reception closes, the event filter
 * drops the link and closes this view too.
 */
#include "reception/VisitViewWindow.h"
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/data/PrescriptionBlock.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "reception/ReceptionWindow.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

VisitViewWindow::VisitViewWindow(QWidget* parent, const QString& visitNumber)
    : QDialog(parent), visitNumber_(visitNumber) {
    // The cast gives null for a missing parent or one of another class, so the caption, the
    // placing, the event filter, the loading and the copying each test reception_ before using it.
    reception_ = qobject_cast<ReceptionWindow*>(parent);
    // Sized before PlaceAreas runs, since that works out the window's position from its own width.
    SetOuterSize(this, {620, 600});
    QGridLayout* form = BuildRecordForm();
    QHBoxLayout* bottom = BuildPrescriptionArea();
    PlaceAreas(form, bottom);
    // The read-only boxes have nothing to type; the focused button copies at Enter, and Esc closes
    // the view (it holds nothing typed).
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    超级按钮1->setFocus();

    // Set-up, in the form's order.
    ShowVisitCaption();
    // Must come before LoadVisitView, which writes into rows 1 to PrescriptionBlock::Lines that
    // are made here.
    SetUpPrescriptionGrid();
    ConnectHandlers();
    LoadVisitView();
}

QGridLayout* VisitViewWindow::BuildRecordForm() {
    编辑框姓名 = MakeReadOnlyBox(this, QStringLiteral("编辑框姓名"));
    编辑框门诊号 = MakeReadOnlyBox(this, QStringLiteral("编辑框门诊号"));
    编辑框就诊日期 = MakeReadOnlyBox(this, QStringLiteral("编辑框就诊日期"));
    编辑框体温 = MakeReadOnlyBox(this, QStringLiteral("编辑框体温"));
    编辑框心率 = MakeReadOnlyBox(this, QStringLiteral("编辑框心率"));
    编辑框收缩压 = MakeReadOnlyBox(this, QStringLiteral("编辑框收缩压"));
    编辑框舒张压 = MakeReadOnlyBox(this, QStringLiteral("编辑框舒张压"));
    编辑框主诉 = MakeReadOnlyBox(this, QStringLiteral("编辑框主诉"));
    编辑框症状及体征 = MakeTextArea(this, QStringLiteral("编辑框症状及体征"));
    编辑框症状及体征->setReadOnly(true);
    编辑框症状及体征->setFixedHeight(60);
    编辑框临床诊断 = MakeReadOnlyBox(this, QStringLiteral("编辑框临床诊断"));
    // Carries the stored line count as text from LoadVisitView to ReuseVisit, which works out from
    // it how many slots to hand over.
    编辑框行数 = MakeCarrierBox(this, QStringLiteral("编辑框行数"));
    for (QLineEdit* box : {编辑框体温, 编辑框心率})
        box->setFixedWidth(60);
    for (QLineEdit* box : {编辑框收缩压, 编辑框舒张压})
        box->setFixedWidth(50);
    for (QLineEdit* box : {编辑框体温, 编辑框心率, 编辑框收缩压, 编辑框舒张压})
        box->setAlignment(Qt::AlignCenter);

    auto* form = new QGridLayout;
    form->addWidget(MakeLabel(this, QStringLiteral("标签姓名"), QStringLiteral("姓名：")), 0, 0);
    form->addWidget(编辑框姓名, 0, 1);
    form->addWidget(MakeLabel(this, QStringLiteral("标签门诊号"), QStringLiteral("门诊号：")), 0, 2);
    form->addWidget(编辑框门诊号, 0, 3);
    form->addWidget(MakeLabel(this, QStringLiteral("标签就诊日期"), QStringLiteral("就诊日期：")), 0, 4);
    form->addWidget(编辑框就诊日期, 0, 5);

    auto* signs = new QHBoxLayout;
    signs->addWidget(MakeLabel(this, QStringLiteral("标签体温"), QStringLiteral("体温：")));
    signs->addWidget(编辑框体温);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签体温单位"), QStringLiteral("℃")));
    signs->addSpacing(16);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签心率"), QStringLiteral("心率：")));
    signs->addWidget(编辑框心率);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签心率单位"), QStringLiteral("次/分")));
    signs->addSpacing(16);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签血压"), QStringLiteral("血压：")));
    signs->addWidget(编辑框收缩压);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签血压分隔"), QStringLiteral("/")));
    signs->addWidget(编辑框舒张压);
    signs->addWidget(MakeLabel(this, QStringLiteral("标签血压单位"), QStringLiteral("mmHg")));
    signs->addStretch();
    // The signs share one row across the six grid columns, so their narrow boxes keep their own
    // spacing and do not squeeze the columns used by the rows above and below.
    form->addLayout(signs, 1, 0, 1, 6);

    form->addWidget(MakeLabel(this, QStringLiteral("标签主诉"), QStringLiteral("主诉：")), 2, 0);
    form->addWidget(编辑框主诉, 2, 1, 1, 5);
    form->addWidget(MakeLabel(this, QStringLiteral("标签症状及体征"), QStringLiteral("症状及体征：")), 3, 0,
                    Qt::AlignTop);
    form->addWidget(编辑框症状及体征, 3, 1, 1, 5);
    form->addWidget(MakeLabel(this, QStringLiteral("标签临床诊断"), QStringLiteral("初步诊断：")), 4, 0);
    form->addWidget(编辑框临床诊断, 4, 1, 1, 5);
    return form;
}

QHBoxLayout* VisitViewWindow::BuildPrescriptionArea() {
    透明标签12 = MakeLabel(this, QStringLiteral("透明标签12"), QString());
    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    超级按钮1 = MakeButton(this, QStringLiteral("超级按钮1"), QStringLiteral("添加到门诊登记"));
    超级按钮1->setMinimumSize(110, 28);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(透明标签12, 1);
    bottom->addWidget(超级按钮1);
    return bottom;
}

// Stacks the areas and then places the window 10 pixels inside reception's right edge, 50 below
// its top. With a reception 1000 wide and a view 620 wide the offset is 1000 - 620 - 10 = 370; if
// reception is narrower than the view, qMax keeps the offset at 0 instead of letting it go
// negative.
void VisitViewWindow::PlaceAreas(QGridLayout* form, QHBoxLayout* bottom) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(高级表格1, 1);
    layout->addLayout(bottom);
    layout->addWidget(编辑框行数);
    // Over reception's drug side, so its patient boxes and history stay in sight and another
    // past visit can still be chosen.
    if (reception_ && reception_->isVisible())
        move(reception_->mapToGlobal(QPoint(qMax(0, reception_->width() - width() - 10), 50)));
}

// Leaves the title alone unless the view was opened from the history and reception shows a patient
// name; without a name the caption would begin with blanks.
void VisitViewWindow::ShowVisitCaption() {
    // Caption from the patient's name and the visit day shown in reception's history.
    if (AppState.VisitViewMode == VisitViewOpener::ReceptionHistory && reception_ &&
        !reception_->编辑框姓名->text().isEmpty()) {
        Grid* history = reception_->高级表格1;
        const QString day = history->CurrentCell(2);
        setWindowTitle(reception_->编辑框姓名->text() + QStringLiteral("  ") + day +
                       QStringLiteral("的就诊记录"));
    }
}

void VisitViewWindow::SetUpPrescriptionGrid() {
    // Prescription grid: a header row and the fourteen slots; column k - 1 holds value k.
    const bool leader = IsLeader();
    // One row more than there are slots, because row 0 is the header; slot j is therefore row j,
    // both when loading and when copying.
    高级表格1->SetRowCount(PrescriptionBlock::Lines + 1);
    // Columns of width 0 still hold their values: ReuseVisit reads both prices, both totals and
    // the drug key from them. Removing one would shift the k - 1 positions. IsLeader decides which
    // of the two totals gets the 60 pixels.
    高级表格1->SetHeaderRow({{QStringLiteral("药品名称"), 150},
                             {QStringLiteral("规格"), 90},
                             {QStringLiteral("数量"), 40},
                             {QStringLiteral("单位"), 40},
                             {QStringLiteral("单价"), 0},
                             {QStringLiteral("医改价"), 0},
                             {QStringLiteral("用法"), 170},
                             {QStringLiteral("合计价格"), leader ? 0 : 60},
                             {QStringLiteral("总计价格"), leader ? 60 : 0},
                             {QStringLiteral("药品ID"), 0}});
    高级表格1->AlignBlock(0, 0, 0, PrescriptionBlock::ValuesPerLine - 1, 2);
}

void VisitViewWindow::ConnectHandlers() {
    connect(超级按钮1, &QPushButton::clicked, this, [this] { ReuseVisit(); });
    // Watches reception for being hidden; eventFilter does the rest.
    if (reception_) reception_->installEventFilter(this);
}

// Passes the event on to QDialog whether or not it acted on it, so watching does not keep
// reception from hiding.
bool VisitViewWindow::eventFilter(QObject* watched, QEvent* event) {
    // A minimised reception hides spontaneously and stays; a closed one takes the view with it,
    // and the view writes nowhere after that.
    if (watched == reception_.data() && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The link is cleared before closing, so a ReuseVisit that still ran afterwards would stop
        // at its first test.
        reception_->removeEventFilter(this);
        reception_ = nullptr;
        close();
    }
    return QDialog::eventFilter(watched, event);
}

void VisitViewWindow::LoadVisitView() {
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    // The blocks start at row 1 to spare the header and cover columns 0 to 1, 2 to 3 and 4 to 8;
    // column 9, the drug key, has no width and needs no alignment.
    const int lastSlot = PrescriptionBlock::Lines;
    高级表格1->AlignBlock(1, 0, lastSlot, 1, 1);
    高级表格1->AlignBlock(1, 2, lastSlot, 3, 2);
    高级表格1->AlignBlock(1, 4, lastSlot, 8, 1);
    if (AppState.VisitViewMode != VisitViewOpener::ReceptionHistory || !reception_) return;

    // The visit number is bound as a number: a text that is none finds no visit.
    bool isNumber = false;
    const qint64 visitNumber = visitNumber_.trimmed().toLongLong(&isNumber);
    // The statement selects * because the slots are read below by field ordinal, so those reads
    // depend on the column order of the table. A text such as "12a" opens nothing, yet the reads
    // below still run.
    if (isNumber) 记录集1.Open(QStringLiteral("select * from 病历资料库 where 门诊号 = ?"), {visitNumber});

    编辑框姓名->setText(记录集1.ReadText(QStringLiteral("姓名")));
    编辑框门诊号->setText(记录集1.ReadText(QStringLiteral("门诊号")));
    编辑框就诊日期->setText(VisitDayText(记录集1.ReadText(QStringLiteral("就诊日期"))));
    编辑框体温->setText(记录集1.ReadText(QStringLiteral("体温")));
    编辑框心率->setText(记录集1.ReadText(QStringLiteral("心率")));
    编辑框收缩压->setText(记录集1.ReadText(QStringLiteral("收缩压")));
    编辑框舒张压->setText(记录集1.ReadText(QStringLiteral("舒张压")));
    编辑框主诉->setText(记录集1.ReadText(QStringLiteral("主诉")));
    编辑框行数->setText(记录集1.ReadText(QStringLiteral("行数")));
    编辑框症状及体征->setPlainText(记录集1.ReadText(QStringLiteral("症状及体征")));
    编辑框临床诊断->setText(记录集1.ReadText(QStringLiteral("临床诊断")));

    // The same IsLeader choice as for the grid's total column, so the sum in the label belongs to
    // the line totals on show.
    const QString total = IsLeader() ? 记录集1.ReadText(QStringLiteral("医改价总金额"))
                                     : 记录集1.ReadText(QStringLiteral("总金额"));
    透明标签12->setText(QStringLiteral("本次治疗费用总计 ") + total + QStringLiteral("元。 "));

    // Every slot is read whatever 行数 says; unused slots read as empty texts.
    for (int j = 1; j <= PrescriptionBlock::Lines; ++j)
        for (int k = 1; k <= PrescriptionBlock::ValuesPerLine; ++k)
            高级表格1->SetCell(j, k - 1, 记录集1.ReadText(PrescriptionBlock::Ordinal(j, k)));
    记录集1.Close();
}

// Copies the visit in two independent steps, first the record texts, then the prescription lines.
// The record is therefore taken over even when reception refuses the lines.
void VisitViewWindow::ReuseVisit() {
    if (AppState.VisitViewMode != VisitViewOpener::ReceptionHistory || !reception_) return;
    reception_->TakePastVisitRecord({.体温 = 编辑框体温->text(),
                                     .心率 = 编辑框心率->text(),
                                     .收缩压 = 编辑框收缩压->text(),
                                     .舒张压 = 编辑框舒张压->text(),
                                     .主诉 = 编辑框主诉->text(),
                                     .症状及体征 = 编辑框症状及体征->toPlainText(),
                                     .初步诊断 = 编辑框临床诊断->text()});

    // The lines of the stored line count, each with its stored values.
    const int n =
        int(qMin<qint64>(TruncateToInteger(AmountOf(编辑框行数->text()) - PrescriptionBlock::LineCountExtra),
                         PrescriptionBlock::Lines));
    // The count is capped at the number of slots, so the rows read below exist in the grid. A
    // stored count of LineCountExtra + 3 gives n = 3 and rows 1 to 3; a count that is empty or too
    // small leaves n at 0 or below, the loop does not run, and an empty list is handed over.
    QList<QStringList> lines;
    for (int i = 1; i <= n; ++i) {
        QStringList values;
        for (int k = 1; k <= PrescriptionBlock::ValuesPerLine; ++k)
            values << 高级表格1->GetCell(i, k - 1);
        lines << values;
    }
    // A prescription with lines keeps them, and the view stays open.
    if (!reception_->TakePastVisitLines(lines)) return;
    // Reached only when the lines were accepted, an empty list included.
    close();
}
