#include "pharmacy/StockEditorWindow.h"
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/data/StockRows.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/HandBacks.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString SelectRow = QStringLiteral("select * from 库存表 where 药品ID = ?");
constexpr quint32 AlarmOnlyBackground = 0xF9E7DD;
} // namespace

StockEditorWindow::StockEditorWindow(QWidget* parent, const QString& drugKey)
    : QDialog(parent), mode_(AppState.StockEditorMode), drugKey_(drugKey) {
    setObjectName(QStringLiteral("StockEditorWindow"));
    setWindowTitle(QStringLiteral("药品库存及价格修改"));
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    int place = 0;
    // Two label and box pairs to a line, in the order of the list below.
    auto box = [&](QLineEdit*& member, const char* name, const QString& label, bool editable) {
        const QString objectName = QString::fromUtf8(name);
        member = editable ? MakeEdit(this, objectName) : MakeReadOnlyBox(this, objectName);
        // Enter and Tab walk the boxes that take typing; a read-only one is reached by a click.
        if (!editable) member->setFocusPolicy(Qt::ClickFocus);
        auto* text = MakeLabel(this, QStringLiteral("标签") + objectName.mid(3), label);
        text->setBuddy(member);
        const int row = place / 2;
        const int column = (place % 2) * 2;
        form->addWidget(text, row, column, Qt::AlignRight);
        form->addWidget(member, row, column + 1);
        ++place;
    };
    box(编辑框药品ID, "编辑框药品ID", QStringLiteral("药品ID："), false);
    box(编辑框商品名, "编辑框商品名", QStringLiteral("商品名："), false);
    box(编辑框通用名, "编辑框通用名", QStringLiteral("通用名："), false);
    box(编辑框生产厂家, "编辑框生产厂家", QStringLiteral("生产厂家："), false);
    box(编辑框商品名简码, "编辑框商品名简码", QStringLiteral("商品名简码："), false);
    box(编辑框通用名简码, "编辑框通用名简码", QStringLiteral("通用名简码："), false);
    box(编辑框规格, "编辑框规格", QStringLiteral("规  格："), false);
    box(编辑框修改时间, "编辑框修改时间", QStringLiteral("最后使用时间："), false);
    box(编辑框累计入库, "编辑框累计入库", QStringLiteral("累计入库："), false);
    box(编辑框累计出库, "编辑框累计出库", QStringLiteral("累计出库："), false);
    box(编辑框现有库存, "编辑框现有库存", QStringLiteral("现有库存："), true);
    box(编辑框单位, "编辑框单位", QStringLiteral("处方单位："), true);
    box(编辑框处方价, "编辑框处方价", QStringLiteral("处方价："), true);
    box(编辑框医改价, "编辑框医改价", QStringLiteral("医改价："), true);
    box(编辑框报警量, "编辑框报警量", QStringLiteral("库存报警量："), true);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    SetInputRule(编辑框现有库存, InputRule::Integer);
    for (QLineEdit* amount : {编辑框处方价, 编辑框医改价, 编辑框报警量})
        SetInputRule(amount, InputRule::NonNegativeDecimal);

    按钮保存修改 = MakeButton(this, QStringLiteral("按钮保存修改"), QStringLiteral("保存修改"));
    按钮取消 = MakeButton(this, QStringLiteral("按钮取消"), QStringLiteral("取  消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(按钮保存修改);
    buttons->addWidget(按钮取消);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    SetOuterSize(this, {620, 330}, true);

    SetTabChain(
        {编辑框现有库存, 编辑框单位, 编辑框处方价, 编辑框医改价, 编辑框报警量, 按钮保存修改, 按钮取消});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);

    connect(编辑框现有库存, &QLineEdit::textChanged, this, [this] { RecomputeDispensed(); });
    connect(按钮保存修改, &QPushButton::clicked, this, [this] { SaveStockRow(); });
    connect(按钮取消, &QPushButton::clicked, this, [this] { reject(); });

    connected_ = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    LoadStockEditor();
}

void StockEditorWindow::LoadStockEditor() {
    QLineEdit* firstStop = 编辑框现有库存;
    if (mode_ == StockEditorOpener::Reception && !IsLeader()) 编辑框医改价->setEchoMode(QLineEdit::Password);
    if (mode_ == StockEditorOpener::StockAlarm) {
        for (QLineEdit* fixed : {编辑框现有库存, 编辑框处方价, 编辑框医改价, 编辑框单位}) {
            fixed->setReadOnly(true);
            fixed->setFocusPolicy(Qt::ClickFocus);
            SetBoxBackground(fixed, AlarmOnlyBackground);
        }
        setWindowTitle(QStringLiteral("缺药登记报警量修改"));
        firstStop = 编辑框报警量;
    }

    const QString& key = drugKey_;
    const bool asked = connected_ && !key.isEmpty();
    const bool read = asked && 记录集1.Open(SelectRow, {key});
    // A read that could not be done is told as such, never as a drug without a stock row.
    const bool readFailed = asked && (!read || 记录集1.Failed());
    if (read && 记录集1.HasRow()) {
        编辑框商品名->setText(记录集1.ReadText(QStringLiteral("商品名")));
        编辑框通用名->setText(记录集1.ReadText(QStringLiteral("通用名")));
        编辑框商品名简码->setText(记录集1.ReadText(QStringLiteral("商品名简码")));
        编辑框通用名简码->setText(记录集1.ReadText(QStringLiteral("通用名简码")));
        编辑框修改时间->setText(记录集1.ReadText(QStringLiteral("修改时间")));
        编辑框药品ID->setText(记录集1.ReadText(QStringLiteral("药品ID")));
        编辑框生产厂家->setText(记录集1.ReadText(QStringLiteral("生产厂家")));
        编辑框规格->setText(记录集1.ReadText(QStringLiteral("规格")));
        编辑框累计入库->setText(记录集1.ReadText(QStringLiteral("累计入库")));
        编辑框累计出库->setText(记录集1.ReadText(QStringLiteral("累计出库")));
        编辑框现有库存->setText(记录集1.ReadText(QStringLiteral("最新库存")));
        编辑框单位->setText(记录集1.ReadText(QStringLiteral("处方单位")));
        编辑框处方价->setText(记录集1.ReadText(QStringLiteral("处方价")));
        编辑框医改价->setText(记录集1.ReadText(QStringLiteral("医改价")));
        编辑框报警量->setText(记录集1.ReadText(QStringLiteral("报警量")));
        loaded_ = true;
    }
    记录集1.Close();
    // The stock text may be the one already in the box, which changes nothing.
    RecomputeDispensed();

    if (!loaded_) {
        按钮保存修改->setEnabled(false);
        // Without a connection the connect step has said why.
        if (readFailed)
            ShowReadFailure(数据库连接1, QStringLiteral("库存记录"), this);
        else if (connected_)
            ShowMessage(QStringLiteral("没有找到这个药品的库存记录，无法修改。"), 48, QStringLiteral("提示!"),
                        this);
        按钮取消->setFocus();
        return;
    }
    FocusAndSelect(firstStop);
}

// Dispensed is derived, not typed: 500 received with 120 in stock gives 380, and correcting the
// stock to 150 gives 350. SaveStockRow stores this result beside the stock, so the two columns add
// up to the 累计入库 that was loaded.
void StockEditorWindow::RecomputeDispensed() {
    编辑框累计出库->setText(NumberText(AmountOf(编辑框累计入库->text()) - AmountOf(编辑框现有库存->text())));
}

// Stops at the first refused box, so the user meets one message at a time, in the order of the
// table. 单位 has no entry there and is stored as typed.
bool StockEditorWindow::EditedValuesValid() {
    struct Rule {
        QLineEdit* box;
        InputRule rule;
        const char* refusal;
    };
    const Rule rules[] = {
        {编辑框现有库存, InputRule::Integer, "现有库存必须是整数！"},
        {编辑框处方价, InputRule::NonNegativeDecimal, "处方价必须是不小于0的数字！"},
        {编辑框医改价, InputRule::NonNegativeDecimal, "医改价必须是不小于0的数字！"},
        {编辑框报警量, InputRule::NonNegativeDecimal, "库存报警量必须是不小于0的数字（0 表示不报警）！"},
    };
    for (const Rule& r : rules) {
        // From the shortage alarm only the alarm level is the user's; the rest is saved as loaded.
        if (r.box->isReadOnly() || MatchesInputRule(r.box->text(), r.rule)) continue;
        ShowMessage(QString::fromUtf8(r.refusal), 48, QStringLiteral("提示!"), this);
        FocusAndSelect(r.box);
        return false;
    }
    return true;
}

bool StockEditorWindow::SaveStockRow() {
    if (!loaded_) {
        ShowMessage(QStringLiteral("没有找到这个药品的库存记录，无法修改。"), 48, QStringLiteral("提示!"),
                    this);
        return false;
    }
    if (!EditedValuesValid()) return false;

    const EditedStockRow edited{.最新库存 = 编辑框现有库存->text(),
                                .累计出库 = 编辑框累计出库->text(),
                                .处方单位 = 编辑框单位->text(),
                                .处方价 = 编辑框处方价->text(),
                                .医改价 = 编辑框医改价->text(),
                                .报警量 = 编辑框报警量->text()};
    const RowChange written = WriteInUnit(
        数据库连接1, [&] { return StoreEditedStockRow(数据库连接1, 记录集1, 编辑框药品ID->text(), edited); });
    if (written != RowChange::Done) {
        if (written == RowChange::Missing)
            ShowMessage(QStringLiteral("修改失败！这个药品的库存记录已不在库存表中。"), 48,
                        QStringLiteral("提示!"), this);
        else
            ShowMessage(QStringLiteral("保存失败！库存记录没有存入数据文件，请检查后重试。") +
                            FailureCause(数据库连接1),
                        16, QStringLiteral("错误提示"), this);
        return false;
    }

    ShowMessage(QStringLiteral("修改成功!"), 48, QStringLiteral("提示!"), this);
    accept();
    RefreshCaller();
    return true;
}

void StockEditorWindow::RefreshCaller() {
    QWidget* caller = parentWidget();
    switch (mode_) {
    case StockEditorOpener::InventoryDoubleClick:
    case StockEditorOpener::InventoryModify:
        if (auto* inventory = qobject_cast<InventoryWindow*>(caller)) inventory->ListInventory();
        break;
    case StockEditorOpener::Reception:
        // Reception is another subsystem's window: it takes the values through its hand-back.
        if (auto* reception = dynamic_cast<EditedStockReceiver*>(caller))
            reception->TakeEditedStock(编辑框现有库存->text(), 编辑框医改价->text(), 编辑框处方价->text());
        break;
    case StockEditorOpener::StockAlarm:
        if (auto* alarm = qobject_cast<StockAlarmWindow*>(caller)) alarm->ListStockAlarms();
        break;
    case StockEditorOpener::None:
        break;
    }
}
