/*
 * Puts dictionary drugs, suppliers and stock-in lines straight into their tables, so a test can
 * start from existing data without driving a window. EarlierStock is the exception: it only builds
 * a row, which reaches the table when the test passes it to AddStockRow.
 */
#include "tests/support/StockInFixtures.h"
#include "core/text/Text.h"

QString AddDrug(TestDataFolder& data, const Drug& d, int id) {
    // An invalid QVariant binds as no value, which leaves the choice of the key to the table; a
    // positive id is stored as given.
    const QVariant key = id > 0 ? QVariant(id) : QVariant();
    data.Exec(QStringLiteral("insert into 药品字典 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, "
                             "单位, 剂型, 生产厂家, "
                             "批准文号) values (?,?,?,?,?,?,?,?,?,?)"),
              {key, d.name, d.generic, PinyinInitials(d.name).toUpper(), PinyinInitials(d.generic).toUpper(),
               d.strength, d.unit, d.form, d.maker, d.approval});
    return data.Scalar(QStringLiteral("select max(药品ID) from 药品字典 where 商品名 = ?"), {d.name});
}

void AddSupplier(TestDataFolder& data, const QString& name) {
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values (?)"), {name});
}

void AddEarlierLine(TestDataFolder& data, const QString& drugId, const QString& quantity,
                    const QString& price, const QString& unit) {
    data.Exec(QStringLiteral("insert into 药品入库 (药品ID, 采购数量, 采购单价, 单位, 入库日期) values "
                             "(?,?,?,?,'2020-01-01')"),
              {drugId.toLongLong(), quantity, price, unit});
}

StockRow EarlierStock(const QString& drugId, const QString& name, double stock, double received,
                      const QString& rxPrice, const QString& reformPrice, const QString& unit) {
    // The two short codes are null here, so AddStockRow stores no value for them, unlike the
    // StockRow defaults. Nothing ties received, dispensed and stock together: the caller picks
    // figures that fit.
    return {.key = drugId,
            .name = name,
            .received = received,
            .dispensed = 3,
            .stock = stock,
            .alarm = 5,
            .time = QStringLiteral("2020-01-01 00:00:00"),
            .price = rxPrice,
            .reformPrice = reformPrice,
            .unit = unit,
            .code = QString(),
            .generic = QStringLiteral("旧通用名"),
            .genericCode = QString(),
            .strength = QStringLiteral("旧规格"),
            .maker = QStringLiteral("旧厂家")};
}

QString AddSavedLine(TestDataFolder& data, const SavedLine& l, const QString& nameCode) {
    // The texts written into the SQL are the same for every saved line; only the bound columns
    // vary. A null supplier is stored as no value, while a null nameCode is bound directly and
    // ends up as an empty text.
    data.Exec(QStringLiteral(
                  "insert into 药品入库 (序号, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 剂型, "
                  "生产厂家, 批准文号, 采购单价, 采购数量, 单位, 处方价, 医改价, 批号, 有效期, 票据日期, "
                  "供货单位, 入库日期, 票据号码, 合计价格) values "
                  "(1,?,?,?,?,'','0.25g*24粒','胶囊','联邦制药','国药准字H001',?,?,'盒','15','14',"
                  "'B001',?,?,?,?,'NO-1',?)"),
              {l.drugId, l.name, l.generic, nameCode, l.price, l.quantity, l.expiry, l.noteDate,
               TextOrNull(l.supplier), l.stockInDate, l.amount});
    return data.Scalar(QStringLiteral("select max(ID) from 药品入库"));
}
