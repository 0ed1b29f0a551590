#include "core/ui/Controls.h"
#include "core/Clock.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QWindow>
#include <algorithm>
#include <utility>

// Red sits in the lowest byte, the reverse of Qt's 0xRRGGBB order: 0x00FF8000 gives red 0x00,
// green 0x80 and blue 0xFF. The top byte is ignored.
QColor WindowsColour(quint32 c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {
// Returns the control with its concrete type, so a factory can create, name and return it in one
// expression.
template <typename W> W* Named(W* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// The patterns describe text on its way to a value, so they also accept an empty text, "-" for
// Integer and "12." or ".5" for NonNegativeDecimal. They are function statics, compiled once,
// which makes returning a reference valid.
const QRegularExpression& PatternOf(InputRule rule) {
    static const QRegularExpression any(QStringLiteral(".*"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression digits(QStringLiteral("\\d*"));
    static const QRegularExpression whole(QStringLiteral("\\d{0,12}"));
    static const QRegularExpression integer(QStringLiteral("-?\\d{0,12}"));
    static const QRegularExpression decimal(QStringLiteral("\\d{0,12}(\\.\\d{0,6})?"));
    // Each later part is nested inside the optional group before it, so a part can only follow its
    // predecessor: "2013-5-26 8:" matches, "2013 8" does not.
    static const QRegularExpression dateTime(
        QStringLiteral(R"(\d{0,4}(-\d{0,2}(-\d{0,2}( \d{0,2}(:\d{0,2}(:\d{0,2})?)?)?)?)?)"));
    switch (rule) {
    case InputRule::Digits:
        return digits;
    case InputRule::WholeNumber:
        return whole;
    case InputRule::Integer:
        return integer;
    case InputRule::NonNegativeDecimal:
        return decimal;
    case InputRule::DateOrDateTime:
        return dateTime;
    case InputRule::AnyText:
        break;
    }
    return any;
}

// The match is anchored at the start only, so the length comparison is what refuses a trailing
// rest: "12a" against the digits pattern captures 2 of 3 characters and fails. An empty text
// passes if the pattern can match nothing.
bool FullMatch(const QRegularExpression& pattern, const QString& text) {
    const QRegularExpressionMatch m = pattern.match(text, 0, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() && m.capturedLength() == text.size();
}

qsizetype NonDigits(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

// Where typing, a paste or a drop put new text into a box: the part of `after` that differs from
// `before`, as [start, end).
std::pair<qsizetype, qsizetype> ChangedPart(const QString& before, const QString& after) {
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < common && before[start] == after[start])
        ++start;
    qsizetype tail = 0;
    while (tail < common - start && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {start, after.size() - tail};
}

// The typing rule of a box. It holds for what the user types, pastes or drops; a text the program
// writes is taken whole (QLineEdit validates both alike), even when it breaks the rule or the limit
// (an age "3个月" in a two-digit box), and editing such a text is allowed as long as it does not grow.
// Control characters that come in (a NUL or a line break in a paste) are dropped, in every box:
// stored, they would cut a name short for every search (LIKE stops at a NUL).
class TypingRule : public QValidator {
  public:
    TypingRule(QLineEdit* box, InputRule rule, int maxChars, int maxGbkBytes)
        : QValidator(box), box_(box), rule_(rule), maxChars_(maxChars), maxGbkBytes_(maxGbkBytes) {
        box->installEventFilter(this);
        // An editable drop-down list hands its keys and input-method text to its line edit
        // directly, past the line edit's filters: the list's own events are watched too.
        if (auto* list = qobject_cast<QComboBox*>(box->parentWidget()); list && list->lineEdit() == box) {
            list_ = list;
            list->installEventFilter(this);
        }
    }

    State validate(QString& input, int& cursor) const override {
        if (!userInput_) return Acceptable;
        DropIncomingControls(input, cursor);
        if (input.size() < before_.size()) return Acceptable;
        // Digits as the platform's digits mode has them: typing adds no other character, while a
        // written text that holds others ("0371-1234") can still be extended.
        if (rule_ == InputRule::Digits) {
            if (NonDigits(input) > NonDigits(before_)) return Invalid;
        } else if (rule_ != InputRule::AnyText && !FullMatch(PatternOf(rule_), input)) {
            return Invalid;
        }
        if (maxChars_ > 0 && input.size() > maxChars_) return Invalid;
        if (maxGbkBytes_ > 0 && GbkLength(input) > maxGbkBytes_) return Invalid;
        return Acceptable;
    }

  protected:
    // The user's changes arrive inside these events (the context menu's paste runs inside its
    // event): the box handles them here, with the text they start from remembered.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease: // the middle button's paste of the selection
            break;
        default:
            return false;
        }
        if ((watched != box_ && watched != list_) || userInput_) return false;
        // Keys that change no text stay with the box's other filters (a box's own Enter action).
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
        }
        userInput_ = true;
        before_ = box_->text();
        const bool handled = watched->event(event);
        userInput_ = false;
        before_.clear();
        Q_UNUSED(handled);
        return true;
    }

  private:
    // Only what comes in is cleaned: a control character the program wrote stays.
    void DropIncomingControls(QString& input, int& cursor) const {
        const auto [start, end] = ChangedPart(before_, input);
        QString kept;
        int keptCursor = cursor;
        for (qsizetype i = start; i < end; ++i) {
            if (input[i].category() == QChar::Other_Control) {
                if (i < cursor) --keptCursor;
            } else {
                kept += input[i];
            }
        }
        if (kept.size() == end - start) return;
        input.replace(start, end - start, kept);
        cursor = keptCursor;
    }

    QLineEdit* box_;
    QComboBox* list_ = nullptr;
    InputRule rule_;
    int maxChars_;
    int maxGbkBytes_;
    // True only while the box is handling a user's event; validate() accepts everything at other
    // times.
    bool userInput_ = false;
    QString before_;
};

class FitTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Fits the font for each cell as its style option is filled in, so the font set on the grid
    // itself stays unchanged.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->rect.width() <= 0 || option->text.isEmpty()) return;
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The text is inset by this margin on both sides: with a style value of 2, a cell 100
        // pixels wide leaves 100 - 2 * 3 = 94 for its text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        option->font = FittedCellFont(option->font, option->text, option->rect.width() - 2 * margin);
        // The option carries its metrics separately from its font, so they have to be renewed or
        // the text would be measured with the old font.
        option->fontMetrics = QFontMetrics(option->font);
    }
};

// Frame of a window before the window system has placed it (a caption and thin borders), used
// until the real frame is known; the offscreen test platform draws none before a window is shown,
// and a window without a border has none.
QMargins AssumedFrame(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
    return QMargins(4, 28, 4, 4);
}

// Holds a window to its outer size by watching its events. It starts with the assumed frame and
// fits again when the window system reports a different one. The window owns it.
class OuterSize : public QObject {
  public:
    OuterSize(QWidget* window, QSize outer, bool fixed)
        : QObject(window), window_(window), outer_(outer), fixed_(fixed), frame_(AssumedFrame(window)) {
        Fit(frame_);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            Fit(frame_);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate: {
            // The window manager adds its frame some time after the window is shown; once the
            // real frame is known, the client area is what is left of the outer size.
            const QMargins frame =
                window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
            // Null margins mean the frame is not known yet, so the assumption stays. An unchanged
            // frame causes no new fit, which leaves a user's own resizing alone.
            if (!frame.isNull() && frame != frame_) {
                // Stored before Fit, because the resize there raises further events that come back
                // here and must find the frame unchanged.
                frame_ = frame;
                Fit(frame_);
            }
            break;
        }
        default:
            break;
        }
        // The filter only observes; the window still has to handle these events itself.
        return false;
    }

  private:
    void Fit(const QMargins& frame) {
        // A maximized window fills the available area as it is.
        if (window_->isMaximized() || window_->isFullScreen()) return;
        QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), outer_);
        // For an outer size of 800 x 600 and the assumed frame, the client area becomes 800 - 4 -
        // 4 = 792 by 600 - 28 - 4 = 568. A screen with less available space lowers the outer size
        // first.
        const QSize outer = outer_.boundedTo(available.size());
        const QSize client(outer.width() - frame.left() - frame.right(),
                           outer.height() - frame.top() - frame.bottom());
        if (fixed_)
            window_->setFixedSize(client);
        else
            window_->resize(client);
        if (!window_->isVisible()) return;
        // Keep the whole frame on the screen.
        QRect placed = window_->frameGeometry();
        // Right and bottom are corrected before left and top, so if the frame is still larger than
        // the screen, its top-left corner with the caption remains visible.
        if (placed.right() > available.right()) placed.moveRight(available.right());
        if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
        if (placed.left() < available.left()) placed.moveLeft(available.left());
        if (placed.top() < available.top()) placed.moveTop(available.top());
        // move() positions the frame's corner, not the client area's, so the corner taken from
        // frameGeometry fits without conversion.
        if (placed.topLeft() != window_->frameGeometry().topLeft()) window_->move(placed.topLeft());
    }

    QPointer<QWidget> window_;
    QSize outer_;
    bool fixed_;
    QMargins frame_;
};
} // namespace

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

QLabel* MakeTitleLabel(QWidget* parent, const QString& name, const QString& text, int pointsLarger) {
    auto* label = MakeLabel(parent, name, text);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointsLarger);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name) {
    QLineEdit* box = Named(new QLineEdit(parent), name);
    SetInputRule(box, InputRule::AnyText);
    return box;
}

QLineEdit* MakePasswordBox(QWidget* parent, const QString& name) {
    QLineEdit* box = MakeEdit(parent, name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QLineEdit* MakeReadOnlyBox(QWidget* parent, const QString& name) {
    auto* box = MakeEdit(parent, name);
    box->setReadOnly(true);
    return box;
}

QLineEdit* MakeCarrierBox(QWidget* parent, const QString& name) {
    auto* box = MakeEdit(parent, name);
    // Hidden explicitly, so that showing the parent does not show it as well.
    box->setVisible(false);
    return box;
}

QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& name) {
    auto* area = Named(new QPlainTextEdit(parent), name);
    // Without this, Tab would insert a tab character instead of moving to the next control.
    area->setTabChangesFocus(true);
    return area;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = Named(new QPushButton(text, parent), name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& text) {
    return Named(new QCheckBox(text, parent), name);
}

QRadioButton* MakeRadioButton(QWidget* parent, const QString& name, const QString& text) {
    return Named(new QRadioButton(text, parent), name);
}

QComboBox* MakeComboBox(QWidget* parent, const QString& name) {
    return Named(new QComboBox(parent), name);
}

QComboBox* MakeEditableComboBox(QWidget* parent, const QString& name) {
    QComboBox* box = MakeComboBox(parent, name);
    box->setEditable(true);
    SetInputRule(box->lineEdit(), InputRule::AnyText);
    return box;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& title) {
    return Named(new QGroupBox(title, parent), name);
}

QDateEdit* MakeDateBox(QWidget* parent, const QString& name) {
    auto* box = Named(new QDateEdit(parent), name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setDate(Now().date());
    return box;
}

Grid* MakeGrid(QWidget* parent, const QString& name) {
    return Named(new Grid(parent), name);
}

namespace {
// A picture button takes the focus by Tab like any button: Enter presses it as it presses a push
// button, and a frame shows the focus, which the flat picture would hide (the style draws its
// focus line faintly or not at all over the picture).
class PictureButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (isEnabled()) click();
            return;
        }
        QToolButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        // Whenever it has the focus, also the first focus a window gives: Enter presses it then too.
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // White inside a dark line: seen on a light picture as on a dark one.
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(palette().color(QPalette::Highlight).darker(160), 2));
        painter.drawRoundedRect(outer, 6, 6);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRoundedRect(outer.adjusted(2, 2, -2, -2), 4, 4);
    }
};
} // namespace

QToolButton* MakePictureButton(QWidget* parent, const QString& name) {
    auto* button = Named(new PictureButton(parent), name);
    button->setAutoRaise(true);
    return button;
}

QListWidget* MakeListBox(QWidget* parent, const QString& name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QFrame* MakeShapeBox(QWidget* parent, const QString& name) {
    auto* frame = Named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QTextEdit* MakeAlignedTextArea(QWidget* parent, const QString& name) {
    auto* area = Named(new QTextEdit(parent), name);
    area->setAcceptRichText(false);
    area->setTabChangesFocus(true);
    return area;
}

QTimer* MakeTimer(QObject* parent, const QString& name) {
    return Named(new QTimer(parent), name);
}

QWidget* ControlOf(QWidget* window, const QString& name) {
    if (!window) return nullptr;
    // findChildren also descends into dialogs parented to this window, whose controls may bear the
    // same name; comparing window() leaves those out. The argument must itself be a top-level
    // window, as otherwise no control's window() equals it and the result is null.
    for (QWidget* control : window->findChildren<QWidget*>(name))
        if (control->window() == window) return control;
    return nullptr;
}

QLabel* AddFormField(QGridLayout* form, int row, int column, const QString& labelName,
                     const QString& labelText, QWidget* field) {
    // The label gets the field's parent, so the field must already have been created inside its
    // form. The pair takes two columns, and a second pair in the same row starts at column + 2.
    QLabel* label = MakeLabel(field->parentWidget(), labelName, labelText);
    label->setBuddy(field);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(label, row, column);
    form->addWidget(field, row, column + 1);
    return label;
}

void SetInputRule(QLineEdit* box, InputRule rule, int maxChars, int maxGbkBytes) {
    // setValidator does not delete the previous validator, and an old TypingRule would go on
    // filtering the box's events. Whatever validator the box holds is deleted here, so it must not
    // be in use elsewhere.
    delete box->validator();
    box->setValidator(new TypingRule(box, rule, maxChars, maxGbkBytes));
}

bool MatchesInputRule(const QString& text, InputRule rule) {
    if (rule == InputRule::AnyText) return true;
    if (!FullMatch(PatternOf(rule), text)) return false;
    // The typing patterns accept what is on its way to a value; a finished value needs digits.
    switch (rule) {
    case InputRule::WholeNumber:
    case InputRule::Integer:
    case InputRule::Digits:
        // Refuses what the pattern lets through during typing: an empty text, or a lone "-" for
        // Integer.
        return text.contains(QRegularExpression(QStringLiteral("\\d")));
    case InputRule::NonNegativeDecimal:
        return text.contains(QRegularExpression(QStringLiteral("\\d")));
    case InputRule::DateOrDateTime:
        // The first ten characters cover a date with or without a time: "2013-5-26 08:30:00" is
        // cut and trimmed to "2013-5-26". With a shorter date the cut reaches into the time,
        // "2013-5-6 8:30:10" giving "2013-5-6 8", and the full date-time format decides instead.
        return QDate::fromString(text.left(10).trimmed(), QStringLiteral("yyyy-M-d")).isValid() ||
               QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-M-d H:m:s")).isValid() ||
               QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d")).isValid();
    case InputRule::AnyText:
        break;
    }
    return true;
}

void ShowComboText(QComboBox* box, const QString& text) {
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    // Index -1 clears the choice. The comparison is case-sensitive, so a stored text that differs
    // from an item only in case is added as its own item.
    int index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The handler must be the one connected to the box's textChanged signal, as the second branch
// relies on that signal to run it. It must not be empty, because the first branch calls it
// directly.
void WriteAsChanged(QLineEdit* box, const QString& text, const std::function<void()>& handler) {
    if (box->text() == text)
        handler();
    else
        box->setText(text);
}

void FocusAndSelect(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

QWidget* FirstEmptyBox(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes) {
        if (auto* edit = qobject_cast<QLineEdit*>(box); edit && edit->text().isEmpty()) return box;
        if (auto* list = qobject_cast<QComboBox*>(box); list && list->currentText().isEmpty()) return box;
    }
    return nullptr;
}

bool RequireFilled(const QList<QWidget*>& boxes, const QString& message, int flags, const QString& title,
                   QWidget* window) {
    QWidget* missing = FirstEmptyBox(boxes);
    if (!missing) return true;
    ShowMessage(message, flags, title, window);
    missing->setFocus();
    return false;
}

void SetBoxColours(QLineEdit* box, quint32 text, quint32 background) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, WindowsColour(text));
    p.setColor(QPalette::Base, WindowsColour(background));
    box->setPalette(p);
}

void SetBoxBackground(QWidget* box, quint32 background) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, WindowsColour(background));
    box->setPalette(p);
}

void SetWindowBackground(QWidget* window, quint32 background) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, WindowsColour(background));
    window->setPalette(p);
    // A child widget does not paint its Window colour by itself; this makes the colour show there
    // too.
    window->setAutoFillBackground(true);
}

void UseCompactListFont(Grid* grid) {
    QFont font = grid->font();
    // The list is built before setFamilies runs, so font.family() is still the grid's previous
    // family and serves as the fallback.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), font.family()});
    font.setPixelSize(11);
    grid->setFont(font);
    UseFittedCells(grid);
}

void UseFittedCells(Grid* grid) {
    grid->setItemDelegate(new FitTextDelegate(grid));
}

QFont FittedCellFont(const QFont& font, const QString& text, int width) {
    auto fits = [&text, width](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= width; };
    if (fits(font)) return font;
    // Narrower faces first (they narrow Latin letters and digits at the same height), then at
    // most two pixels smaller, never below 10 pixels, so the text stays readable. A text that
    // fits in none keeps its font and is cut with "…".
    QFont fitted = font;
    for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        fitted.setStretch(stretch);
        if (fits(fitted)) return fitted;
    }
    // QFontInfo gives the pixel size really used; QFont::pixelSize() is -1 for a font set in
    // points.
    const int size = QFontInfo(font).pixelSize();
    // The condensed stretch is kept here. A 14 pixel font is tried at 13 and 12, an 11 pixel font
    // only at 10, and one of 10 or less is not reduced.
    for (int smaller = size - 1; smaller >= qMax(10, size - 2); --smaller) {
        fitted.setPixelSize(smaller);
        if (fits(fitted)) return fitted;
    }
    return font;
}

// Set the window's flags before calling this, since a frameless window is recognised when the
// helper is created. Call it once per window: each call adds another helper that fits the window
// to its own size.
void SetOuterSize(QWidget* window, QSize outer, bool fixed) {
    new OuterSize(window, outer, fixed);
}
