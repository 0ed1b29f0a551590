#pragma once
// Corrects one stock-in line: a line of the unsaved note in the stock-in window (the note row
// AppState.NoteCursorRow names), or a saved line chosen in the stock-in records, opened for its
// key. Only the purchase (price, quantity, unit, batch, expiry) and, for an unsaved line, its two
// sale prices change; the stock table is never touched.
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class StockInRecordsWindow;
class StockInWindow;

class NoteLineEditorWindow : public QDialog {
    Q_OBJECT
  public:
    // recordKey: the 药品入库 key of the saved line (opened from the stock-in records).
    explicit NoteLineEditorWindow(QWidget* parent = nullptr, const QString& recordKey = QString());

    // Fills the boxes by AppState.LineEditorMode; false when there is no line to correct (the
    // user is told, and nothing can be saved).
    bool LoadLineEditor();
    // 保存修改: checks the values, writes them back by mode and closes; a refused value or a
    // failed write keeps the editor open.
    void SaveLineEditor();

    // Live rules of the purchase boxes.
    void UnitPriceChanged();
    void QuantityChanged();

    QLineEdit* 编辑框供货单位;
    QLineEdit* 编辑框药品名称;
    QLineEdit* 编辑框规格;
    QLineEdit* 编辑框票据日期;
    QLineEdit* 编辑框单价;
    QLineEdit* 编辑框数量;
    QLineEdit* 编辑框单位;
    QLineEdit* 编辑框处方价;
    QLineEdit* 编辑框医改价;
    QLineEdit* 编辑框批号;
    QLineEdit* 编辑框有效期;
    QLineEdit* 编辑框合计;
    QPushButton* 按钮保存修改;
    QPushButton* 按钮取消;

    DataFile 数据库连接1;
    RecordSet 记录集1;

  private:
    // The line's boxes, then the buttons, placed in one form.
    void BuildLineBoxes();
    QHBoxLayout* BuildButtons();
    void PlaceForm(QHBoxLayout* buttons);
    void SetFocusOrder();
    void ConnectHandlers();

    StockInWindow* NoteOpener() const;
    StockInRecordsWindow* RecordsOpener() const;
    bool LoadNoteLine();
    bool LoadSavedLine();
    // The typed values as the line needs them; a refused one is reported and selected.
    bool ValuesAccepted();
    bool SaveNoteLine();
    // False when the saved line was not changed; the user has been told why.
    bool SaveSavedLine();

    // The mode and the note row this opening loaded; the save writes back to the same.
    LineEditorOpener mode_ = LineEditorOpener::None;
    int noteRow_ = -1;
    QString recordKey_;
};
