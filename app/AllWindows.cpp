#include "app/AllWindows.h"
#include "core/ui/Windows.h"

template <typename W> static void Register(WindowRef ref) {
    RegisterWindow(ref, [](QWidget* parent) -> QWidget* { return new W(parent); });
}

void RegisterAllWindows() {
}
