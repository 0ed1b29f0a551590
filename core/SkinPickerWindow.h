#pragma once
// Previews the built-in skins on 32 numbered buttons and stores the one previewed last, or no
// skin, for the next start.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

class SkinPickerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SkinPickerWindow(QWidget* parent = nullptr);

    static constexpr int PreviewButtonCount = 32;
    // The skin a preview button shows: its own number, except that 31 shows 32 and 32 shows 33.
    static int SkinOfButton(int button);

    void PreviewSkin(int button);
    void SaveSkinChoice();
    void RefuseSkins();

    // 按钮1 … 按钮32.
    QPushButton* 按钮(int number) const { return previewButtons_[number - 1]; }
    QPushButton* 按钮确定;
    QPushButton* 按钮不要;
    QLineEdit* 编辑框1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

  private:
    // Writes the skin number of 编辑框1 into the stored row; false when nothing was stored.
    bool StoreSkinNumber();
    QPushButton* previewButtons_[PreviewButtonCount];
};
