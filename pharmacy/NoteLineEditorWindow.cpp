#include "pharmacy/NoteLineEditorWindow.h"
#include "core/AppState.h"
#include "core/data/StockInLines.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/NoteLine.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const quint32 ShownOnlyBackground = 0xECECEC;
const quint32 White = 0xFFFFFF;
// Shown in both sale price boxes in mode 2. It is not a number, which is why ValuesAccepted leaves
// those boxes out in that mode.
const QString PricesLocked = QStringLiteral("禁止修改");
} // namespace

NoteLineEditorWindow::NoteLineEditorWindow(QWidget* parent, const QString& recordKey)
    : QDialog(parent), recordKey_(recordKey) {
    setObjectName(QStringLiteral("NoteLineEditorWindow"));
    setWindowTitle(QStringLiteral("药品入库信息修改"));
    SetOuterSize(this, {380, 262}, true);
    BuildLineBoxes();
    QHBoxLayout* buttons = BuildButtons();
    PlaceForm(buttons);
    SetFocusOrder();
    ConnectHandlers();

    if (LoadLineEditor()) {
        FocusAndSelect(编辑框单价);
    } else {
        按钮保存修改->setEnabled(false);
        按钮取消->setFocus();
    }
}

void NoteLineEditorWindow::BuildLineBoxes() {
    编辑框供货单位 = MakeReadOnlyBox(this, QStringLiteral("编辑框供货单位"));
    编辑框药品名称 = MakeReadOnlyBox(this, QStringLiteral("编辑框药品名称"));
    编辑框规格 = MakeReadOnlyBox(this, QStringLiteral("编辑框规格"));
    编辑框票据日期 = MakeReadOnlyBox(this, QStringLiteral("编辑框票据日期"));
    编辑框单价 = MakeEdit(this, QStringLiteral("编辑框单价"));
    编辑框数量 = MakeEdit(this, QStringLiteral("编辑框数量"));
    编辑框单位 = MakeEdit(this, QStringLiteral("编辑框单位"));
    编辑框处方价 = MakeEdit(this, QStringLiteral("编辑框处方价"));
    编辑框医改价 = MakeEdit(this, QStringLiteral("编辑框医改价"));
    编辑框批号 = MakeEdit(this, QStringLiteral("编辑框批号"));
    编辑框有效期 = MakeEdit(this, QStringLiteral("编辑框有效期"));
    编辑框合计 = MakeReadOnlyBox(this, QStringLiteral("编辑框合计"));

    for (QLineEdit* box : {编辑框供货单位, 编辑框药品名称, 编辑框规格, 编辑框票据日期}) {
        SetBoxBackground(box, ShownOnlyBackground);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    SetBoxBackground(编辑框合计, White);
    编辑框合计->setFocusPolicy(Qt::ClickFocus);

    SetInputRule(编辑框单价, InputRule::NonNegativeDecimal);
    SetInputRule(编辑框数量, InputRule::WholeNumber);
    SetInputRule(编辑框处方价, InputRule::NonNegativeDecimal);
    SetInputRule(编辑框医改价, InputRule::NonNegativeDecimal);
    SetInputRule(编辑框有效期, InputRule::DateOrDateTime);
}

QHBoxLayout* NoteLineEditorWindow::BuildButtons() {
    按钮保存修改 = MakeButton(this, QStringLiteral("按钮保存修改"), QStringLiteral("保存修改"));
    按钮取消 = MakeButton(this, QStringLiteral("按钮取消"), QStringLiteral("取  消"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮保存修改);
    buttons->addWidget(按钮取消);
    return buttons;
}

void NoteLineEditorWindow::PlaceForm(QHBoxLayout* buttons) {
    auto label = [this](const QString& field, const QString& text) {
        QLabel* l = MakeLabel(this, QStringLiteral("标签") + field, text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(label(QStringLiteral("供货单位"), QStringLiteral("供货单位：")), 0, 0);
    grid->addWidget(编辑框供货单位, 0, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("药品名称"), QStringLiteral("药品名称：")), 1, 0);
    grid->addWidget(编辑框药品名称, 1, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("规格"), QStringLiteral("规  格：")), 2, 0);
    grid->addWidget(编辑框规格, 2, 1);
    grid->addWidget(label(QStringLiteral("票据日期"), QStringLiteral("票据日期：")), 2, 2);
    grid->addWidget(编辑框票据日期, 2, 3, 1, 3);
    grid->addWidget(label(QStringLiteral("单价"), QStringLiteral("单  价：")), 3, 0);
    grid->addWidget(编辑框单价, 3, 1);
    grid->addWidget(label(QStringLiteral("数量"), QStringLiteral("数量：")), 3, 2);
    grid->addWidget(编辑框数量, 3, 3);
    grid->addWidget(label(QStringLiteral("单位"), QStringLiteral("单位：")), 3, 4);
    grid->addWidget(编辑框单位, 3, 5);
    grid->addWidget(label(QStringLiteral("处方价"), QStringLiteral("处方价：")), 4, 0);
    grid->addWidget(编辑框处方价, 4, 1);
    grid->addWidget(label(QStringLiteral("医改价"), QStringLiteral("医改价：")), 4, 2);
    grid->addWidget(编辑框医改价, 4, 3, 1, 3);
    grid->addWidget(label(QStringLiteral("批号"), QStringLiteral("批  号：")), 5, 0);
    grid->addWidget(编辑框批号, 5, 1);
    grid->addWidget(label(QStringLiteral("有效期"), QStringLiteral("有效期：")), 5, 2);
    grid->addWidget(编辑框有效期, 5, 3, 1, 3);
    grid->addWidget(label(QStringLiteral("合计"), QStringLiteral("合 计")), 6, 0);
    grid->addWidget(编辑框合计, 6, 1);
    grid->addLayout(buttons, 6, 2, 1, 4);
    // The first box column holds the longer values (strength, price, batch); quantity and unit
    // are short.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addLayout(grid);
}

void NoteLineEditorWindow::SetFocusOrder() {
    SetTabChain({编辑框单价, 编辑框数量, 编辑框单位, 编辑框处方价, 编辑框医改价, 编辑框批号, 编辑框有效期,
                 按钮保存修改, 按钮取消});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    ShowDefaultLookWhileFocused(按钮保存修改);
}

void NoteLineEditorWindow::ConnectHandlers() {
    connect(编辑框单价, &QLineEdit::textChanged, this, [this] { UnitPriceChanged(); });
    connect(编辑框数量, &QLineEdit::textChanged, this, [this] { QuantityChanged(); });
    connect(按钮保存修改, &QPushButton::clicked, this, [this] { SaveLineEditor(); });
    connect(按钮取消, &QPushButton::clicked, this, [this] { reject(); });
}

// Gives null when the parent is missing or of another class, so callers must test the result.
StockInWindow* NoteLineEditorWindow::NoteOpener() const {
    return qobject_cast<StockInWindow*>(parentWidget());
}

StockInRecordsWindow* NoteLineEditorWindow::RecordsOpener() const {
    return qobject_cast<StockInRecordsWindow*>(parentWidget());
}

void NoteLineEditorWindow::UnitPriceChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
    // As in the note itself, the reform price follows the purchase price until typed otherwise.
    if (mode_ == LineEditorOpener::StockInNote) 编辑框医改价->setText(编辑框单价->text());
}

void NoteLineEditorWindow::QuantityChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
}

bool NoteLineEditorWindow::LoadLineEditor() {
    mode_ = AppState.LineEditorMode;
    if (mode_ == LineEditorOpener::StockInNote) return LoadNoteLine();
    if (mode_ == LineEditorOpener::StockInRecords) return LoadSavedLine();
    return false;
}

bool NoteLineEditorWindow::LoadNoteLine() {
    StockInWindow* opener = NoteOpener();
    const int row = AppState.NoteCursorRow;
    if (!opener || !opener->HasNoteLine(row)) {
        ShowMessage(QStringLiteral("请先在入库单中选择要修改的药品。"), 48, QStringLiteral("提示"),
                    parentWidget());
        return false;
    }
    noteRow_ = row;
    const NoteLine line = opener->NoteLineAt(row);
    编辑框供货单位->setText(opener->组合框厂家->currentText());
    // In this order: 医改价 and 合计 come after 单价 and 数量, so they keep the line's own values.
    const std::pair<QLineEdit*, int> cells[] = {
        {编辑框药品名称, NoteLine::ColumnTradeName}, {编辑框规格, NoteLine::ColumnStrength},
        {编辑框票据日期, NoteLine::ColumnNoteDate},  {编辑框单价, NoteLine::ColumnPurchasePrice},
        {编辑框数量, NoteLine::ColumnQuantity},      {编辑框单位, NoteLine::ColumnUnit},
        {编辑框处方价, NoteLine::ColumnPrice},       {编辑框医改价, NoteLine::ColumnReformPrice},
        {编辑框批号, NoteLine::ColumnBatch},         {编辑框有效期, NoteLine::ColumnExpiry},
        {编辑框合计, NoteLine::ColumnAmount}};
    for (const auto& [box, column] : cells)
        box->setText(line[column]);
    return true;
}

bool NoteLineEditorWindow::LoadSavedLine() {
    const bool connected = ConnectOrReport(数据库连接1, parentWidget());
    记录集1.Bind(数据库连接1);
    const bool read = connected && 记录集1.Open(QStringLiteral("select * from 药品入库 where ID = ?"),
                                                {KeyValue(recordKey_)});
    // A read that could not be done is told as such, never as a line that is gone.
    const bool readFailed = connected && (!read || 记录集1.Failed());
    const bool found = read && 记录集1.HasRow();
    if (found) {
        auto text = [this](const char* column) { return 记录集1.ReadText(QString::fromUtf8(column)); };
        编辑框供货单位->setText(text("供货单位"));
        编辑框药品名称->setText(text("商品名"));
        编辑框规格->setText(text("规格"));
        编辑框票据日期->setText(VisitDayText(text("票据日期")));
        编辑框单价->setText(text("采购单价"));
        编辑框数量->setText(text("采购数量"));
        编辑框单位->setText(text("单位"));
        编辑框批号->setText(text("批号"));
        编辑框有效期->setText(VisitDayText(text("有效期")));
        // The line amount is the product of what is shown, also when a box stayed empty.
        QuantityChanged();
    }
    记录集1.Close();
    // Prices of a saved line are not changed here.
    for (QLineEdit* box : {编辑框处方价, 编辑框医改价}) {
        box->setText(PricesLocked);
        box->setEnabled(false);
    }
    // Without a connection the connect step has said why.
    if (readFailed)
        ShowMessage(QStringLiteral("读取入库记录失败，请检查数据文件后重试。") + FailureCause(数据库连接1),
                    16, QStringLiteral("错误"), parentWidget());
    else if (!found && connected)
        ShowMessage(QStringLiteral("没有找到这条入库记录，它可能已被删除。"), 16, QStringLiteral("错误"),
                    parentWidget());
    return found;
}

bool NoteLineEditorWindow::ValuesAccepted() {
    struct Check {
        QLineEdit* box;
        InputRule rule;
        const char* message;
    };
    QList<Check> checks = {
        {编辑框单价, InputRule::NonNegativeDecimal, "单价应为不小于 0 的数，例如 12.5"},
        {编辑框数量, InputRule::WholeNumber, "数量应为整数，例如 10"},
    };
    if (mode_ == LineEditorOpener::StockInNote) {
        checks.append({编辑框处方价, InputRule::NonNegativeDecimal, "处方价应为不小于 0 的数，例如 15"});
        checks.append({编辑框医改价, InputRule::NonNegativeDecimal, "医改价应为不小于 0 的数，例如 14"});
    }
    checks.append({编辑框有效期, InputRule::DateOrDateTime, "有效期不是正确的日期，格式为“2013-05-26”"});
    for (const Check& check : checks) {
        if (MatchesInputRule(check.box->text(), check.rule)) continue;
        ShowMessage(QString::fromUtf8(check.message), 48, QStringLiteral("提示！"), this);
        FocusAndSelect(check.box);
        return false;
    }
    return true;
}

void NoteLineEditorWindow::SaveLineEditor() {
    if (!ValuesAccepted()) return;
    if (mode_ == LineEditorOpener::StockInNote) {
        if (!SaveNoteLine()) {
            ShowMessage(QStringLiteral("保存失败：入库单中已没有这一行。"), 16, QStringLiteral("错误"), this);
            return;
        }
        accept();
        return;
    }
    if (mode_ != LineEditorOpener::StockInRecords) return;
    if (!SaveSavedLine()) return;
    // Told over the records once the editor is gone, so the keyboard goes back to the records.
    StockInRecordsWindow* opener = RecordsOpener();
    accept();
    ShowMessage(QStringLiteral("保存成功！"), 0, QStringLiteral("修改完成"), parentWidget());
    if (opener) opener->ShowAllStockInRecords();
}

bool NoteLineEditorWindow::SaveNoteLine() {
    StockInWindow* opener = NoteOpener();
    if (!opener || !opener->HasNoteLine(noteRow_)) return false;
    NoteLine line = opener->NoteLineAt(noteRow_);
    line[NoteLine::ColumnPurchasePrice] = 编辑框单价->text();
    line[NoteLine::ColumnUnit] = 编辑框单位->text();
    line[NoteLine::ColumnQuantity] = 编辑框数量->text();
    line[NoteLine::ColumnPrice] = 编辑框处方价->text();
    line[NoteLine::ColumnReformPrice] = 编辑框医改价->text();
    line[NoteLine::ColumnBatch] = 编辑框批号->text();
    line[NoteLine::ColumnExpiry] = 编辑框有效期->text();
    line[NoteLine::ColumnAmount] = 编辑框合计->text();
    return opener->TakeCorrectedLine(noteRow_, line);
}

bool NoteLineEditorWindow::SaveSavedLine() {
    auto gone = [this] {
        ShowMessage(QStringLiteral("保存失败：这条入库记录没有修改，它可能已被删除。"), 16,
                    QStringLiteral("错误"), this);
        return false;
    };
    if (!ConnectOrReport(数据库连接1, this)) return false;
    记录集1.Bind(数据库连接1);
    const CorrectedStockInLine corrected{.采购数量 = 编辑框数量->text(),
                                         .采购单价 = 编辑框单价->text(),
                                         .单位 = 编辑框单位->text(),
                                         .批号 = 编辑框批号->text(),
                                         .有效期 = 编辑框有效期->text(),
                                         .合计价格 = 编辑框合计->text()};
    const RowChange written = WriteInUnit(
        数据库连接1, [&] { return StoreCorrectedStockInLine(数据库连接1, 记录集1, recordKey_, corrected); });
    if (written == RowChange::Done) return true;
    if (written == RowChange::Missing) return gone();
    ShowMessage(QStringLiteral("保存失败：这条入库记录的修改没有存入数据文件，请检查后重试。") +
                    FailureCause(数据库连接1),
                16, QStringLiteral("错误"), this);
    return false;
}
