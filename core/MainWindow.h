#pragma once
// The program's home: the clinic's name and telephone, the menus and the task buttons, each
// opening its window as the user's role allows.
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    // The open main window, if any (a login through 更改用户 opens no second one).
    static MainWindow* Instance();

    void LoadSavedSkin();
    void LoadClinicInfo();
    void LoadPermissionPassword();
    // What a menu entry or task button does with its target.
    enum class Route { Modal, Guarded, GuardedModeless, RegistrationQuery };
    void OpenEntry(WindowRef target, Route route);

    QLabel* 图片框1;
    QToolButton* 超级按钮药品字典;
    QToolButton* 超级按钮记录查询;
    QToolButton* 超级按钮7;
    QToolButton* 超级按钮jiezhen;
    QToolButton* 超级按钮新纪录查询;
    QToolButton* 超级按钮药品入库;
    QToolButton* 超级按钮接诊;
    QToolButton* 超级按钮后台管理;
    QLabel* 透明名称;
    QLabel* 透明电话;
    QLabel* 透明标签11;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    // Menu entries by their text (更改用户, 退出, 接诊, ...).
    QAction* Entry(const QString& text) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A button's label greys with the button.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildButtons();
    void AddEntry(QMenu* menu, const QString& text, WindowRef target, Route route);
    void ChangeUser();
    // 退出: the program ends at once; no window is asked to close, so no question is shown.
    void EndProgram();
    QList<QAction*> entries_;
    QHash<QObject*, QLabel*> captions_;
};
