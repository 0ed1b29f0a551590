#pragma once
// The process-wide state the windows share. Plain data, one instance: windows read and write the
// fields directly; nothing resets a value after use.
#include <QString>

// Every window class of the program, for window references held in the state and for opening a
// window through the window registry (core/ui/Windows.h).
enum class WindowRef {
    None,
    LoginWindow,
    MainWindow,
    PermissionPromptWindow,
    BackOfficeWindow,
    SkinPickerWindow,
    UpdateCheckWindow,
    AboutWindow,
    ReceptionWindow,
    PatientPickerWindow,
    PrescriptionDrugPickerWindow,
    VisitViewWindow,
    UsageListWindow,
    DoseUnitListWindow,
    StockInWindow,
    StockInDrugPickerWindow,
    NoteLineEditorWindow,
    StockInRecordsWindow,
    InventoryWindow,
    StockEditorWindow,
    StockAlarmWindow,
    DrugDictionaryWindow,
    DictionaryEntryWindow,
    SupplierWindow,
    RegistrationQueryWindow,
    ReducedRegistrationQueryWindow,
    DebtBookWindow,
    PatientDatabaseWindow,
    PatientEntryWindow,
    SchemeParticipantsWindow,
    SchemeParticipantEntryWindow,
    // Not a window: one past the last, so every value can be walked. A new window goes above.
    End,
};

struct ApplicationState {
    QString DataFilePassword;
    QString UserName;
    QString Role;
    WindowRef PromptTarget = WindowRef::None;
    QString ClinicName;
    QString ParticipantEntryMode;
    int DrugPickerMode = 0;
    WindowRef SupplierWindowOpener = WindowRef::None;
    int VisitViewMode = 0;
    int LineEditorMode = 0;
    QString PermissionPassword;
    int StockInRecordsListMode = 0;
    int InventorySortMode = 0;
    QString ShownAccountPassword;
    int DebtListMode = 0;
    int PatientPickerMode = 0;
    int DictionaryEntryMode = 0;
    int StockEditorMode = 0;
    QString BackOfficePhone;
    QString BackOfficeClinicName;
    int NoteCursorRow = 0;
    int SavedSkin = 0;
    QString ClinicPhone;
    int PatientListMode = 0;
    int PatientEntryMode = 0;
    QString LatestVersionText;
    QString AnnouncementText;
};

extern ApplicationState AppState;

// The exit clean-up: releases every text of the state (registered at program start).
void ReleaseAppState();
// Puts every field back to its start value (tests start each case from a fresh state).
void ResetAppState();
