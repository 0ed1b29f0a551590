#pragma once
// Adds a dictionary entry or modifies the entry of the dictionary window's current row, by
// AppState.DictionaryEntryMode. The short codes are computed at every save.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class EnterMovesFocus;

// The entry to modify, as the dictionary list's row shows it.
struct ShownDictionaryEntry {
    QString 商品名;
    QString 通用名;
    QString 规格;
    QString 单位;
    QString 剂型;
    QString 生产厂家;
    QString 批准文号;
    QString 药品ID;
};

class DictionaryEntryWindow : public QDialog {
    Q_OBJECT
  public:
    // entry: the row to modify; none to add.
    explicit DictionaryEntryWindow(QWidget* parent = nullptr,
                                   const std::optional<ShownDictionaryEntry>& entry = std::nullopt);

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
    std::optional<ShownDictionaryEntry> entry_;
};
