#pragma once
// Fills the window registry with every window the program has.
void RegisterAllWindows();
