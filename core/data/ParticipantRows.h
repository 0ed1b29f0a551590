#pragma once
// 参合: one row per participant of the cooperative scheme, found by its ID. Added and updated from
// the participant entry, deleted from the participant list.
#include "core/data/KeyedRows.h"
#include <QString>

class RecordSet;

struct SchemeParticipant {
    QString 姓名, 年龄, 身份证号, 参合证号, 性别, 家庭住址, 拼音简码;
};

// A new participant, entered at `addedAt` (as the entry's box holds it).
RowChange AddParticipantRow(RecordSet& set, const SchemeParticipant& participant, const QString& addedAt);
RowChange UpdateParticipantRow(RecordSet& set, const QString& key, const SchemeParticipant& participant);
RowChange DeleteParticipantRow(RecordSet& set, const QString& key);
