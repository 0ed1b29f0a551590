/*
 * Runs one clinic visit on a single form, from patient data, record and prescription to charge and
 * storage. Much of the work is driven by text changes: the name box looks up the patient and
 * writes 编辑框患者ID, which lists the history, 编辑框药品序号 loads a drug, and 编辑框总计 resets the debt.
 * Windows opened from here return their results through the Take methods, which write the same
 * boxes. SaveVisit makes its checks first; StoreVisit then lowers the stock and adds the visit row
 * in one transaction. 记录集1 is shared by many of the queries, so it is closed before a box whose
 * handler reads the file is written.
 */
#include "reception/ReceptionWindow.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Routing.h"
#include "core/data/PatientRows.h"
#include "core/data/PrescriptionBlock.h"
#include "core/data/StockRows.h"
#include "core/data/TextLengths.h"
#include "core/data/VisitRows.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "core/ui/Windows.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <array>
#include <iterator>
#include <utility>

namespace {

// The prescription grid's first line row: row 0 is the title, row 1 the header.
constexpr int FirstLineRow = 2;

// The rows and columns of a group box's form.
QGridLayout* FormLayout(QGroupBox* box) {
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(3);
    return layout;
}

QString SaveFailedText() {
    return QStringLiteral("保存失败，病历未能写入数据文件！");
}

// The one text column of a pick-list table in table order; false, and nothing, when it could not
// be read whole (a list cut short would move the usages' presets).
bool ReadPickList(DataFile& file, const QString& table, const QString& column, QStringList* items) {
    RecordSet rows(file);
    const bool read = rows.OpenTable(table);
    if (read) rows.ReadEach([&] { items->append(rows.ReadText(column)); });
    // Failed is asked after the loop, because a read can break off with some items already
    // appended; those are then thrown away, so the caller gets the whole list or an empty one.
    const bool whole = read && !rows.Failed();
    rows.Close();
    if (!whole) items->clear();
    return whole;
}

QGroupBox* PlacedGroupBox(QWidget* window, const QString& name, const QString& title, QRect place) {
    QGroupBox* box = MakeGroupBox(window, name, title);
    box->setGeometry(place);
    return box;
}

} // namespace

// The Build calls come first, since the later steps use the control pointers they set.
// ConnectHandlers runs before the data file is connected, which works because the set-up below
// writes no box whose handler reads the file.
ReceptionWindow::ReceptionWindow(QWidget* parent) : QDialog(parent) {
    SetOuterSize(this, {1024, 768}, true);
    BuildTopStrip();
    BuildPatientArea();
    BuildRecordArea();
    BuildHistoryArea();
    BuildDrugInformation();
    BuildDrugEntry();
    BuildPrescriptionArea();
    BuildBottomButtons();
    BuildChargeArea();
    SetFocusOrder();
    SetKeyRules();
    EnableOpeningButtons();
    ConnectHandlers();

    // Window set-up, in the order the form does it.
    RefreshClock();
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    编辑框姓名->setFocus();
    setWindowTitle(AppState.ClinicName + QStringLiteral("患者接诊"));
    透明标签1->setText(AppState.ClinicName + QStringLiteral("门诊登记"));
    SetUpHistoryGrid();
    SetUpPrescriptionGrid();
    组合框性别->setCurrentIndex(0);
    // A file that cannot be opened has been named by the connect.
    BeginReadStep();
    // These three reads share one read step, so a damaged file gives one message listing what
    // could not be read, for example 门诊号、剂量单位、用法, and not three messages in a row.
    NextVisitNumber();
    FillDoseUnitBox();
    FillUsageBox();
    EndReadStep(connected);
    {
        // A data file with fewer pick-list rows than the presets expect gets no preselection.
        const QSignalBlocker blockUsage(组合框方法);
        const QSignalBlocker blockUnit(组合框剂量);
        组合框方法->setCurrentIndex(组合框方法->count() > 0 ? 0 : -1);
        // Setting an index by program does not emit activated, so the frequency belonging to the
        // preselected usage is set here directly. Index 2 is 每日三次, the same value that
        // DefaultFrequencyForUsage holds for usage 0.
        组合框次数->setCurrentIndex(2);
        // The preselected unit is the second row of the table, so at least two units are needed;
        // with a single unit nothing is preselected.
        组合框剂量->setCurrentIndex(组合框剂量->count() > 1 ? 1 : -1);
    }
    // The role decides just which price box is visible. Both are filled when a drug is loaded,
    // because a prescription line carries both prices.
    编辑框处方价->setVisible(!IsLeader());
    编辑框医改价->setVisible(IsLeader());
}

// The record sets are closed before the connection they read through.
ReceptionWindow::~ReceptionWindow() {
    记录集1.Close();
    记录集2.Close();
    数据库连接1.Close();
}

// ---------------------------------------------------------------------------------------------
// Controls, area by area, at the form's places inside the client area

void ReceptionWindow::BuildTopStrip() {
    分组框7 = PlacedGroupBox(this, QStringLiteral("分组框7"), QString(), {5, 2, 1009, 45});
    auto* layout = new QHBoxLayout(分组框7);
    layout->setContentsMargins(10, 2, 10, 2);
    透明标签1 = MakeTitleLabel(分组框7, QStringLiteral("透明标签1"), QString());
    透明标签1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tm时间 = MakeLabel(分组框7, QStringLiteral("tm时间"), QString());
    QFont clockFont = tm时间->font();
    clockFont.setPointSize(clockFont.pointSize() + 2);
    tm时间->setFont(clockFont);
    layout->addWidget(透明标签1);
    layout->addStretch();
    layout->addWidget(tm时间);

    // These boxes carry values between steps. A changed text in 编辑框患者ID or 编辑框药品序号 starts a load;
    // 编辑框简码 holds the pinyin initials of the name, 编辑框门诊号2 the past visit last opened, and 编辑框行数
    // the prescription grid's row count with its title and header rows included.
    编辑框行数 = MakeCarrierBox(分组框7, QStringLiteral("编辑框行数"));
    编辑框药品序号 = MakeCarrierBox(分组框7, QStringLiteral("编辑框药品序号"));
    编辑框患者ID = MakeCarrierBox(分组框7, QStringLiteral("编辑框患者ID"));
    编辑框简码 = MakeCarrierBox(分组框7, QStringLiteral("编辑框简码"));
    编辑框门诊号2 = MakeCarrierBox(分组框7, QStringLiteral("编辑框门诊号2"));

    // The timer is created here but started by the first RefreshClock.
    时钟1 = MakeTimer(this, QStringLiteral("时钟1"));
}

void ReceptionWindow::BuildPatientArea() {
    QWidget* box = 分组框1 = PlacedGroupBox(this, QStringLiteral("分组框1"), QString(), {4, 49, 375, 175});
    QGridLayout* layout = FormLayout(分组框1);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(2);
    透明标签门诊号 = MakeLabel(box, QStringLiteral("透明标签门诊号"), QStringLiteral("门诊号："));
    透明标签门诊号1 = MakeLabel(box, QStringLiteral("透明标签门诊号1"), QString());
    透明标签5 = MakeLabel(box, QStringLiteral("透明标签5"), QStringLiteral("患者ID："));
    id = MakeLabel(box, QStringLiteral("id"), QString());
    透明标签9 = MakeLabel(box, QStringLiteral("透明标签9"), QStringLiteral("就诊时间："));
    shijian = MakeLabel(box, QStringLiteral("shijian"), QString());
    numbers->addWidget(透明标签门诊号);
    numbers->addWidget(透明标签门诊号1);
    numbers->addSpacing(10);
    numbers->addWidget(透明标签5);
    numbers->addWidget(id);
    numbers->addSpacing(10);
    numbers->addWidget(透明标签9);
    numbers->addWidget(shijian);
    numbers->addStretch();
    for (QLabel* shown : {透明标签门诊号1, id, shijian})
        shown->setStyleSheet(QStringLiteral("color: #0000C0;"));
    透明标签门诊号1->setMinimumWidth(40);
    id->setMinimumWidth(30);
    layout->addLayout(numbers, 0, 0, 1, 6);

    透明标签3 = MakeLabel(box, QStringLiteral("透明标签3"), QStringLiteral("姓 名："));
    编辑框姓名 = MakeEdit(box, QStringLiteral("编辑框姓名"));
    SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
    透明标签7 = MakeLabel(box, QStringLiteral("透明标签7"), QStringLiteral("性 别："));
    组合框性别 = MakeComboBox(box, QStringLiteral("组合框性别"));
    // LookUpPatientByName and TakePickedPatient find a stored sex by its text in this list, so a
    // value that is not spelled as one of these entries leaves the box without a selection.
    组合框性别->addItems({QStringLiteral("男"), QStringLiteral("女")});
    透明标签8 = MakeLabel(box, QStringLiteral("透明标签8"), QStringLiteral("年 龄："));
    透明标签8->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // beside its narrow box
    编辑框年龄 = MakeEdit(box, QStringLiteral("编辑框年龄"));
    // Two digits as typed; a stored age such as "100" or "3个月" is shown whole.
    SetInputRule(编辑框年龄, InputRule::Digits, AgeDigits);
    编辑框年龄->setAlignment(Qt::AlignCenter);
    编辑框年龄->setMaximumWidth(40);
    layout->addWidget(透明标签3, 1, 0);
    layout->addWidget(编辑框姓名, 1, 1);
    layout->addWidget(透明标签7, 1, 2);
    layout->addWidget(组合框性别, 1, 3);
    layout->addWidget(透明标签8, 1, 4);
    layout->addWidget(编辑框年龄, 1, 5);

    透明标签6 = MakeLabel(box, QStringLiteral("透明标签6"), QStringLiteral("住 址："));
    编辑框住址 = MakeEdit(box, QStringLiteral("编辑框住址"));
    SetInputRule(编辑框住址, InputRule::AnyText, 0, AddressBytes);
    透明标签2 = MakeLabel(box, QStringLiteral("透明标签2"), QStringLiteral("电 话："));
    编辑框电话 = MakeEdit(box, QStringLiteral("编辑框电话"));
    SetInputRule(编辑框电话, InputRule::Digits, TelephoneDigits);
    透明标签11 = MakeLabel(box, QStringLiteral("透明标签11"), QStringLiteral("农合证号："));
    编辑框农合证号 = MakeEdit(box, QStringLiteral("编辑框农合证号"));
    SetInputRule(编辑框农合证号, InputRule::Digits, CardNumberDigits);
    按钮添加信息 = MakeButton(box, QStringLiteral("按钮添加信息"), QStringLiteral("添加到患者信息库"));
    layout->addWidget(透明标签6, 2, 0);
    layout->addWidget(编辑框住址, 2, 1, 1, 3);
    layout->addWidget(透明标签2, 3, 0);
    layout->addWidget(编辑框电话, 3, 1, 1, 3);
    layout->addWidget(透明标签11, 4, 0);
    layout->addWidget(编辑框农合证号, 4, 1, 1, 3);
    layout->addWidget(按钮添加信息, 4, 4, 1, 2);

    透明标签12 = MakeLabel(box, QStringLiteral("透明标签12"), QStringLiteral("姓名或简码"));
    编辑框查找 = MakeEdit(box, QStringLiteral("编辑框查找"));
    SetBoxBackground(编辑框查找, 0xECECEC);
    SetInputRule(编辑框查找, InputRule::AnyText, 0, PatientNameBytes);
    按钮找人 = MakeButton(box, QStringLiteral("按钮找人"), QStringLiteral("查  找"));
    按钮2 = MakeButton(box, QStringLiteral("按钮2"), QStringLiteral("保存修改"));
    layout->addWidget(透明标签12, 5, 0);
    layout->addWidget(编辑框查找, 5, 1);
    layout->addWidget(按钮找人, 5, 2, 1, 2);
    layout->addWidget(按钮2, 5, 4, 1, 2);
    layout->setColumnStretch(1, 1);
}

void ReceptionWindow::BuildRecordArea() {
    QWidget* box = 分组框2 = PlacedGroupBox(this, QStringLiteral("分组框2"), QString(), {4, 224, 374, 200});
    QGridLayout* layout = FormLayout(分组框2);
    透明标签13 = MakeLabel(box, QStringLiteral("透明标签13"), QStringLiteral("病 情 记 录"));
    QFont bold = 透明标签13->font();
    bold.setBold(true);
    透明标签13->setFont(bold);
    透明标签13->setAlignment(Qt::AlignCenter);
    layout->addWidget(透明标签13, 0, 0, 1, 2);

    透明标签14 = MakeLabel(box, QStringLiteral("透明标签14"), QStringLiteral("体温"));
    编辑框体温 = MakeEdit(box, QStringLiteral("编辑框体温"));
    透明标签37 = MakeLabel(box, QStringLiteral("透明标签37"), QStringLiteral("℃"));
    透明标签21 = MakeLabel(box, QStringLiteral("透明标签21"), QStringLiteral("心率"));
    编辑框心率 = MakeEdit(box, QStringLiteral("编辑框心率"));
    透明标签18 = MakeLabel(box, QStringLiteral("透明标签18"), QStringLiteral("次/分"));
    透明标签19 = MakeLabel(box, QStringLiteral("透明标签19"), QStringLiteral("血压"));
    编辑框收缩压 = MakeEdit(box, QStringLiteral("编辑框收缩压"));
    透明标签22 = MakeLabel(box, QStringLiteral("透明标签22"), QStringLiteral("/"));
    编辑框舒张压 = MakeEdit(box, QStringLiteral("编辑框舒张压"));
    透明标签35 = MakeLabel(box, QStringLiteral("透明标签35"), QStringLiteral("mmHg"));
    for (QLineEdit* number : {编辑框体温, 编辑框收缩压, 编辑框舒张压})
        SetInputRule(number, InputRule::NonNegativeDecimal);
    auto* vitals = new QHBoxLayout;
    vitals->setSpacing(3);
    // Temperature, heart rate and blood pressure, each with its unit, a little apart.
    const QList<QList<QWidget*>> signs = {{透明标签14, 编辑框体温, 透明标签37},
                                          {透明标签21, 编辑框心率, 透明标签18},
                                          {透明标签19, 编辑框收缩压, 透明标签22, 编辑框舒张压, 透明标签35}};
    for (const QList<QWidget*>& sign : signs) {
        // The layout is still empty before the first group, so the extra gap falls between groups
        // and not in front of them.
        if (vitals->count() > 0) vitals->addSpacing(6);
        for (QWidget* control : sign)
            vitals->addWidget(control);
    }
    vitals->addStretch();
    for (QLineEdit* number : {编辑框体温, 编辑框心率, 编辑框收缩压, 编辑框舒张压}) {
        number->setAlignment(Qt::AlignCenter);
        number->setFixedWidth(36);
    }
    layout->addLayout(vitals, 1, 0, 1, 2);

    透明标签20 = MakeLabel(box, QStringLiteral("透明标签20"), QStringLiteral("主 诉："));
    编辑框主诉 = MakeEdit(box, QStringLiteral("编辑框主诉"));
    透明标签17 = MakeLabel(box, QStringLiteral("透明标签17"), QStringLiteral("简要病历："));
    编辑框症状及体征 = MakeTextArea(box, QStringLiteral("编辑框症状及体征"));
    透明标签16 = MakeLabel(box, QStringLiteral("透明标签16"), QStringLiteral("初步诊断："));
    编辑框初步诊断 = MakeEdit(box, QStringLiteral("编辑框初步诊断"));
    layout->addWidget(透明标签20, 2, 0);
    layout->addWidget(编辑框主诉, 2, 1);
    layout->addWidget(透明标签17, 3, 0, Qt::AlignTop);
    layout->addWidget(编辑框症状及体征, 3, 1);
    layout->addWidget(透明标签16, 4, 0);
    layout->addWidget(编辑框初步诊断, 4, 1);
    layout->setRowStretch(3, 1);
}

void ReceptionWindow::BuildHistoryArea() {
    分组框3 =
        PlacedGroupBox(this, QStringLiteral("分组框3"), QStringLiteral("既往就诊史"), {4, 429, 374, 299});
    高级表格1 = MakeGrid(分组框3, QStringLiteral("高级表格1"));
    高级表格1->setGeometry(5, 19, 360, 272);
}

void ReceptionWindow::BuildDrugInformation() {
    QWidget* box = 分组框4 =
        PlacedGroupBox(this, QStringLiteral("分组框4"), QStringLiteral("药品信息"), {384, 50, 306, 130});
    QGridLayout* layout = FormLayout(分组框4);
    透明标签23 = MakeLabel(box, QStringLiteral("透明标签23"), QStringLiteral("药品名称："));
    编辑框药品名称 = MakeReadOnlyBox(box, QStringLiteral("编辑框药品名称"));
    透明标签34 = MakeLabel(box, QStringLiteral("透明标签34"), QStringLiteral("生产厂家："));
    编辑框厂家 = MakeReadOnlyBox(box, QStringLiteral("编辑框厂家"));
    透明标签24 = MakeLabel(box, QStringLiteral("透明标签24"), QStringLiteral("规 格："));
    编辑框规格 = MakeReadOnlyBox(box, QStringLiteral("编辑框规格"));
    透明标签26 = MakeLabel(box, QStringLiteral("透明标签26"), QStringLiteral("现有库存："));
    编辑框库存 = MakeReadOnlyBox(box, QStringLiteral("编辑框库存"));
    编辑框单位 = MakeReadOnlyBox(box, QStringLiteral("编辑框单位"));
    透明标签31 = MakeLabel(box, QStringLiteral("透明标签31"), QStringLiteral("单价："));
    编辑框处方价 = MakeReadOnlyBox(box, QStringLiteral("编辑框处方价"));
    编辑框医改价 = MakeReadOnlyBox(box, QStringLiteral("编辑框医改价"));
    透明标签4 = MakeLabel(box, QStringLiteral("透明标签4"), QStringLiteral("元"));
    // Disabled, as the drug's values are shown and never typed; dark text keeps them readable.
    for (QLineEdit* shown :
         {编辑框药品名称, 编辑框厂家, 编辑框规格, 编辑框库存, 编辑框单位, 编辑框处方价, 编辑框医改价})
        shown->setEnabled(false);
    box->setStyleSheet(QStringLiteral("QLineEdit:disabled { color: #1A1A1A; background-color: #ECECEC; }"));

    layout->addWidget(透明标签23, 0, 0);
    layout->addWidget(编辑框药品名称, 0, 1, 1, 3);
    layout->addWidget(透明标签34, 1, 0);
    layout->addWidget(编辑框厂家, 1, 1, 1, 3);
    layout->addWidget(透明标签24, 2, 0);
    layout->addWidget(编辑框规格, 2, 1, 1, 3);
    layout->addWidget(透明标签26, 3, 0);
    layout->addWidget(编辑框库存, 3, 1);
    layout->addWidget(编辑框单位, 3, 2, 1, 2);
    layout->addWidget(透明标签31, 4, 0);
    // The two price boxes lie on one spot; the role decides which one shows.
    auto* prices = new QHBoxLayout;
    // A hidden widget takes no room in a box layout, so without spacing the one visible price box
    // fills the whole cell.
    prices->setSpacing(0);
    prices->addWidget(编辑框处方价);
    prices->addWidget(编辑框医改价);
    layout->addLayout(prices, 4, 1);
    layout->addWidget(透明标签4, 4, 2);
    layout->setColumnStretch(1, 1);
}

void ReceptionWindow::BuildDrugEntry() {
    QWidget* box = 分组框6 =
        PlacedGroupBox(this, QStringLiteral("分组框6"), QStringLiteral("用药"), {697, 50, 317, 130});
    QGridLayout* layout = FormLayout(分组框6);
    透明标签30 = MakeLabel(box, QStringLiteral("透明标签30"), QStringLiteral("用 药："));
    编辑框用药 = MakeEdit(box, QStringLiteral("编辑框用药"));
    SetInputRule(编辑框用药, InputRule::AnyText, 0, DrugNameBytes);
    按钮查找 = MakeButton(box, QStringLiteral("按钮查找"), QStringLiteral("查找"));
    透明标签36 = MakeLabel(box, QStringLiteral("透明标签36"), QStringLiteral("数 量："));
    编辑框数量 = MakeEdit(box, QStringLiteral("编辑框数量"));
    编辑框单位1 = MakeReadOnlyBox(box, QStringLiteral("编辑框单位1"));
    编辑框单位1->setEnabled(false);
    透明标签15 = MakeLabel(box, QStringLiteral("透明标签15"), QStringLiteral("用量："));
    编辑框每次 = MakeEdit(box, QStringLiteral("编辑框每次"));
    组合框剂量 = MakeComboBox(box, QStringLiteral("组合框剂量"));
    透明标签27 = MakeLabel(box, QStringLiteral("透明标签27"), QStringLiteral("用 法："));
    组合框方法 = MakeComboBox(box, QStringLiteral("组合框方法"));
    组合框次数 = MakeComboBox(box, QStringLiteral("组合框次数"));
    // The positions of these entries matter. The constructor preselects index 2, and the table in
    // DefaultFrequencyForUsage refers to indexes 0 to 6, so an entry inserted or moved here shifts
    // those defaults. The empty last entry, index 6, stands for usages that get no frequency.
    组合框次数->addItems({QStringLiteral("每日一次"), QStringLiteral("每日二次"), QStringLiteral("每日三次"),
                          QStringLiteral("每日四次"), QStringLiteral("每日五次"), QStringLiteral("立即"),
                          QString()});
    按钮添加 = MakeButton(box, QStringLiteral("按钮添加"), QStringLiteral("添加到处方"));
    按钮修改库存 = MakeButton(box, QStringLiteral("按钮修改库存"), QStringLiteral("修改库存"));
    for (QLineEdit* number : {编辑框数量, 编辑框每次}) {
        number->setAlignment(Qt::AlignCenter);
        SetInputRule(number, InputRule::NonNegativeDecimal);
    }
    box->setStyleSheet(QStringLiteral("QLineEdit:disabled { color: #1A1A1A; background-color: #ECECEC; }"));

    layout->addWidget(透明标签30, 0, 0);
    layout->addWidget(编辑框用药, 0, 1, 1, 2);
    layout->addWidget(按钮查找, 0, 3);
    layout->addWidget(透明标签36, 1, 0);
    layout->addWidget(编辑框数量, 1, 1);
    layout->addWidget(编辑框单位1, 1, 2);
    layout->addWidget(透明标签15, 2, 0);
    layout->addWidget(编辑框每次, 2, 1);
    layout->addWidget(组合框剂量, 2, 2);
    layout->addWidget(透明标签27, 3, 0);
    layout->addWidget(组合框方法, 3, 1);
    layout->addWidget(组合框次数, 3, 2);
    auto* actions = new QHBoxLayout;
    actions->addWidget(按钮添加);
    actions->addWidget(按钮修改库存);
    layout->addLayout(actions, 4, 1, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
}

void ReceptionWindow::BuildPrescriptionArea() {
    // Two pointers to one grid: a change made through PrescriptionGrid is a change to 高级表格2 as
    // well.
    PrescriptionGrid = 高级表格2 = MakeGrid(this, QStringLiteral("PrescriptionGrid"));
    PrescriptionGrid->setGeometry(384, 185, 629, 457);
}

void ReceptionWindow::BuildBottomButtons() {
    按钮查看记录 = MakeButton(this, QStringLiteral("按钮查看记录"), QStringLiteral("查看记录"));
    按钮药品入库 = MakeButton(this, QStringLiteral("按钮药品入库"), QStringLiteral("药品入库"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除"));
    按钮清空 = MakeButton(this, QStringLiteral("按钮清空"), QStringLiteral("清空"));
    按钮打印预览 = MakeButton(this, QStringLiteral("按钮打印预览"), QStringLiteral("打印预览"));
    按钮打印 = MakeButton(this, QStringLiteral("按钮打印"), QStringLiteral("打印"));
    const std::array<QPushButton*, 6> leftToRight = {按钮查看记录, 按钮药品入库, 按钮删除,
                                                     按钮清空,     按钮打印预览, 按钮打印};
    // x[i] belongs to leftToRight[i], so both arrays keep the same order. With a width of 75 the
    // first button ends at 526 and the next begins at 535; a wider button would have to fit that
    // gap of 9.
    const std::array<int, 6> x = {451, 535, 619, 703, 787, 875};
    for (size_t i = 0; i < leftToRight.size(); ++i)
        leftToRight[i]->setGeometry(x[i], 648, 75, 24);
}

void ReceptionWindow::BuildChargeArea() {
    QWidget* box = 分组框5 = PlacedGroupBox(this, QStringLiteral("分组框5"), QString(), {384, 677, 629, 49});
    透明标签10 = MakeLabel(box, QStringLiteral("透明标签10"), QStringLiteral("费用总计："));
    编辑框总计 = MakeReadOnlyBox(box, QStringLiteral("编辑框总计"));
    透明标签29 = MakeLabel(box, QStringLiteral("透明标签29"), QStringLiteral("已付款："));
    编辑框已付款 = MakeEdit(box, QStringLiteral("编辑框已付款"));
    透明标签33 = MakeLabel(box, QStringLiteral("透明标签33"), QStringLiteral("欠费："));
    编辑框欠费 = MakeEdit(box, QStringLiteral("编辑框欠费"));
    for (QLineEdit* amount : {编辑框已付款, 编辑框欠费})
        SetInputRule(amount, InputRule::NonNegativeDecimal);
    for (QLineEdit* amount : {编辑框总计, 编辑框已付款, 编辑框欠费})
        amount->setAlignment(Qt::AlignCenter);
    编辑框总计->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    编辑框欠费->setStyleSheet(QStringLiteral("color: #C00000;"));
    // The QPoint here is a pair of left edge and width, not a position. The entry {74, 80} puts
    // the total box from 74 to 154, and the next label starts at 168; top and height are the same
    // for the whole row.
    const std::array<std::pair<QWidget*, QPoint>, 6> row = {{{透明标签10, {8, 66}},
                                                             {编辑框总计, {74, 80}},
                                                             {透明标签29, {168, 52}},
                                                             {编辑框已付款, {220, 80}},
                                                             {透明标签33, {316, 40}},
                                                             {编辑框欠费, {356, 80}}}};
    for (const auto& [control, xAndWidth] : row)
        control->setGeometry(xAndWidth.x(), 14, xAndWidth.y(), 24);

    // Both totals are kept whatever the role. 编辑框总计 shows the one that is charged, while
    // AddVisitRow stores the two together.
    编辑框正常总价 = MakeCarrierBox(box, QStringLiteral("编辑框正常总价"));
    编辑框医改价总价 = MakeCarrierBox(box, QStringLiteral("编辑框医改价总价"));
    超级按钮保存 = MakeButton(box, QStringLiteral("超级按钮保存"), QStringLiteral("保  存"));
    超级按钮保存->setGeometry(504, 14, 101, 26);
    超级按钮保存->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
}

// This order also steers the Enter key: 编辑框症状及体征 passes on to the diagnosis and 编辑框查找 to the
// temperature because those follow them here. Moving an entry changes where Enter leads.
void ReceptionWindow::SetFocusOrder() {
    // A visit from the keyboard: the patient (with 添加到患者信息库 beside the card number), the
    // record, the drug entry, the charge and 保存; then the rest of the window's controls.
    SetTabChain({编辑框姓名,   组合框性别,       编辑框年龄,     编辑框住址, 编辑框电话,   编辑框农合证号,
                 按钮添加信息, 编辑框查找,       编辑框体温,     编辑框心率, 编辑框收缩压, 编辑框舒张压,
                 编辑框主诉,   编辑框症状及体征, 编辑框初步诊断, 编辑框用药, 按钮查找,     编辑框数量,
                 编辑框每次,   组合框剂量,       组合框方法,     组合框次数, 按钮添加,     编辑框已付款,
                 编辑框欠费,   超级按钮保存,     按钮找人,       按钮2,      按钮修改库存, PrescriptionGrid,
                 按钮删除,     按钮清空,         按钮打印预览,   按钮打印,   按钮查看记录, 按钮药品入库,
                 高级表格1,    编辑框总计});
}

void ReceptionWindow::SetKeyRules() {
    // Enter moves on as Tab does and presses a focused button; Esc never closes the visit.
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    ShowDefaultLookWhileFocused(按钮查找);
    ShowDefaultLookWhileFocused(按钮添加);
    // The multi-line box gives Enter to the diagnosis, next in the focus order.
    OnEnterKeyOrMoveOn(编辑框症状及体征, [] { return AfterEnter::MoveOn; });
    // A search text typed for the patient picker is looked up at Enter; an empty box passes on.
    // With a patient picked the record comes next, so the next Enter does not search again.
    OnEnterKeyOrMoveOn(编辑框查找, [this] {
        if (编辑框查找->text().isEmpty()) return AfterEnter::MoveOn;
        // The click runs OpenPatientPicker before it returns, so the test of id below already sees
        // the key of a patient handed back by the picker.
        if (按钮找人->isEnabled()) 按钮找人->click();
        return id->text().isEmpty() ? AfterEnter::Stay : AfterEnter::MoveOn;
    });
    // A paid amount of "0.00" is emptied at a click, so the amount can be typed at once.
    编辑框已付款->installEventFilter(this);
}

void ReceptionWindow::EnableOpeningButtons() {
    // Buttons whose window is not part of this program yet stay disabled.
    按钮找人->setEnabled(IsWindowAvailable(WindowRef::PatientPickerWindow));
    按钮查找->setEnabled(IsWindowAvailable(WindowRef::PrescriptionDrugPickerWindow));
    按钮修改库存->setEnabled(IsWindowAvailable(WindowRef::StockEditorWindow));
    按钮药品入库->setEnabled(IsWindowAvailable(WindowRef::StockInWindow));
    // The leader gets the reduced query; everyone else the full one (through the prompt).
    按钮查看记录->setEnabled(IsWindowAvailable(IsLeader() ? WindowRef::ReducedRegistrationQueryWindow
                                                          : WindowRef::RegistrationQueryWindow));
}

// textChanged fires for text written by program as well as for typing, so a setText on one of
// these boxes starts its handler; it does not fire when the text stays the same. Where the handler
// has to run even then, the code writes through WriteAsChanged. activated, by contrast, fires for
// a user's choice and not for setCurrentIndex, so presetting the usage leaves the frequency alone.
void ReceptionWindow::ConnectHandlers() {
    connect(时钟1, &QTimer::timeout, this, [this] { RefreshClock(); });
    connect(编辑框姓名, &QLineEdit::textChanged, this, [this] { LookUpPatientByName(); });
    connect(编辑框患者ID, &QLineEdit::textChanged, this, [this] { ShowVisitHistory(); });
    connect(按钮找人, &QPushButton::clicked, this, [this] { OpenPatientPicker(); });
    connect(按钮添加信息, &QPushButton::clicked, this, [this] { AddPatient(); });
    connect(按钮2, &QPushButton::clicked, this, [this] { UpdatePatient(); });
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this] { OpenPastVisit(); });
    connect(按钮查看记录, &QPushButton::clicked, this, [this] { OpenVisitRecords(); });
    connect(按钮药品入库, &QPushButton::clicked, this, [this] { OpenStockIn(); });

    connect(按钮查找, &QPushButton::clicked, this, [this] { FindDrug(); });
    connect(编辑框药品序号, &QLineEdit::textChanged, this, [this] { LoadDrugForEntry(); });
    connect(编辑框数量, &QLineEdit::textChanged, this, [this] { CheckQuantityAgainstStock(); });
    connect(组合框方法, &QComboBox::activated, this, [this] { DefaultFrequencyForUsage(); });
    connect(按钮添加, &QPushButton::clicked, this, [this] { AddPrescriptionLine(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeletePrescriptionLine(); });
    connect(按钮清空, &QPushButton::clicked, this, [this] { ClearPrescription(); });
    connect(编辑框总计, &QLineEdit::textChanged, this, [this] { ResetDebtToTotal(); });
    connect(编辑框已付款, &QLineEdit::textChanged, this, [this] { ComputeDebt(); });
    connect(按钮修改库存, &QPushButton::clicked, this, [this] { OpenStockEditor(); });
    connect(按钮打印, &QPushButton::clicked, this, [this] { PrintPrescription(); });
    connect(按钮打印预览, &QPushButton::clicked, this, [this] { PreviewPrescription(); });

    connect(超级按钮保存, &QPushButton::clicked, this, [this] { SaveVisit(); });
}

// Matches the exact text 0.00, so 0 or 10.00 stays as it is. The clearing changes the text and
// thereby runs ComputeDebt. The press itself is passed on, so the box still takes the focus and
// places its cursor.
bool ReceptionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 编辑框已付款 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        编辑框已付款->text() == QStringLiteral("0.00"))
        编辑框已付款->clear();
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// ---------------------------------------------------------------------------------------------
// Patient data and visit history

void ReceptionWindow::RefreshClock() {
    // The first call starts the timer. Later calls, from a tick or from StoreVisit, find it active
    // and leave its rhythm alone.
    if (!时钟1->isActive()) 时钟1->start(1000);
    // The clock is read once for both labels, so the time and the visit day cannot fall on
    // different sides of midnight.
    const QDateTime now = Now();
    tm时间->setText(DateTimeText(now));
    // The visit day follows the calendar: a window left open over midnight shows the new day.
    shijian->setText(DateText(now));
}

void ReceptionWindow::SetUpHistoryGrid() {
    高级表格1->SetRowCount(1);
    高级表格1->SetHeaderRow({{QStringLiteral("门诊号"), 50},
                             {QStringLiteral("姓名"), 65},
                             {QStringLiteral("就诊时间"), 85},
                             {QStringLiteral("临床诊断"), 140}});
    高级表格1->AlignBlock(0, 0, 0, 3, 2);
}

void ReceptionWindow::FillDoseUnitBox() {
    QStringList units;
    if (!ReadPickList(数据库连接1, QStringLiteral("剂量单位"), QStringLiteral("单位"), &units))
        SayReadFailure(QStringLiteral("剂量单位"));
    // Filling an empty combo box makes Qt select its first entry. The blocker keeps that passing
    // choice from any listener; the constructor sets the intended unit afterwards.
    const QSignalBlocker block(组合框剂量);
    组合框剂量->addItems(units);
}

void ReceptionWindow::FillUsageBox() {
    QStringList usages;
    if (!ReadPickList(数据库连接1, QStringLiteral("用法"), QStringLiteral("用法"), &usages))
        SayReadFailure(QStringLiteral("用法"));
    const QSignalBlocker block(组合框方法);
    // Clearing first means that a second call replaces the list and does not double it. After a
    // failed read usages is empty, so the box stays empty too.
    组合框方法->clear();
    组合框方法->addItems(usages);
}

// The number shown is a proposal, not a reservation: another program may store a visit under it
// while the form is being filled in. StoreVisit therefore checks it again under the write lock.
void ReceptionWindow::NextVisitNumber() {
    // The database finds the largest number; no walk over every visit.
    const bool read = 记录集1.Open(QStringLiteral("select max(门诊号) from 病历资料库")) && !记录集1.Failed();
    // Read before the set is closed, and used just when the read succeeded. A largest number of 41
    // shows 42.
    const qint64 largest = 记录集1.ReadInteger(1);
    记录集1.Close();
    // An unread number is shown as none, never as a guess: the save then takes the next free one.
    透明标签门诊号1->setText(read ? QString::number(largest + 1) : QString());
    shijian->setText(DateText(Now()));
    if (!read) SayReadFailure(QStringLiteral("门诊号"));
}

// Outside a read step unreadInStep_ holds no list and the failure is shown at once. Inside a step
// the name is collected for one joint message, and a name already collected is not added twice, so
// a history that fails two times in TakePickedPatient is named once.
void ReceptionWindow::SayReadFailure(const QString& what) {
    if (!unreadInStep_)
        ShowReadFailure(数据库连接1, what, this);
    else if (!unreadInStep_->contains(what))
        unreadInStep_->append(what);
}

// An empty list, as opposed to no list, marks a step as running. Steps do not nest: a second call
// before EndReadStep would throw away the names collected so far.
void ReceptionWindow::BeginReadStep() {
    unreadInStep_.emplace();
}

void ReceptionWindow::EndReadStep(bool say) {
    // The exchange ends the step before the message appears, so a failure reported from then on is
    // shown directly and not collected into a list nobody reads. value_or covers a call without a
    // running step.
    const QStringList unread = std::exchange(unreadInStep_, std::nullopt).value_or(QStringList());
    if (say && !unread.isEmpty()) ShowReadFailure(数据库连接1, unread.join(QStringLiteral("、")), this);
}

// Runs at every change of the name, so a name typed in pieces is looked up at each of them. The
// record boxes are emptied first because they belong to the patient named before. Writing 编辑框患者ID
// at the end is what brings the visit history up to date, so callers need not list it themselves.
void ReceptionWindow::LookUpPatientByName() {
    // Boxes already empty are left alone: clearing the multi-line box rebuilds its document.
    for (QLineEdit* box : {编辑框心率, 编辑框主诉, 编辑框体温, 编辑框初步诊断, 编辑框收缩压, 编辑框舒张压})
        if (!box->text().isEmpty()) box->clear();
    if (!编辑框症状及体征->document()->isEmpty()) 编辑框症状及体征->clear();
    const QString name = 编辑框姓名->text();
    // Kept in step with the name here, since the patient row and the visit row both take their
    // short code from this box.
    编辑框简码->setText(PinyinInitials(name).toUpper());

    // Namesakes: the oldest row wins, a fixed order. No patient has an empty name: an emptied box
    // (the form made ready for the next patient) is not looked up.
    const bool read =
        name.isEmpty() ||
        记录集1.Open(
            QStringLiteral(
                "select 性别, 年龄, 家庭住址, 参合证号, ID from 患者资料库 where 姓名 = ? order by ID"),
            {name});
    if (!read) {
        // What was typed stays; the key of the name before is no key for this one.
        记录集1.Close();
        id->clear();
        编辑框患者ID->clear();
        SayReadFailure(QStringLiteral("患者资料"));
        return;
    }
    // An empty name skips the query above, so nothing was opened for it; the name is tested before
    // the record set is asked for a row. Not found and empty then go the same way: the boxes below
    // are emptied.
    const bool found = !name.isEmpty() && 记录集1.HasRow();
    const QString sex = found ? 记录集1.ReadText(QStringLiteral("性别")) : QString();
    const int sexIndex = 组合框性别->findText(sex);
    // An index of -1 deselects. A stored sex that is not in the list ends there as well, since
    // findText returns -1 for it, so the sex of the patient before never stays on show.
    组合框性别->setCurrentIndex(sex.isEmpty() ? -1 : sexIndex);
    编辑框年龄->setText(found ? 记录集1.ReadText(QStringLiteral("年龄")) : QString());
    编辑框住址->setText(found ? 记录集1.ReadText(QStringLiteral("家庭住址")) : QString());
    编辑框农合证号->setText(found ? 记录集1.ReadText(QStringLiteral("参合证号")) : QString());
    const QString key = found ? 记录集1.ReadText(QStringLiteral("ID")) : QString();
    // The key is held in a local string, so the set can be closed before the write to 编辑框患者ID
    // starts another read of the file.
    记录集1.Close();
    id->setText(key);
    // When the key is the same as before, the text does not change and the history is not read
    // again. An empty key empties the history through the same handler.
    编辑框患者ID->setText(key);
}

void ReceptionWindow::ShowVisitHistory() {
    const QString key = 编辑框患者ID->text();
    if (key.isEmpty()) {
        // No patient, no history: an earlier visit of another patient must not stay open to reuse.
        高级表格1->SetRowCount(1);
        return;
    }
    // A record set of its own: this handler runs in the middle of methods that work with 记录集1,
    // which they can go on using afterwards.
    RecordSet visits(数据库连接1);
    const bool opened =
        visits.Open(QStringLiteral("select 门诊号, 姓名, 就诊日期, 临床诊断 from 病历资料库 where 患者ID = ? "
                                   "order by 门诊号 desc"),
                    {key});
    // One pass over the rows: a record count would run the query a second time.
    QList<std::array<QString, 4>> rows;
    for (; opened && visits.HasRow(); visits.Next())
        rows.append(
            {visits.ReadText(1), visits.ReadText(2), VisitDayText(visits.ReadText(3)), visits.ReadText(4)});
    // A loop that stopped on a read error looks the same as one that ran out of rows, so Failed
    // has to tell a short history from a broken one.
    const bool read = opened && !visits.Failed();
    visits.Close();
    if (!read) {
        // The visits shown before are another patient's.
        高级表格1->SetRowCount(1);
        SayReadFailure(QStringLiteral("既往就诊史"));
        return;
    }
    const int count = int(rows.size());
    // Row 0 is the header, so visit i lies in grid row i and comes from rows[i - 1]: three visits
    // make four rows, with rows[0] in row 1. The newest visit number is on top, as the query
    // sorts.
    高级表格1->SetRowCount(count + 1);
    // Without a visit there is no row 1 that could be aligned.
    if (count > 0) 高级表格1->AlignBlock(1, 1, count, 3, 1);
    for (int i = 1; i <= count; ++i)
        for (int c = 0; c < 4; ++c)
            高级表格1->SetCell(i, c, rows[i - 1][c]);
}

void ReceptionWindow::AddPatient() {
    const QString name = 编辑框姓名->text();
    const QString card = 编辑框农合证号->text();
    // Address and telephone are not asked for; a patient can be added without them.
    if (FirstEmptyBox({编辑框姓名, 组合框性别, 编辑框年龄, 编辑框农合证号})) {
        ShowMessage(QStringLiteral("姓名、性别、年龄、农合证号必填项"), 0, QStringLiteral("信息不完整"),
                    this);
        return;
    }
    // Name and card number together decide whether a patient is already known. The same name with
    // another card number counts as a different person and is added.
    const bool read = 记录集1.Open(
        QStringLiteral("select ID from 患者资料库 where 姓名 = ? and 参合证号 = ?"), {name, card});
    const bool exists = 记录集1.HasRow();
    记录集1.Close();
    if (!read) {
        // Not known to be new: adding might make a second copy of the patient.
        ShowMessage(QStringLiteral("添加失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
        return;
    }
    if (exists) {
        ShowMessage(QStringLiteral("该患者已存在，请不要重复添加！"), 64, QStringLiteral("提示!"), this);
        return;
    }

    // Any result other than RowChange::Done counts as not stored and leads to the failure message.
    const bool stored = AddPatientRow(记录集1, {.姓名 = name,
                                                .年龄 = 编辑框年龄->text(),
                                                .参合证号 = card,
                                                .性别 = 组合框性别->currentText(),
                                                .家庭住址 = 编辑框住址->text(),
                                                .拼音简码 = 编辑框简码->text(),
                                                .电话 = 编辑框电话->text()}) == RowChange::Done;
    if (stored)
        ShowMessage(QStringLiteral("添加成功!"), 48, QStringLiteral("患者资料"), this);
    else
        ShowMessage(QStringLiteral("添加失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);

    // The row just stored (the newest of that name and card), not an older namesake.
    const bool keyRead = 记录集1.Open(
        QStringLiteral("select ID from 患者资料库 where 姓名 = ? and 参合证号 = ? order by ID desc"),
        {name, card});
    // Without a matching row the key stays empty, and SaveVisit then turns the visit away until a
    // patient has been added or picked.
    const QString key = 记录集1.HasRow() ? 记录集1.ReadText(QStringLiteral("ID")) : QString();
    记录集1.Close();
    id->setText(key);
    // Writing the new key also lists the visit history, through the handler of this box.
    编辑框患者ID->setText(key);
    // A failed add has said that the file failed it.
    if (stored && !keyRead) SayReadFailure(QStringLiteral("患者ID"));
}

// Works on the row whose key stands in id, and returns silently when the key, the name, the age or
// the card number is empty. The stored row is read first to tell three cases apart: the patient is
// gone, nothing has changed, or something differs. Just the last one asks the user and writes.
void ReceptionWindow::UpdatePatient() {
    if (编辑框姓名->text().isEmpty() || 编辑框年龄->text().isEmpty() || 编辑框农合证号->text().isEmpty() ||
        id->text().isEmpty())
        return;
    const bool read = 记录集1.Open(
        QStringLiteral("select 姓名, 参合证号, 性别, 年龄, 家庭住址 from 患者资料库 where ID = ?"),
        {KeyValue(id->text())});
    if (!read) {
        记录集1.Close();
        ShowMessage(QStringLiteral("修改失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
        return;
    }
    if (!记录集1.HasRow()) {
        记录集1.Close();
        ShowMessage(QStringLiteral("该患者已不在患者信息库中，请点击添加到患者信息库！"), 48,
                    QStringLiteral("提示!"), this);
        return;
    }
    // Copied out before the set is closed; the question below names the patient as stored, not as
    // typed.
    const QString storedName = 记录集1.ReadText(QStringLiteral("姓名"));
    const bool unchanged = storedName == 编辑框姓名->text() &&
                           记录集1.ReadText(QStringLiteral("参合证号")) == 编辑框农合证号->text() &&
                           记录集1.ReadText(QStringLiteral("性别")) == 组合框性别->currentText() &&
                           记录集1.ReadText(QStringLiteral("年龄")) == 编辑框年龄->text() &&
                           记录集1.ReadText(QStringLiteral("家庭住址")) == 编辑框住址->text();
    // Closed before the messages below, so that no read stays open on the file while a box waits
    // for the user.
    记录集1.Close();
    if (unchanged) {
        ShowMessage(QStringLiteral("该患者信息未改变！"), 64, QStringLiteral("提示!"), this);
        return;
    }
    if (ShowMessage(QStringLiteral("患者") + storedName + QStringLiteral("的信息已改变，确定修改吗？"), 49,
                    QStringLiteral("提示!"), this) != MessageOk)
        return;
    const bool stored = UpdatePatientRow(记录集1, id->text(),
                                         {.姓名 = 编辑框姓名->text(),
                                          .年龄 = 编辑框年龄->text(),
                                          .参合证号 = 编辑框农合证号->text(),
                                          .性别 = 组合框性别->currentText(),
                                          .家庭住址 = 编辑框住址->text(),
                                          .拼音简码 = 编辑框简码->text()}) == RowChange::Done;
    if (stored)
        ShowMessage(QStringLiteral("修改成功!"), 48, QString(), this);
    else
        ShowMessage(QStringLiteral("修改失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
}

void ReceptionWindow::OpenPatientPicker() {
    if (!SearchTextFits(编辑框查找, PatientNameBytes, this)) return;
    // Set before the window opens, so that the picker can tell which window asked for it.
    AppState.PatientPickerMode = PatientPickerOpener::Reception;
    OpenModal(WindowRef::PatientPickerWindow, this);
}

void ReceptionWindow::OpenPastVisit() {
    // Negative when the cursor is on no visit, and then nothing is opened.
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    AppState.VisitViewMode = VisitViewOpener::ReceptionHistory;
    编辑框门诊号2->setText(高级表格1->GetCell(row, 0));
    // This window does not block the form, so the doctor can go on typing while a past visit is
    // open. What it hands back arrives later, through TakePastVisitRecord and TakePastVisitLines.
    OpenModeless(WindowRef::VisitViewWindow, this, 编辑框门诊号2->text());
}

void ReceptionWindow::OpenVisitRecords() {
    OpenRegistrationQuery(this);
}

void ReceptionWindow::OpenStockIn() {
    OpenModal(WindowRef::StockInWindow, this);
}

// ---------------------------------------------------------------------------------------------
// Prescription, charge and debt

void ReceptionWindow::SetUpPrescriptionGrid() {
    Grid* grid = PrescriptionGrid;
    const bool leader = IsLeader();
    // The header is written while it is still row 0; the title row inserted above it then pushes
    // it to row 1. Merging and aligning address rows 0 and 1, so they have to wait until both rows
    // exist.
    grid->SetRowCount(1);
    // The column order is part of the stored data: AddVisitRow and TakePastVisitLines copy the
    // values of a line by column number, from 1 upwards. A column moved here would put stored
    // values under the wrong heading. Width 0 hides the price and total of the other role without
    // changing the numbering.
    grid->SetHeaderRow({{QString(), 40},
                        {QStringLiteral("药品名称"), 150},
                        {QStringLiteral("规格"), 90},
                        {QStringLiteral("数量"), 40},
                        {QStringLiteral("单位"), 40},
                        {QStringLiteral("单价"), leader ? 0 : 50},
                        {QStringLiteral("单价"), leader ? 50 : 0},
                        {QStringLiteral("用法"), 156},
                        {QStringLiteral("合计"), leader ? 0 : 60},
                        {QStringLiteral("总计"), leader ? 60 : 0},
                        {QStringLiteral("ID"), 0}});
    // The title row goes above the header row.
    grid->InsertRow(0);
    grid->SetFixedRows(FirstLineRow);
    grid->MergeBlock(0, 0, 0, 9);
    grid->AlignBlock(0, 0, 1, 10, 2);
    grid->SetCell(0, 0, AppState.ClinicName + QStringLiteral("祝您早日康复！"));
}

void ReceptionWindow::FindDrug() {
    if (!SearchTextFits(编辑框用药, DrugNameBytes, this)) return;
    // The picker lists nothing and hands nothing back unless this mode is Reception, so it is set
    // before the window opens.
    AppState.DrugPickerMode = DrugPickerOpener::Reception;
    OpenModal(WindowRef::PrescriptionDrugPickerWindow, this);
    // Reached once the picker has closed, whether or not a drug was picked; the quantity is the
    // next thing to type.
    编辑框数量->setFocus();
}

// Runs when the key in 编辑框药品序号 changes. The local strings start out empty, so an empty key, a key
// without a stock row and a failed read all empty the drug boxes. AddPrescriptionLine uses this by
// clearing the key, which costs no query.
void ReceptionWindow::LoadDrugForEntry() {
    const QString key = 编辑框药品序号->text();
    bool found = false;
    bool read = true;
    QString name, strength, unit, price, reformPrice, maker, stock;
    if (!key.isEmpty()) {
        read = 记录集1.Open(QStringLiteral("select * from 库存表 where 药品ID = ?"), {key});
        found = 记录集1.HasRow();
        if (found) {
            name = 记录集1.ReadText(QStringLiteral("商品名"));
            strength = 记录集1.ReadText(QStringLiteral("规格"));
            unit = 记录集1.ReadText(QStringLiteral("处方单位"));
            price = 记录集1.ReadText(QStringLiteral("处方价"));
            reformPrice = 记录集1.ReadText(QStringLiteral("医改价"));
            maker = 记录集1.ReadText(QStringLiteral("生产厂家"));
            stock = 记录集1.ReadText(QStringLiteral("最新库存"));
        }
        // Closed before the boxes are written and before a message can appear; the values are
        // already in local strings.
        记录集1.Close();
    }
    编辑框药品名称->setText(name);
    编辑框规格->setText(strength);
    编辑框单位->setText(unit);
    编辑框单位1->setText(unit);
    编辑框处方价->setText(price);
    编辑框医改价->setText(reformPrice);
    编辑框厂家->setText(maker);
    // The stock box has to be filled before the check at the end of this method, which compares
    // the quantity with the text of this box.
    编辑框库存->setText(stock);
    // The boxes of the drug before are emptied (they are not this drug's); the quantity stays.
    if (!read) SayReadFailure(QStringLiteral("库存记录"));
    // A quantity typed before this drug was picked must fit this drug's stock too.
    if (found && !编辑框数量->text().isEmpty()) CheckQuantityAgainstStock();
}

// Runs at every change of the quantity, so with a stock of 20 the entry 25 passes at its first
// digit and is refused and cleared at the second. It looks at this entry alone: lines of the same
// drug already in the grid are counted by AddPrescriptionLine and again before saving.
void ReceptionWindow::CheckQuantityAgainstStock() {
    if (AmountExceeds(AmountOf(编辑框数量->text()), AmountOf(编辑框库存->text()))) {
        ShowMessage(QStringLiteral("库存不足，请更改数量或选择其他药品！"), 48, QStringLiteral("提示！"),
                    this);
        编辑框数量->clear();
    }
}

void ReceptionWindow::DefaultFrequencyForUsage() {
    // The position is the row in the 用法 table, the value an index in 组合框次数. The first usage gives
    // 2, 每日三次; the fourth gives 6, the empty entry; the seventh gives 3, 每日四次. The pairing rests
    // on table order alone, so reordering the usages gives them each other's defaults.
    static const int frequencyByUsage[] = {2, 1, 0, 6, 5, 5, 3, 6, 4};
    const int usage = 组合框方法->currentIndex();
    // Usages beyond the nine in the table, and no selection, leave the frequency as it is.
    if (usage >= 0 && usage < int(std::size(frequencyByUsage)))
        组合框次数->setCurrentIndex(frequencyByUsage[usage]);
}

// Checks first and changes afterwards: the grid is untouched until the entry is complete, a line
// is free and the stock covers the drug. After a refusal the entry boxes keep their text, except
// for a quantity that exceeds the stock, which is cleared.
void ReceptionWindow::AddPrescriptionLine() {
    Grid* grid = PrescriptionGrid;
    // The name box is filled when a drug is loaded, so text in 编辑框用药 alone, without a picked drug,
    // does not count as a complete entry.
    if (编辑框药品名称->text().isEmpty() || 编辑框数量->text().isEmpty() || 编辑框每次->text().isEmpty()) {
        ShowMessage(QStringLiteral("用药资料不完整，请完善!"), 48, QStringLiteral("提示!"), this);
        return;
    }
    // RowCount includes the title and header rows, hence the added FirstLineRow. The message
    // spells out 14 while the test uses the constant, here and in PrescriptionCanBeDispensed, so a
    // changed limit means changing both texts as well.
    if (grid->RowCount() >= FirstLineRow + PrescriptionBlock::Lines) {
        ShowMessage(QStringLiteral("用药太多了，很危险!单次最多可使用14种药品！"), 48,
                    QStringLiteral("特别注意!"), this);
        return;
    }
    // The same drug on earlier lines shares the stock with this one.
    const QString key = 编辑框药品序号->text();
    double held = 0;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row)
        if (grid->GetCell(row, ColumnDrugKey) == key) held += AmountOf(grid->GetCell(row, ColumnQuantity));
    const double quantity = AmountOf(编辑框数量->text());
    // With a stock of 20 and 12 already prescribed, a new quantity of 10 makes 22 and is refused,
    // although 10 alone would fit; the message then names the 12 already in the prescription.
    if (AmountExceeds(quantity + held, AmountOf(编辑框库存->text()))) {
        const QString shortOfStock = QStringLiteral("库存不足，请更改数量或选择其他药品！");
        ShowMessage(held > 0 ? QStringLiteral("处方中已有此药品") + NumberText(held) + 编辑框单位->text() +
                                   QStringLiteral("，") + shortOfStock
                             : shortOfStock,
                    48, QStringLiteral("提示！"), this);
        编辑框数量->clear();
        return;
    }

    // The old row count is the index of the new row. The first line goes into row 2 and gets the
    // number 2 + 1 - 2 = 1.
    const int row = grid->RowCount();
    grid->SetRowCount(row + 1);
    grid->SetCell(row, ColumnNumber, QString::number(row + 1 - FirstLineRow));
    grid->SetCell(row, ColumnName, 编辑框药品名称->text());
    grid->SetCell(row, ColumnStrength, 编辑框规格->text());
    grid->SetCell(row, ColumnQuantity, 编辑框数量->text());
    grid->SetCell(row, ColumnUnit, 编辑框单位->text());
    // Both prices go into the line whatever the role, because both totals are computed from it and
    // stored. The line keeps these copies when the drug boxes are cleared below.
    grid->SetCell(row, ColumnPrice, 编辑框处方价->text());
    grid->SetCell(row, ColumnReformPrice, 编辑框医改价->text());
    // The usage is one text: dose and unit joined, then usage and frequency, with two spaces
    // before each of them. A dose of 2 at 每日三次 starts with 2 and the unit and ends with 每日三次. An
    // empty frequency leaves its two spaces at the end.
    grid->SetCell(row, ColumnUsage,
                  编辑框每次->text() + 组合框剂量->currentText() + QStringLiteral("  ") +
                      组合框方法->currentText() + QStringLiteral("  ") + 组合框次数->currentText());
    grid->SetCell(row, ColumnTotal, NumberText(quantity * AmountOf(编辑框处方价->text())));
    grid->SetCell(row, ColumnReformTotal, NumberText(quantity * AmountOf(编辑框医改价->text())));
    grid->SetCell(row, ColumnDrugKey, key);
    for (int column : {ColumnName, ColumnStrength, ColumnReformPrice, ColumnUsage})
        grid->AlignBlock(FirstLineRow, column, grid->RowCount() - 1, column, 1);

    // The order counts: the quantity is cleared before the stock, so its check never compares a
    // typed quantity with an emptied stock box. Clearing 编辑框药品序号 runs LoadDrugForEntry with an
    // empty key, which also empties the two unit boxes that are not in this list.
    for (QLineEdit* box : {编辑框药品名称, 编辑框厂家, 编辑框处方价, 编辑框医改价, 编辑框规格, 编辑框每次,
                           编辑框数量, 编辑框库存, 编辑框药品序号})
        box->clear();
    RecomputePrescriptionTotals();
    编辑框用药->setFocus();
    编辑框用药->clear();
    编辑框行数->setText(QString::number(grid->RowCount()));
}

// Works out every line again from its quantity and price, so it can be called after any change to
// the grid, whatever the total cells held. Lines of 3 at 1.25 and 2 at 0.8 give 3.75 and 1.6,
// together 5.35.
void ReceptionWindow::RecomputePrescriptionTotals() {
    Grid* grid = PrescriptionGrid;
    double total = 0;
    double reformTotal = 0;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const double quantity = AmountOf(grid->GetCell(row, ColumnQuantity));
        grid->SetCell(row, ColumnTotal, NumberText(quantity * AmountOf(grid->GetCell(row, ColumnPrice))));
        // The sum takes the cell just written and not the raw product, so the charge adds up the
        // figures shown in the grid.
        total += AmountOf(grid->GetCell(row, ColumnTotal));
        grid->SetCell(row, ColumnReformTotal,
                      NumberText(quantity * AmountOf(grid->GetCell(row, ColumnReformPrice))));
        reformTotal += AmountOf(grid->GetCell(row, ColumnReformTotal));
    }
    编辑框正常总价->setText(MoneyText(RoundToCents(total)));
    编辑框医改价总价->setText(MoneyText(RoundToCents(reformTotal)));
    // Both totals are written first, since the charge is read back from one of these two boxes.
    // The role decides which one the patient pays.
    const QString charge = IsLeader() ? 编辑框医改价总价->text() : 编辑框正常总价->text();
    // A plain setText would start no handler when the charge stays the same, for example after one
    // line has been replaced by another of equal price. The debt is worked out again in that case
    // too, which also replaces a debt typed by hand.
    WriteAsChanged(编辑框总计, charge, [this] { ResetDebtToTotal(); });
}

void ReceptionWindow::DeletePrescriptionLine() {
    Grid* grid = PrescriptionGrid;
    const int row = grid->CurrentDataRow();
    // No line under the cursor, nothing to delete.
    if (row < 0) return;
    grid->DeleteRow(row);
    for (int r = FirstLineRow; r < grid->RowCount(); ++r)
        grid->SetCell(r, ColumnNumber, QString::number(r + 1 - FirstLineRow));
    RecomputePrescriptionTotals();
    编辑框行数->setText(QString::number(grid->RowCount()));
}

void ReceptionWindow::ClearPrescription() {
    // Without lines the method returns before the totals are recomputed, so a charge and debt
    // already on show are not rewritten.
    if (PrescriptionGrid->RowCount() <= FirstLineRow) return;
    // Cutting the grid to FirstLineRow rows drops the lines and keeps the title and the header.
    PrescriptionGrid->SetRowCount(FirstLineRow);
    RecomputePrescriptionTotals();
    编辑框行数->setText(QString::number(FirstLineRow));
}

void ReceptionWindow::ResetDebtToTotal() {
    // Once a paid amount is typed, a new charge leaves the difference owed, not the whole charge.
    if (!编辑框已付款->text().isEmpty())
        ComputeDebt();
    else
        编辑框欠费->setText(编辑框总计->text());
}

void ReceptionWindow::ComputeDebt() {
    // The difference is rounded to cents before it is compared, so a tiny remainder of the
    // floating-point subtraction is not shown as a debt. A charge of 35.50 with 30 paid leaves
    // 5.50; with 35.50 or 40 paid the box is emptied, so an overpayment never appears as a
    // negative debt.
    const double debt = RoundToCents(AmountOf(编辑框总计->text()) - AmountOf(编辑框已付款->text()));
    编辑框欠费->setText(AmountExceeds(debt, 0) ? MoneyText(debt) : QString());
}

void ReceptionWindow::OpenStockEditor() {
    // The editor is opened on one stock key, so a drug has to be loaded first. Its new values come
    // back through TakeEditedStock.
    if (编辑框药品序号->text().isEmpty()) {
        ShowMessage(QStringLiteral("请先查找选择药品后再修改"), 0, QStringLiteral("错误提示"), this);
        return;
    }
    AppState.StockEditorMode = StockEditorOpener::Reception;
    OpenModal(WindowRef::StockEditorWindow, this, 编辑框药品序号->text());
}

void ReceptionWindow::PrintPrescription() {
    // With the title and header alone there is nothing to print.
    if (PrescriptionGrid->RowCount() > FirstLineRow) PrescriptionGrid->Print();
}

void ReceptionWindow::PreviewPrescription() {
    if (PrescriptionGrid->RowCount() > FirstLineRow) PrescriptionGrid->PrintPreview();
}

// ---------------------------------------------------------------------------------------------
// What the windows opened from here hand back

void ReceptionWindow::TakePickedPatient(const PickedPatient& patient) {
    // The history is listed up to twice and the name looked up: a file that fails them is said once.
    BeginReadStep();
    const QString& key = patient.患者ID;
    // Suppose patient 12 is picked and an older namesake has key 5. This write lists the history
    // of 12; the name lookup below then finds 5, writes it into the box and lists that history;
    // the last write of the key puts 12 back and lists its visits again. Without that last step
    // the visit would be saved under patient 5.
    WriteAsChanged(编辑框患者ID, key, [this] { ShowVisitHistory(); });
    id->setText(key);
    // The name handler clears the record boxes and may take a namesake's key; the key is written
    // again at the end so the picked patient stays.
    WriteAsChanged(编辑框姓名, patient.姓名, [this] { LookUpPatientByName(); });
    if (组合框性别->isEditable())
        组合框性别->setEditText(patient.性别);
    else
        组合框性别->setCurrentIndex(组合框性别->findText(patient.性别));
    // These writes come after the name lookup on purpose: the lookup has just filled the same
    // boxes, perhaps from a namesake's row, and the picked patient's values have to replace them.
    编辑框年龄->setText(patient.年龄);
    编辑框住址->setText(patient.住址);
    编辑框农合证号->setText(patient.农合证号);
    // Steps above already listed the history of whatever key the box holds now.
    编辑框患者ID->setText(key);
    id->setText(key);
    // Reports what failed in the steps above in one message, after the form has taken all of the
    // patient's values.
    EndReadStep();
}

void ReceptionWindow::TakePickedDrug(const QString& stockKey) {
    // The same key again fires no change: load the drug directly so its boxes are fresh.
    WriteAsChanged(编辑框药品序号, stockKey, [this] { LoadDrugForEntry(); });
}

void ReceptionWindow::TakePastVisitRecord(const PastVisitRecord& record) {
    // Writes the record boxes and leaves the patient's data alone. Writing the name here would
    // start a lookup that empties these very boxes.
    编辑框体温->setText(record.体温);
    编辑框心率->setText(record.心率);
    编辑框收缩压->setText(record.收缩压);
    编辑框舒张压->setText(record.舒张压);
    编辑框主诉->setText(record.主诉);
    编辑框症状及体征->setPlainText(record.症状及体征);
    编辑框初步诊断->setText(record.初步诊断);
}

bool ReceptionWindow::TakePastVisitLines(const QList<QStringList>& lines) {
    // Lines only into an empty prescription (its title and header rows alone). The copied lines
    // keep their stored prices; the save tests them against the stock like typed ones.
    Grid* prescription = PrescriptionGrid;
    // False tells the caller that nothing was copied; the lines already prescribed stay as they
    // are.
    if (prescription->RowCount() > FirstLineRow) return false;
    const int n = int(lines.size());
    // Line i goes into grid row i + 1, below the title and the header: the first line, lines[0],
    // lands in row 2 with the number 1.
    for (int i = 1; i <= n; ++i) {
        prescription->InsertRow(i + 1);
        prescription->SetCell(i + 1, ColumnNumber, QString::number(i));
        // Column 0 holds the line number, so value k - 1 of the stored line goes into column k.
        // value() gives an empty text for a line with fewer values than expected, where an index
        // would run past its end.
        for (int k = 1; k <= PrescriptionBlock::ValuesPerLine; ++k)
            prescription->SetCell(i + 1, k, lines[i - 1].value(k - 1));
    }
    if (n >= 1) {
        // The same columns that AddPrescriptionLine aligns: name and strength, then reform price
        // and usage. Without lines there is no row 2 to address, hence the test.
        prescription->AlignBlock(2, 1, n + 1, 2, 1);
        prescription->AlignBlock(2, 6, n + 1, 7, 1);
    }
    // The total cells copied with the lines are overwritten here, computed from the copied
    // quantities and prices.
    RecomputePrescriptionTotals();
    编辑框行数->setText(QString::number(prescription->RowCount()));
    return true;
}

void ReceptionWindow::TakeEditedStock(const QString& stock, const QString& reformPrice,
                                      const QString& prescriptionPrice) {
    // Lines already prescribed keep their prices.
    编辑框库存->setText(stock);
    编辑框医改价->setText(reformPrice);
    编辑框处方价->setText(prescriptionPrice);
}

// ---------------------------------------------------------------------------------------------
// Saving

void ReceptionWindow::SaveVisit() {
    // 1. Record check.
    const int lines = PrescriptionGrid->RowCount() - FirstLineRow;
    // A visit without at least one prescription line is turned away, just like one without a name
    // or a diagnosis.
    if (编辑框姓名->text().isEmpty() || 编辑框初步诊断->text().isEmpty() || lines < 1) {
        ShowMessage(QStringLiteral("请完善患者一般情况及病历资料"), 48, QStringLiteral("病历资料不完整"),
                    this);
        return;
    }
    // 2. Patient check.
    if (id->text().isEmpty()) {
        ShowMessage(QStringLiteral("请先点击添加到患者信息库\r\n以方便日后查询！"), 0,
                    QStringLiteral("操作程序有误"), this);
        return;
    }
    // All checks and questions come before StoreVisit. A message box inside the transaction would
    // hold the write lock on the file for as long as the user takes to answer.
    if (!PrescriptionCanBeDispensed()) return;
    // 3. Debt question.
    if (编辑框已付款->text().isEmpty() || AmountExceeds(AmountOf(编辑框欠费->text()), 0)) {
        // An empty paid box leads to this question whatever the debt box shows; once an amount is
        // typed, just a debt above 0 does.
        if (ShowMessage(QStringLiteral("此患者有欠款，确定保存吗？"), 49, QStringLiteral("提示"), this) !=
            MessageOk)
            return;
    }
    // 4 to 7. The stock of every line and the visit row.
    qint64 nextFree = 0;
    // Both failing results return before the form is cleared, so nothing typed is lost and the
    // user can save again.
    switch (StoreVisit(&nextFree)) {
    case VisitStored::Yes:
        break;
    case VisitStored::NumberTaken:
        ShowNumberTaken(nextFree);
        return;
    case VisitStored::Failed:
        ShowFailedSave();
        return;
    }
    ShowMessage(QStringLiteral("保存成功!"), 64, QStringLiteral("提示"), this);
    ClearReception();
    // ClearReception leaves the visit number standing, so the number just used is replaced here by
    // the next one.
    NextVisitNumber();
    // ClearReception does not touch the prescription grid. The lines are cut off directly and not
    // through ClearPrescription, which would write totals into the boxes just emptied.
    PrescriptionGrid->SetRowCount(FirstLineRow);
    // The empty form waits for the next patient's name.
    编辑框姓名->setFocus();
}

// Goes from the checks that need just the grid to the one that reads the file, and stops at the
// first problem with a message. It changes nothing; the stock is lowered later, in
// LowerStockOfEveryLine.
bool ReceptionWindow::PrescriptionCanBeDispensed() {
    Grid* grid = PrescriptionGrid;
    if (grid->RowCount() - FirstLineRow > PrescriptionBlock::Lines) {
        ShowMessage(QStringLiteral("用药太多了，很危险!单次最多可使用14种药品！"), 48,
                    QStringLiteral("特别注意!"), this);
        return false;
    }

    // A line that reached the grid other than by typing (a past visit copied in) is checked here:
    // a quantity that is not a positive number would raise the stock instead of lowering it.
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const QString quantity = grid->GetCell(row, ColumnQuantity);
        // A quantity of 0 is refused as well, since it has to exceed 0. The text is tested as a
        // number before its amount is used.
        if (!IsNumberText(quantity) || !AmountExceeds(AmountOf(quantity), 0)) {
            ShowMessage(QStringLiteral("“") + grid->GetCell(row, ColumnName) + QStringLiteral("”的数量“") +
                            quantity + QStringLiteral("”不是正数，请更改数量后再保存！"),
                        48, QStringLiteral("提示！"), this);
            return false;
        }
    }

    // The lines of one drug together must fit its stock, whether typed or copied from a past visit.
    QList<QString> drugKeys;
    // QHash has no fixed order, so drugKeys keeps the keys in the order of the grid; the first
    // drug there that falls short is the one the message names.
    QHash<QString, double> prescribed;
    QHash<QString, QString> drugNames;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const QString key = grid->GetCell(row, ColumnDrugKey);
        if (!prescribed.contains(key)) drugKeys << key;
        // A key seen for the first time starts at 0. Two lines of one drug with 6 and 8 add up to
        // 14, and a stock of 10 is then too small although each line alone would fit.
        prescribed[key] += AmountOf(grid->GetCell(row, ColumnQuantity));
        drugNames.insert(key, grid->GetCell(row, ColumnName));
    }
    记录集2.Bind(数据库连接1);
    for (const QString& key : drugKeys) {
        const bool read = 记录集2.Open(QStringLiteral("select 最新库存 from 库存表 where 药品ID = ?"), {key});
        // A drug without a stock row counts as a stock of 0, so its line is refused as short. That
        // differs from a failed read, which is sorted out below before this value is used.
        const double stock = 记录集2.HasRow() ? 记录集2.ReadReal(QStringLiteral("最新库存")) : 0;
        记录集2.Close();
        if (!read) {
            // An unread stock is no stock of 0.
            ShowMessage(SaveFailedText() + FailureCause(数据库连接1), 16, QStringLiteral("错误提示"), this);
            return false;
        }
        if (AmountExceeds(prescribed.value(key), stock)) {
            ShowMessage(QStringLiteral("“") + drugNames.value(key) + QStringLiteral("”库存不足（现有库存") +
                            NumberText(stock) + QStringLiteral("），请更改数量或选择其他药品！"),
                        48, QStringLiteral("提示！"), this);
            return false;
        }
    }
    return true;
}

ReceptionWindow::VisitStored ReceptionWindow::StoreVisit(qint64* nextFree) {
    // The day of the visit is the day it is saved on, also in a window left open over midnight.
    RefreshClock();
    // The stock of every line and the visit row are stored together or not at all.
    Transaction transaction(数据库连接1);
    // Without an active transaction nothing is written. Each return from here on that comes before
    // Commit leaves the transaction uncommitted, so no part of the visit is kept.
    if (!transaction.IsActive()) return VisitStored::Failed;
    // The number shown was read when the form was made ready; another program saving into the
    // same file may have stored a visit under it since. The unit holds the write lock from here
    // on, so a number free now is still free when the visit row is added.
    const QString shown = 透明标签门诊号1->text();
    // One query answers two questions: field 1 counts the visits stored under the number shown,
    // field 2 is the largest number in use. If 42 is shown and another program has meanwhile
    // stored 42 and 43, the count is 1 and nextFree becomes 44. An empty label is bound as 0, and
    // its count is not used.
    const bool read = 记录集1.Open(
        QStringLiteral(
            "select (select count(*) from 病历资料库 where 门诊号 = ?), max(门诊号) from 病历资料库"),
        {shown.toLongLong()});
    const bool taken = 记录集1.ReadInteger(1) > 0;
    *nextFree = 记录集1.ReadInteger(2) + 1;
    记录集1.Close();
    // Tested before the number is judged, because after a failed read neither the count nor
    // nextFree means anything.
    if (!read) return VisitStored::Failed;
    // No number shown (it could not be read): the visit takes the one free now, as the lock holds.
    if (shown.isEmpty())
        透明标签门诊号1->setText(QString::number(*nextFree));
    else if (taken)
        return VisitStored::NumberTaken;
    // The chain stops at the first failure, so Commit is reached just when the stock of every line
    // has been lowered and the visit row added. The number label has to be set by then, since
    // AddVisitRow reads it.
    const bool stored = LowerStockOfEveryLine(DateTimeText(Now())) && AddVisitRow() && transaction.Commit();
    return stored ? VisitStored::Yes : VisitStored::Failed;
}

// The caller takes the time once and passes it in, so all lines of one visit carry the same time.
// Has to run inside the caller's transaction.
bool ReceptionWindow::LowerStockOfEveryLine(const QString& now) {
    Grid* grid = PrescriptionGrid;
    记录集2.Bind(数据库连接1);
    // Line by line: a drug on two lines is lowered twice, the second time from the first's result.
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const qint64 quantity = TruncateToInteger(AmountOf(grid->GetCell(row, ColumnQuantity)));
        // Stops at the first line that fails. The lines before it have been lowered by then, and
        // it is the missing commit in StoreVisit that takes them back.
        if (!LowerStockByDispensed(记录集2, grid->GetCell(row, ColumnDrugKey), quantity, now)) return false;
    }
    return true;
}

bool ReceptionWindow::AddVisitRow() {
    Grid* grid = PrescriptionGrid;
    // The values are read from the form as it stands, so StoreVisit has to bring the visit number
    // and the day up to date before this runs. 行数 is the grid's full row count: a prescription of
    // three lines is stored with 5, counting title and header.
    VisitRecord visit{
        .姓名 = 编辑框姓名->text(),
        .性别 = 组合框性别->currentText(),
        .年龄 = 编辑框年龄->text(),
        .住址 = 编辑框住址->text(),
        .参合证号 = 编辑框农合证号->text(),
        .体温 = 编辑框体温->text(),
        .心率 = 编辑框心率->text(),
        .收缩压 = 编辑框收缩压->text(),
        .舒张压 = 编辑框舒张压->text(),
        .主诉 = 编辑框主诉->text(),
        .症状及体征 = 编辑框症状及体征->toPlainText(),
        .临床诊断 = 编辑框初步诊断->text(),
        .行数 = QString::number(grid->RowCount()),
        .门诊号 = 透明标签门诊号1->text(),
        .患者ID = id->text(),
        .就诊日期 = shijian->text(),
        .总金额 = 编辑框正常总价->text(),
        .医改价总金额 = 编辑框医改价总价->text(),
        .欠费 = 编辑框欠费->text(),
        .姓名简码 = 编辑框简码->text(),
        .电话 = 编辑框电话->text(),
    };
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        // The reference points into visit.lines and is used just until the next emplace_back,
        // which may move the elements.
        auto& line = visit.lines.emplace_back();
        // Column 0, the line number, is not stored. Grid column 1 becomes line[0] and so on;
        // TakePastVisitLines undoes this shift when a visit is copied back and numbers the lines
        // afresh.
        for (int value = 1; value <= PrescriptionBlock::ValuesPerLine; ++value)
            line[value - 1] = grid->GetCell(row, value);
    }
    // The leading :: picks the free function that writes the row. Without it the name would mean
    // this member, which takes no arguments.
    return ::AddVisitRow(记录集1, visit);
}

void ReceptionWindow::ShowNumberTaken(qint64 nextFree) {
    // Kept before the label is overwritten, because the message names both the taken number and
    // the new one.
    const QString taken = 透明标签门诊号1->text();
    透明标签门诊号1->setText(QString::number(nextFree));
    // Everything typed stays; the next save uses the number now shown.
    ShowMessage(QStringLiteral("保存失败：门诊号 ") + taken +
                    QStringLiteral(" 已被另一份刚保存的病历使用，这份病历没有保存。\n门诊号已改为 ") +
                    QString::number(nextFree) + QStringLiteral("，请再点保存。"),
                48, QStringLiteral("提示"), this);
}

void ReceptionWindow::ShowFailedSave() {
    ShowMessage(SaveFailedText() + FailureCause(数据库连接1), 16, QStringLiteral("错误提示"), this);
    // Show the number free now, keep everything typed. An unread number keeps the one shown, which
    // the next save checks again.
    const bool read = 记录集1.Open(QStringLiteral("select max(门诊号) from 病历资料库")) && !记录集1.Failed();
    // Used just when the read succeeded, as in NextVisitNumber.
    const qint64 largest = 记录集1.ReadInteger(1);
    记录集1.Close();
    // StoreVisit may have written a number into an empty label before it failed. That number was
    // free under a lock that is now gone, so the label is set again from the file.
    if (read) 透明标签门诊号1->setText(QString::number(largest + 1));
}

void ReceptionWindow::ClearReception() {
    // Clearing 编辑框姓名 runs LookUpPatientByName with an empty name, which empties 编辑框患者ID and
    // deselects the sex; neither is cleared by name here. As in AddPrescriptionLine, the quantity
    // goes before the stock, so its check does not compare a typed quantity with an emptied box.
    for (QLineEdit* box : {编辑框行数, 编辑框用药, 编辑框数量, 编辑框每次, 编辑框库存, 编辑框单位, 编辑框规格,
                           编辑框心率, 编辑框主诉, 编辑框体温, 编辑框查找, 编辑框住址, 编辑框年龄, 编辑框姓名,
                           编辑框单位1, 编辑框收缩压, 编辑框舒张压})
        box->clear();
    编辑框症状及体征->clear();
    // The debt has to come after the total and the paid amount. Clearing the total runs
    // ResetDebtToTotal and clearing the paid amount runs ComputeDebt; both write the debt box,
    // which is therefore emptied last of the three.
    for (QLineEdit* box : {编辑框农合证号, 编辑框初步诊断, 编辑框正常总价, 编辑框医改价总价, 编辑框总计,
                           编辑框已付款, 编辑框欠费, 编辑框电话})
        box->clear();
    id->clear();
    // Leaves just the header, so no visit of the patient just saved can be opened from the form
    // made ready for the next one.
    高级表格1->SetRowCount(1);
}
