/*
 * Gives the window registry a factory for each WindowRef value listed, so that code holding only a
 * WindowRef can have the matching widget built. Two templates write the factories: one for windows
 * built from a parent alone, the other for windows that also take the key of a row.
 * RegisterAllWindows runs down the list once and constructs no window itself; a constructor runs
 * when its factory is called.
 */
#include "app/AllWindows.h"
#include "core/AboutWindow.h"
#include "core/BackOfficeWindow.h"
#include "core/LoginWindow.h"
#include "core/MainWindow.h"
#include "core/PermissionPromptWindow.h"
#include "core/SkinPickerWindow.h"
#include "core/UpdateCheckWindow.h"
#include "core/ui/Windows.h"
#include "pharmacy/DictionaryEntryWindow.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include "pharmacy/SupplierWindow.h"
#include "reception/DoseUnitListWindow.h"
#include "reception/PatientPickerWindow.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "reception/ReceptionWindow.h"
#include "reception/UsageListWindow.h"
#include "reception/VisitViewWindow.h"
#include "records/DebtBookWindow.h"
#include "records/ReducedRegistrationQueryWindow.h"
#include "records/RegistrationQueryWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/PatientEntryWindow.h"
#include "registers/SchemeParticipantEntryWindow.h"
#include "registers/SchemeParticipantsWindow.h"

// W must derive from QWidget and accept a QWidget* alone, or the instantiation does not compile.
// Nothing ties W to ref, though: a line that pairs a class with another window's WindowRef
// compiles and opens the wrong window.
template <typename W> static void Register(WindowRef ref) {
    RegisterWindow(ref, [](QWidget* parent) -> QWidget* { return new W(parent); });
}

// A window opened for one row of its opener: built with the row's key.
template <typename W> static void RegisterRowWindow(WindowRef ref) {
    // The lambda's second parameter is what sets this kind apart from the plain one. The key
    // arrives as text and by reference, so a W that needs it after its constructor returns has to
    // keep a copy.
    RegisterWindow(ref,
                   [](QWidget* parent, const QString& rowKey) -> QWidget* { return new W(parent, rowKey); });
}

// A new window needs its include above and one line here with its own WindowRef value. The
// constructor decides the template: Register for a parent alone, RegisterRowWindow for a parent
// and a row key.
void RegisterAllWindows() {
    Register<BackOfficeWindow>(WindowRef::BackOfficeWindow);
    Register<SkinPickerWindow>(WindowRef::SkinPickerWindow);
    Register<UpdateCheckWindow>(WindowRef::UpdateCheckWindow);
    Register<AboutWindow>(WindowRef::AboutWindow);
    Register<UsageListWindow>(WindowRef::UsageListWindow);
    Register<DoseUnitListWindow>(WindowRef::DoseUnitListWindow);
    Register<LoginWindow>(WindowRef::LoginWindow);
    Register<MainWindow>(WindowRef::MainWindow);
    Register<PermissionPromptWindow>(WindowRef::PermissionPromptWindow);
    Register<ReceptionWindow>(WindowRef::ReceptionWindow);
    Register<PatientPickerWindow>(WindowRef::PatientPickerWindow);
    Register<PrescriptionDrugPickerWindow>(WindowRef::PrescriptionDrugPickerWindow);
    RegisterRowWindow<VisitViewWindow>(WindowRef::VisitViewWindow);
    Register<StockInWindow>(WindowRef::StockInWindow);
    Register<StockInDrugPickerWindow>(WindowRef::StockInDrugPickerWindow);
    RegisterRowWindow<NoteLineEditorWindow>(WindowRef::NoteLineEditorWindow);
    Register<StockInRecordsWindow>(WindowRef::StockInRecordsWindow);
    Register<DrugDictionaryWindow>(WindowRef::DrugDictionaryWindow);
    Register<DictionaryEntryWindow>(WindowRef::DictionaryEntryWindow);
    Register<SupplierWindow>(WindowRef::SupplierWindow);
    Register<InventoryWindow>(WindowRef::InventoryWindow);
    RegisterRowWindow<StockEditorWindow>(WindowRef::StockEditorWindow);
    Register<StockAlarmWindow>(WindowRef::StockAlarmWindow);
    Register<RegistrationQueryWindow>(WindowRef::RegistrationQueryWindow);
    Register<ReducedRegistrationQueryWindow>(WindowRef::ReducedRegistrationQueryWindow);
    Register<DebtBookWindow>(WindowRef::DebtBookWindow);
    Register<PatientDatabaseWindow>(WindowRef::PatientDatabaseWindow);
    Register<PatientEntryWindow>(WindowRef::PatientEntryWindow);
    Register<SchemeParticipantsWindow>(WindowRef::SchemeParticipantsWindow);
    Register<SchemeParticipantEntryWindow>(WindowRef::SchemeParticipantEntryWindow);
}
