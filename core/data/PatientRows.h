#pragma once
// 患者资料库: one row per patient, found by its ID. Added and updated from reception and the
// patient entry, deleted from the patient database.
#include "core/data/KeyedRows.h"
#include <QString>
#include <optional>

class RecordSet;

// A patient as a window stores it. The fields a window does not edit are left out (nullopt) and
// keep what the row holds.
struct PatientRecord {
    QString 姓名, 年龄, 参合证号, 性别, 家庭住址, 拼音简码;
    std::optional<QString> 电话{}, 身份证号{}, 备注{};
};

RowChange AddPatientRow(RecordSet& set, const PatientRecord& patient);
RowChange UpdatePatientRow(RecordSet& set, const QString& key, const PatientRecord& patient);
RowChange DeletePatientRow(RecordSet& set, const QString& key);
