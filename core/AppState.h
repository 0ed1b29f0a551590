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

// The mode fields by name: an opener sets its field just before it opens the window that reads
// it, and a list window keeps in its field what its list shows. Each name stands for a fixed
// number (or text); 0 (empty) is the start value.

// StockEditorMode: who opened the stock editor, and so which key it loads and whom it refreshes.
enum class StockEditorOpener : int {
    None = 0,
    InventoryDoubleClick = 1,
    InventoryModify = 2,
    Reception = 3,  // gets the saved stock and prices back
    StockAlarm = 4, // only the alarm level is edited
};
// DrugPickerMode, PatientPickerMode: the pickers list and pick only for reception.
enum class DrugPickerOpener : int { None = 0, Reception = 2 };
enum class PatientPickerOpener : int { None = 0, Reception = 2 };
// VisitViewMode: the past-visit view reads and writes reception only when opened from its history.
enum class VisitViewOpener : int { None = 0, ReceptionHistory = 2 };
// LineEditorMode: a line of the unsaved stock-in note, or a saved line of the stock-in records.
enum class LineEditorOpener : int { None = 0, StockInNote = 1, StockInRecords = 2 };
// StockInRecordsListMode, DebtListMode, PatientListMode: what the list shows.
enum class StockInRecordsListing : int { Filtered = 0, All = 1 };
enum class DebtListing : int { Filtered = 0, All = 1 };
enum class PatientListing : int { None = 0, All = 1, Searched = 2 };
// InventorySortMode: the stock list's order; None (nothing chosen yet) sorts as ByChangeTime.
enum class InventoryOrder : int { None = 0, ByReceived = 1, ByDispensed = 2, ByChangeTime = 3 };
// DictionaryEntryMode, PatientEntryMode: whether the entry window adds or modifies.
enum class DictionaryEntryTask : int { Modify = 0, Add = 1 };
enum class PatientEntryTask : int { None = 0, Add = 1, Modify = 2 };
// ParticipantEntryMode is a text: these two, or empty at start.
namespace ParticipantEntryTask {
inline const QString Add = QStringLiteral("添加");
inline const QString Modify = QStringLiteral("修改");
} // namespace ParticipantEntryTask

struct ApplicationState {
    QString DataFilePassword;
    QString UserName;
    QString Role;
    WindowRef PromptTarget = WindowRef::None;
    QString ClinicName;
    QString ParticipantEntryMode;
    DrugPickerOpener DrugPickerMode = DrugPickerOpener::None;
    WindowRef SupplierWindowOpener = WindowRef::None;
    VisitViewOpener VisitViewMode = VisitViewOpener::None;
    LineEditorOpener LineEditorMode = LineEditorOpener::None;
    QString PermissionPassword;
    StockInRecordsListing StockInRecordsListMode = StockInRecordsListing::Filtered;
    InventoryOrder InventorySortMode = InventoryOrder::None;
    QString ShownAccountPassword;
    DebtListing DebtListMode = DebtListing::Filtered;
    PatientPickerOpener PatientPickerMode = PatientPickerOpener::None;
    DictionaryEntryTask DictionaryEntryMode = DictionaryEntryTask::Modify;
    StockEditorOpener StockEditorMode = StockEditorOpener::None;
    QString BackOfficePhone;
    QString BackOfficeClinicName;
    int NoteCursorRow = 0;
    int SavedSkin = 0;
    QString ClinicPhone;
    PatientListing PatientListMode = PatientListing::None;
    PatientEntryTask PatientEntryMode = PatientEntryTask::None;
    QString LatestVersionText;
    QString AnnouncementText;
};

extern ApplicationState AppState;

// The exit clean-up: releases every text of the state (registered at program start).
void ReleaseAppState();
// Puts every field back to its start value (tests start each case from a fresh state).
void ResetAppState();
