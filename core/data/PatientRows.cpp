/*
 * Maps a patient record to the columns of 患者资料库, leaving out the fields the window does not edit,
 * and has the shared row writers store it.
 */
#include "core/data/PatientRows.h"

namespace {
// The column list varies with the record, and so does the SQL built from it: six columns at least,
// nine when the three optional fields are set.
ColumnTexts ColumnsOf(const PatientRecord& patient) {
    ColumnTexts columns = {
        {QStringLiteral("姓名"), patient.姓名},         {QStringLiteral("年龄"), patient.年龄},
        {QStringLiteral("参合证号"), patient.参合证号}, {QStringLiteral("性别"), patient.性别},
        {QStringLiteral("家庭住址"), patient.家庭住址}, {QStringLiteral("拼音简码"), patient.拼音简码}};
    // Pointers avoid copying the texts. An optional that holds an empty text is still written and
    // empties the column; nullopt leaves the column out of the statement.
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"电话", &patient.电话}, {"身份证号", &patient.身份证号}, {"备注", &patient.备注}};
    for (const auto& [column, text] : optional)
        if (text->has_value()) columns.append({QString::fromUtf8(column), **text});
    return columns;
}
} // namespace

RowChange AddPatientRow(RecordSet& set, const PatientRecord& patient) {
    return InsertTextRow(set, QStringLiteral("患者资料库"), ColumnsOf(patient));
}

RowChange UpdatePatientRow(RecordSet& set, const QString& key, const PatientRecord& patient) {
    return UpdateTextRow(set, QStringLiteral("患者资料库"), QStringLiteral("ID"), key, ColumnsOf(patient));
}

RowChange DeletePatientRow(RecordSet& set, const QString& key) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 患者资料库 where ID = ?"), KeyValue(key));
}
