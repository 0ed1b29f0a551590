#include "pharmacy/StockInWindow.h"
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "core/ui/Windows.h"
#include "pharmacy/NoteLine.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include <QDateTime>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const quint32 BackgroundColour = 0xF7F2CC;
const quint32 ReadOnlyText = 0x353535;
const quint32 ReadOnlyBackground = 0xFDFAF0;
const quint32 FocusBackground = 0xC5F3F3;

QPushButton* MakeButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QDateEdit* MakeDateBox(const QString& name) {
    auto* d = new QDateEdit;
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setDate(QDate::currentDate());
    d->setFocusPolicy(Qt::ClickFocus);
    return d;
}

// Prices and quantities: non-negative decimals only.
QValidator* AmountValidator(QObject* parent) {
    auto* v = new QDoubleValidator(0.0, 1.0e12, 6, parent);
    v->setNotation(QDoubleValidator::StandardNotation);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    v->setLocale(c);
    return v;
}

// A date or a date with a time, as it is being typed: 2013-05-26, 2013-5-26 08:30:00.
QValidator* DateTimeValidator(QObject* parent) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\d{0,4}(-\d{0,2}(-\d{0,2}( \d{0,2}(:\d{0,2}(:\d{0,2})?)?)?)?)?)"));
    return new QRegularExpressionValidator(pattern, parent);
}

// The expiry date of a typed text; invalid when the text is no date.
QDate ExpiryDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"yyyy-M-d", "yyyy-M-d H:m:s", "yyyy-M-d H:m"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid()) return dt.date();
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d;
    }
    return QDate();
}
} // namespace

StockInWindow::StockInWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockInWindow"));
    resize(1024, 768);

    auto line = [this](const QString& name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        return e;
    };
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    透明标签1 = new QLabel(QStringLiteral("药品入库"), this);
    透明标签1->setObjectName(QStringLiteral("透明标签1"));
    QFont titleFont = 透明标签1->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    透明标签1->setFont(titleFont);
    透明标签1->setAlignment(Qt::AlignCenter);

    透明标签25 = new QLabel(QStringLiteral("*注意：有效期的格式为“2013-05-26”"), this);
    透明标签25->setObjectName(QStringLiteral("透明标签25"));
    透明标签25->setStyleSheet(QStringLiteral("color: #c00000;"));

    日期框1 = MakeDateBox(QStringLiteral("日期框1"));
    日期框2 = MakeDateBox(QStringLiteral("日期框2"));
    组合框厂家 = new QComboBox(this);
    组合框厂家->setObjectName(QStringLiteral("组合框厂家"));
    组合框厂家->setFocusPolicy(Qt::ClickFocus);
    组合框厂家->setMinimumWidth(220);
    按钮管理 = MakeButton(QStringLiteral("管理"), QStringLiteral("按钮管理"));
    编辑框票据编号 = line(QStringLiteral("编辑框票据编号"), false);
    编辑框票据编号->setFocusPolicy(Qt::ClickFocus);

    编辑框药品名称 = line(QStringLiteral("编辑框药品名称"), false);
    SetInputRule(编辑框药品名称, InputRule::AnyText, 0, DrugNameBytes);
    按钮查找 = MakeButton(QStringLiteral("查 找"), QStringLiteral("按钮查找"));
    药品信息 = new QLabel(QStringLiteral("药品信息"), this);
    药品信息->setObjectName(QStringLiteral("药品信息"));
    QFont infoFont = 药品信息->font();
    infoFont.setBold(true);
    药品信息->setFont(infoFont);

    编辑框ID = line(QStringLiteral("编辑框ID"), true);
    编辑框商品名 = line(QStringLiteral("编辑框商品名"), true);
    编辑框通用名 = line(QStringLiteral("编辑框通用名"), true);
    编辑框商品名简码 = line(QStringLiteral("编辑框商品名简码"), true);
    编辑框通用名简码 = line(QStringLiteral("编辑框通用名简码"), true);
    编辑框规格 = line(QStringLiteral("编辑框规格"), true);
    编辑框剂型 = line(QStringLiteral("编辑框剂型"), true);
    编辑框生产厂家 = line(QStringLiteral("编辑框生产厂家"), true);
    编辑框批准文号 = line(QStringLiteral("编辑框批准文号"), true);
    编辑框库存 = line(QStringLiteral("编辑框库存"), true);
    编辑框最新库存 = line(QStringLiteral("编辑框最新库存"), true);

    编辑框单价 = line(QStringLiteral("编辑框单价"), false);
    编辑框数量 = line(QStringLiteral("编辑框数量"), false);
    编辑框单位 = line(QStringLiteral("编辑框单位"), false);
    编辑框合计 = line(QStringLiteral("编辑框合计"), true);
    编辑框合计->setFocusPolicy(Qt::ClickFocus);
    编辑框处方价 = line(QStringLiteral("编辑框处方价"), false);
    编辑框医改价 = line(QStringLiteral("编辑框医改价"), false);
    编辑框批号 = line(QStringLiteral("编辑框批号"), false);
    编辑框有效期 = line(QStringLiteral("编辑框有效期"), false);
    for (QLineEdit* box : {编辑框单价, 编辑框数量, 编辑框处方价, 编辑框医改价})
        box->setValidator(AmountValidator(box));
    编辑框有效期->setValidator(DateTimeValidator(编辑框有效期));

    按钮添加到票据 = MakeButton(QStringLiteral("添加到票据"), QStringLiteral("按钮添加到票据"));
    按钮药品字典 = MakeButton(QStringLiteral("药品字典"), QStringLiteral("按钮药品字典"));
    按钮入库记录 = MakeButton(QStringLiteral("入库记录查询"), QStringLiteral("按钮入库记录"));
    按钮库存查询 = MakeButton(QStringLiteral("库存查询"), QStringLiteral("按钮库存查询"));
    for (QPushButton* b : {按钮药品字典, 按钮入库记录, 按钮库存查询})
        b->setFocusPolicy(Qt::ClickFocus);

    高级表格1 = new Grid(this);
    高级表格1->setObjectName(QStringLiteral("高级表格1"));
    高级表格1->SetColumnCount(NoteLine::CellCount);
    高级表格1->SetRowCount(1);
    // The columns are tight pixel widths: a compact font keeps a batch number or a maker whole.
    QFont listFont = 高级表格1->font();
    listFont.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), listFont.family()});
    listFont.setPixelSize(11);
    高级表格1->setFont(listFont);

    透明标签13 = new QLabel(this);
    透明标签13->setObjectName(QStringLiteral("透明标签13"));
    QFont totalsFont = 透明标签13->font();
    totalsFont.setBold(true);
    透明标签13->setFont(totalsFont);

    按钮保存入库 = MakeButton(QStringLiteral("保存入库单"), QStringLiteral("按钮保存入库"));
    按钮删除 = MakeButton(QStringLiteral("删 除"), QStringLiteral("按钮删除"));
    按钮修改 = MakeButton(QStringLiteral("修 改"), QStringLiteral("按钮修改"));
    按钮打印预览 = MakeButton(QStringLiteral("打印预览"), QStringLiteral("按钮打印预览"));
    按钮打印 = MakeButton(QStringLiteral("打 印"), QStringLiteral("按钮打印"));

    编辑框行数 = line(QStringLiteral("编辑框行数"), true);
    编辑框行数->setText(QStringLiteral("2"));
    编辑框行数->setVisible(false);

    // The eleven drug boxes are the window's own: grey text on a pale background, reached by click only.
    for (QLineEdit* box :
         {编辑框ID, 编辑框商品名, 编辑框通用名, 编辑框商品名简码, 编辑框通用名简码, 编辑框规格, 编辑框剂型,
          编辑框生产厂家, 编辑框批准文号, 编辑框库存, 编辑框最新库存}) {
        SetBoxColours(box, ReadOnlyText, ReadOnlyBackground);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    for (QLineEdit* box : {编辑框药品名称, 编辑框单价, 编辑框数量, 编辑框单位, 编辑框合计, 编辑框处方价,
                           编辑框医改价, 编辑框批号, 编辑框有效期, 编辑框票据编号})
        SetBoxColours(box, 0x000000, 0xFFFFFF);

    // Layout.
    auto* noteBox = new QGroupBox(QStringLiteral("票据信息"), this);
    auto* noteRow = new QHBoxLayout(noteBox);
    noteRow->addWidget(label(QStringLiteral("票据日期：")));
    noteRow->addWidget(日期框1);
    noteRow->addSpacing(12);
    noteRow->addWidget(label(QStringLiteral("供货单位：")));
    noteRow->addWidget(组合框厂家, 1);
    noteRow->addWidget(按钮管理);
    noteRow->addSpacing(12);
    noteRow->addWidget(label(QStringLiteral("入库日期：")));
    noteRow->addWidget(日期框2);
    noteRow->addSpacing(12);
    noteRow->addWidget(label(QStringLiteral("票据编号：")));
    noteRow->addWidget(编辑框票据编号, 1);

    auto* drugBox = new QGroupBox(QStringLiteral("药品"), this);
    auto* drugGrid = new QGridLayout(drugBox);
    drugGrid->addWidget(label(QStringLiteral("药品名称：")), 0, 0);
    drugGrid->addWidget(编辑框药品名称, 0, 1, 1, 2);
    drugGrid->addWidget(按钮查找, 0, 3);
    drugGrid->addWidget(药品信息, 0, 4, 1, 4);
    drugGrid->addWidget(label(QStringLiteral("药品ID：")), 1, 0);
    drugGrid->addWidget(编辑框ID, 1, 1);
    drugGrid->addWidget(label(QStringLiteral("商品名：")), 1, 2);
    drugGrid->addWidget(编辑框商品名, 1, 3);
    drugGrid->addWidget(label(QStringLiteral("通用名：")), 1, 4);
    drugGrid->addWidget(编辑框通用名, 1, 5);
    drugGrid->addWidget(编辑框商品名简码, 1, 6);
    drugGrid->addWidget(编辑框通用名简码, 1, 7);
    drugGrid->addWidget(label(QStringLiteral("规  格：")), 2, 0);
    drugGrid->addWidget(编辑框规格, 2, 1);
    drugGrid->addWidget(label(QStringLiteral("剂  型：")), 2, 2);
    drugGrid->addWidget(编辑框剂型, 2, 3);
    drugGrid->addWidget(label(QStringLiteral("生产厂家：")), 2, 4);
    drugGrid->addWidget(编辑框生产厂家, 2, 5);
    drugGrid->addWidget(label(QStringLiteral("批准文号：")), 2, 6);
    drugGrid->addWidget(编辑框批准文号, 2, 7);
    drugGrid->addWidget(label(QStringLiteral("库  存：")), 3, 0);
    drugGrid->addWidget(编辑框库存, 3, 1);
    drugGrid->addWidget(label(QStringLiteral("最新库存：")), 3, 2);
    drugGrid->addWidget(编辑框最新库存, 3, 3);
    for (int c : {1, 3, 5, 7})
        drugGrid->setColumnStretch(c, 1);

    auto* entryBox = new QGroupBox(QStringLiteral("入库信息"), this);
    auto* entryGrid = new QGridLayout(entryBox);
    entryGrid->addWidget(label(QStringLiteral("单 价：")), 0, 0);
    entryGrid->addWidget(编辑框单价, 0, 1);
    entryGrid->addWidget(label(QStringLiteral("数 量：")), 0, 2);
    entryGrid->addWidget(编辑框数量, 0, 3);
    entryGrid->addWidget(label(QStringLiteral("单 位：")), 0, 4);
    entryGrid->addWidget(编辑框单位, 0, 5);
    entryGrid->addWidget(label(QStringLiteral("合 计：")), 0, 6);
    entryGrid->addWidget(编辑框合计, 0, 7);
    entryGrid->addWidget(label(QStringLiteral("处方价：")), 1, 0);
    entryGrid->addWidget(编辑框处方价, 1, 1);
    entryGrid->addWidget(label(QStringLiteral("医改价：")), 1, 2);
    entryGrid->addWidget(编辑框医改价, 1, 3);
    entryGrid->addWidget(label(QStringLiteral("批 号：")), 1, 4);
    entryGrid->addWidget(编辑框批号, 1, 5);
    entryGrid->addWidget(label(QStringLiteral("有效期：")), 1, 6);
    entryGrid->addWidget(编辑框有效期, 1, 7);
    for (int c : {1, 3, 5, 7})
        entryGrid->setColumnStretch(c, 1);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(透明标签25);
    entryButtons->addStretch(1);
    entryButtons->addWidget(按钮添加到票据);
    entryButtons->addSpacing(24);
    entryButtons->addWidget(按钮药品字典);
    entryButtons->addWidget(按钮入库记录);
    entryButtons->addWidget(按钮库存查询);
    entryGrid->addLayout(entryButtons, 2, 0, 1, 8);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(透明标签13, 1);
    for (QPushButton* b : {按钮保存入库, 按钮删除, 按钮修改, 按钮打印预览, 按钮打印})
        bottom->addWidget(b);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addWidget(透明标签1);
    root->addWidget(noteBox);
    root->addWidget(drugBox);
    root->addWidget(entryBox);
    root->addWidget(高级表格1, 1);
    root->addLayout(bottom);
    root->addWidget(编辑框行数);

    // Focus stops, in the order the entry is walked.
    QWidget* order[] = {编辑框药品名称, 按钮查找,   编辑框单价,   编辑框数量,     编辑框单位, 编辑框处方价,
                        编辑框医改价,   编辑框批号, 编辑框有效期, 按钮添加到票据, 按钮管理,   按钮保存入库,
                        按钮删除,       按钮修改,   按钮打印预览, 按钮打印,       高级表格1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    回车移动焦点 = new EnterMovesFocus(this, false);

    // Events.
    connect(编辑框ID, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) FillDrugFromId();
    });
    connect(编辑框单价, &QLineEdit::textChanged, this, [this] { UnitPriceChanged(); });
    connect(编辑框数量, &QLineEdit::textChanged, this, [this] { QuantityChanged(); });
    for (QLineEdit* box : {编辑框药品名称, 编辑框批号, 编辑框有效期})
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { 回车移动焦点->SetOn(!text.isEmpty()); });
    for (QLineEdit* box : {编辑框药品名称, 编辑框单价, 编辑框数量, 编辑框单位, 编辑框合计, 编辑框处方价,
                           编辑框医改价, 编辑框批号, 编辑框有效期})
        box->installEventFilter(this);
    按钮查找->installEventFilter(this);
    按钮添加到票据->installEventFilter(this);

    connect(按钮查找, &QPushButton::clicked, this, [this] { SearchDrug(); });
    // Enter on 查 找 lands in the unit price also when the search was refused.
    OnEnterKey(按钮查找, [this] {
        SearchDrug();
        FocusUnitPrice();
    });
    connect(按钮添加到票据, &QPushButton::clicked, this, [this] { AddNoteLine(); });
    OnEnterKey(按钮添加到票据, [this] { AddNoteLine(); });
    connect(高级表格1, &Grid::cursorMoved, this, [this](int row, int) { AppState.NoteCursorRow = row; });
    connect(按钮保存入库, &QPushButton::clicked, this, [this] { SaveStockInNote(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteNoteLine(); });
    connect(按钮修改, &QPushButton::clicked, this, [this] { EditNoteLine(); });
    connect(按钮打印, &QPushButton::clicked, this, [this] { PrintNote(); });
    connect(按钮打印预览, &QPushButton::clicked, this, [this] { PreviewNote(); });
    connect(按钮药品字典, &QPushButton::clicked, this, [this] { OpenDrugDictionary(); });
    connect(按钮管理, &QPushButton::clicked, this, [this] { OpenSupplierWindow(); });
    connect(按钮库存查询, &QPushButton::clicked, this, [this] { OpenInventory(); });
    connect(按钮入库记录, &QPushButton::clicked, this, [this] { OpenStockInRecords(); });
    // Enter on any other button of the window presses it, as a click does.
    for (QPushButton* b : {按钮管理, 按钮保存入库, 按钮删除, 按钮修改, 按钮打印预览, 按钮打印})
        OnEnterKey(b, [b] { b->click(); });

    // Windows that are not part of this program build cannot be opened.
    按钮修改->setEnabled(IsWindowAvailable(WindowRef::NoteLineEditorWindow));
    按钮库存查询->setEnabled(IsWindowAvailable(WindowRef::InventoryWindow));
    按钮入库记录->setEnabled(IsWindowAvailable(WindowRef::StockInRecordsWindow));
    按钮药品字典->setEnabled(IsWindowAvailable(WindowRef::DrugDictionaryWindow));
    按钮管理->setEnabled(IsWindowAvailable(WindowRef::SupplierWindow));

    InitStockInWindow();
}

StockInWindow::~StockInWindow() = default;

void StockInWindow::InitStockInWindow() {
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统"));

    for (int c = 0; c < NoteLine::CellCount; ++c) {
        高级表格1->SetCell(0, c, QString::fromUtf8(NoteLine::HeaderText(c)));
        高级表格1->SetColumnWidth(c, NoteLine::HeaderWidth(c));
    }
    高级表格1->AlignBlock(0, 0, 0, NoteLine::CellCount - 1, 2);

    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    记录集2.Bind(数据库连接1);
    记录集3.Bind(数据库连接1);

    {
        const QSignalBlocker blocker(组合框厂家);
        组合框厂家->clear();
        记录集1.Open(QStringLiteral("select * from 供货商 "));
        const int n = 记录集1.RecordCount();
        for (int i = 0; i < n; ++i) {
            组合框厂家->addItem(记录集1.ReadText(QStringLiteral("供货商全称")));
            记录集1.Next();
        }
        组合框厂家->setCurrentIndex(-1);
        记录集1.Close();
    }

    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, WindowsColour(BackgroundColour));
    setPalette(p);

    编辑框药品名称->setFocus();
}

void StockInWindow::FillDrugFromId() {
    const QString key = 编辑框ID->text();
    bool isNumber = false;
    const qint64 drugId = key.toLongLong(&isNumber);
    const QVariant boundKey = isNumber ? QVariant(drugId) : QVariant(key);

    记录集1.Open(QStringLiteral("select * from 药品字典 where 药品ID = ?"), {boundKey});
    编辑框商品名->setText(记录集1.ReadText(QStringLiteral("商品名")));
    编辑框通用名->setText(记录集1.ReadText(QStringLiteral("通用名")));
    编辑框商品名简码->setText(记录集1.ReadText(QStringLiteral("商品名简码")));
    编辑框通用名简码->setText(记录集1.ReadText(QStringLiteral("通用名简码")));
    编辑框批准文号->setText(记录集1.ReadText(QStringLiteral("批准文号")));
    编辑框规格->setText(记录集1.ReadText(QStringLiteral("规格")));
    编辑框生产厂家->setText(记录集1.ReadText(QStringLiteral("生产厂家")));
    编辑框剂型->setText(记录集1.ReadText(QStringLiteral("剂型")));
    药品信息->setText(编辑框商品名->text() + QStringLiteral("/") + 编辑框规格->text() + QStringLiteral("/") +
                      编辑框生产厂家->text());
    记录集1.Close();

    // A drug never stocked in must not inherit the previous drug's purchase.
    编辑框数量->clear();
    编辑框单价->clear();
    编辑框单位->clear();
    // Its last stock-in line prefills the purchase.
    记录集1.Open(
        QStringLiteral(
            "select 采购数量, 采购单价, 单位 from 药品入库 where 药品ID = ? order by ID desc limit 1"),
        {boundKey});
    if (记录集1.RecordCount() > 0) {
        编辑框数量->setText(记录集1.ReadText(QStringLiteral("采购数量")));
        编辑框单价->setText(记录集1.ReadText(QStringLiteral("采购单价")));
        编辑框单位->setText(记录集1.ReadText(QStringLiteral("单位")));
    }
    记录集1.Close();

    记录集2.Open(QStringLiteral("select * from 库存表 where 药品ID = ?"), {key});
    编辑框库存->setText(记录集2.ReadText(QStringLiteral("最新库存")));
    编辑框处方价->setText(记录集2.ReadText(QStringLiteral("处方价")));
    记录集2.Close();

    编辑框最新库存->setText(NumberText(AmountOf(编辑框库存->text()) + AmountOf(编辑框数量->text())));
}

void StockInWindow::UnitPriceChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
    编辑框医改价->setText(编辑框单价->text());
}

void StockInWindow::QuantityChanged() {
    编辑框合计->setText(NumberText(AmountOf(编辑框单价->text()) * AmountOf(编辑框数量->text())));
    编辑框最新库存->setText(NumberText(AmountOf(编辑框库存->text()) + AmountOf(编辑框数量->text())));
}

void StockInWindow::SearchDrug() {
    if (组合框厂家->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("请先选择供货单位"), 48, QStringLiteral(" 温馨提示"), this);
        return;
    }
    if (!SearchTextFits(编辑框药品名称, DrugNameBytes, this)) return;
    OpenModal(new StockInDrugPickerWindow(this));
    FocusUnitPrice();
}

void StockInWindow::FocusUnitPrice() {
    编辑框单价->setFocus();
    // A price prefilled from the last purchase is replaced by what the user types, not added to.
    编辑框单价->selectAll();
}

void StockInWindow::AddNoteLine() {
    if (组合框厂家->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("请选择供货商！"), 48, QStringLiteral("提示"), this);
        return;
    }
    for (QLineEdit* box : {编辑框ID, 编辑框数量, 编辑框单位, 编辑框单价, 编辑框合计, 编辑框批号, 编辑框有效期,
                           编辑框处方价, 编辑框医改价}) {
        if (box->text().isEmpty()) {
            ShowMessage(QStringLiteral("入库信息不完善，请检查"), 48, QStringLiteral("提示！"), this);
            return;
        }
    }
    // A number box can hold an unfinished text such as "." that is no number.
    for (QLineEdit* box : {编辑框单价, 编辑框数量, 编辑框处方价, 编辑框医改价}) {
        if (!IsNumberText(box->text())) {
            ShowMessage(QStringLiteral("入库信息不完善，请检查"), 48, QStringLiteral("提示！"), this);
            box->setFocus();
            return;
        }
    }
    const QDate expiry = ExpiryDate(编辑框有效期->text());
    if (!expiry.isValid()) {
        ShowMessage(QStringLiteral("有效期不是正确的日期，格式为“2013-05-26”"), 48, QStringLiteral("提示！"),
                    this);
        编辑框有效期->setFocus();
        return;
    }

    const int r = 高级表格1->RowCount();
    高级表格1->SetRowCount(r + 1);
    高级表格1->AlignBlock(1, 2, r, 9, 1);

    NoteLine note;
    note[NoteLine::序号] = NumberText(r);
    note[NoteLine::药品ID] = 编辑框ID->text();
    note[NoteLine::商品名] = 编辑框商品名->text();
    note[NoteLine::通用名] = 编辑框通用名->text();
    note[NoteLine::商品名简码] = 编辑框商品名简码->text();
    note[NoteLine::通用名简码] = 编辑框通用名简码->text();
    note[NoteLine::规格] = 编辑框规格->text();
    note[NoteLine::剂型] = 编辑框剂型->text();
    note[NoteLine::生产厂家] = 编辑框生产厂家->text();
    note[NoteLine::批准文号] = 编辑框批准文号->text();
    note[NoteLine::单价] = MoneyText(AmountOf(编辑框单价->text()));
    note[NoteLine::数量] = 编辑框数量->text();
    note[NoteLine::单位] = 编辑框单位->text();
    note[NoteLine::处方价] = 编辑框处方价->text();
    note[NoteLine::医改价] = 编辑框医改价->text();
    note[NoteLine::批号] = 编辑框批号->text();
    note[NoteLine::有效期] = DateText(expiry);
    note[NoteLine::票据日期] = DateText(日期框1->date());
    note[NoteLine::供货单位] = 组合框厂家->currentText();
    note[NoteLine::入库日期] = DateText(日期框2->date());
    note[NoteLine::票据号码] = 编辑框票据编号->text();
    note[NoteLine::库存量] = 编辑框最新库存->text();
    note[NoteLine::合计金额] = MoneyText(AmountOf(编辑框合计->text()));
    note.WriteToGrid(*高级表格1, r);

    UpdateNoteTotals();
    编辑框药品名称->setFocus();
    编辑框药品名称->clear();
    ClearStockInEntryBoxes();
    编辑框行数->setText(NumberText(高级表格1->RowCount()));
}

void StockInWindow::UpdateNoteTotals() {
    const int n = 高级表格1->RowCount() - 1;
    double sum = 0;
    for (int row = 1; row <= n; ++row)
        sum += AmountOf(高级表格1->GetCell(row, NoteLine::合计金额));
    透明标签13->setText(QStringLiteral("总计： ") + NumberText(n) + QStringLiteral(" 个品种， ") +
                        MoneyText(sum) + QStringLiteral("  元。"));
}

void StockInWindow::ClearStockInEntryBoxes() {
    for (QLineEdit* box :
         {编辑框批号, 编辑框合计, 编辑框单位, 编辑框数量, 编辑框单价, 编辑框库存, 编辑框规格, 编辑框剂型,
          编辑框有效期, 编辑框医改价, 编辑框处方价, 编辑框通用名, 编辑框商品名, 编辑框通用名简码,
          编辑框商品名简码, 编辑框最新库存, 编辑框批准文号, 编辑框生产厂家, 编辑框ID})
        box->clear();
    药品信息->clear();
}

void StockInWindow::DeleteNoteLine() {
    const int row = 高级表格1->CursorRow();
    if (row < 1 || row >= 高级表格1->RowCount()) return;
    高级表格1->DeleteRow(row);
    编辑框行数->setText(NumberText(高级表格1->RowCount()));
    for (int r = 1; r < 高级表格1->RowCount(); ++r)
        高级表格1->SetCell(r, NoteLine::序号, NumberText(r));
    UpdateNoteTotals();
}

bool StockInWindow::SaveStockInNote() {
    const int rows = 高级表格1->RowCount();
    if (rows <= 1) return false;

    QList<NoteLine> lines;
    for (int row = 1; row < rows; ++row)
        lines.append(NoteLine::FromGrid(*高级表格1, row));

    const QString now = DateTimeText(QDateTime::currentDateTime());
    bool stored = false;
    {
        Transaction transaction(数据库连接1);
        bool ok = transaction.IsActive();

        // Every line first, so that the received totals below count this note too.
        ok = ok && 记录集1.Open(QStringLiteral("select * from 药品入库 where 0"));
        const std::pair<const char*, int> lineColumns[] = {{"序号", NoteLine::序号},
                                                           {"药品ID", NoteLine::药品ID},
                                                           {"商品名", NoteLine::商品名},
                                                           {"通用名", NoteLine::通用名},
                                                           {"商品名简码", NoteLine::商品名简码},
                                                           {"通用名简码", NoteLine::通用名简码},
                                                           {"规格", NoteLine::规格},
                                                           {"剂型", NoteLine::剂型},
                                                           {"生产厂家", NoteLine::生产厂家},
                                                           {"批准文号", NoteLine::批准文号},
                                                           {"采购单价", NoteLine::单价},
                                                           {"采购数量", NoteLine::数量},
                                                           {"单位", NoteLine::单位},
                                                           {"处方价", NoteLine::处方价},
                                                           {"医改价", NoteLine::医改价},
                                                           {"批号", NoteLine::批号},
                                                           {"有效期", NoteLine::有效期},
                                                           {"票据日期", NoteLine::票据日期},
                                                           {"供货单位", NoteLine::供货单位},
                                                           {"入库日期", NoteLine::入库日期},
                                                           {"票据号码", NoteLine::票据号码},
                                                           {"合计价格", NoteLine::合计金额}};
        for (const NoteLine& note : lines) {
            ok = ok && 记录集1.Add();
            for (const auto& [column, cell] : lineColumns) {
                if (!ok) break;
                // An empty text in a text column is stored as it is; a value the column cannot
                // take would be lost, so it fails the save.
                ok = 记录集1.WriteText(QString::fromUtf8(column), note[cell]) || note[cell].isEmpty();
            }
            ok = ok && 记录集1.Update();
            if (!ok) break;
        }
        记录集1.Close();

        // 累计入库: every stock-in quantity of the note's drugs, this note's included, read in
        // one pass over the stock-in lines.
        QHash<QString, double> received;
        if (ok) {
            QVariantList keys;
            for (const NoteLine& note : lines) {
                const QVariant key(note[NoteLine::药品ID].toLongLong());
                if (!keys.contains(key)) keys << key;
            }
            QStringList marks(keys.size(), QStringLiteral("?"));
            ok = 记录集2.Open(QStringLiteral("select 药品ID, 采购数量 from 药品入库 where 药品ID in (") +
                                  marks.join(',') + QStringLiteral(")"),
                              keys);
            // Walked to its end rather than counted first: counting would scan the lines twice.
            for (; 记录集2.HasRow(); 记录集2.Next())
                received[记录集2.ReadText(1)] += AmountOf(记录集2.ReadText(2));
            ok = ok && !记录集2.Failed(); // a walk cut short would store too small a total
            记录集2.Close();
        }

        for (const NoteLine& note : lines) {
            if (!ok) break;
            const QString key = note[NoteLine::药品ID];
            const double quantity = AmountOf(note[NoteLine::数量]);

            // The stock row as it stands in the file now: earlier lines of this note and changes
            // made meanwhile are already in it.
            ok = 记录集3.Open(QStringLiteral("select * from 库存表 where 药品ID = ? limit 1"), {key});
            if (ok && 记录集3.HasRow()) {
                const double stock = 记录集3.ReadReal(QStringLiteral("最新库存")) + quantity;
                ok = ok && 记录集3.WriteText(QStringLiteral("处方价"), note[NoteLine::处方价]);
                ok = ok && 记录集3.WriteText(QStringLiteral("医改价"), note[NoteLine::医改价]);
                ok = ok && 记录集3.WriteText(QStringLiteral("累计入库"),
                                             NumberText(received.value(QString::number(key.toLongLong()))));
                ok = ok && 记录集3.WriteText(QStringLiteral("最新库存"), NumberText(stock));
                ok = ok && 记录集3.WriteText(QStringLiteral("修改时间"), now);
                ok = ok && 记录集3.Update();
            } else if (ok) {
                ok = 记录集3.Add();
                const QString quantityText = NumberText(quantity);
                const std::pair<const char*, QString> values[] = {{"商品名", note[NoteLine::商品名]},
                                                                  {"通用名", note[NoteLine::通用名]},
                                                                  {"商品名简码", note[NoteLine::商品名简码]},
                                                                  {"通用名简码", note[NoteLine::通用名简码]},
                                                                  {"药品ID", key},
                                                                  {"生产厂家", note[NoteLine::生产厂家]},
                                                                  {"规格", note[NoteLine::规格]},
                                                                  {"处方单位", note[NoteLine::单位]},
                                                                  {"处方价", note[NoteLine::处方价]},
                                                                  {"医改价", note[NoteLine::医改价]},
                                                                  {"累计入库", quantityText},
                                                                  {"最新库存", quantityText},
                                                                  {"修改时间", now}};
                for (const auto& [column, value] : values) {
                    if (!ok) break;
                    ok = 记录集3.WriteText(QString::fromUtf8(column), value) || value.isEmpty();
                }
                ok = ok && 记录集3.Update();
            }
            记录集3.Close();
        }

        stored = ok && transaction.Commit();
    }

    if (!stored) {
        ShowMessage(QStringLiteral("保存失败，入库单没有保存，请检查后重试。") + FailureCause(数据库连接1),
                    16, QStringLiteral("提示"), this);
        return false;
    }
    ShowMessage(QStringLiteral("保存成功！"), 0, QStringLiteral("提示"), this);
    ClearStockInEntryBoxes();
    编辑框票据编号->clear();
    高级表格1->SetRowCount(1);
    return true;
}

void StockInWindow::EditNoteLine() {
    const int rows = 高级表格1->RowCount();
    if (rows <= 1 || AppState.NoteCursorRow < 1 || AppState.NoteCursorRow > rows - 1) return;
    AppState.LineEditorMode = 1;
    OpenModal(WindowRef::NoteLineEditorWindow, this);
}

void StockInWindow::PrintNote() {
    if (高级表格1->RowCount() > 1) 高级表格1->Print();
}

void StockInWindow::PreviewNote() {
    if (高级表格1->RowCount() > 1) 高级表格1->PrintPreview();
}

void StockInWindow::OpenDrugDictionary() {
    OpenModal(WindowRef::DrugDictionaryWindow, this);
}

void StockInWindow::OpenSupplierWindow() {
    AppState.SupplierWindowOpener = WindowRef::StockInWindow;
    OpenModal(WindowRef::SupplierWindow, this);
}

void StockInWindow::OpenInventory() {
    OpenThroughPrompt(WindowRef::InventoryWindow, this);
}

void StockInWindow::OpenStockInRecords() {
    OpenGuarded(WindowRef::StockInRecordsWindow, true, this);
}

bool StockInWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
    const bool in = type == QEvent::FocusIn;
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->setDefault(in);
    } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        SetBoxBackground(box, in ? FocusBackground : 0xFFFFFF);
        // Enter must not leave an empty name, batch or expiry box.
        if (in && box->text().isEmpty() &&
            (box == 编辑框药品名称 || box == 编辑框批号 || box == 编辑框有效期))
            回车移动焦点->SetOn(false);
    }
    return QDialog::eventFilter(watched, event);
}
