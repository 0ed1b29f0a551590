#pragma once
// What the full and the reduced registration query share: the title and filter bands, the visit
// list with its totals line, the summary and prescription grids of the shown visit, the carrier
// boxes and the deletion. Each view fills in its own columns, totals line and fee display.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Grid;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class VisitQueryWindow : public QDialog {
    Q_OBJECT
  public:
    ~VisitQueryWindow() override;

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLabel* 透明标签1;
    QLabel* 透明标签12;
    QLineEdit* 编辑框门诊号; // carrier: the shown visit, "0" for none
    QLineEdit* 编辑框欠款;   // carrier: the shown visit's debt as "%.2f"

    QLabel* 透明标签2;
    QLineEdit* 编辑框姓名;
    QLabel* 透明标签5;
    QLineEdit* 编辑框性别;
    QLabel* 透明标签6;
    QDateEdit* 日期框1;
    QLabel* 透明标签4;
    QDateEdit* 日期框2;
    QCheckBox* 选择框欠款;
    QCheckBox* 选择框高血压;
    QPushButton* 按钮查找;
    QPushButton* 按钮显示全部;

    Grid* 高级表格1; // visit list
    Grid* 高级表格2; // summary of the shown visit
    Grid* 高级表格3; // prescription of the shown visit

    QPushButton* 按钮删除;
    QLabel* 透明标签3; // totals line
    QLabel* 透明标签7;

    void SetUpVisitListHeader();
    void ShowAllVisits();
    void SearchVisits();
    void LoadVisitDetail();
    void DeleteVisit();
    // 查找 and 显示全部: relist, then show no visit.
    void FindClicked();
    void ShowAllClicked();
    // Writes a visit number into the carrier; the same number again reloads too.
    void ShowVisit(const QString& visitNumber);

    // The statement and values the list was last read with (benchmarks walk it bare).
    struct ListQuery {
        QString sql;
        QVariantList params;
    };
    const ListQuery& LastListQuery() const { return lastList_; }

    // The visit list's columns.
    enum Column {
        ColumnNumber = 0,
        ColumnName = 1,
        ColumnSex = 2,
        ColumnAge = 3,
        ColumnDay = 4,
        ColumnDiagnosis = 5,
        ColumnFee = 6,
        ColumnReformFee = 7,
        ColumnDebt = 8,
        ColumnVisitNumber = 9,
        ColumnCount = 10
    };

  protected:
    explicit VisitQueryWindow(QWidget* parent);
    // The derived window calls this at the end of its constructor: the set-up steps that need
    // the view's own columns.
    void SetUp();

    virtual QStringList ListHeaders() const = 0;
    virtual QList<int> ListWidths() const = 0;
    virtual QList<int> PrescriptionWidths() const = 0;
    // Which list column the fee total adds up.
    virtual int FeeTotalColumn() const = 0;
    virtual QString TotalsLine(int visits, const QString& feeTotal, double debtTotal,
                               bool searched) const = 0;
    virtual QString VitalSignsLine(const RecordSet& visit) const = 0;
    // After the summary and the prescription are written: the view's fee (and debt) display.
    virtual void ShowVisitFee(const RecordSet& visit) = 0;

    // Where the views put their own controls: under the detail grids, after 透明标签7.
    QHBoxLayout* detailBand_;

    // Connects 数据库连接1 again and binds 记录集1 to it.
    void Connect();

  private:
    // The window's areas top to bottom; a band's controls are made in its step.
    QHBoxLayout* BuildTitleBand();
    QHBoxLayout* BuildFilterBand();
    QGridLayout* BuildBody();
    void PlaceBands(QHBoxLayout* titleBand, QHBoxLayout* filterBand, QGridLayout* body);
    void SetFocusOrder();
    void ConnectHandlers();

    void FillVisitList(bool searched);
    // Opens 记录集1 on the list's visits, oldest first, read through the first of `indexes` the
    // file has (an empty name: as SQLite chooses).
    void OpenVisitList(const QStringList& indexes, const QString& where, const QVariantList& params);
    // Whether the visits of the date range are few enough to read them by the date index.
    bool IsShortDateRange(const QVariantList& range);
    void SetUpDetailGrids();

    ListQuery lastList_;
};

// Texts of the visit rows, shared with tests and the benchmark.
namespace VisitTexts {
// A debt cell: "%.2f" when its size exceeds the tolerance, else a single blank.
QString DebtCell(double debt);
} // namespace VisitTexts
