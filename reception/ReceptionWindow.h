#pragma once
// 患者接诊: one outpatient visit is recorded, prescribed, charged and saved here. The pickers,
// the past-visit view and the stock editor hand their results to the Take… functions below;
// every box has its member name as object name.
#include "core/data/DataFile.h"
#include "core/data/PrescriptionBlock.h"
#include "core/data/RecordSet.h"
#include "core/ui/HandBacks.h"
#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// A patient picked in the patient picker, as its list shows the patient.
struct PickedPatient {
    QString 患者ID;
    QString 姓名;
    QString 性别;
    QString 年龄;
    QString 住址;
    QString 农合证号;
};

// The record texts of a visit shown in the past-visit view.
struct PastVisitRecord {
    QString 体温;
    QString 心率;
    QString 收缩压;
    QString 舒张压;
    QString 主诉;
    QString 症状及体征;
    QString 初步诊断;
};

class ReceptionWindow : public QDialog, public EditedStockReceiver {
    Q_OBJECT
  public:
    explicit ReceptionWindow(QWidget* parent = nullptr);
    ~ReceptionWindow() override;

    // --- patient data and visit history ---
    void RefreshClock();
    void SetUpHistoryGrid();
    void FillDoseUnitBox();
    void FillUsageBox();
    // No number is shown when it could not be read.
    void NextVisitNumber();
    void LookUpPatientByName();
    void ShowVisitHistory();
    void AddPatient();
    void UpdatePatient();
    // 查  找: the patient picker, modal, over this window.
    void OpenPatientPicker();
    // Double-click on the history grid: the past-visit view beside this window.
    void OpenPastVisit();
    // 查看记录: the registration query by role.
    void OpenVisitRecords();
    // 药品入库: the stock-in window, modal.
    void OpenStockIn();

    // --- prescription, charge and debt ---
    void SetUpPrescriptionGrid();
    // 查找: the drug picker, modal; the focus then goes to the quantity.
    void FindDrug();
    void LoadDrugForEntry();
    void CheckQuantityAgainstStock();
    void DefaultFrequencyForUsage();
    void AddPrescriptionLine();
    void RecomputePrescriptionTotals();
    void DeletePrescriptionLine();
    void ClearPrescription();
    void ResetDebtToTotal();
    void ComputeDebt();
    // 修改库存: the stock editor for the drug being entered.
    void OpenStockEditor();
    void PrintPrescription();
    void PreviewPrescription();

    // --- what the windows opened from here hand back ---
    // Into the patient boxes, in the order whose change handlers leave the picked patient's
    // history and key.
    void TakePickedPatient(const PickedPatient& patient);
    // The stock key of the drug picked for the next line: its boxes are loaded from it.
    void TakePickedDrug(const QString& stockKey);
    void TakePastVisitRecord(const PastVisitRecord& record);
    // A past visit's lines (its stored values each) into an empty prescription; false, and
    // nothing taken, when the prescription has lines.
    bool TakePastVisitLines(const QList<QStringList>& lines);
    // The stock editor's saved stock and prices, into the boxes of the drug being entered.
    void TakeEditedStock(const QString& stock, const QString& reformPrice,
                         const QString& prescriptionPrice) override;

    // --- saving ---
    void SaveVisit();
    void ClearReception();

    // Top strip
    QGroupBox* 分组框7 = nullptr;
    QLabel* 透明标签1 = nullptr;
    QLabel* tm时间 = nullptr;
    QLineEdit* 编辑框行数 = nullptr;
    QLineEdit* 编辑框药品序号 = nullptr;
    QLineEdit* 编辑框患者ID = nullptr;
    QLineEdit* 编辑框简码 = nullptr;
    QLineEdit* 编辑框门诊号2 = nullptr;

    // Patient
    QGroupBox* 分组框1 = nullptr;
    QLabel* 透明标签门诊号 = nullptr;
    QLabel* 透明标签门诊号1 = nullptr;
    QLabel* 透明标签5 = nullptr;
    QLabel* id = nullptr;
    QLabel* 透明标签9 = nullptr;
    QLabel* shijian = nullptr;
    QLabel* 透明标签3 = nullptr;
    QLineEdit* 编辑框姓名 = nullptr;
    QLabel* 透明标签7 = nullptr;
    QComboBox* 组合框性别 = nullptr;
    QLabel* 透明标签8 = nullptr;
    QLineEdit* 编辑框年龄 = nullptr;
    QLabel* 透明标签6 = nullptr;
    QLineEdit* 编辑框住址 = nullptr;
    QLabel* 透明标签2 = nullptr;
    QLineEdit* 编辑框电话 = nullptr;
    QLabel* 透明标签11 = nullptr;
    QLineEdit* 编辑框农合证号 = nullptr;
    QPushButton* 按钮添加信息 = nullptr;
    QLabel* 透明标签12 = nullptr;
    QLineEdit* 编辑框查找 = nullptr;
    QPushButton* 按钮找人 = nullptr;
    QPushButton* 按钮2 = nullptr;

    // Record
    QGroupBox* 分组框2 = nullptr;
    QLabel* 透明标签13 = nullptr;
    QLabel* 透明标签14 = nullptr;
    QLineEdit* 编辑框体温 = nullptr;
    QLabel* 透明标签37 = nullptr;
    QLabel* 透明标签21 = nullptr;
    QLineEdit* 编辑框心率 = nullptr;
    QLabel* 透明标签18 = nullptr;
    QLabel* 透明标签19 = nullptr;
    QLineEdit* 编辑框收缩压 = nullptr;
    QLabel* 透明标签22 = nullptr;
    QLineEdit* 编辑框舒张压 = nullptr;
    QLabel* 透明标签35 = nullptr;
    QLabel* 透明标签20 = nullptr;
    QLineEdit* 编辑框主诉 = nullptr;
    QLabel* 透明标签17 = nullptr;
    QPlainTextEdit* 编辑框症状及体征 = nullptr; // multi-line; Enter moves on to the diagnosis
    QLabel* 透明标签16 = nullptr;
    QLineEdit* 编辑框初步诊断 = nullptr;

    // History
    QGroupBox* 分组框3 = nullptr;
    Grid* 高级表格1 = nullptr;

    // Drug information
    QGroupBox* 分组框4 = nullptr;
    QLabel* 透明标签23 = nullptr;
    QLineEdit* 编辑框药品名称 = nullptr;
    QLabel* 透明标签34 = nullptr;
    QLineEdit* 编辑框厂家 = nullptr;
    QLabel* 透明标签24 = nullptr;
    QLineEdit* 编辑框规格 = nullptr;
    QLabel* 透明标签26 = nullptr;
    QLineEdit* 编辑框库存 = nullptr;
    QLineEdit* 编辑框单位 = nullptr;
    QLabel* 透明标签31 = nullptr;
    QLineEdit* 编辑框处方价 = nullptr;
    QLineEdit* 编辑框医改价 = nullptr;
    QLabel* 透明标签4 = nullptr;

    // Drug entry
    QGroupBox* 分组框6 = nullptr;
    QLabel* 透明标签30 = nullptr;
    QLineEdit* 编辑框用药 = nullptr;
    QPushButton* 按钮查找 = nullptr;
    QLabel* 透明标签36 = nullptr;
    QLineEdit* 编辑框数量 = nullptr;
    QLineEdit* 编辑框单位1 = nullptr;
    QLabel* 透明标签15 = nullptr;
    QLineEdit* 编辑框每次 = nullptr;
    QComboBox* 组合框剂量 = nullptr;
    QLabel* 透明标签27 = nullptr;
    QComboBox* 组合框方法 = nullptr;
    QComboBox* 组合框次数 = nullptr;
    QPushButton* 按钮添加 = nullptr;
    QPushButton* 按钮修改库存 = nullptr;

    // Prescription (高级表格2): row 0 title, row 1 header, line j in row j + 1, 11 columns.
    // Its columns: the line number, then the ten stored values in their stored order.
    enum Column {
        ColumnNumber = 0,
        ColumnName = PrescriptionBlock::DrugName,
        ColumnStrength = PrescriptionBlock::Strength,
        ColumnQuantity = PrescriptionBlock::Quantity,
        ColumnUnit = PrescriptionBlock::Unit,
        ColumnPrice = PrescriptionBlock::Price,
        ColumnReformPrice = PrescriptionBlock::ReformPrice,
        ColumnUsage = PrescriptionBlock::Usage,
        ColumnTotal = PrescriptionBlock::Total,
        ColumnReformTotal = PrescriptionBlock::ReformTotal,
        ColumnDrugKey = PrescriptionBlock::DrugKey,
    };
    Grid* PrescriptionGrid = nullptr;
    Grid* 高级表格2 = nullptr; // the same grid under its form name

    // Bottom buttons
    QPushButton* 按钮查看记录 = nullptr;
    QPushButton* 按钮药品入库 = nullptr;
    QPushButton* 按钮删除 = nullptr;
    QPushButton* 按钮清空 = nullptr;
    QPushButton* 按钮打印预览 = nullptr;
    QPushButton* 按钮打印 = nullptr;

    // Charge
    QGroupBox* 分组框5 = nullptr;
    QLabel* 透明标签10 = nullptr;
    QLineEdit* 编辑框总计 = nullptr;
    QLabel* 透明标签29 = nullptr;
    QLineEdit* 编辑框已付款 = nullptr;
    QLabel* 透明标签33 = nullptr;
    QLineEdit* 编辑框欠费 = nullptr;
    QLineEdit* 编辑框正常总价 = nullptr;   // hidden: total at 处方价
    QLineEdit* 编辑框医改价总价 = nullptr; // hidden: total at 医改价
    QPushButton* 超级按钮保存 = nullptr;

    DataFile 数据库连接1;
    RecordSet 记录集1;
    RecordSet 记录集2;
    QTimer* 时钟1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildTopStrip();
    void BuildPatientArea();
    void BuildRecordArea();
    void BuildHistoryArea();
    void BuildDrugInformation();
    void BuildDrugEntry();
    void BuildPrescriptionArea();
    void BuildBottomButtons();
    void BuildChargeArea();
    void SetFocusOrder();
    void SetKeyRules();
    void EnableOpeningButtons();
    void ConnectHandlers();

    // Saving, in steps: what stops a save before anything is stored (says why), then the stock
    // of every line and the visit row stored together.
    bool PrescriptionCanBeDispensed();
    // Not stored when the visit number shown was stored meanwhile by another program saving into
    // the same file (then nextFree is the number to show), or when the data file failed.
    enum class VisitStored { Yes, NumberTaken, Failed };
    VisitStored StoreVisit(qint64* nextFree);
    bool LowerStockOfEveryLine(const QString& now);
    bool AddVisitRow();
    void ShowNumberTaken(qint64 nextFree);
    void ShowFailedSave();

    // A read that failed, said with its cause. The reads of one step (the opening, a patient taken
    // from the picker) are said once at its end, together; `say` false drops them (a connect that
    // failed has said so).
    void SayReadFailure(const QString& what);
    void BeginReadStep();
    void EndReadStep(bool say = true);
    std::optional<QStringList> unreadInStep_;
};
