/*
 * Builds the program's main window, with its picture buttons, menus and clinic details, and turns
 * each click into the opening of another window. Buttons and menu entries carry a target and a
 * Route, and both end in OpenEntry. The constructor first builds the controls, then connects and
 * loads skin, clinic name, telephone and permission password into AppState, where other windows
 * find them. One record set serves all these reads, so each is closed before the next table is
 * opened. Instance() gives the rest of the program the one registered window.
 */
#include "core/MainWindow.h"
#include "core/LoginWindow.h"
#include "core/Routing.h"
#include "core/Skins.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Pictures.h"
#include "core/ui/Windows.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

namespace {
// The static is made at the first call, and the QPointer turns null by itself when the window is
// destroyed, so no dangling pointer is handed out.
QPointer<MainWindow>& TheMainWindow() {
    static QPointer<MainWindow> window;
    return window;
}

// The registration query ignores target: its window depends on the role, the reduced one for a
// leader and the full one for others. The table and the menu name the full window, which would
// give a leader the wrong answer.
bool RouteAvailable(WindowRef target, MainWindow::Route route) {
    if (route == MainWindow::Route::RegistrationQuery)
        return IsWindowAvailable(IsLeader() ? WindowRef::ReducedRegistrationQueryWindow
                                            : WindowRef::RegistrationQueryWindow);
    return IsWindowAvailable(target);
}
} // namespace

// Null before a main window is made and after it is gone; LoginWindow tests this to decide whether
// to create one.
MainWindow* MainWindow::Instance() {
    return TheMainWindow();
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), 记录集1(数据库连接1) {
    TheMainWindow() = this;
    SetOuterSize(this, {1024, 768});
    auto* area = new QWidget(this);
    setCentralWidget(area);

    // Made before the labels and buttons, so that it lies beneath them.
    图片框1 = MakeLabel(area, QStringLiteral("图片框1"), QString());
    图片框1->setGeometry(0, 0, 1024, 748);
    图片框1->setScaledContents(true);
    图片框1->setPixmap(MainBackground(QSize(1024, 748)));

    透明名称 = MakeLabel(area, QStringLiteral("透明名称"), QString());
    透明名称->setGeometry(8, 317, 1008, 104);
    透明名称->setAlignment(Qt::AlignCenter);
    透明名称->setWordWrap(true); // a long clinic name takes a second line rather than being cut
    透明名称->setStyleSheet(QStringLiteral("color: #1d4f86; font-size: 44px; font-weight: bold;"));
    透明电话 = MakeLabel(area, QStringLiteral("透明电话"), QString());
    透明电话->setGeometry(416, 449, 576, 64);
    透明电话->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    透明电话->setStyleSheet(QStringLiteral("color: #1d4f86; font-size: 24px;"));
    透明标签11 = MakeLabel(area, QStringLiteral("透明标签11"), QStringLiteral("苇舟门诊管理系统W3.0.5"));
    透明标签11->setGeometry(16, 665, 152, 24);
    透明标签11->setStyleSheet(QStringLiteral("color: #24466b;"));
    for (QLabel* label : {透明名称, 透明电话, 透明标签11})
        label->setAttribute(Qt::WA_TranslucentBackground);

    BuildButtons();
    BuildMenus();

    // Created: connect, the saved skin, the clinic's name and telephone, the permission password.
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    LoadSavedSkin();
    LoadClinicInfo();
    LoadPermissionPassword();
}

// Clears the entry as destruction begins, so Instance() does not return a window that is already
// being taken apart. The test leaves the entry alone if another window has registered since.
MainWindow::~MainWindow() {
    if (TheMainWindow() == this) TheMainWindow() = nullptr;
}

// Only a number above 0 is applied; with 0 the look of the program stays as it is.
void MainWindow::LoadSavedSkin() {
    记录集1.OpenTable(QStringLiteral("皮肤"));
    AppState.SavedSkin = int(记录集1.ReadInteger(QStringLiteral("皮肤")));
    if (AppState.SavedSkin > 0) ApplySkin(AppState.SavedSkin);
    记录集1.Close();
}

// ClinicName is also the value that BackOfficeWindow compares its name box with. For a clinic
// called A both the large label and the window title read A业务管理系统.
void MainWindow::LoadClinicInfo() {
    记录集1.OpenTable(QStringLiteral("机构名称"));
    AppState.ClinicName = 记录集1.ReadText(QStringLiteral("机构名称"));
    记录集1.Close();
    记录集1.OpenTable(QStringLiteral("联系电话"));
    AppState.ClinicPhone = 记录集1.ReadText(QStringLiteral("联系电话"));
    记录集1.Close();
    透明名称->setText(AppState.ClinicName + QStringLiteral("业务管理系统"));
    透明电话->setText(QStringLiteral("联系电话: ") + AppState.ClinicPhone);
    setWindowTitle(AppState.ClinicName + QStringLiteral("业务管理系统"));
}

// The value is the stored form, which BackOfficeWindow writes with HashPassword, not the password
// as typed.
void MainWindow::LoadPermissionPassword() {
    记录集1.OpenTable(QStringLiteral("权限密码"));
    AppState.PermissionPassword = 记录集1.ReadText(QStringLiteral("权限密码"));
    记录集1.Close();
}

// The common end of buttons and menu entries. The flag of OpenGuarded is the only difference
// between the two guarded routes, and the registration query passes no target on. The switch has
// no default, so a compiler can warn about a Route added without a case.
void MainWindow::OpenEntry(WindowRef target, Route route) {
    switch (route) {
    case Route::Modal:
        OpenModal(target, this);
        break;
    case Route::Guarded:
        OpenGuarded(target, true, this);
        break;
    case Route::GuardedModeless:
        OpenGuarded(target, false, this);
        break;
    case Route::RegistrationQuery:
        OpenRegistrationQuery(this);
        break;
    }
}

// The loop makes a button and its caption from each table entry. The entries must stay in order
// from left to right, because a caption's width is measured to the labelX of the next one.
void MainWindow::BuildButtons() {
    struct Button {
        // The address of the window's pointer member, so that the loop can store the new button in
        // it.
        QToolButton** member;
        const char* name;
        QRect place;
        const char* label;
        int labelX;
        const char* glyph;
        QColor colour;
        WindowRef target;
        Route route;
    };
    const Button buttons[] = {
        {&超级按钮药品字典,
         "超级按钮药品字典",
         {10, 11, 53, 53},
         "药品字典",
         8,
         "典",
         QColor(0x3a, 0x9d, 0x5d),
         WindowRef::DrugDictionaryWindow,
         Route::Modal},
        {&超级按钮记录查询,
         "超级按钮记录查询",
         {81, 13, 55, 55},
         "电子记账簿",
         75,
         "账",
         QColor(0xd0, 0x8a, 0x1e),
         WindowRef::DebtBookWindow,
         Route::Guarded},
        {&超级按钮7,
         "超级按钮7",
         {154, 13, 47, 52},
         "患者资料库",
         147,
         "患",
         QColor(0x5b, 0x7d, 0xd6),
         WindowRef::PatientDatabaseWindow,
         Route::Modal},
        {&超级按钮jiezhen,
         "超级按钮jiezhen",
         {219, 8, 58, 58},
         "患者接诊",
         218,
         "诊",
         QColor(0xd9, 0x4f, 0x4f),
         WindowRef::ReceptionWindow,
         Route::Modal},
        {&超级按钮新纪录查询,
         "超级按钮新纪录查询",
         {295, 9, 50, 55},
         "记录查询",
         289,
         "查",
         QColor(0x2f, 0x9c, 0xb4),
         WindowRef::RegistrationQueryWindow,
         Route::RegistrationQuery},
        {&超级按钮药品入库,
         "超级按钮药品入库",
         {363, 14, 53, 53},
         "药品入库",
         362,
         "入",
         QColor(0x7a, 0x5c, 0xc9),
         WindowRef::StockInWindow,
         Route::Modal},
        {&超级按钮接诊,
         "超级按钮接诊",
         {434, 12, 53, 53},
         "缺药报警",
         432,
         "警",
         QColor(0xe0, 0x6c, 0x2b),
         WindowRef::StockAlarmWindow,
         Route::Guarded},
        {&超级按钮后台管理,
         "超级按钮后台管理",
         {506, 11, 45, 53},
         "后台管理",
         501,
         "管",
         QColor(0x60, 0x6b, 0x7a),
         WindowRef::BackOfficeWindow,
         Route::GuardedModeless},
    };
    QWidget* area = centralWidget();
    for (const Button& b : buttons) {
        auto* button = MakePictureButton(area, QString::fromUtf8(b.name));
        *b.member = button;
        button->setGeometry(b.place);
        button->setIcon(TaskIcon(QString::fromUtf8(b.glyph), b.colour, 48));
        // Six pixels less than the button in each direction: a place of 53 by 53 gets an icon of
        // 47 by 47.
        button->setIconSize(QSize(b.place.width() - 6, b.place.height() - 6));
        button->setToolTip(QString::fromUtf8(b.label));
        button->setEnabled(RouteAvailable(b.target, b.route));
        // The label is the button's name: it is greyed with the button when the button cannot open
        // its window in this build.
        QLabel* caption =
            MakeLabel(area, QStringLiteral("标签") + QString::fromUtf8(b.label), QString::fromUtf8(b.label));
        // A caption ends where the next one starts, so no two of them lie on each other.
        const Button* next = &b + 1;
        // From 8 to 75 leaves 67 pixels; from 289 to 362 would leave 73, which qMin cuts to 72.
        // For the last entry next points just past the array, so it is only compared and not read.
        const int captionWidth = next != std::end(buttons) ? qMin(72, next->labelX - b.labelX) : 72;
        caption->setGeometry(b.labelX, 67, captionWidth, 24);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        caption->setStyleSheet(
            QStringLiteral("QLabel { color: white; } QLabel:disabled { color: rgba(255, 255, 255, 110); }"));
        caption->setBuddy(button);
        // Set by hand this once: the button was enabled or disabled before the event filter was
        // installed, so the filter has not seen that change.
        caption->setEnabled(button->isEnabled());
        // eventFilter finds the caption through this map.
        captions_.insert(button, caption);
        button->installEventFilter(this);
        // Copied because the lambda outlives the table: buttons is a local array, and a captured
        // reference to b would dangle once this method returns.
        const WindowRef target = b.target;
        const Route route = b.route;
        connect(button, &QToolButton::clicked, this, [this, target, route] { OpenEntry(target, route); });
    }
}

// Keeps a caption as grey as its button when the button is enabled or disabled later. Only buttons
// are keys of captions_, so a caption found means that watched is a widget and the cast holds. The
// event arrives after the change, so isEnabled() gives the new state.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        if (QLabel* caption = captions_.value(watched))
            caption->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    return QMainWindow::eventFilter(watched, event);
}

// The text serves as object name too, and Entry() searches by it, so a changed text also changes
// the name by which callers find the action.
void MainWindow::AddEntry(QMenu* menu, const QString& text, WindowRef target, Route route) {
    QAction* action = menu->addAction(text);
    action->setObjectName(text);
    action->setEnabled(RouteAvailable(target, route));
    connect(action, &QAction::triggered, this, [this, target, route] { OpenEntry(target, route); });
    entries_.append(action);
}

// The letter after & is the menu's keyboard mnemonic, so [&A] opens with Alt+A where the platform
// supports it.
void MainWindow::BuildMenus() {
    QMenu* a = menuBar()->addMenu(QStringLiteral("[&A] 基本设置"));
    QAction* changeUser = a->addAction(QStringLiteral("更改用户"));
    changeUser->setObjectName(QStringLiteral("更改用户"));
    connect(changeUser, &QAction::triggered, this, [this] { ChangeUser(); });
    QAction* quit = a->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("退出"));
    connect(quit, &QAction::triggered, this, [this] { EndProgram(); });
    // These two open no window through a Route and bypass AddEntry, so they are added here for
    // Entry() to find.
    entries_ << changeUser << quit;

    QMenu* b = menuBar()->addMenu(QStringLiteral("[&B] 业务管理"));
    AddEntry(b, QStringLiteral("接诊"), WindowRef::ReceptionWindow, Route::Modal);
    b->addSeparator();
    AddEntry(b, QStringLiteral("患者资料库管理"), WindowRef::PatientDatabaseWindow, Route::Modal);
    AddEntry(b, QStringLiteral("药品入库"), WindowRef::StockInWindow, Route::Modal);
    AddEntry(b, QStringLiteral("药品字典管理"), WindowRef::DrugDictionaryWindow, Route::Modal);
    AddEntry(b, QStringLiteral("库存管理及查询"), WindowRef::InventoryWindow, Route::Guarded);
    AddEntry(b, QStringLiteral("欠账查询及管理"), WindowRef::DebtBookWindow, Route::Guarded);

    QMenu* c = menuBar()->addMenu(QStringLiteral("[&C] 统计查询"));
    AddEntry(c, QStringLiteral("门诊登记统计"), WindowRef::RegistrationQueryWindow, Route::RegistrationQuery);
    AddEntry(c, QStringLiteral("药品入库统计"), WindowRef::StockInRecordsWindow, Route::Guarded);
    AddEntry(c, QStringLiteral("参合信息"), WindowRef::SchemeParticipantsWindow, Route::Modal);

    QMenu* d = menuBar()->addMenu(QStringLiteral("[&D]常用项目管理"));
    AddEntry(d, QStringLiteral("供货商管理"), WindowRef::SupplierWindow, Route::Modal);
    AddEntry(d, QStringLiteral("添加用法"), WindowRef::UsageListWindow, Route::Modal);
    AddEntry(d, QStringLiteral("添加剂量单位"), WindowRef::DoseUnitListWindow, Route::Modal);

    QMenu* e = menuBar()->addMenu(QStringLiteral("[&E]帮助"));
    AddEntry(e, QStringLiteral("关于"), WindowRef::AboutWindow, Route::Modal);
    AddEntry(e, QStringLiteral("检查更新"), WindowRef::UpdateCheckWindow, Route::Modal);

    QMenu* f = menuBar()->addMenu(QStringLiteral("[&F]选择皮肤"));
    AddEntry(f, QStringLiteral("找找你喜欢的"), WindowRef::SkinPickerWindow, Route::Modal);
}

// Returns the first entry with that name, or null when there is none, so the caller must test the
// result.
QAction* MainWindow::Entry(const QString& text) const {
    for (QAction* action : entries_)
        if (action->objectName() == text) return action;
    return nullptr;
}

// Cancelling this login leaves the user name and role in AppState as they were, and the present
// user goes on.
void MainWindow::ChangeUser() {
    OpenModal(new LoginWindow(this));
}

// QApplication::quit() would first try to close every window, and closing this one asks whether
// to leave; exit() leaves the event loop without that.
void MainWindow::EndProgram() {
    QCoreApplication::exit(0);
}

// Any answer other than OK keeps the window open. OK ends the whole program, not just this window.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (ShowMessage(QStringLiteral("您确定要退出门诊管理系统吗？"), 33, QStringLiteral("提示！"), this) !=
        MessageOk) {
        event->ignore();
        return;
    }
    event->accept();
    qApp->quit();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Without a central widget there is no 图片框1 either, since the constructor makes the picture on
    // it.
    if (!centralWidget()) return;
    // Drawn again at the new size rather than stretched, so the band stays behind the buttons.
    图片框1->setGeometry(centralWidget()->rect());
    // A width or height of 0 leaves nothing to draw, so the former picture is kept.
    if (!centralWidget()->size().isEmpty()) 图片框1->setPixmap(MainBackground(centralWidget()->size()));
}
