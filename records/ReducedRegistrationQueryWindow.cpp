/*
 * Narrows the shared visit query to the reform price: the summed list column, the one amount
 * column left visible and the fee line of the loaded visit are all taken from 医改价总金额. The base
 * class does the listing, loading and deleting, and calls the overrides here for the headers,
 * widths and texts that differ.
 */
#include "records/ReducedRegistrationQueryWindow.h"

#include <QHBoxLayout>
#include <QLabel>

ReducedRegistrationQueryWindow::ReducedRegistrationQueryWindow(QWidget* parent) : VisitQueryWindow(parent) {
    // The fee line of the shown visit takes the whole band.
    透明标签7->setMinimumWidth(400);
    detailBand_->addStretch();
    // Called here and not in the base constructor, where the virtual calls inside SetUp would not
    // reach these overrides.
    SetUp();
}

QStringList ReducedRegistrationQueryWindow::ListHeaders() const {
    return {QStringLiteral("序号"),  QStringLiteral("姓名"),     QStringLiteral("性别"),
            QStringLiteral("年龄"),  QStringLiteral("就诊时间"), QStringLiteral("临床诊断"),
            QStringLiteral("药费"),  QStringLiteral("合计"),     QStringLiteral("欠费"),
            QStringLiteral("门诊号")};
}

QList<int> ReducedRegistrationQueryWindow::ListWidths() const {
    // The fee, debt and visit number get no width, but their cells are still filled: a
    // double-click and a deletion read the visit number from its cell.
    return {40, 60, 35, 35, 70, 160, 0, 50, 0, 0};
}

QList<int> ReducedRegistrationQueryWindow::PrescriptionWidths() const {
    return {0, 145, 80, 35, 35, 0, 0, 165, 0, 50};
}

// The debt total is handed in but left out of the text; searched changes only the ending.
QString ReducedRegistrationQueryWindow::TotalsLine(int visits, const QString& feeTotal, double,
                                                   bool searched) const {
    return QStringLiteral("共计：") + QString::number(visits) + QStringLiteral("人次，医疗费总计") +
           feeTotal + (searched ? QStringLiteral("元 ") : QStringLiteral("元。"));
}

QString ReducedRegistrationQueryWindow::VitalSignsLine(const RecordSet& v) const {
    return QStringLiteral(" 体温：") + v.ReadText(QStringLiteral("体温")) + QStringLiteral("℃  呼吸：") +
           v.ReadText(QStringLiteral("呼吸")) + QStringLiteral(" 次/分  心率： ") +
           v.ReadText(QStringLiteral("心率")) + QStringLiteral(" 次/分  血压：") +
           v.ReadText(QStringLiteral("收缩压")) + QStringLiteral("/") + v.ReadText(QStringLiteral("舒张压")) +
           QStringLiteral("mmHg");
}

void ReducedRegistrationQueryWindow::ShowVisitFee(const RecordSet& v) {
    透明标签7->setText(QStringLiteral("患者 ") + v.ReadText(QStringLiteral("姓名")) +
                       QStringLiteral(" 本次就诊费用") + v.ReadText(QStringLiteral("医改价总金额")) +
                       QStringLiteral(" 元"));
}
