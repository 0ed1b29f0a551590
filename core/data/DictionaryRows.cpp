/*
 * Turns a drug entry into pairs of column name and text and passes them to the shared row writers,
 * so adding and updating store the same columns.
 */
#include "core/data/DictionaryRows.h"

namespace {
// The names become part of the SQL text, while the texts are bound as parameters. 药品ID is not
// listed, so an update keeps the row's key.
ColumnTexts ColumnsOf(const DictionaryEntry& drug) {
    return {{QStringLiteral("商品名"), drug.商品名},
            {QStringLiteral("通用名"), drug.通用名},
            {QStringLiteral("规格"), drug.规格},
            {QStringLiteral("单位"), drug.单位},
            {QStringLiteral("剂型"), drug.剂型},
            {QStringLiteral("生产厂家"), drug.生产厂家},
            {QStringLiteral("批准文号"), drug.批准文号},
            {QStringLiteral("商品名简码"), drug.商品名简码},
            {QStringLiteral("通用名简码"), drug.通用名简码}};
}
} // namespace

RowChange AddDictionaryRow(RecordSet& set, const DictionaryEntry& drug) {
    return InsertTextRow(set, QStringLiteral("药品字典"), ColumnsOf(drug));
}

// UpdateTextRow takes its key as text, so 12 goes in as "12" and KeyValue turns it back into the
// number 12.
RowChange UpdateDictionaryRow(RecordSet& set, qint64 key, const DictionaryEntry& drug) {
    return UpdateTextRow(set, QStringLiteral("药品字典"), QStringLiteral("药品ID"), QString::number(key),
                         ColumnsOf(drug));
}

RowChange DeleteDictionaryRow(RecordSet& set, qint64 key) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 药品字典 where 药品ID = ?"), key);
}
