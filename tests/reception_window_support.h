#pragma once
// What the reception window tests share: fixture rows written with plain SQL, stand-ins for the
// windows reception opens, and the steps a user takes in the form.
#include "core/AppState.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "reception/ReceptionWindow.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

inline QString InsertPatientRow(TestDataFolder& data, const QString& name, const QString& sex,
                                const QString& age, const QString& address, const QString& card,
                                const QString& phone = QString()) {
    data.Exec(
        QStringLiteral(
            "insert into 患者资料库 (姓名, 性别, 年龄, 家庭住址, 参合证号, 电话) values (?, ?, ?, ?, ?, ?)"),
        {name, sex, age, address, card, phone});
    return data.Scalar(QStringLiteral("select max(ID) from 患者资料库"));
}

inline void InsertStockRow(TestDataFolder& data, const QString& key, const QString& name, double stock,
                           const QString& price, const QString& reformPrice,
                           const QString& unit = QStringLiteral("盒"), double dispensed = 0) {
    data.Exec(QStringLiteral(
                  "insert into 库存表 (药品ID, 商品名, 通用名, 规格, 生产厂家, 处方单位, 处方价, 医改价, "
                  "累计入库, 累计出库, 最新库存, 报警量) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
              {key, name, name, QStringLiteral("0.25g*24"), QStringLiteral("华北制药"), unit, price,
               reformPrice, stock + dispensed, dispensed, stock});
}

// A stored visit with only the columns the history grid lists.
inline void InsertVisitRow(TestDataFolder& data, qint64 number, const QString& patientKey,
                           const QString& name, const QString& day, const QString& diagnosis) {
    data.Exec(QStringLiteral("insert into 病历资料库 (门诊号, 患者ID, 姓名, 就诊日期, 临床诊断, 行数) values "
                             "(?, ?, ?, ?, ?, 2)"),
              {number, patientKey, name, day, diagnosis});
}

// Stand-ins for the windows reception opens, so these tests need only reception itself. Each is
// a plain dialog told apart by its object name; a test's WindowRecorder handler plays the user.
inline void RegisterStandIns() {
    const QList<QPair<WindowRef, QString>> standIns = {
        {WindowRef::PatientPickerWindow, QStringLiteral("PatientPickerStandIn")},
        {WindowRef::PrescriptionDrugPickerWindow, QStringLiteral("DrugPickerStandIn")},
        {WindowRef::VisitViewWindow, QStringLiteral("VisitViewStandIn")},
        {WindowRef::StockInWindow, QStringLiteral("StockInStandIn")},
        {WindowRef::StockEditorWindow, QStringLiteral("StockEditorStandIn")},
    };
    for (const auto& [ref, name] : standIns)
        RegisterWindow(ref, [name](QWidget* parent) {
            auto* dialog = new QDialog(parent);
            dialog->setObjectName(name);
            return dialog;
        });
}

inline ReceptionWindow* Opener(QWidget* standIn) {
    return qobject_cast<ReceptionWindow*>(standIn->parentWidget());
}

// A patient who is in the patient table, typed in by name.
inline void TypePatient(ReceptionWindow& w, const QString& name) {
    w.编辑框姓名->setText(name);
}

// A drug as the picker hands it back, then quantity and amount per dose, then 添加到处方.
inline void AddLine(ReceptionWindow& w, const QString& key, const QString& quantity,
                    const QString& perDose = QStringLiteral("1")) {
    w.编辑框药品序号->setText(key);
    w.编辑框数量->setText(quantity);
    w.编辑框每次->setText(perDose);
    w.按钮添加->click();
}

// Typing character by character, Chinese included (QTest's key clicks carry Latin-1 only).
inline void TypeText(QWidget* box, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &release);
    }
}

inline QString Cell(ReceptionWindow& w, int line, int column) {
    return w.PrescriptionGrid->GetCell(line + 1, column);
}

inline int Lines(ReceptionWindow& w) {
    return w.PrescriptionGrid->RowCount() - 2;
}
