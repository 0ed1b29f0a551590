#pragma once
// The longest texts the name and number columns are meant to hold, in GBK bytes (a digit is one).
// The data file takes longer ones; the windows limit typing to these, and a search text longer
// than every searched column can hold is refused (its LIKE pattern could match nothing and may be
// too long for SQLite).
constexpr int PatientNameBytes = 8;     // 姓名 of patients and visits (four Chinese characters)
constexpr int SexBytes = 2;             // 性别: 男 or 女
constexpr int AgeDigits = 2;            // 年龄 as typed (a stored "100" or "3个月" is shown whole)
constexpr int AddressBytes = 20;        // 家庭住址, 住址
constexpr int TelephoneDigits = 12;     // 电话
constexpr int CardNumberDigits = 18;    // 参合证号, the scheme card number
constexpr int IdentityNumberBytes = 18; // 身份证号: 17 digits and a digit or X
constexpr int DrugNameBytes = 100;      // 商品名, 通用名 of the dictionary, stock-in lines and stock
constexpr int SupplierNameBytes = 100;  // 供货商全称
