/*
 * Adds the fee, the debt and a repayment entry to the shared visit query. 编辑框欠款 carries the debt
 * as loaded, while 编辑框欠费 shows what the typed amount would leave. Loading a visit runs
 * ShowVisitFee, which fills both and closes an open entry; ticking 选择框还款 opens one, typing updates
 * the remainder and 按钮确定 stores it. List and detail are then read again from the file.
 */
#include "records/RegistrationQueryWindow.h"
#include "records/Repayment.h"

#include "core/AppState.h"
#include "core/Routing.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RegistrationQueryWindow::RegistrationQueryWindow(QWidget* parent) : VisitQueryWindow(parent) {
    编辑框总金额 = MakeReadOnlyBox(this, QStringLiteral("编辑框总金额"));
    透明标签8 = MakeLabel(this, QStringLiteral("透明标签8"), QStringLiteral("元"));
    透明标签9 = MakeLabel(this, QStringLiteral("透明标签9"), QStringLiteral("欠费："));
    编辑框欠费 = MakeReadOnlyBox(this, QStringLiteral("编辑框欠费"));
    透明标签10 = MakeLabel(this, QStringLiteral("透明标签10"), QStringLiteral("元"));
    选择框还款 = MakeCheckBox(this, QStringLiteral("选择框还款"), QStringLiteral("还款"));
    编辑框还款金额 = MakeEdit(this, QStringLiteral("编辑框还款金额"));
    SetInputRule(编辑框还款金额, InputRule::NonNegativeDecimal);
    透明标签11 = MakeLabel(this, QStringLiteral("透明标签11"), QStringLiteral("元"));
    按钮确定 = MakeButton(this, QStringLiteral("按钮确定"), QStringLiteral("确定"));
    for (QLineEdit* box : {编辑框总金额, 编辑框欠费, 编辑框还款金额})
        box->setFixedWidth(64);
    按钮确定->setFixedWidth(60);

    for (QWidget* w :
         std::initializer_list<QWidget*>{编辑框总金额, 透明标签8, 透明标签9, 编辑框欠费, 透明标签10,
                                         选择框还款, 编辑框还款金额, 透明标签11, 按钮确定})
        detailBand_->addWidget(w);
    detailBand_->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{选择框还款, 编辑框还款金额, 透明标签11, 按钮确定})
        w->setVisible(false);
    SetTabChain({选择框还款, 编辑框还款金额, 按钮确定});

    connect(编辑框欠款, &QLineEdit::textChanged, this, &RegistrationQueryWindow::ResetRepaymentGroup);
    // clicked reports only the user's own ticks, so setChecked(false) in ResetRepaymentGroup does
    // not run ToggleRepaymentEntry.
    connect(选择框还款, &QCheckBox::clicked, this, &RegistrationQueryWindow::ToggleRepaymentEntry);
    connect(编辑框还款金额, &QLineEdit::textChanged, this, &RegistrationQueryWindow::ShowDebtLeft);
    connect(按钮确定, &QPushButton::clicked, this, &RegistrationQueryWindow::RepayVisit);

    // Runs last: it fills the list through this class's overrides, which a call from the base
    // constructor would not reach.
    SetUp();
}

QStringList RegistrationQueryWindow::ListHeaders() const {
    return {QStringLiteral("序号"),  QStringLiteral("姓名"),     QStringLiteral("性别"),
            QStringLiteral("年龄"),  QStringLiteral("就诊时间"), QStringLiteral("临床诊断"),
            QStringLiteral("费用"),  QStringLiteral("合计"),     QStringLiteral("欠费"),
            QStringLiteral("门诊号")};
}

QList<int> RegistrationQueryWindow::ListWidths() const {
    const bool leader = IsLeader();
    // For the leader the fee's 50 goes to the diagnosis (110 + 50 = 160), so the sum stays 450.
    // The visit number gets no width but must stay in the list: a double-click and DeleteVisit
    // read it there.
    return {40, 60, 35, 35, 70, leader ? 160 : 110, leader ? 0 : 50, 0, 50, 0};
}

QList<int> RegistrationQueryWindow::PrescriptionWidths() const {
    return {0, 135, 80, 35, 35, 0, 0, 175, 50, 0};
}

QString RegistrationQueryWindow::TotalsLine(int visits, const QString& feeTotal, double debtTotal,
                                            bool) const {
    return QStringLiteral("共计：") + QString::number(visits) + QStringLiteral("人次，医疗费总计") +
           feeTotal + QStringLiteral("元，合计欠费 ") + MoneyText(debtTotal) + QStringLiteral("元");
}

QString RegistrationQueryWindow::VitalSignsLine(const RecordSet& v) const {
    return QStringLiteral(" 体温：") + v.ReadText(QStringLiteral("体温")) + QStringLiteral(" ℃   心率： ") +
           v.ReadText(QStringLiteral("心率")) + QStringLiteral(" 次/分  血压：") +
           v.ReadText(QStringLiteral("收缩压")) + QStringLiteral("/") + v.ReadText(QStringLiteral("舒张压")) +
           QStringLiteral("mmHg");
}

void RegistrationQueryWindow::ShowVisitFee(const RecordSet& v) {
    编辑框总金额->setText(v.ReadText(QStringLiteral("总金额")));
    const QString debt = MoneyText(v.ReadReal(QStringLiteral("欠费")));
    // Set before 编辑框欠款, because ResetRepaymentGroup decides from this box whether 选择框还款 is shown.
    编辑框欠费->setText(debt);
    // A load always ends an entry, also when the debt text is the one already carried.
    WriteAsChanged(编辑框欠款, debt, [this] { ResetRepaymentGroup(); });
}

void RegistrationQueryWindow::ShowEntry(bool on) {
    编辑框还款金额->setVisible(on);
    透明标签11->setVisible(on);
    按钮确定->setVisible(on);
    编辑框还款金额->clear();
}

void RegistrationQueryWindow::ResetRepaymentGroup() {
    选择框还款->setChecked(false);
    // Clearing a typed amount runs ShowDebtLeft, which recomputes 编辑框欠费 from the loaded debt
    // before the next line tests it.
    ShowEntry(false);
    选择框还款->setVisible(AmountOf(编辑框欠费->text()) > AmountTolerance);
}

void RegistrationQueryWindow::ToggleRepaymentEntry() {
    ShowEntry(选择框还款->isChecked());
    // Ticked to repay: the amount is typed next.
    if (选择框还款->isChecked()) 编辑框还款金额->setFocus();
}

void RegistrationQueryWindow::ShowDebtLeft() {
    // Taken from the loaded debt at each change, so keystrokes do not add up: with 100 owed,
    // typing 3 and then 30 leaves 97, then 70. An amount over the debt gives a negative remainder
    // here and is refused only in StoreRepayment.
    编辑框欠费->setText(MoneyText(AmountOf(编辑框欠款->text()) - AmountOf(编辑框还款金额->text())));
}

void RegistrationQueryWindow::RepayVisit() {
    double amount = 0;
    if (!ReadRepaymentAmount(编辑框还款金额, this, &amount)) return;

    Connect();
    if (!StoreRepayment(数据库连接1, 记录集1, 编辑框门诊号->text(), amount, 编辑框还款金额, this)) return;
    ShowMessage(QStringLiteral("还款成功！"), 48, QString(), this);
    // With 选择框欠款 ticked, a fully repaid visit drops out of the list; 编辑框门诊号 still holds its number
    // for the reload below.
    SearchVisits();
    // The detail shows the new debt, so a further repayment starts from it.
    LoadVisitDetail();
}
