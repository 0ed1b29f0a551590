#pragma once
// The 33 built-in looks of the program, Qt style sheets compiled into the program. A skin is
// applied to the whole application at once: every open window and every later one.
#include <QString>

constexpr int SkinCount = 33;

// Skin n (1..33) for every window; any other number gives the plain look.
void ApplySkin(int n);
// The style sheet of skin n (1..33); empty for any other number.
QString SkinStyleSheet(int n);
