#pragma once
// Adds a dictionary entry (AppState.DictionaryEntryMode 1) or modifies the entry of the
// dictionary window's current row (mode 0). The short codes are computed at every save.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class EnterMovesFocus;

class DictionaryEntryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DictionaryEntryWindow(QWidget* parent = nullptr);

    QLabel* 透明标签3;
    QLineEdit* 编辑框商品名;
    QLineEdit* 编辑框通用名;
    QLineEdit* 编辑框单位;
    QLineEdit* 编辑框剂型;
    QLineEdit* 编辑框批准文号;
    QLineEdit* 编辑框规格;
    QLineEdit* 编辑框厂家;
    QPushButton* 按钮1;
    QPushButton* 按钮取消;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    void InitDictionaryEntryWindow();
    // True when the entry was stored; on failure the window stays open with what was typed.
    bool SaveDictionaryEntry();

  private:
    EnterMovesFocus* enterMovesFocus_;
};
