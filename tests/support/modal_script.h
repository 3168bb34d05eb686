#pragma once

// Plays the user's part in modal dialogs and pop-up menus: every dialog the
// program shows modally takes the next scripted step instead of running a
// modal loop, so a test never waits on a real modal dialog.

#include <QDialog>
#include <QMenu>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "widgets/modal_runner.h"

namespace zel::testing {

class ModalScript {
public:
    // A step acts on the shown dialog like a user (types, clicks a button).
    // A dialog still open after its step is closed as by its close box.
    using Step = std::function<void(QDialog&)>;

    ModalScript()
    {
        previous_ = setModalHooks({[this](QDialog& d) { return play(d); },
                                   [this](QMenu& m, QPoint p) {
                                       popups.push_back(m.objectName());
                                       popupPositions.push_back(p);
                                       if (onPopup) onPopup(m);
                                   }});
    }
    ~ModalScript()
    {
        setModalHooks(std::move(previous_));
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted dialog(s) never shown, next: "
                                    << steps_.front().first.toStdString();
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next dialog shown must have this object name ("frmEdit", "frmFunc").
    void expect(const QString& objectName, Step step) { steps_.emplace_back(objectName, std::move(step)); }

    std::vector<QString> shown;  // object names of the dialogs shown, in order
    std::vector<QString> popups;  // pop-up menus opened
    std::vector<QPoint> popupPositions;
    std::function<void(QMenu&)> onPopup;

private:
    int play(QDialog& dialog)
    {
        shown.push_back(dialog.objectName());
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected modal dialog " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        auto [name, step] = std::move(steps_.front());
        steps_.pop_front();
        EXPECT_EQ(dialog.objectName(), name);
        dialog.setResult(0);
        dialog.show();
        step(dialog);
        if (dialog.isVisible()) dialog.close();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
        return dialog.result();
    }

    std::deque<std::pair<QString, Step>> steps_;
    ModalHooks previous_;
};

}  // namespace zel::testing
