/*
 * Inserts a patient row through bound parameters, then reads back the table's highest ID as the
 * new patient's ID.
 */
#include "tests/support/PatientFixtures.h"

QString AddPatient(TestDataFolder& data, const PatientRow& p) {
    data.Exec(QStringLiteral("insert into 患者资料库 (姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号, 电话) "
                             "values (?, ?, ?, ?, ?, ?, ?)"),
              {p.name, TextOrNull(p.code), p.sex, p.age, p.address, p.card, p.phone});
    return data.Scalar(QStringLiteral("select max(ID) from 患者资料库"));
}
