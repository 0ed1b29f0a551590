#pragma once
// The usages of reception's usage box (table 用法). Items that came from the table are kept: the
// first nine carry reception's frequency presets.
#include "reception/PickListEditor.h"

class UsageListWindow : public PickListEditor {
    Q_OBJECT
  public:
    explicit UsageListWindow(QWidget* parent = nullptr);
};
