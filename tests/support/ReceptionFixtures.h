#pragma once
// What the reception window tests share: stand-ins for the windows reception opens, and the
// steps a user takes in the form. Header-only: it needs the reception window's class, which the
// support library does not link.
#include "core/AppState.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "reception/ReceptionWindow.h"
#include "tests/support/PatientFixtures.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VisitFixtures.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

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

// A visit of a patient in the patient table, typed in: 上呼吸道感染, 2 of the drug, paid in full.
inline void TypePaidVisit(ReceptionWindow& w, const QString& patient, const QString& drug) {
    TypePatient(w, patient);
    w.编辑框初步诊断->setText(QStringLiteral("上呼吸道感染"));
    AddLine(w, drug, QStringLiteral("2"));
    w.编辑框已付款->setText(w.编辑框总计->text());
}

inline QString Cell(ReceptionWindow& w, int line, int column) {
    return w.PrescriptionGrid->GetCell(line + 1, column);
}

inline int Lines(ReceptionWindow& w) {
    return w.PrescriptionGrid->RowCount() - 2;
}
