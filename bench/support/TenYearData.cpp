/*
 * Makes, checks and hands out the benchmark data file for the chosen size. TenYearDataFile is the
 * centre: it works out the folder and password, tries an existing file with Usable and calls Make
 * when there is none or it fails the test. Make creates an empty file under a temporary name, lets
 * Fill write the rows in one transaction and renames the result. The chosen size and the seconds
 * spent making are shared by the whole process, so the size has to be set before the file is asked
 * for.
 */
#include "bench/support/TenYearData.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/DataFile.h"
#include "core/data/DataFileFormat.h"
#include "core/data/NewDataFile.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <cstdio>
#include <random>
#ifndef SQLITE_HAS_CODEC
// SQLCipher's header declares its key functions only under this macro, so the definition has to
// stand before the include.
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

namespace {
constexpr int Drugs = 2000;
constexpr int StockInLines = 20000;
constexpr int Suppliers = 50;

// A sum over every file this process makes, since changing the size can lead to more than one.
double makeSeconds = 0;
TenYearDataSize size;

// The usual size lies directly in the base folder, any other in a subfolder named after both
// numbers: 20000 visits over 1 year go to 20000-visits-1-years, so no size overwrites another.
QString Folder() {
    const QString set = qEnvironmentVariable("CLINIC_BENCH_DIR");
    const QString base = set.isEmpty() ? QStringLiteral("/tmp/clinic-bench") : set;
    const TenYearDataSize usual;
    if (size.visits == usual.visits && size.years == usual.years) return base;
    return QDir(base).filePath(QStringLiteral("%1-visits-%2-years").arg(size.visits).arg(size.years));
}

// The setting is read for the folder that is the program's at that moment, so the folder is
// switched for this one call and then put back as the caller had it.
QString PasswordFor(const QString& folder) {
    const QString previous = ProgramFolder();
    SetProgramFolder(folder);
    const QString password = DataFilePasswordSetting();
    SetProgramFolder(previous);
    return password;
}

// A prepared insert whose values are bound one after the other as texts, numbers or nothing.
class Insert {
  public:
    // A statement that does not fit the schema ends the process here, so the other methods can
    // count on a prepared statement.
    Insert(sqlite3* db, const QString& sql) : db_(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
            qFatal("prepare failed: %s", sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(statement_); }
    // Marks are counted from 1. SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the value
    // may be a temporary such as the result of toUtf8. An empty value is stored as an empty text,
    // not as NULL; a mark gives NULL when it is left unbound.
    Insert& Text(int at, const QByteArray& value) {
        sqlite3_bind_text(statement_, at, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& Text(int at, const QString& value) { return Text(at, value.toUtf8()); }
    Insert& Integer(int at, qint64 value) {
        sqlite3_bind_int64(statement_, at, value);
        return *this;
    }
    Insert& Real(int at, double value) {
        sqlite3_bind_double(statement_, at, value);
        return *this;
    }
    // A reset alone keeps the bound values, so the bindings are cleared as well. Without that, a
    // visit with two drug lines that follows one with five would also store the older visit's
    // lines three to five.
    void Run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) qFatal("insert failed: %s", sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

  private:
    // Borrowed, and used for error texts; Make opens and closes the handle.
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Marks(3) gives ?,?,? with no comma at the end.
QString Marks(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(',');
}

// Splitting at an empty separator gives one piece per character and an empty piece at both ends.
// SkipEmptyParts drops those two, so pick cannot draw an empty surname.
const QStringList Surnames =
    QString::fromUtf8("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶"
                      "程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾"
                      "毛郝龚邵万钱严覃武戴莫孔向汤")
        .split(QString(), Qt::SkipEmptyParts);
const QStringList GivenNames = QString::fromUtf8("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂华玉萍红建"
                                                 "国志文斌海波宁鹏辉燕飞凤春梅琳晨雪婷浩宇欣怡子轩梓涵")
                                   .split(QString(), Qt::SkipEmptyParts);
const QStringList Villages = {"东关村", "西街村", "南岗村", "北庄村", "李家营",
                              "王楼村", "河湾村", "新集镇", "柳林村", "石桥村"};
const QStringList Stems = {
    "阿莫西林", "头孢克肟",   "布洛芬",   "对乙酰氨基酚", "复方甘草", "板蓝根",   "感冒灵",   "维生素C",
    "葡萄糖",   "氯化钠",     "甲硝唑",   "罗红霉素",     "阿奇霉素", "氨溴索",   "蒙脱石",   "奥美拉唑",
    "硝苯地平", "二甲双胍",   "阿司匹林", "银黄",         "双黄连",   "藿香正气", "小柴胡",   "六味地黄",
    "连花清瘟", "左氧氟沙星", "利巴韦林", "地塞米松",     "氯雷他定", "西咪替丁", "多潘立酮", "卡托普利",
    "复方丹参", "牛黄解毒",   "清开灵",   "穿心莲",       "红霉素",   "青霉素",   "庆大霉素", "维生素B"};
const QStringList Forms = {"片", "胶囊", "颗粒", "注射液", "口服液", "分散片", "缓释片", "软膏"};
const QStringList Brands = {"", "仁和", "华北", "哈药", "太极", "同仁", "白云"};
const QStringList Makers = {"华北制药股份有限公司",     "哈药集团制药总厂",    "太极集团重庆涪陵制药厂",
                            "北京同仁堂股份有限公司",   "广州白云山制药总厂",  "石药集团欧意药业有限公司",
                            "修正药业集团股份有限公司", "江西仁和药业有限公司"};
const QStringList Diagnoses = {"上呼吸道感染", "急性支气管炎", "高血压",     "急性胃肠炎", "慢性胃炎",
                               "2型糖尿病",    "腰肌劳损",     "过敏性皮炎", "扁桃体炎",   "咽炎",
                               "失眠",         "颈椎病",       "感冒",       "腹泻",       "头痛"};
const QStringList Complaints = {"发热咳嗽两天", "头晕乏力", "腹痛腹泻一天", "咽痛",
                                "腰痛一周",     "皮肤瘙痒", "胸闷气短"};
const QStringList Usages = {"口服", "饭后服", "睡前服", "外用", "肌肉注射", "静脉注射", "静脉滴注"};
const QStringList Frequencies = {"一日1次", "一日2次", "一日3次", "必要时"};

// What later rows need of a drug. The texts are kept as UTF-8 so that the visit loop can bind them
// without converting them again, and the two prices also as numbers for the sums. The key is the
// id as text, the form in which stock and visit rows are given it.
struct Drug {
    qint64 id;
    QByteArray name, strength, unit, price, reformPrice, key;
    double priceValue, reformValue;
};

// A patient's values as UTF-8, kept because each visit row carries its own copy of them. The key
// is the patient's ID as text.
struct Person {
    QByteArray name, code, sex, age, address, card, phone, key;
};

// Two decimals in every case, so 4.5 becomes 4.50.
QString Money(double value) {
    return QString::asprintf("%.2f", value);
}

// Expects an open, keyed handle on a file with empty tables; the caller begins and commits the
// transaction. The order of the blocks matters: stock-in lines need the suppliers and drugs,
// visits need the drugs and patients. All blocks draw from one random sequence, so a draw added or
// removed anywhere changes the rows made after it.
void Fill(sqlite3* db) {
    const int Visits = size.visits;
    // A tenth of the visits but at least 1000: 200000 visits give 20000 patients, 5000 visits give
    // 1000.
    const int Patients = qMax(1000, size.visits / 10);
    // The fixed seed makes the draws repeat from one making to the next; the dates still move, as
    // they are counted back from today.
    std::mt19937 random(20240601);
    // Returns a reference into the list, which must not be empty because the upper bound would
    // then be -1.
    auto pick = [&](const QStringList& list) -> const QString& {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    // Both ends can be drawn, so between(0, days) reaches from the first day up to today.
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const QDate last = QDate::currentDate();
    const QDate first = last.addYears(-size.years);
    const int days = int(first.daysTo(last));

    QStringList supplierNames;
    {
        Insert supplier(db, "INSERT INTO 供货商 (供货商全称) VALUES (?)");
        for (int i = 0; i < Suppliers; ++i) {
            // The running number keeps the names distinct even when the same two characters are
            // drawn twice.
            const QString name = pick(Surnames) + pick(GivenNames) + QString::fromUtf8("医药有限公司") +
                                 QString::number(i + 1);
            supplierNames << name;
            supplier.Text(1, name).Run();
        }
    }

    QVector<Drug> drugs;
    {
        Insert entry(db, "INSERT INTO 药品字典 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 单位, "
                         "剂型, 生产厂家, 批准文号) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?)");
        Insert stock(
            db, "INSERT INTO 库存表 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 生产厂家, "
                "处方单位, 处方价, 医改价, "
                "累计入库, 累计出库, 最新库存, 报警量, 修改时间) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < Drugs; ++i) {
            // The index is split like a mixed-radix number: the stem changes with each drug, the
            // form every 40 drugs and the brand every 320. Drug 361 takes stem 361 % 40 = 1, form
            // 9 % 8 = 1 and brand 361 / 320 = 1.
            const QString stem = Stems[i % Stems.size()];
            const QString form = Forms[(i / Stems.size()) % Forms.size()];
            const QString brand = Brands[(i / (Stems.size() * Forms.size())) % Brands.size()];
            // 40 stems, 8 forms and 7 brands give 2240 combinations. From that index on they
            // repeat, so the index is added to the name; with 2000 drugs this is not reached.
            const QString trade = brand + stem + form + (i >= 2240 ? QString::number(i) : QString());
            const QString generic = stem + form;
            const QString strength =
                QStringLiteral("%1mg*%2").arg(between(1, 50) * 10).arg(between(1, 4) * 12);
            const QString unit =
                form == QString::fromUtf8("注射液") ? QString::fromUtf8("支") : QString::fromUtf8("盒");
            const QString maker = pick(Makers);
            const double price = between(50, 8000) / 100.0;
            // Nine tenths of the price, rounded to two decimals: 12.34 gives 11.106 and so 11.11.
            const double reform = std::round(price * 0.9 * 100) / 100;
            Drug drug{i + 1,
                      trade.toUtf8(),
                      strength.toUtf8(),
                      unit.toUtf8(),
                      Money(price).toUtf8(),
                      Money(reform).toUtf8(),
                      QByteArray::number(i + 1),
                      price,
                      reform};
            drugs << drug;
            const QString tradeCode = PinyinInitials(trade).toUpper();
            const QString genericCode = PinyinInitials(generic).toUpper();
            entry.Integer(1, drug.id)
                .Text(2, trade)
                .Text(3, generic)
                .Text(4, tradeCode)
                .Text(5, genericCode)
                .Text(6, strength)
                .Text(7, unit)
                .Text(8, form)
                .Text(9, maker)
                .Text(10, QStringLiteral("国药准字H%1").arg(20000000 + i * 37))
                .Run();
            const int received = between(10, 50) * 10;
            // Drawn up to the received quantity, so the remaining stock cannot be negative: 300
            // received and 120 dispensed leave 180.
            const int dispensed = between(0, received);
            // The drug's number goes in as text here, while the dictionary row above gets it as an
            // integer.
            stock.Text(1, drug.key)
                .Text(2, trade)
                .Text(3, generic)
                .Text(4, tradeCode)
                .Text(5, genericCode)
                .Text(6, strength)
                .Text(7, maker)
                .Text(8, unit)
                .Text(9, drug.price)
                .Text(10, drug.reformPrice)
                .Real(11, received)
                .Real(12, dispensed)
                .Real(13, received - dispensed)
                .Real(14, chance(0.3) ? between(5, 50) : 0)
                .Text(15, DateTimeText(QDateTime(first.addDays(between(0, days)),
                                                 QTime(between(8, 18), between(0, 59), between(0, 59)))))
                .Run();
        }
    }

    {
        // The descriptive columns are copied from the dictionary row, so they agree with the drug.
        // Marks count in order of appearance, which makes the drug's number in the WHERE clause
        // mark 13. An unknown number would insert no row and raise no error; the numbers used here
        // come from the drugs inserted above.
        Insert line(db, "INSERT INTO 药品入库 (序号, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, "
                        "剂型, 生产厂家, 批准文号, "
                        "采购单价, 采购数量, 单位, 处方价, 医改价, 批号, 有效期, 票据日期, 供货单位, "
                        "入库日期, 票据号码, 合计价格) "
                        "SELECT ?, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 剂型, 生产厂家, "
                        "批准文号, ?, ?, 单位, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                        "FROM 药品字典 WHERE 药品ID = ?");
        // Notes of a few lines each, in date order.
        QVector<int> noteDays;
        for (int i = 0; i < StockInLines / 5; ++i)
            noteDays << between(0, days);
        // Sorted before the notes are written, so that note numbers rise together with the dates.
        std::sort(noteDays.begin(), noteDays.end());
        int number = 0;
        for (int note = 0; note < noteDays.size(); ++note) {
            const QDate day = first.addDays(noteDays[note]);
            const QString supplier = pick(supplierNames);
            const QString noteNumber = QStringLiteral("NO%1").arg(100000 + note);
            // The line position k starts again at 1 in each note while number runs through them
            // all. 4000 notes of five lines give exactly 20000; a total that five does not divide
            // would be rounded down, 12 to 10.
            for (int k = 1; k <= 5 && number < StockInLines; ++k, ++number) {
                const Drug& drug = drugs[between(0, Drugs - 1)];
                // The cost is seven tenths of the selling price: a drug at 10.00 costs 7.00, and
                // 40 of them make a line total of 280.00.
                const double cost = std::round(drug.priceValue * 0.7 * 100) / 100;
                const int quantity = between(1, 20) * 10;
                line.Integer(1, k)
                    .Text(2, Money(cost))
                    .Text(3, QString::number(quantity))
                    .Text(4, drug.price)
                    .Text(5, drug.reformPrice)
                    .Text(6, QStringLiteral("B%1").arg(between(100000, 999999)))
                    .Text(7, DateText(day.addYears(2)))
                    .Text(8, DateText(day))
                    .Text(9, supplier)
                    .Text(10, DateText(day))
                    .Text(11, noteNumber)
                    .Text(12, Money(cost * quantity))
                    .Integer(13, drug.id)
                    .Run();
            }
        }
    }

    QVector<Person> people;
    {
        Insert patient(db, "INSERT INTO 患者资料库 (ID, 姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号, "
                           "电话, 身份证号, 备注) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < Patients; ++i) {
            QString name = pick(Surnames) + pick(GivenNames);
            if (chance(0.6)) name += pick(GivenNames);
            const QString sex = chance(0.5) ? QString::fromUtf8("男") : QString::fromUtf8("女");
            const QString age = QString::number(between(1, 90));
            const QString address =
                pick(Villages) + QString::number(between(1, 12)) + QString::fromUtf8("组");
            // About three in ten patients get an empty card, which the participants block below
            // takes as not belonging to the scheme.
            const QString card =
                chance(0.7) ? QStringLiteral("41%1").arg(between(10000000, 99999999)) : QString();
            const QString phone = QStringLiteral("13%1").arg(between(100000000, 999999999));
            Person person{name.toUtf8(),    PinyinInitials(name).toUpper().toUtf8(),
                          sex.toUtf8(),     age.toUtf8(),
                          address.toUtf8(), card.toUtf8(),
                          phone.toUtf8(),   QByteArray::number(i + 1)};
            people << person;
            patient.Integer(1, i + 1)
                .Text(2, person.name)
                .Text(3, person.code)
                .Text(4, person.sex)
                .Text(5, person.age)
                .Text(6, person.address)
                .Text(7, person.card)
                .Text(8, person.phone)
                .Text(9, QStringLiteral("41%1").arg(between(100000000, 999999999)) + QStringLiteral("00000"))
                .Text(10, QString())
                .Run();
        }
    }

    {
        // The patients with a card are the scheme's participants, added one an hour back from
        // now (no draw of the random sequence, so the visits stay as they were).
        Insert participant(db, "INSERT INTO 参合 (姓名, 拼音简码, 参合证号, 性别, 年龄, 家庭住址, 身份证号, "
                               "添加时间) VALUES (?,?,?,?,?,?,?,?)");
        // Taken once, so that the distances between the times are exact however long the inserts
        // take.
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < people.size(); ++i) {
            const Person& person = people[i];
            if (person.card.isEmpty()) continue;
            // The index padded to 16 digits gives each participant a different number. With three
            // patients the times lie three, two and one hours back; a patient without a card
            // leaves a gap.
            participant.Text(1, person.name)
                .Text(2, person.code)
                .Text(3, person.card)
                .Text(4, person.sex)
                .Text(5, person.age)
                .Text(6, person.address)
                .Text(7, QStringLiteral("41%1").arg(i + 1, 16, 10, QLatin1Char('0')))
                .Text(8, DateTimeText(now.addSecs(-3600LL * (people.size() - i))))
                .Run();
        }
    }

    {
        // Every column of the visit table in table order: 17 named, 140 block, 7 named.
        const QStringList head = {"姓名", "性别",   "年龄",   "住址",     "参合证号",   "体温",
                                  "心率", "收缩压", "舒张压", "主诉",     "症状及体征", "临床诊断",
                                  "行数", "门诊号", "患者ID", "就诊日期", "总金额"};
        // This order fixes the mark numbers used below: 1 to 17 for these columns, 18 to 157 for
        // the drug block and 158 to 164 for the rest. A column added or moved here shifts the
        // marks after it.
        QStringList columns = head;
        for (int j = 1; j <= 14; ++j)
            for (int k = 1; k <= 10; ++k)
                columns << QStringLiteral("药%1_%2").arg(j).arg(k);
        columns << "医改价总金额"
                << "欠费"
                << "姓名简码"
                << "电话"
                << "呼吸"
                << "还款金额"
                << "还款时间";
        Insert visit(db, "INSERT INTO 病历资料库 (" + columns.join(',') + ") VALUES (" +
                             Marks(int(columns.size())) + ")");
        QVector<int> visitDays;
        visitDays.reserve(Visits);
        for (int i = 0; i < Visits; ++i)
            visitDays << between(0, days);
        // In date order, so that the visit number, which is the loop index plus one, rises with
        // the date.
        std::sort(visitDays.begin(), visitDays.end());
        // Converted once here instead of once per visit, which counts with up to a million visits.
        QVector<QByteArray> diagnoses, complaints;
        for (const QString& d : Diagnoses)
            diagnoses << d.toUtf8();
        for (const QString& c : Complaints)
            complaints << c.toUtf8();
        // Most visits have a few lines, a few have many.
        std::discrete_distribution<int> lineCount(
            {0, 18, 22, 20, 14, 9, 6, 4, 2, 1.5, 1, 0.8, 0.6, 0.5, 0.6});
        for (int i = 0; i < Visits; ++i) {
            const Person& person = people[between(0, Patients - 1)];
            const QDate day = first.addDays(visitDays[i]);
            visit.Text(1, person.name)
                .Text(2, person.sex)
                .Text(3, person.age)
                .Text(4, person.address)
                .Text(5, person.card)
                .Text(6, QString::number(between(361, 395) / 10.0, 'f', 1))
                .Text(7, QString::number(between(60, 110)));
            // Both pressures are set together or not at all; for the other visits they stay
            // unbound and are stored as NULL.
            if (chance(0.45)) visit.Real(8, between(95, 185)).Real(9, between(55, 115));
            visit.Text(10, complaints[between(0, int(complaints.size()) - 1)])
                .Text(11, QByteArray())
                .Text(12, diagnoses[between(0, int(diagnoses.size()) - 1)]);
            // The result is the position of a weight, 0 to 14. The weight of 0 is zero, so a visit
            // has at least one line, and 14 is as many as the column block holds. The weights add
            // up to 100 and can be read as percentages: 18 in 100 visits have one line.
            const int lines = lineCount(random);
            double total = 0, reformTotal = 0;
            for (int j = 0; j < lines; ++j) {
                const Drug& drug = drugs[between(0, Drugs - 1)];
                const int quantity = between(1, 3);
                const double sum = drug.priceValue * quantity, reformSum = drug.reformValue * quantity;
                total += sum;
                reformTotal += reformSum;
                // Each line takes ten marks: the third line, j = 2, fills 38 to 47, and the
                // fourteenth ends at 157, just before the reform total at 158.
                const int at = 18 + 10 * j;
                visit.Text(at, drug.name)
                    .Text(at + 1, drug.strength)
                    .Text(at + 2, QByteArray::number(quantity))
                    .Text(at + 3, drug.unit)
                    .Text(at + 4, drug.price)
                    .Text(at + 5, drug.reformPrice)
                    .Text(at + 6, QStringLiteral("每次%1%2 %3 %4")
                                      .arg(between(1, 2))
                                      .arg(QString::fromUtf8(drug.unit), pick(Usages), pick(Frequencies)))
                    .Text(at + 7, Money(sum))
                    .Text(at + 8, Money(reformSum))
                    .Text(at + 9, drug.key);
            }
            // The stored row count is the number of drug lines plus two, so three lines give 5.
            // Mark 162 is not bound for any visit and stays NULL.
            visit.Integer(13, lines + 2)
                .Integer(14, i + 1)
                .Text(15, person.key)
                .Text(16, DateText(day))
                .Text(17, Money(total))
                .Text(158, Money(reformTotal))
                .Text(160, person.code)
                .Text(161, person.phone);
            if (chance(0.06)) {
                // The draw is a percentage, and dividing by 100 after rounding leaves two
                // decimals: a total of 50.00 with a draw of 40 gives 2000 / 100 = 20.00.
                const double debt = std::round(total * between(10, 100)) / 100;
                if (debt > 0) visit.Real(159, debt);
                if (chance(0.3)) {
                    visit.Real(163, std::round(total * between(5, 50)) / 100)
                        .Text(164, DateTimeText(QDateTime(day.addDays(between(1, 60)),
                                                          QTime(between(8, 18), between(0, 59)))));
                }
            }
            visit.Run();
        }
    }
}

// Opens with the password and holds every index of the current schema, so a file made before an
// index was added is made again rather than timed without it.
bool Usable(const QString& path, const QString& password) {
    DataFile file;
    if (!file.Connect(path, password)) return false;
    for (const QString& statement : DataFileSchema()) {
        // The test relies on how the schema is written: the index name has to be the third word.
        // For CREATE INDEX a ON b, section 2 is a; statements with another beginning are passed
        // over.
        if (!statement.startsWith(QStringLiteral("CREATE INDEX "))) continue;
        RecordSet index(file);
        index.Open(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = ?"),
                   {statement.section(QLatin1Char(' '), 2, 2)});
        if (index.ReadInteger(1) != 1) return false;
    }
    // Files made before the participants were added are made again.
    RecordSet participants(file);
    // An empty table leads to a new file, so Fill has to add participants at every size. Its
    // minimum of 1000 patients, seven in ten with a card, provides for that.
    participants.Open(QStringLiteral("select count(*) from 参合"));
    return participants.ReadInteger(1) > 0;
}

// Any failure on the way ends the process, so a return means that the finished file stands at
// path.
void Make(const QString& path, const QString& password) {
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Made under another name and renamed when complete, so that a half-made file is never used.
    const QString building = path + QStringLiteral(".making");
    // Clears away what an interrupted run may have left under this name.
    QFile::remove(building);
    QString error;
    if (!MakeNewDataFile(building, password, &error))
        qFatal("cannot make %s: %s", qPrintable(building), qPrintable(error));
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing file is an error instead of a new empty
    // database.
    if (sqlite3_open_v2(QFile::encodeName(building).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open %s", qPrintable(building));
    // The key has to come before any statement that reads the file, because SQLCipher cannot
    // decrypt a page without it.
    KeyDataFile(db, password);
    // A negative cache size counts KiB instead of pages, so this allows about 64 MB.
    sqlite3_exec(db, "PRAGMA cache_size = -64000", nullptr, nullptr, nullptr);
    // One transaction for all rows; otherwise each insert would be committed on its own, which is
    // far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Fill(db);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("commit failed: %s", sqlite3_errmsg(db));
    // Gathers the statistics for SQLite's query planner, so it comes after the rows are in.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    // Closed before the rename, so that no open handle still refers to the temporary name.
    sqlite3_close_v2(db);
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(path);
    if (!QFile::rename(building, path)) qFatal("cannot rename %s", qPrintable(building));
    makeSeconds += timer.nsecsElapsed() / 1e9;
    std::fprintf(stderr, "made the data file %s (%d visits over %d years) in %.1f s\n", qPrintable(path),
                 size.visits, size.years, timer.nsecsElapsed() / 1e9);
}
} // namespace

void SetTenYearDataSize(TenYearDataSize wanted) {
    // Zero and negative numbers become 1. No file is touched here; the next call that needs one
    // looks in the folder for the new size.
    size = {qMax(1, wanted.visits), qMax(1, wanted.years)};
}

TenYearDataSize CurrentTenYearDataSize() {
    return size;
}

QString TenYearDataPassword() {
    return PasswordFor(Folder());
}

QString TenYearDataFile() {
    const QString path = QDir(Folder()).filePath(QStringLiteral("suvjp.ise"));
    const QString password = TenYearDataPassword();
    // The test runs on each call and opens the file every time, so the path is best fetched
    // outside the part being timed.
    if (!QFileInfo::exists(path) || !Usable(path, password)) Make(path, password);
    return path;
}

void UseTenYearDataFile() {
    const QString path = TenYearDataFile();
    // The folder is set first; reading the password afterwards switches it for a moment and
    // restores this one.
    SetProgramFolder(QFileInfo(path).absolutePath());
    AppState.DataFilePassword = TenYearDataPassword();
}

bool UseCopyOfTenYearDataFile(const QString& folder) {
    const QString original = TenYearDataFile();
    const QString copy = QDir(folder).filePath(QStringLiteral("suvjp.ise"));
    // QFile::copy refuses to overwrite, so an earlier copy is removed first. The folder must exist
    // already and must not be the original's own, as the file name is the same in both.
    QFile::remove(copy);
    // On failure the program folder and the password in AppState stay as they were.
    if (!QFile::copy(original, copy)) return false;
    SetProgramFolder(folder);
    // The password belongs to the original's folder, not to the copy's: the copied bytes are still
    // encrypted with it.
    AppState.DataFilePassword = TenYearDataPassword();
    return true;
}

double TenYearDataMakeSeconds() {
    return makeSeconds;
}

QString TenYearDataLine() {
    // Asked for first, because this call may make the file and so change the seconds reported at
    // the end.
    const QString path = TenYearDataFile();
    QString line = QStringLiteral("%1 visits over %2 years: %3, %4 MB")
                       .arg(size.visits)
                       .arg(size.years)
                       .arg(path)
                       .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 0);
    if (makeSeconds > 0) line += QStringLiteral(", made in %1 s this run").arg(makeSeconds, 0, 'f', 0);
    return line;
}
