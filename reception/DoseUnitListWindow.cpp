/*
 * Binds the shared pick-list editor to 剂量单位 with no protected items.
 */
#include "reception/DoseUnitListWindow.h"

DoseUnitListWindow::DoseUnitListWindow(QWidget* parent)
    : PickListEditor(parent, QStringLiteral("剂量单位"), QStringLiteral("单位"), false) {}
