#pragma once
// Making a window's controls: every control is named (its member name is its object name, so tests
// and other windows find it), buttons never press on Enter by themselves, date boxes open on today,
// and the input rules limit what is typed, never what the program writes into a box.
#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QListWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class Grid;

// A Windows colour value 0x00BBGGRR.
QColor WindowsColour(quint32 colour);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text);
// A window's heading: bold, larger by the given points.
QLabel* MakeTitleLabel(QWidget* parent, const QString& name, const QString& text, int pointsLarger = 6);
// Every edit box the toolkit makes drops the control characters typed, pasted or dropped into it.
QLineEdit* MakeEdit(QWidget* parent, const QString& name);
// A password box: what is typed shows as dots.
QLineEdit* MakePasswordBox(QWidget* parent, const QString& name);
// Shown, never typed into; still takes the focus so its text can be selected and copied.
QLineEdit* MakeReadOnlyBox(QWidget* parent, const QString& name);
// An invisible carrier box: holds a key that handlers and other windows read and write.
QLineEdit* MakeCarrierBox(QWidget* parent, const QString& name);
QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& name);
// Auto-default off: Enter in a box must not press a button the window never named.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& text);
QRadioButton* MakeRadioButton(QWidget* parent, const QString& name, const QString& text);
QComboBox* MakeComboBox(QWidget* parent, const QString& name);
// A drop-down list whose text can also be typed; its edit box drops control characters as
// MakeEdit's do (SetInputRule on its lineEdit() adds a rule).
QComboBox* MakeEditableComboBox(QWidget* parent, const QString& name);
QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& title);
// yyyy-MM-dd with a calendar, set to today (the day of Now()).
QDateEdit* MakeDateBox(QWidget* parent, const QString& name);
Grid* MakeGrid(QWidget* parent, const QString& name);
// A picture button (its picture is set by the window), flat until the pointer is over it; Enter
// presses it when it has the focus, and a frame shows that focus.
QToolButton* MakePictureButton(QWidget* parent, const QString& name);
// A list box of one selected item at a time.
QListWidget* MakeListBox(QWidget* parent, const QString& name);
// A shape box: a framed panel that holds other controls.
QFrame* MakeShapeBox(QWidget* parent, const QString& name);
// A multi-line box whose paragraphs can be aligned (plain text only; Tab moves on).
QTextEdit* MakeAlignedTextArea(QWidget* parent, const QString& name);
// A named timer of the window (started by the window).
QTimer* MakeTimer(QObject* parent, const QString& name);
// A form's row: the named label, right-aligned and the field's buddy, then the field, at (row,
// column) and (row, column + 1) of the grid layout.
QLabel* AddFormField(QGridLayout* form, int row, int column, const QString& labelName,
                     const QString& labelText, QWidget* field);

// A named control of the window itself, not of a window opened over it: how a window hands back
// into an opener of another subsystem, whose class it does not know. Null when there is none.
QWidget* ControlOf(QWidget* window, const QString& name);
template <typename T> T* ControlOf(QWidget* window, const QString& name) {
    return qobject_cast<T*>(ControlOf(window, name));
}

// What a box takes as it is typed. The rule checks typing and pasting only: text the program sets
// is shown whole, and editing such a text is never refused for shortening it. Every rule drops the
// control characters that come in (a NUL, a tab or a line break in a paste).
enum class InputRule {
    AnyText,
    Digits,             // 0-9 only as typed (telephone, card numbers, age)
    WholeNumber,        // a non-negative integer (quantities of whole units)
    Integer,            // an integer, with an optional minus sign
    NonNegativeDecimal, // 12, 12.5, .5 (prices, amounts, pressures)
    DateOrDateTime,     // 2013-05-26, 2013-5-26 08:30:00, as it is being typed
};
// maxChars and maxGbkBytes of 0 set no limit; a limit holds for typing only.
void SetInputRule(QLineEdit* box, InputRule rule, int maxChars = 0, int maxGbkBytes = 0);
// Whether a whole text (not one being typed) satisfies a rule: checks before a save.
bool MatchesInputRule(const QString& text, InputRule rule);

// Shows a stored text in a drop-down list: the item with that text is chosen; a text that is none
// of the items is added as one, so a stored value is shown whole and kept unless the user changes
// it; an empty text chooses nothing (editable boxes take the text as it is).
void ShowComboText(QComboBox* box, const QString& text);

// Writes a text into a box as the windows' hand-overs expect: its text-changed handler runs also
// when the box already holds that text (Qt raises no change then), by calling handler directly.
void WriteAsChanged(QLineEdit* box, const QString& text, const std::function<void()>& handler);

// A refused text stays in its box with the focus, selected, so the next typing replaces it.
void FocusAndSelect(QLineEdit* box);

// The first of the boxes (line edits and drop-down lists) that holds no text, or null.
QWidget* FirstEmptyBox(const QList<QWidget*>& boxes);
// A form's required fields: true when every box holds a text; otherwise the message is shown
// (ShowMessage's flags and title) and the focus goes into the first empty box.
bool RequireFilled(const QList<QWidget*>& boxes, const QString& message, int flags, const QString& title,
                   QWidget* window);

// Box colours, Windows values.
void SetBoxColours(QLineEdit* box, quint32 text, quint32 background);
void SetBoxBackground(QWidget* box, quint32 background);
void SetWindowBackground(QWidget* window, quint32 background);

// The lists' columns are tight pixel widths: a compact font, and a cell whose text is wider than
// its column is drawn narrower (condensed, then at most two pixels smaller) before anything is cut.
void UseCompactListFont(Grid* grid);
// Only the narrowing of cells too wide for their column, in the grid's own font.
void UseFittedCells(Grid* grid);
// The fitted font of one cell (what UseCompactListFont draws with).
QFont FittedCellFont(const QFont& font, const QString& text, int width);

// A window of the given outer size, frame and caption included, as the screen counts it: the
// client area is what is left inside the frame, and the window never opens larger than the
// screen's available area nor past its edges. fixed: the user cannot resize it.
void SetOuterSize(QWidget* window, QSize outer, bool fixed = false);
