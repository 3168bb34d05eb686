#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "settings/settings_file.h"
#include "settings/settings_model.h"

class QCheckBox;
class QPushButton;

namespace zel {

class ColorBox;
class MessageBoxes;
class SelectAllLineEdit;
class SpinBar;
class StandardDialogs;
class WidthBox;

// settingsDialog, "设置坐标系": the editor of the coordinate-system settings. It edits
// the SettingsModel its owner keeps for the whole run (and with it the
// ViewSettings every drawing pass reads); its controls only pass edits to
// the model and show the model's state back, also when the dialog is shown
// after the model changed elsewhere (the "+" and "-" keys).
//
// Every edit is a draft change of the model: in effect at once, but the
// model's listeners (the main window, which redraws) hear of the edits only
// at OK. Shown modally with exec(). OK commits the draft (the owner
// redraws), hides and saves the model to `settingsFile`; a save that fails
// is reported in a message box and the settings stay in effect for the run.
// "预设" restores the defaults without redrawing or saving. The close box
// and Escape hide the dialog and keep the edits, uncommitted, while
// `closing` (the owner's state) says the program is not closing.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(QWidget* parent, SettingsModel& model, StandardDialogs& dialogs, MessageBoxes& messages,
                   std::function<bool()> closing, std::filesystem::path settingsFile = kSettingsFileName);

    const ViewSettings& settings() const { return model_.settings(); }
    const SettingsModel& model() const { return model_; }

    // "预设".
    void restoreDefaults();

    // OK: commit the edits (the owner redraws), hide, save.
    void confirm();

    // Writes the settings file; on failure shows the message box and
    // returns false.
    bool save();

    // Hides the dialog (OK, the close box, Escape); a text still being typed
    // is finished first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Box = SettingsModel::Box;

    QWidget* buildAxesGroup();
    QWidget* buildGridGroup();
    QWidget* buildOtherGroup();
    QWidget* stepControl(Box box, SelectAllLineEdit*& edit, SpinBar*& bar);
    WidthBox* widthControl(Box box);
    // One edit of the model, as a draft; then the controls show the model.
    void changeModel(const std::function<void()>& change);
    // Passes the texts typed into the step and width boxes but not finished
    // yet to the model.
    void commitTypedTexts();
    // Finishes typed texts, then shows the model in every control.
    void refresh();

    SettingsModel& model_;
    StandardDialogs& dialogs_;
    MessageBoxes& messages_;
    std::function<bool()> closing_;
    std::filesystem::path settingsFile_;

    SelectAllLineEdit* axisStepBox_ = nullptr;
    SpinBar* axisStepBar_ = nullptr;
    SelectAllLineEdit* gridStepBox_ = nullptr;
    SpinBar* gridStepBar_ = nullptr;
    WidthBox* xyWidth_ = nullptr;
    WidthBox* gridWidth_ = nullptr;
    ColorBox* axisColourBox_ = nullptr;
    ColorBox* gridColourBox_ = nullptr;
    ColorBox* backgroundColourBox_ = nullptr;
    QCheckBox* axesVisibleBox_ = nullptr;
    QCheckBox* gridVisibleBox_ = nullptr;
    QCheckBox* tickNumbersBox_ = nullptr;
    QCheckBox* curveLabelsBox_ = nullptr;
    QCheckBox* transparentLabelsBox_ = nullptr;
    QCheckBox* piUnitsBox_ = nullptr;
    QPushButton* defaultsButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zel
