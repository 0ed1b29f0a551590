/*
 * Maps a scheme participant to the columns of 参合 and leaves the SQL, the key's binding and the
 * outcome to the shared row writers.
 */
#include "core/data/ParticipantRows.h"

namespace {
// Shared by add and update. 添加时间 is not among these columns, so an update leaves the time of entry
// as it was.
ColumnTexts ColumnsOf(const SchemeParticipant& participant) {
    return {{QStringLiteral("姓名"), participant.姓名},
            {QStringLiteral("年龄"), participant.年龄},
            {QStringLiteral("身份证号"), participant.身份证号},
            {QStringLiteral("参合证号"), participant.参合证号},
            {QStringLiteral("性别"), participant.性别},
            {QStringLiteral("家庭住址"), participant.家庭住址},
            {QStringLiteral("拼音简码"), participant.拼音简码}};
}
} // namespace

// The time of entry is put in front of the shared columns for the insert alone.
RowChange AddParticipantRow(RecordSet& set, const SchemeParticipant& participant, const QString& addedAt) {
    return InsertTextRow(set, QStringLiteral("参合"),
                         ColumnTexts{{QStringLiteral("添加时间"), addedAt}} + ColumnsOf(participant));
}

RowChange UpdateParticipantRow(RecordSet& set, const QString& key, const SchemeParticipant& participant) {
    return UpdateTextRow(set, QStringLiteral("参合"), QStringLiteral("ID"), key, ColumnsOf(participant));
}

// The key comes as text and is bound as a number when it reads as one; an empty key stays a text.
RowChange DeleteParticipantRow(RecordSet& set, const QString& key) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 参合 where ID = ?"), KeyValue(key));
}
