#pragma once
// The dose units of reception's dose-unit box (table 剂量单位); every item can be changed.
#include "reception/PickListEditor.h"

class DoseUnitListWindow : public PickListEditor {
    Q_OBJECT
  public:
    explicit DoseUnitListWindow(QWidget* parent = nullptr);
};
