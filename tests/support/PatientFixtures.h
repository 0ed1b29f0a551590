#pragma once
// Patients for the tests of reception and its pickers, written with plain SQL as another program
// would.
#include "tests/support/TestSupport.h"
#include <QString>

// One 患者资料库 row; a null short code is stored as no value.
struct PatientRow {
    QString name = QString();
    QString code = QString();
    QString sex = QString();
    QString age = QString();
    QString address = QString();
    QString card = QString();
    QString phone = QString();
};

// Stores the patient; returns its ID.
QString AddPatient(TestDataFolder& data, const PatientRow& p);
