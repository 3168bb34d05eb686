#pragma once

// Typing into a text box as the user does, input method included.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace zel::testing {

// Replaces the box's text key by key; a character beyond ASCII arrives as
// an input method commits it.
inline void typeWithInputMethod(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
}

}  // namespace zel::testing
