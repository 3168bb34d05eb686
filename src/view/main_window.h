#pragma once

#include <QMainWindow>
#include <memory>
#include <random>

#include "document/drawing_document.h"
#include "settings/settings_model.h"

class QProgressBar;
class QSettings;

namespace zel {

class AnalysisPanel;
class DocumentCommands;
struct DocumentResult;
class FunctionListWindow;
class MainMenus;
class MainNavigation;
class MainStatusBar;
class MessageBoxes;
class OutputCommands;
class PictureObstacles;
class Renderer;
struct RendererHooks;
class SettingsDialog;
class StandardDialogs;
class SurfaceWidget;
struct DocumentContext;

// Where the progress bar lies, in the main window's coordinates, for a
// status bar with the given geometry: over the right part of its line.
QRect progressBarGeometry(const QRect& statusBar);

// What the main window is given by the program (or by a test).
struct MainWindowServices {
    StandardDialogs& dialogs;
    MessageBoxes& messages;
    QSettings& store;  // the per-user settings store (window placement)
};

// frmMain: hosts the drawing surface, the menus, the status bar and the
// progress bar; owns the coordinate-system settings (SettingsModel), the
// settings dialog that edits them and the function list window. It
// coordinates: the picture is painted by the view code, the rules live in
// the model. It follows the drawing's and the settings' notifications: a
// change of either is redrawn here, so whoever changes them never redraws
// itself.
//
// Complete once constructed: the settings are read from BckGrnd.ini in the
// working folder, the dialogs exist hidden, the stored placement is applied
// and the random generator seeded; the window is not shown yet.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The rest of start-up: shows the window, lets it paint, offers the
    // drawing left in the recovery file, then shows the function list
    // window modally. False when the window was closed meanwhile: the
    // program ends then.
    bool startUp();
    // Its first part: shows the window and lets it paint. False when the
    // window was closed meanwhile.
    bool showAtStartUp();
    // The close of the window was accepted: start-up shows nothing more.
    bool closed() const { return closed_; }

    // Repaints the coordinate view: clear, surface layout, axes and grid.
    void repaintView();
    // Repaints the coordinate view and starts a pass that draws every item;
    // the pass runs on while events are handled.
    void redraw();
    // Draws the item just appended as the last row, over the picture.
    void drawAdded();
    // Draws `drawing` in place of the document's (a live preview that is
    // not stored), its legend lines ended by `legendNotes` (one per row);
    // the next redraw shows the document again.
    void previewDrawing(ItemTable drawing, std::vector<std::string> legendNotes = {});
    // Stops a drawing pass that is running (a change of the drawing that
    // does not redraw, such as clear all, calls it first).
    void stopDrawing();
    // A drawing pass is running.
    bool drawing() const;
    // The window has begun to close (its close was accepted): the function
    // list window and the settings dialog close for good from then on
    // instead of only hiding.
    bool closing() const { return closing_; }

    // The drawing: every change goes through it; the window follows its
    // notification (recovery file first, then the picture).
    DrawingDocument& document() { return document_; }
    const ItemTable& items() const { return document_.table(); }

    SurfaceWidget& drawingSurface() { return *surface_; }
    // What the drawing shows that a label must keep clear of (texts, dots, curves).
    const PictureObstacles& pictureObstacles() const;
    MainStatusBar& mainStatusBar() { return *statusBar_; }
    QProgressBar& progressBar() { return *progress_; }
    SettingsDialog& settingsDialog() { return *settingsDialog_; }
    // The coordinate-system settings; the "+" and "-" keys step them here.
    SettingsModel& settings() { return settings_; }
    MainMenus& menus() { return *menus_; }
    const ViewSettings& viewSettings() const;
    std::mt19937& random() { return random_; }

    // Shows the settings dialog modally.
    void showSettings();
    // Puts the finished picture on the clipboard (as an image and as SVG);
    // while a pass draws, once it has ended.
    void copyImage();

signals:
    // A full redraw has ended: the picture is complete (or the redraw was
    // cancelled). Redraws that superseded one another end once.
    void drawingFinished();
    // A pass of any kind has ended and none runs: the picture on the
    // surface is complete.
    void pictureFinished();

public:

    // The function list window functionList (created by the load step) and the
    // document commands of the file menu.
    FunctionListWindow& functionList() { return *listWindow_; }
    DocumentCommands& documents() { return *documents_; }
    // Export, page setup, print and print preview (keeps the page setup's
    // choices for the session).
    OutputCommands& output() { return *output_; }
    MainNavigation& navigation() { return *navigation_; }
    // The side panel beside the drawing that holds the analysis pages.
    AnalysisPanel& analysisPanel() { return *analysisPanel_; }
    // Shows the function list window modally.
    void showFunctionList();
    // The offer to restore the drawing left in the recovery file.
    void recoverTemp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RendererHooks rendererHooks();
    void createOutputCommands();
    // The progress bar is shown while a drawing pass or an output job wants
    // it.
    void showProgressBar();
    void connectCommands();
    void handleResize();
    void placeProgressBar();
    void applyPlacement();
    void fitFrameOnScreen();
    void storePlacement();
    // The drawing changed: its recovery file is rewritten first (when it
    // holds an item), then the picture follows (the new item drawn, the
    // axes alone after clear all, else everything redrawn; a polyline being
    // built is redrawn at each new segment and once more when finished, so
    // it is never drawn twice over itself).
    void drawingChanged(const DrawingChange& change);
    // The settings changed: everything is redrawn.
    void settingsChanged();
    void writeRecoveryFile();
    void recoveryFileWritten(const DocumentResult& result);
    void tellRefusedSettingsFile();

    MainWindowServices services_;
    SurfaceWidget* surface_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::unique_ptr<MainMenus> menus_;
    SettingsModel settings_;
    SettingsDialog* settingsDialog_ = nullptr;
    std::mt19937 random_;
    DrawingDocument document_;
    std::unique_ptr<DocumentContext> documentContext_;
    std::unique_ptr<DocumentCommands> documents_;
    std::unique_ptr<OutputCommands> output_;
    std::unique_ptr<Renderer> renderer_;
    FunctionListWindow* listWindow_ = nullptr;
    MainNavigation* navigation_ = nullptr;
    AnalysisPanel* analysisPanel_ = nullptr;
    bool recoveryFailureTold_ = false;
    bool drawingProgress_ = false;  // the drawing pass shows the progress bar
    bool outputProgress_ = false;   // the output job shows it
    bool closed_ = false;  // the close was accepted
    bool closing_ = false;  // the close has begun (set once it is accepted, and by the destructor)
    bool copyWaiting_ = false;  // a copy waits for the running pass to end
    int growingItem_ = 0;  // the polyline on the picture while it is built, 0 for none
};

}  // namespace zel
