#pragma once
// Every message box of the program. Flags are the Windows message-box values the windows use:
// 0 OK, 1 OK/Cancel, 16 stop icon, 33 question OK/Cancel, 36 question Yes/No, 48 warning,
// 49 warning OK/Cancel, 64 information, 68 information Yes/No. The result is which button was
// pressed, as Windows numbers it.
#include <QString>
#include <functional>

class QWidget;

enum MessageAnswer { MessageOk = 1, MessageCancel = 2, MessageYes = 6, MessageNo = 7 };

int ShowMessage(const QString& text, int flags = 0, const QString& title = QString(),
                QWidget* parent = nullptr);

// Tests answer boxes instead of a user: the responder gets each box and returns the button.
using MessageResponder = std::function<int(const QString& text, int flags, const QString& title)>;
void SetMessageResponder(MessageResponder responder);
