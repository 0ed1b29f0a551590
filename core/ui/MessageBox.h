#pragma once
// Every message box of the program. Flags are the Windows message-box values the windows use:
// 0 OK, 1 OK/Cancel, 16 stop icon, 33 question OK/Cancel, 36 question Yes/No, 48 warning,
// 49 warning OK/Cancel, 64 information, 68 information Yes/No. The result is which button was
// pressed, as Windows numbers it.
#include <QString>
#include <functional>

class QWidget;

enum MessageAnswer { MessageOk = 1, MessageCancel = 2, MessageYes = 6, MessageNo = 7 };

// A box given no title shows the program's name in its caption; the box is wide enough for its
// caption to be read whole beside the window system's caption buttons.
int ShowMessage(const QString& text, int flags = 0, const QString& title = QString(),
                QWidget* parent = nullptr);

// The program's name: the caption of a message box that has no title of its own.
QString ProgramName();

// Tests answer boxes instead of a user: the responder gets each box and returns the button.
using MessageResponder = std::function<int(const QString& text, int flags, const QString& title)>;
void SetMessageResponder(MessageResponder responder);
