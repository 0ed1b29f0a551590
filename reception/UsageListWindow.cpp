/*
 * Configures PickListEditor for the 用法 table; all behaviour comes from the base class.
 */
#include "reception/UsageListWindow.h"

UsageListWindow::UsageListWindow(QWidget* parent)
    : PickListEditor(parent, QStringLiteral("用法"), QStringLiteral("用法"), true) {}
