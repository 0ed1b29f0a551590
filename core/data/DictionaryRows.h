#pragma once
// 药品字典: one row per drug, found by its 药品ID. Added and updated from the dictionary entry,
// deleted from the drug dictionary.
#include "core/data/KeyedRows.h"
#include <QString>

class RecordSet;

struct DictionaryEntry {
    QString 商品名, 通用名, 规格, 单位, 剂型, 生产厂家, 批准文号, 商品名简码, 通用名简码;
};

RowChange AddDictionaryRow(RecordSet& set, const DictionaryEntry& drug);
RowChange UpdateDictionaryRow(RecordSet& set, qint64 key, const DictionaryEntry& drug);
RowChange DeleteDictionaryRow(RecordSet& set, qint64 key);
