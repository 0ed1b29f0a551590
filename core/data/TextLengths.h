#pragma once
// The longest texts the name columns are meant to hold, in GBK bytes. The data file takes longer
// ones; the windows limit typing to these, and a search text longer than every searched column
// can hold is refused (its LIKE pattern could match nothing and may be too long for SQLite).
constexpr int PatientNameBytes = 8;    // 姓名 of patients and visits (four Chinese characters)
constexpr int SexBytes = 2;            // 性别: 男 or 女
constexpr int DrugNameBytes = 100;     // 商品名, 通用名 of the dictionary, stock-in lines and stock
constexpr int SupplierNameBytes = 100; // 供货商全称
