#include "reception/ReceptionWindow.h"
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "core/ui/Windows.h"
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>
#include <array>
#include <iterator>

namespace {

constexpr int MaxPrescriptionLines = 14;
// The prescription grid's first line row: row 0 is the title, row 1 the header.
constexpr int FirstLineRow = 2;

// Columns of a prescription line in the grid (1 to 10 are the ten stored values).
enum LineColumn {
    ColNumber = 0,
    ColName = 1,
    ColStrength = 2,
    ColQuantity = 3,
    ColUnit = 4,
    ColPrice = 5,
    ColReformPrice = 6,
    ColUsage = 7,
    ColTotal = 8,
    ColReformTotal = 9,
    ColDrugKey = 10,
};

QValidator* DigitsOnly(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), parent);
}

// Quantities, amounts and pressures: a non-negative decimal number, no sign, no exponent.
QValidator* NonNegativeNumber(QObject* parent) {
    auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,6})?")), parent);
    validator->setLocale(QLocale::c());
    return validator;
}

bool IsEnterKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ReceptionWindow::ReceptionWindow(QWidget* parent) : QDialog(parent) {
    BuildControls();
    ConnectHandlers();

    // Window set-up, in the order the form does it.
    RefreshClock();
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    编辑框姓名->setFocus();
    setWindowTitle(AppState.ClinicName + QStringLiteral("患者接诊"));
    透明标签1->setText(AppState.ClinicName + QStringLiteral("门诊登记"));
    SetUpHistoryGrid();
    SetUpPrescriptionGrid();
    组合框性别->setCurrentIndex(0);
    NextVisitNumber();
    FillDoseUnitBox();
    FillUsageBox();
    {
        // A data file with fewer pick-list rows than the presets expect gets no preselection.
        const QSignalBlocker blockUsage(组合框方法);
        const QSignalBlocker blockUnit(组合框剂量);
        组合框方法->setCurrentIndex(组合框方法->count() > 0 ? 0 : -1);
        组合框次数->setCurrentIndex(2);
        组合框剂量->setCurrentIndex(组合框剂量->count() > 1 ? 1 : -1);
    }
    编辑框处方价->setVisible(!IsLeader());
    编辑框医改价->setVisible(IsLeader());
}

ReceptionWindow::~ReceptionWindow() {
    记录集1.Close();
    记录集2.Close();
    数据库连接1.Close();
}

// ---------------------------------------------------------------------------------------------
// Controls

void ReceptionWindow::BuildControls() {
    setFixedSize(1024, 768);

    auto label = [](QLabel*& member, const char* name, const QString& text, QWidget* parent) {
        member = new QLabel(text, parent);
        member->setObjectName(QString::fromUtf8(name));
        return member;
    };
    auto edit = [](QLineEdit*& member, const char* name, QWidget* parent) {
        member = new QLineEdit(parent);
        member->setObjectName(QString::fromUtf8(name));
        return member;
    };
    auto hiddenEdit = [&edit](QLineEdit*& member, const char* name, QWidget* parent) {
        edit(member, name, parent);
        member->hide();
        return member;
    };
    // Shown, never typed into: disabled grey boxes that the program fills.
    auto shownEdit = [&edit](QLineEdit*& member, const char* name, QWidget* parent) {
        edit(member, name, parent);
        member->setReadOnly(true);
        member->setEnabled(false);
        // Disabled, yet the doctor must read it: dark text on the grey of a shown value.
        member->setStyleSheet(
            QStringLiteral("QLineEdit:disabled { color: #1A1A1A; background-color: #ECECEC; }"));
        return member;
    };
    auto button = [](QPushButton*& member, const char* name, const QString& text, QWidget* parent) {
        member = new QPushButton(text, parent);
        member->setObjectName(QString::fromUtf8(name));
        member->setAutoDefault(false);
        member->setDefault(false);
        return member;
    };
    auto combo = [](QComboBox*& member, const char* name, QWidget* parent) {
        member = new QComboBox(parent);
        member->setObjectName(QString::fromUtf8(name));
        member->setEditable(false);
        return member;
    };
    auto group = [this](QGroupBox*& member, const char* name, const QString& title, int x, int y, int w,
                        int h) {
        member = new QGroupBox(title, this);
        member->setObjectName(QString::fromUtf8(name));
        member->setGeometry(x, y, w, h);
        return member;
    };
    auto grid = [](QGroupBox* box) {
        auto* layout = new QGridLayout(box);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->setHorizontalSpacing(4);
        layout->setVerticalSpacing(3);
        return layout;
    };
    const QString greyBox = QStringLiteral("background-color: #ECECEC;");

    // Top strip: title, clock and the hidden carrier boxes.
    group(分组框7, "分组框7", QString(), 5, 2, 1009, 45);
    {
        auto* layout = new QHBoxLayout(分组框7);
        layout->setContentsMargins(10, 2, 10, 2);
        label(透明标签1, "透明标签1", QString(), 分组框7);
        QFont titleFont = 透明标签1->font();
        titleFont.setPointSize(titleFont.pointSize() + 6);
        titleFont.setBold(true);
        透明标签1->setFont(titleFont);
        label(tm时间, "tm时间", QString(), 分组框7);
        QFont clockFont = tm时间->font();
        clockFont.setPointSize(clockFont.pointSize() + 2);
        tm时间->setFont(clockFont);
        layout->addWidget(透明标签1);
        layout->addStretch();
        layout->addWidget(tm时间);
        hiddenEdit(编辑框行数, "编辑框行数", 分组框7);
        hiddenEdit(编辑框药品序号, "编辑框药品序号", 分组框7);
        hiddenEdit(编辑框患者ID, "编辑框患者ID", 分组框7);
        hiddenEdit(编辑框简码, "编辑框简码", 分组框7);
        hiddenEdit(编辑框门诊号2, "编辑框门诊号2", 分组框7);
    }

    // Patient data.
    group(分组框1, "分组框1", QString(), 4, 49, 375, 175);
    {
        auto* layout = grid(分组框1);
        auto* numbers = new QHBoxLayout;
        numbers->setSpacing(2);
        numbers->addWidget(label(透明标签门诊号, "透明标签门诊号", QStringLiteral("门诊号："), 分组框1));
        numbers->addWidget(label(透明标签门诊号1, "透明标签门诊号1", QString(), 分组框1));
        numbers->addSpacing(10);
        numbers->addWidget(label(透明标签5, "透明标签5", QStringLiteral("患者ID："), 分组框1));
        numbers->addWidget(label(id, "id", QString(), 分组框1));
        numbers->addSpacing(10);
        numbers->addWidget(label(透明标签9, "透明标签9", QStringLiteral("就诊时间："), 分组框1));
        numbers->addWidget(label(shijian, "shijian", QString(), 分组框1));
        numbers->addStretch();
        for (QLabel* shown : {透明标签门诊号1, id, shijian})
            shown->setStyleSheet(QStringLiteral("color: #0000C0;"));
        透明标签门诊号1->setMinimumWidth(40);
        id->setMinimumWidth(30);
        layout->addLayout(numbers, 0, 0, 1, 6);

        layout->addWidget(label(透明标签3, "透明标签3", QStringLiteral("姓 名："), 分组框1), 1, 0);
        layout->addWidget(edit(编辑框姓名, "编辑框姓名", 分组框1), 1, 1);
        SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
        layout->addWidget(label(透明标签7, "透明标签7", QStringLiteral("性 别："), 分组框1), 1, 2);
        layout->addWidget(combo(组合框性别, "组合框性别", 分组框1), 1, 3);
        组合框性别->addItems({QStringLiteral("男"), QStringLiteral("女")});
        layout->addWidget(label(透明标签8, "透明标签8", QStringLiteral("年 龄："), 分组框1), 1, 4);
        透明标签8->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // beside its narrow box
        layout->addWidget(edit(编辑框年龄, "编辑框年龄", 分组框1), 1, 5);
        编辑框年龄->setValidator(DigitsOnly(编辑框年龄));
        编辑框年龄->setMaxLength(2);
        编辑框年龄->setAlignment(Qt::AlignCenter);
        编辑框年龄->setMaximumWidth(40);

        layout->addWidget(label(透明标签6, "透明标签6", QStringLiteral("住 址："), 分组框1), 2, 0);
        layout->addWidget(edit(编辑框住址, "编辑框住址", 分组框1), 2, 1, 1, 3);
        SetInputRule(编辑框住址, InputRule::AnyText, 0, 20);
        layout->addWidget(label(透明标签2, "透明标签2", QStringLiteral("电 话："), 分组框1), 3, 0);
        layout->addWidget(edit(编辑框电话, "编辑框电话", 分组框1), 3, 1, 1, 3);
        编辑框电话->setValidator(DigitsOnly(编辑框电话));
        编辑框电话->setMaxLength(12);

        layout->addWidget(label(透明标签11, "透明标签11", QStringLiteral("农合证号："), 分组框1), 4, 0);
        layout->addWidget(edit(编辑框农合证号, "编辑框农合证号", 分组框1), 4, 1, 1, 3);
        编辑框农合证号->setValidator(DigitsOnly(编辑框农合证号));
        编辑框农合证号->setMaxLength(18);
        layout->addWidget(button(按钮添加信息, "按钮添加信息", QStringLiteral("添加到患者信息库"), 分组框1),
                          4, 4, 1, 2);

        layout->addWidget(label(透明标签12, "透明标签12", QStringLiteral("姓名或简码"), 分组框1), 5, 0);
        layout->addWidget(edit(编辑框查找, "编辑框查找", 分组框1), 5, 1);
        编辑框查找->setStyleSheet(greyBox);
        SetInputRule(编辑框查找, InputRule::AnyText, 0, PatientNameBytes);
        layout->addWidget(button(按钮找人, "按钮找人", QStringLiteral("查  找"), 分组框1), 5, 2, 1, 2);
        layout->addWidget(button(按钮2, "按钮2", QStringLiteral("保存修改"), 分组框1), 5, 4, 1, 2);
        layout->setColumnStretch(1, 1);
    }

    // The record of the visit.
    group(分组框2, "分组框2", QString(), 4, 224, 374, 200);
    {
        auto* layout = grid(分组框2);
        label(透明标签13, "透明标签13", QStringLiteral("病 情 记 录"), 分组框2);
        QFont bold = 透明标签13->font();
        bold.setBold(true);
        透明标签13->setFont(bold);
        透明标签13->setAlignment(Qt::AlignCenter);
        layout->addWidget(透明标签13, 0, 0, 1, 2);

        auto* vitals = new QHBoxLayout;
        vitals->setSpacing(3);
        vitals->addWidget(label(透明标签14, "透明标签14", QStringLiteral("体温"), 分组框2));
        vitals->addWidget(edit(编辑框体温, "编辑框体温", 分组框2));
        vitals->addWidget(label(透明标签37, "透明标签37", QStringLiteral("℃"), 分组框2));
        vitals->addSpacing(6);
        vitals->addWidget(label(透明标签21, "透明标签21", QStringLiteral("心率"), 分组框2));
        vitals->addWidget(edit(编辑框心率, "编辑框心率", 分组框2));
        vitals->addWidget(label(透明标签18, "透明标签18", QStringLiteral("次/分"), 分组框2));
        vitals->addSpacing(6);
        vitals->addWidget(label(透明标签19, "透明标签19", QStringLiteral("血压"), 分组框2));
        vitals->addWidget(edit(编辑框收缩压, "编辑框收缩压", 分组框2));
        vitals->addWidget(label(透明标签22, "透明标签22", QStringLiteral("/"), 分组框2));
        vitals->addWidget(edit(编辑框舒张压, "编辑框舒张压", 分组框2));
        vitals->addWidget(label(透明标签35, "透明标签35", QStringLiteral("mmHg"), 分组框2));
        vitals->addStretch();
        for (QLineEdit* box : {编辑框体温, 编辑框心率, 编辑框收缩压, 编辑框舒张压}) {
            box->setAlignment(Qt::AlignCenter);
            box->setFixedWidth(36);
        }
        编辑框体温->setValidator(NonNegativeNumber(编辑框体温));
        编辑框收缩压->setValidator(NonNegativeNumber(编辑框收缩压));
        编辑框舒张压->setValidator(NonNegativeNumber(编辑框舒张压));
        layout->addLayout(vitals, 1, 0, 1, 2);

        layout->addWidget(label(透明标签20, "透明标签20", QStringLiteral("主 诉："), 分组框2), 2, 0);
        layout->addWidget(edit(编辑框主诉, "编辑框主诉", 分组框2), 2, 1);
        layout->addWidget(label(透明标签17, "透明标签17", QStringLiteral("简要病历："), 分组框2), 3, 0,
                          Qt::AlignTop);
        编辑框症状及体征 = new QPlainTextEdit(分组框2);
        编辑框症状及体征->setObjectName(QStringLiteral("编辑框症状及体征"));
        编辑框症状及体征->setTabChangesFocus(true);
        layout->addWidget(编辑框症状及体征, 3, 1);
        layout->addWidget(label(透明标签16, "透明标签16", QStringLiteral("初步诊断："), 分组框2), 4, 0);
        layout->addWidget(edit(编辑框初步诊断, "编辑框初步诊断", 分组框2), 4, 1);
        layout->setRowStretch(3, 1);
    }

    // Earlier visits of the patient.
    group(分组框3, "分组框3", QStringLiteral("既往就诊史"), 4, 429, 374, 299);
    高级表格1 = new Grid(分组框3);
    高级表格1->setObjectName(QStringLiteral("高级表格1"));
    高级表格1->setGeometry(5, 19, 360, 272);

    // Drug information.
    group(分组框4, "分组框4", QStringLiteral("药品信息"), 384, 50, 306, 130);
    {
        auto* layout = grid(分组框4);
        layout->addWidget(label(透明标签23, "透明标签23", QStringLiteral("药品名称："), 分组框4), 0, 0);
        layout->addWidget(shownEdit(编辑框药品名称, "编辑框药品名称", 分组框4), 0, 1, 1, 3);
        layout->addWidget(label(透明标签34, "透明标签34", QStringLiteral("生产厂家："), 分组框4), 1, 0);
        layout->addWidget(shownEdit(编辑框厂家, "编辑框厂家", 分组框4), 1, 1, 1, 3);
        layout->addWidget(label(透明标签24, "透明标签24", QStringLiteral("规 格："), 分组框4), 2, 0);
        layout->addWidget(shownEdit(编辑框规格, "编辑框规格", 分组框4), 2, 1, 1, 3);
        layout->addWidget(label(透明标签26, "透明标签26", QStringLiteral("现有库存："), 分组框4), 3, 0);
        layout->addWidget(shownEdit(编辑框库存, "编辑框库存", 分组框4), 3, 1);
        layout->addWidget(shownEdit(编辑框单位, "编辑框单位", 分组框4), 3, 2, 1, 2);
        layout->addWidget(label(透明标签31, "透明标签31", QStringLiteral("单价："), 分组框4), 4, 0);
        // The two price boxes lie on one spot; the role decides which one shows.
        auto* prices = new QHBoxLayout;
        prices->setSpacing(0);
        prices->addWidget(shownEdit(编辑框处方价, "编辑框处方价", 分组框4));
        prices->addWidget(shownEdit(编辑框医改价, "编辑框医改价", 分组框4));
        layout->addLayout(prices, 4, 1);
        layout->addWidget(label(透明标签4, "透明标签4", QStringLiteral("元"), 分组框4), 4, 2);
        layout->setColumnStretch(1, 1);
    }

    // Drug entry.
    group(分组框6, "分组框6", QStringLiteral("用药"), 697, 50, 317, 130);
    {
        auto* layout = grid(分组框6);
        layout->addWidget(label(透明标签30, "透明标签30", QStringLiteral("用 药："), 分组框6), 0, 0);
        layout->addWidget(edit(编辑框用药, "编辑框用药", 分组框6), 0, 1, 1, 2);
        SetInputRule(编辑框用药, InputRule::AnyText, 0, DrugNameBytes);
        layout->addWidget(button(按钮查找, "按钮查找", QStringLiteral("查找"), 分组框6), 0, 3);
        layout->addWidget(label(透明标签36, "透明标签36", QStringLiteral("数 量："), 分组框6), 1, 0);
        layout->addWidget(edit(编辑框数量, "编辑框数量", 分组框6), 1, 1);
        编辑框数量->setAlignment(Qt::AlignCenter);
        编辑框数量->setValidator(NonNegativeNumber(编辑框数量));
        layout->addWidget(shownEdit(编辑框单位1, "编辑框单位1", 分组框6), 1, 2);
        layout->addWidget(label(透明标签15, "透明标签15", QStringLiteral("用量："), 分组框6), 2, 0);
        layout->addWidget(edit(编辑框每次, "编辑框每次", 分组框6), 2, 1);
        编辑框每次->setAlignment(Qt::AlignCenter);
        编辑框每次->setValidator(NonNegativeNumber(编辑框每次));
        layout->addWidget(combo(组合框剂量, "组合框剂量", 分组框6), 2, 2);
        layout->addWidget(label(透明标签27, "透明标签27", QStringLiteral("用 法："), 分组框6), 3, 0);
        layout->addWidget(combo(组合框方法, "组合框方法", 分组框6), 3, 1);
        layout->addWidget(combo(组合框次数, "组合框次数", 分组框6), 3, 2);
        组合框次数->addItems({QStringLiteral("每日一次"), QStringLiteral("每日二次"),
                              QStringLiteral("每日三次"), QStringLiteral("每日四次"),
                              QStringLiteral("每日五次"), QStringLiteral("立即"), QString()});
        auto* actions = new QHBoxLayout;
        actions->addWidget(button(按钮添加, "按钮添加", QStringLiteral("添加到处方"), 分组框6));
        actions->addWidget(button(按钮修改库存, "按钮修改库存", QStringLiteral("修改库存"), 分组框6));
        layout->addLayout(actions, 4, 1, 1, 3);
        layout->setColumnStretch(1, 1);
        layout->setColumnStretch(2, 1);
    }

    // The prescription.
    PrescriptionGrid = new Grid(this);
    PrescriptionGrid->setObjectName(QStringLiteral("PrescriptionGrid"));
    PrescriptionGrid->setGeometry(384, 185, 629, 457);
    高级表格2 = PrescriptionGrid;

    // Bottom buttons, left to right.
    const int buttonsX[] = {451, 535, 619, 703, 787, 875};
    QPushButton** bottom[] = {&按钮查看记录, &按钮药品入库, &按钮删除, &按钮清空, &按钮打印预览, &按钮打印};
    const char* bottomNames[] = {"按钮查看记录", "按钮药品入库", "按钮删除",
                                 "按钮清空",     "按钮打印预览", "按钮打印"};
    const QString bottomTexts[] = {QStringLiteral("查看记录"), QStringLiteral("药品入库"),
                                   QStringLiteral("删除"),     QStringLiteral("清空"),
                                   QStringLiteral("打印预览"), QStringLiteral("打印")};
    for (int i = 0; i < 6; ++i) {
        button(*bottom[i], bottomNames[i], bottomTexts[i], this);
        (*bottom[i])->setGeometry(buttonsX[i], 648, 75, 24);
    }

    // The charge.
    group(分组框5, "分组框5", QString(), 384, 677, 629, 49);
    {
        auto place = [](QWidget* w, int x, int width) { w->setGeometry(x, 14, width, 24); };
        place(label(透明标签10, "透明标签10", QStringLiteral("费用总计："), 分组框5), 8, 66);
        place(edit(编辑框总计, "编辑框总计", 分组框5), 74, 80);
        编辑框总计->setReadOnly(true);
        place(label(透明标签29, "透明标签29", QStringLiteral("已付款："), 分组框5), 168, 52);
        place(edit(编辑框已付款, "编辑框已付款", 分组框5), 220, 80);
        编辑框已付款->setValidator(NonNegativeNumber(编辑框已付款));
        place(label(透明标签33, "透明标签33", QStringLiteral("欠费："), 分组框5), 316, 40);
        place(edit(编辑框欠费, "编辑框欠费", 分组框5), 356, 80);
        编辑框欠费->setValidator(NonNegativeNumber(编辑框欠费));
        for (QLineEdit* box : {编辑框总计, 编辑框已付款, 编辑框欠费})
            box->setAlignment(Qt::AlignCenter);
        编辑框总计->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
        编辑框欠费->setStyleSheet(QStringLiteral("color: #C00000;"));
        hiddenEdit(编辑框正常总价, "编辑框正常总价", 分组框5)->setReadOnly(true);
        hiddenEdit(编辑框医改价总价, "编辑框医改价总价", 分组框5)->setReadOnly(true);
        button(超级按钮保存, "超级按钮保存", QStringLiteral("保  存"), 分组框5);
        超级按钮保存->setGeometry(504, 14, 101, 26);
        超级按钮保存->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    }

    时钟1 = new QTimer(this);
    时钟1->setObjectName(QStringLiteral("时钟1"));

    // Focus follows a visit: the patient, the record, then the drug entry and the charge.
    const QList<QWidget*> order = {
        编辑框姓名,       组合框性别,     编辑框年龄,   编辑框住址,   编辑框电话,   编辑框农合证号,
        编辑框查找,       编辑框体温,     编辑框心率,   编辑框收缩压, 编辑框舒张压, 编辑框主诉,
        编辑框症状及体征, 编辑框初步诊断, 编辑框用药,   按钮查找,     编辑框数量,   编辑框每次,
        组合框剂量,       组合框方法,     组合框次数,   按钮添加,     编辑框已付款, 编辑框欠费,
        超级按钮保存,     按钮修改库存,   按钮找人,     按钮添加信息, 按钮2,        PrescriptionGrid,
        按钮删除,         按钮清空,       按钮打印预览, 按钮打印,     按钮查看记录, 按钮药品入库,
        高级表格1};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter moves on through the boxes; the two drug buttons and the symptom box have their own rule.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
    for (QComboBox* box : findChildren<QComboBox*>())
        box->installEventFilter(this);
    // Every button takes Enter as a click (autoDefault is off, so Qt would ignore it).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);
    编辑框症状及体征->installEventFilter(this);

    // Buttons whose window is not part of this program yet stay disabled.
    按钮找人->setEnabled(IsWindowAvailable(WindowRef::PatientPickerWindow));
    按钮查找->setEnabled(IsWindowAvailable(WindowRef::PrescriptionDrugPickerWindow));
    按钮修改库存->setEnabled(IsWindowAvailable(WindowRef::StockEditorWindow));
    按钮药品入库->setEnabled(IsWindowAvailable(WindowRef::StockInWindow));
    // The leader gets the reduced query; everyone else the full one (through the prompt).
    按钮查看记录->setEnabled(IsWindowAvailable(IsLeader() ? WindowRef::ReducedRegistrationQueryWindow
                                                          : WindowRef::RegistrationQueryWindow));
}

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

bool ReceptionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 按钮查找 || watched == 按钮添加) {
        auto* pressed = static_cast<QPushButton*>(watched);
        if (event->type() == QEvent::FocusIn) pressed->setDefault(true);
        if (event->type() == QEvent::FocusOut) pressed->setDefault(false);
        if (IsEnterKey(event)) {
            pressed->click();
            return true;
        }
        return false;
    }
    if (watched == 编辑框症状及体征) {
        if (IsEnterKey(event)) {
            编辑框初步诊断->setFocus();
            return true;
        }
        return false;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched); button && IsEnterKey(event)) {
        if (button->isEnabled()) button->click();
        return true;
    }
    // A search text typed for the patient picker is looked up at Enter; an empty box passes on.
    // With a patient picked the record comes next, so the next Enter does not search again.
    if (watched == 编辑框查找 && IsEnterKey(event) && !编辑框查找->text().isEmpty()) {
        if (按钮找人->isEnabled()) 按钮找人->click();
        if (!id->text().isEmpty()) 编辑框体温->setFocus();
        return true;
    }
    if (watched == 编辑框已付款 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        编辑框已付款->text() == QStringLiteral("0.00"))
        编辑框已付款->clear();
    if (IsEnterKey(event) && qobject_cast<QWidget*>(watched) && static_cast<QWidget*>(watched)->hasFocus()) {
        // Framed as after Tab, so the user sees where Enter went, a button included.
        setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Patient data and visit history

void ReceptionWindow::RefreshClock() {
    时钟1->setInterval(1000);
    if (!时钟1->isActive()) 时钟1->start();
    tm时间->setText(DateTimeText(QDateTime::currentDateTime()));
}

void ReceptionWindow::SetUpHistoryGrid() {
    高级表格1->SetColumnCount(4);
    高级表格1->SetRowCount(1);
    const QString headers[] = {QStringLiteral("门诊号"), QStringLiteral("姓名"), QStringLiteral("就诊时间"),
                               QStringLiteral("临床诊断")};
    const int widths[] = {50, 65, 85, 140};
    for (int c = 0; c < 4; ++c) {
        高级表格1->SetCell(0, c, headers[c]);
        高级表格1->SetColumnWidth(c, widths[c]);
    }
    高级表格1->AlignBlock(0, 0, 0, 3, 2);
}

void ReceptionWindow::FillDoseUnitBox() {
    RecordSet units(数据库连接1);
    units.OpenTable(QStringLiteral("剂量单位"));
    const QSignalBlocker block(组合框剂量);
    const int count = units.RecordCount();
    for (int i = 0; i < count; ++i) {
        组合框剂量->addItem(units.ReadText(QStringLiteral("单位")));
        units.Next();
    }
    units.Close();
}

void ReceptionWindow::FillUsageBox() {
    RecordSet usages(数据库连接1);
    const QSignalBlocker block(组合框方法);
    组合框方法->clear();
    usages.OpenTable(QStringLiteral("用法"));
    const int count = usages.RecordCount();
    for (int i = 0; i < count; ++i) {
        组合框方法->addItem(usages.ReadText(QStringLiteral("用法")));
        usages.Next();
    }
    usages.Close();
}

void ReceptionWindow::NextVisitNumber() {
    // The database finds the largest number; no walk over every visit.
    记录集1.Open(QStringLiteral("select max(门诊号) from 病历资料库"));
    const qint64 largest = 记录集1.HasRow() ? 记录集1.ReadInteger(1) : 0;
    记录集1.Close();
    透明标签门诊号1->setText(QString::number(largest + 1));
    shijian->setText(DateText(QDateTime::currentDateTime()));
}

void ReceptionWindow::LookUpPatientByName() {
    // Boxes already empty are left alone: clearing the multi-line box rebuilds its document.
    for (QLineEdit* box : {编辑框心率, 编辑框主诉, 编辑框体温, 编辑框初步诊断, 编辑框收缩压, 编辑框舒张压})
        if (!box->text().isEmpty()) box->clear();
    if (!编辑框症状及体征->document()->isEmpty()) 编辑框症状及体征->clear();
    const QString name = 编辑框姓名->text();
    编辑框简码->setText(PinyinInitials(name).toUpper());

    // Namesakes: the oldest row wins, a fixed order.
    记录集1.Open(QStringLiteral(
                     "select 性别, 年龄, 家庭住址, 参合证号, ID from 患者资料库 where 姓名 = ? order by ID"),
                 {name});
    const bool found = 记录集1.HasRow();
    const QString sex = found ? 记录集1.ReadText(QStringLiteral("性别")) : QString();
    const int sexIndex = 组合框性别->findText(sex);
    组合框性别->setCurrentIndex(sex.isEmpty() ? -1 : sexIndex);
    编辑框年龄->setText(found ? 记录集1.ReadText(QStringLiteral("年龄")) : QString());
    编辑框住址->setText(found ? 记录集1.ReadText(QStringLiteral("家庭住址")) : QString());
    编辑框农合证号->setText(found ? 记录集1.ReadText(QStringLiteral("参合证号")) : QString());
    const QString key = found ? 记录集1.ReadText(QStringLiteral("ID")) : QString();
    记录集1.Close();
    id->setText(key);
    编辑框患者ID->setText(key);
}

void ReceptionWindow::ShowVisitHistory() {
    const QString key = 编辑框患者ID->text();
    if (key.isEmpty()) {
        // No patient, no history: an earlier visit of another patient must not stay open to reuse.
        高级表格1->SetRowCount(1);
        return;
    }
    RecordSet visits(数据库连接1);
    visits.Open(QStringLiteral("select 门诊号, 姓名, 就诊日期, 临床诊断 from 病历资料库 where 患者ID = ? "
                               "order by 门诊号 desc"),
                {key});
    // One pass over the rows: a record count would run the query a second time.
    QList<std::array<QString, 4>> rows;
    for (; visits.HasRow(); visits.Next())
        rows.append(
            {visits.ReadText(1), visits.ReadText(2), VisitDayText(visits.ReadText(3)), visits.ReadText(4)});
    visits.Close();
    const int count = int(rows.size());
    高级表格1->SetRowCount(count + 1);
    if (count > 0) 高级表格1->AlignBlock(1, 1, count, 3, 1);
    for (int i = 1; i <= count; ++i)
        for (int c = 0; c < 4; ++c)
            高级表格1->SetCell(i, c, rows[i - 1][c]);
}

void ReceptionWindow::AddPatient() {
    const QString name = 编辑框姓名->text();
    const QString card = 编辑框农合证号->text();
    if (name.isEmpty() || 组合框性别->currentText().isEmpty() || 编辑框年龄->text().isEmpty() ||
        card.isEmpty()) {
        ShowMessage(QStringLiteral("姓名、性别、年龄、农合证号必填项"), 0, QStringLiteral("信息不完整"),
                    this);
        return;
    }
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

    const bool stored = 记录集1.Open(
        QStringLiteral("insert into 患者资料库 (姓名, 年龄, 参合证号, 性别, 家庭住址, 拼音简码, 电话) "
                       "values (?, ?, ?, ?, ?, ?, ?)"),
        {name, 编辑框年龄->text(), card, 组合框性别->currentText(), 编辑框住址->text(), 编辑框简码->text(),
         编辑框电话->text()});
    记录集1.Close();
    if (stored)
        ShowMessage(QStringLiteral("添加成功!"), 48, QStringLiteral("患者资料"), this);
    else
        ShowMessage(QStringLiteral("添加失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);

    // The row just stored (the newest of that name and card), not an older namesake.
    记录集1.Open(QStringLiteral("select ID from 患者资料库 where 姓名 = ? and 参合证号 = ? order by ID desc"),
                 {name, card});
    const QString key = 记录集1.HasRow() ? 记录集1.ReadText(QStringLiteral("ID")) : QString();
    记录集1.Close();
    id->setText(key);
    编辑框患者ID->setText(key);
}

void ReceptionWindow::UpdatePatient() {
    if (编辑框姓名->text().isEmpty() || 编辑框年龄->text().isEmpty() || 编辑框农合证号->text().isEmpty() ||
        id->text().isEmpty())
        return;
    bool isNumber = false;
    const qint64 key = id->text().toLongLong(&isNumber);
    const bool read = 记录集1.Open(
        QStringLiteral("select 姓名, 参合证号, 性别, 年龄, 家庭住址 from 患者资料库 where ID = ?"),
        {isNumber ? QVariant(key) : QVariant(id->text())});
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
    const QString storedName = 记录集1.ReadText(QStringLiteral("姓名"));
    const bool unchanged = storedName == 编辑框姓名->text() &&
                           记录集1.ReadText(QStringLiteral("参合证号")) == 编辑框农合证号->text() &&
                           记录集1.ReadText(QStringLiteral("性别")) == 组合框性别->currentText() &&
                           记录集1.ReadText(QStringLiteral("年龄")) == 编辑框年龄->text() &&
                           记录集1.ReadText(QStringLiteral("家庭住址")) == 编辑框住址->text();
    记录集1.Close();
    if (unchanged) {
        ShowMessage(QStringLiteral("该患者信息未改变！"), 64, QStringLiteral("提示!"), this);
        return;
    }
    if (ShowMessage(QStringLiteral("患者") + storedName + QStringLiteral("的信息已改变，确定修改吗？"), 49,
                    QStringLiteral("提示!"), this) != MessageOk)
        return;
    const bool stored =
        记录集1.Open(
            QStringLiteral("update 患者资料库 set 姓名 = ?, 年龄 = ?, 参合证号 = ?, 性别 = ?, 家庭住址 = ?, "
                           "拼音简码 = ? where ID = ?"),
            {编辑框姓名->text(), 编辑框年龄->text(), 编辑框农合证号->text(), 组合框性别->currentText(),
             编辑框住址->text(), 编辑框简码->text(), isNumber ? QVariant(key) : QVariant(id->text())}) &&
        记录集1.ChangedRows() == 1;
    记录集1.Close();
    if (stored)
        ShowMessage(QStringLiteral("修改成功!"), 48, QString(), this);
    else
        ShowMessage(QStringLiteral("修改失败，患者信息未能写入数据文件！") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
}

void ReceptionWindow::OpenPatientPicker() {
    if (!SearchTextFits(编辑框查找, PatientNameBytes, this)) return;
    AppState.PatientPickerMode = 2;
    OpenModal(WindowRef::PatientPickerWindow, this);
}

void ReceptionWindow::OpenPastVisit() {
    const int row = 高级表格1->CursorRow();
    if (row <= 0 || row >= 高级表格1->RowCount()) return;
    AppState.VisitViewMode = 2;
    编辑框门诊号2->setText(高级表格1->GetCell(row, 0));
    OpenModeless(WindowRef::VisitViewWindow, this);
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
    grid->SetColumnCount(11);
    grid->SetRowCount(2);
    grid->SetFixedRows(2);
    grid->MergeBlock(0, 0, 0, 9);
    grid->AlignBlock(0, 0, 1, 10, 2);
    grid->SetCell(0, 0, AppState.ClinicName + QStringLiteral("祝您早日康复！"));
    const QString headers[] = {QStringLiteral("药品名称"), QStringLiteral("规格"), QStringLiteral("数量"),
                               QStringLiteral("单位"),     QStringLiteral("单价"), QStringLiteral("单价"),
                               QStringLiteral("用法"),     QStringLiteral("合计"), QStringLiteral("总计"),
                               QStringLiteral("ID")};
    for (int c = 1; c <= 10; ++c)
        grid->SetCell(1, c, headers[c - 1]);
    const bool leader = IsLeader();
    const int widths[] = {
        40, 150, 90, 40, 40, leader ? 0 : 50, leader ? 50 : 0, 156, leader ? 0 : 60, leader ? 60 : 0, 0};
    for (int c = 0; c <= 10; ++c)
        grid->SetColumnWidth(c, widths[c]);
}

void ReceptionWindow::FindDrug() {
    if (!SearchTextFits(编辑框用药, DrugNameBytes, this)) return;
    AppState.DrugPickerMode = 2;
    OpenModal(WindowRef::PrescriptionDrugPickerWindow, this);
    编辑框数量->setFocus();
}

void ReceptionWindow::LoadDrugForEntry() {
    const QString key = 编辑框药品序号->text();
    bool found = false;
    QString name, strength, unit, price, reformPrice, maker, stock;
    if (!key.isEmpty()) {
        记录集1.Open(QStringLiteral("select * from 库存表 where 药品ID = ?"), {key});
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
        记录集1.Close();
    }
    编辑框药品名称->setText(name);
    编辑框规格->setText(strength);
    编辑框单位->setText(unit);
    编辑框单位1->setText(unit);
    编辑框处方价->setText(price);
    编辑框医改价->setText(reformPrice);
    编辑框厂家->setText(maker);
    编辑框库存->setText(stock);
    // A quantity typed before this drug was picked must fit this drug's stock too.
    if (found && !编辑框数量->text().isEmpty()) CheckQuantityAgainstStock();
}

void ReceptionWindow::CheckQuantityAgainstStock() {
    if (AmountExceeds(AmountOf(编辑框数量->text()), AmountOf(编辑框库存->text()))) {
        ShowMessage(QStringLiteral("库存不足，请更改数量或选择其他药品！"), 48, QStringLiteral("提示！"),
                    this);
        编辑框数量->clear();
    }
}

void ReceptionWindow::DefaultFrequencyForUsage() {
    static const int frequencyByUsage[] = {2, 1, 0, 6, 5, 5, 3, 6, 4};
    const int usage = 组合框方法->currentIndex();
    if (usage >= 0 && usage < int(std::size(frequencyByUsage)))
        组合框次数->setCurrentIndex(frequencyByUsage[usage]);
}

void ReceptionWindow::AddPrescriptionLine() {
    Grid* grid = PrescriptionGrid;
    if (编辑框药品名称->text().isEmpty() || 编辑框数量->text().isEmpty() || 编辑框每次->text().isEmpty()) {
        ShowMessage(QStringLiteral("用药资料不完整，请完善!"), 48, QStringLiteral("提示!"), this);
        return;
    }
    if (grid->RowCount() >= FirstLineRow + MaxPrescriptionLines) {
        ShowMessage(QStringLiteral("用药太多了，很危险!单次最多可使用14种药品！"), 48,
                    QStringLiteral("特别注意!"), this);
        return;
    }
    // The same drug on earlier lines shares the stock with this one.
    const QString key = 编辑框药品序号->text();
    double held = 0;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row)
        if (grid->GetCell(row, ColDrugKey) == key) held += AmountOf(grid->GetCell(row, ColQuantity));
    const double quantity = AmountOf(编辑框数量->text());
    if (AmountExceeds(quantity + held, AmountOf(编辑框库存->text()))) {
        const QString shortOfStock = QStringLiteral("库存不足，请更改数量或选择其他药品！");
        ShowMessage(held > 0 ? QStringLiteral("处方中已有此药品") + NumberText(held) + 编辑框单位->text() +
                                   QStringLiteral("，") + shortOfStock
                             : shortOfStock,
                    48, QStringLiteral("提示！"), this);
        编辑框数量->clear();
        return;
    }

    const int row = grid->RowCount();
    grid->SetRowCount(row + 1);
    grid->SetCell(row, ColNumber, QString::number(row + 1 - FirstLineRow));
    grid->SetCell(row, ColName, 编辑框药品名称->text());
    grid->SetCell(row, ColStrength, 编辑框规格->text());
    grid->SetCell(row, ColQuantity, 编辑框数量->text());
    grid->SetCell(row, ColUnit, 编辑框单位->text());
    grid->SetCell(row, ColPrice, 编辑框处方价->text());
    grid->SetCell(row, ColReformPrice, 编辑框医改价->text());
    grid->SetCell(row, ColUsage,
                  编辑框每次->text() + 组合框剂量->currentText() + QStringLiteral("  ") +
                      组合框方法->currentText() + QStringLiteral("  ") + 组合框次数->currentText());
    grid->SetCell(row, ColTotal, NumberText(quantity * AmountOf(编辑框处方价->text())));
    grid->SetCell(row, ColReformTotal, NumberText(quantity * AmountOf(编辑框医改价->text())));
    grid->SetCell(row, ColDrugKey, key);
    for (int column : {ColName, ColStrength, ColReformPrice, ColUsage})
        grid->AlignBlock(FirstLineRow, column, grid->RowCount() - 1, column, 1);

    for (QLineEdit* box : {编辑框药品名称, 编辑框厂家, 编辑框处方价, 编辑框医改价, 编辑框规格, 编辑框每次,
                           编辑框数量, 编辑框库存, 编辑框药品序号})
        box->clear();
    RecomputePrescriptionTotals();
    编辑框用药->setFocus();
    编辑框用药->clear();
    编辑框行数->setText(QString::number(grid->RowCount()));
}

void ReceptionWindow::RecomputePrescriptionTotals() {
    Grid* grid = PrescriptionGrid;
    double total = 0;
    double reformTotal = 0;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const double quantity = AmountOf(grid->GetCell(row, ColQuantity));
        grid->SetCell(row, ColTotal, NumberText(quantity * AmountOf(grid->GetCell(row, ColPrice))));
        total += AmountOf(grid->GetCell(row, ColTotal));
        grid->SetCell(row, ColReformTotal,
                      NumberText(quantity * AmountOf(grid->GetCell(row, ColReformPrice))));
        reformTotal += AmountOf(grid->GetCell(row, ColReformTotal));
    }
    编辑框正常总价->setText(MoneyText(RoundToCents(total)));
    编辑框医改价总价->setText(MoneyText(RoundToCents(reformTotal)));
    const QString charge = IsLeader() ? 编辑框医改价总价->text() : 编辑框正常总价->text();
    if (编辑框总计->text() == charge)
        ResetDebtToTotal(); // the same text again raises no change, but the debt must follow
    else
        编辑框总计->setText(charge);
}

void ReceptionWindow::DeletePrescriptionLine() {
    Grid* grid = PrescriptionGrid;
    const int row = grid->CursorRow();
    if (grid->RowCount() <= FirstLineRow || row < FirstLineRow || row >= grid->RowCount()) return;
    grid->DeleteRow(row);
    for (int r = FirstLineRow; r < grid->RowCount(); ++r)
        grid->SetCell(r, ColNumber, QString::number(r + 1 - FirstLineRow));
    RecomputePrescriptionTotals();
    编辑框行数->setText(QString::number(grid->RowCount()));
}

void ReceptionWindow::ClearPrescription() {
    if (PrescriptionGrid->RowCount() <= FirstLineRow) return;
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
    const double debt = RoundToCents(AmountOf(编辑框总计->text()) - AmountOf(编辑框已付款->text()));
    编辑框欠费->setText(AmountExceeds(debt, 0) ? MoneyText(debt) : QString());
}

void ReceptionWindow::OpenStockEditor() {
    if (编辑框药品序号->text().isEmpty()) {
        ShowMessage(QStringLiteral("请先查找选择药品后再修改"), 0, QStringLiteral("错误提示"), this);
        return;
    }
    AppState.StockEditorMode = 3;
    OpenModal(WindowRef::StockEditorWindow, this);
}

void ReceptionWindow::PrintPrescription() {
    if (PrescriptionGrid->RowCount() > FirstLineRow) PrescriptionGrid->Print();
}

void ReceptionWindow::PreviewPrescription() {
    if (PrescriptionGrid->RowCount() > FirstLineRow) PrescriptionGrid->PrintPreview();
}

// ---------------------------------------------------------------------------------------------
// Saving

void ReceptionWindow::SaveVisit() {
    Grid* grid = PrescriptionGrid;
    const int lines = grid->RowCount() - FirstLineRow;
    if (编辑框姓名->text().isEmpty() || 编辑框初步诊断->text().isEmpty() || lines < 1) {
        ShowMessage(QStringLiteral("请完善患者一般情况及病历资料"), 48, QStringLiteral("病历资料不完整"),
                    this);
        return;
    }
    if (id->text().isEmpty()) {
        ShowMessage(QStringLiteral("请先点击添加到患者信息库\r\n以方便日后查询！"), 0,
                    QStringLiteral("操作程序有误"), this);
        return;
    }
    if (lines > MaxPrescriptionLines) {
        ShowMessage(QStringLiteral("用药太多了，很危险!单次最多可使用14种药品！"), 48,
                    QStringLiteral("特别注意!"), this);
        return;
    }

    // A line that reached the grid other than by typing (a past visit copied in) is checked here:
    // a quantity that is not a positive number would raise the stock instead of lowering it.
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const QString quantity = grid->GetCell(row, ColQuantity);
        if (!IsNumberText(quantity) || !AmountExceeds(AmountOf(quantity), 0)) {
            ShowMessage(QStringLiteral("“") + grid->GetCell(row, ColName) + QStringLiteral("”的数量“") +
                            quantity + QStringLiteral("”不是正数，请更改数量后再保存！"),
                        48, QStringLiteral("提示！"), this);
            return;
        }
    }

    const QString saveFailed = QStringLiteral("保存失败，病历未能写入数据文件！");
    // The lines of one drug together must fit its stock, whether typed or copied from a past visit.
    QList<QString> drugKeys;
    QHash<QString, double> prescribed;
    QHash<QString, QString> drugNames;
    for (int row = FirstLineRow; row < grid->RowCount(); ++row) {
        const QString key = grid->GetCell(row, ColDrugKey);
        if (!prescribed.contains(key)) drugKeys << key;
        prescribed[key] += AmountOf(grid->GetCell(row, ColQuantity));
        drugNames.insert(key, grid->GetCell(row, ColName));
    }
    记录集2.Bind(数据库连接1);
    for (const QString& key : drugKeys) {
        const bool read = 记录集2.Open(QStringLiteral("select 最新库存 from 库存表 where 药品ID = ?"), {key});
        const double stock = 记录集2.HasRow() ? 记录集2.ReadReal(QStringLiteral("最新库存")) : 0;
        记录集2.Close();
        if (!read) {
            // An unread stock is no stock of 0.
            ShowMessage(saveFailed + FailureCause(数据库连接1), 16, QStringLiteral("错误提示"), this);
            return;
        }
        if (AmountExceeds(prescribed.value(key), stock)) {
            ShowMessage(QStringLiteral("“") + drugNames.value(key) + QStringLiteral("”库存不足（现有库存") +
                            NumberText(stock) + QStringLiteral("），请更改数量或选择其他药品！"),
                        48, QStringLiteral("提示！"), this);
            return;
        }
    }

    if (编辑框已付款->text().isEmpty() || AmountExceeds(AmountOf(编辑框欠费->text()), 0)) {
        if (ShowMessage(QStringLiteral("此患者有欠款，确定保存吗？"), 49, QStringLiteral("提示"), this) !=
            MessageOk)
            return;
    }

    // The stock of every line and the visit row are stored together or not at all.
    bool stored = false;
    {
        Transaction transaction(数据库连接1);
        stored = transaction.IsActive();
        const QString now = DateTimeText(QDateTime::currentDateTime());
        for (int row = FirstLineRow; stored && row < grid->RowCount(); ++row) {
            const QString key = grid->GetCell(row, ColDrugKey);
            const qint64 quantity = TruncateToInteger(AmountOf(grid->GetCell(row, ColQuantity)));
            记录集2.Open(QStringLiteral("select 最新库存, 累计出库 from 库存表 where 药品ID = ?"), {key});
            if (!记录集2.HasRow()) stored = false;
            // Read as numbers, so a fraction received at stock-in stays.
            const double stock = 记录集2.ReadReal(QStringLiteral("最新库存"));
            const double dispensed = 记录集2.ReadReal(QStringLiteral("累计出库"));
            记录集2.Close();
            if (!stored) break;
            stored = 记录集2.Open(QStringLiteral("update 库存表 set 最新库存 = ?, 累计出库 = ?, 修改时间 = ? "
                                                 "where 药品ID = ?"),
                                  {stock - double(quantity), dispensed + double(quantity), now, key}) &&
                     记录集2.ChangedRows() > 0;
            记录集2.Close();
        }

        if (stored) {
            stored = 记录集1.Open(QStringLiteral("select * from 病历资料库 where 0")) && 记录集1.Add();
            const QPair<const char*, QString> named[] = {
                {"姓名", 编辑框姓名->text()},
                {"性别", 组合框性别->currentText()},
                {"年龄", 编辑框年龄->text()},
                {"住址", 编辑框住址->text()},
                {"参合证号", 编辑框农合证号->text()},
                {"体温", 编辑框体温->text()},
                {"心率", 编辑框心率->text()},
                {"收缩压", 编辑框收缩压->text()},
                {"舒张压", 编辑框舒张压->text()},
                {"主诉", 编辑框主诉->text()},
                {"症状及体征", 编辑框症状及体征->toPlainText()},
                {"临床诊断", 编辑框初步诊断->text()},
                {"行数", QString::number(grid->RowCount())},
                {"门诊号", 透明标签门诊号1->text()},
                {"患者ID", id->text()},
                {"就诊日期", shijian->text()},
                {"总金额", 编辑框正常总价->text()},
                {"医改价总金额", 编辑框医改价总价->text()},
                {"欠费", 编辑框欠费->text()},
                {"姓名简码", 编辑框简码->text()},
                {"电话", 编辑框电话->text()},
            };
            // An empty number (no pressure, no debt) stores no value, which is what it means; only
            // the row's storing decides the outcome.
            for (const auto& [column, text] : named)
                if (stored) 记录集1.WriteText(QString::fromUtf8(column), text);
            for (int line = 1; stored && line <= lines; ++line)
                for (int value = 1; value <= 10; ++value)
                    记录集1.WriteText(17 + 10 * (line - 1) + value, grid->GetCell(line + 1, value));
            stored = stored && 记录集1.Update();
            记录集1.Close();
        }
        stored = stored && transaction.Commit();
        if (!stored && transaction.IsActive()) transaction.Rollback();
    }

    if (!stored) {
        ShowMessage(saveFailed + FailureCause(数据库连接1), 16, QStringLiteral("错误提示"), this);
        // The number may have been taken meanwhile; show the free one, keep everything typed.
        // An unread number keeps the one shown.
        const bool read = 记录集1.Open(QStringLiteral("select max(门诊号) from 病历资料库"));
        const qint64 largest = 记录集1.HasRow() ? 记录集1.ReadInteger(1) : 0;
        记录集1.Close();
        if (read) 透明标签门诊号1->setText(QString::number(largest + 1));
        return;
    }
    ShowMessage(QStringLiteral("保存成功!"), 64, QStringLiteral("提示"), this);
    ClearReception();
    NextVisitNumber();
    grid->SetRowCount(FirstLineRow);
    // The empty form waits for the next patient's name.
    编辑框姓名->setFocus();
}

void ReceptionWindow::ClearReception() {
    for (QLineEdit* box : {编辑框行数, 编辑框用药, 编辑框数量, 编辑框每次, 编辑框库存, 编辑框单位, 编辑框规格,
                           编辑框心率, 编辑框主诉, 编辑框体温, 编辑框查找, 编辑框住址, 编辑框年龄, 编辑框姓名,
                           编辑框单位1, 编辑框收缩压, 编辑框舒张压})
        box->clear();
    编辑框症状及体征->clear();
    for (QLineEdit* box : {编辑框农合证号, 编辑框初步诊断, 编辑框正常总价, 编辑框医改价总价, 编辑框总计,
                           编辑框已付款, 编辑框欠费, 编辑框电话})
        box->clear();
    id->clear();
    高级表格1->SetRowCount(1);
}
