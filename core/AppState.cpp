/*
 * Holds the shared state; both functions replace it with a default-built one.
 */
#include "core/AppState.h"

ApplicationState AppState;

void ReleaseAppState() {
    AppState = ApplicationState{};
}

void ResetAppState() {
    AppState = ApplicationState{};
}
