#include "view/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QImage>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <chrono>
#include <utility>

#include "document/ui/document_commands.h"
#include "document/ui/document_context.h"
#include "document/ui/function_list_window.h"
#include "document/ui/shape_dialogs.h"
#include "fileio/safe_read.h"
#include "settings/ui/settings_dialog.h"
#include "settings/settings_file.h"
#include "widgets/message_boxes.h"
#include "shell/output/output_commands.h"
#include "shell/output/worksheet_facts.h"
#include "tools/ui/tool_commands.h"
#include "view/plot/coordinate_view.h"
#include "view/main_menus.h"
#include "view/main_navigation.h"
#include "view/main_status_bar.h"
#include "view/plot/renderer.h"
#include "view/surface_widget.h"
#include "view/undo_commands.h"
#include "view/analysis_commands.h"
#include "view/function_properties_page.h"
#include "view/analysis_panel.h"
#include "view/area_page.h"
#include "view/constant_slider_panel.h"
#include "view/pointer_trace.h"
#include "view/view_navigation.h"
#include "view/window_placement.h"
#include "widgets/kept_window_place.h"

namespace zel {

namespace {

const char* const kResizeHint = "要改变窗体大小，请双击标题栏。";
// "x 轴以 π 为单位" in the per-user store.
const char* const kPiUnitsKey = "Options/XAxisInPi";

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

QRect progressBarGeometry(const QRect& statusBar)
{
    // 1200 x 240 twips, its right end 502 twips short of the bar's right end,
    // centred on the status bar's line.
    const int width = pixels(1200);
    const int height = std::min(pixels(240), statusBar.height());
    const int left = statusBar.right() + 1 - pixels(502) - width;
    const int top = statusBar.top() + (statusBar.height() - height) / 2;
    return QRect(left, top, width, height);
}

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zelgraph"));

    // The client area below the menu bar is the window's own surface; the
    // drawing surface lies on it at the top left corner.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    surface_ = new SurfaceWidget(client);
    surface_->setObjectName(QStringLiteral("picMain"));
    surface_->move(0, 0);

    statusBar_ = new MainStatusBar(this);
    statusBar_->installEventFilter(this);
    setStatusBar(statusBar_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setTextVisible(false);
    progress_->hide();  // shown by the drawing routines while a long pass runs

    menus_ = std::make_unique<MainMenus>(menuBar(), this);

    documentContext_.reset(
        new DocumentContext{document_, services_.dialogs, services_.messages, random_, {}, {}, {}, {}, {}, {}, {}});
    documentContext_->pictureColours = [this] {
        return PictureColours{viewSettings().BackColor, viewSettings().GridColor, viewSettings().XyColor};
    };
    installShapeDialogs(*documentContext_, this);
    documents_ = std::make_unique<DocumentCommands>(this, document_, services_.dialogs, services_.messages);
    documents_->setRecoveryWritten([this](const DocumentResult& result) { recoveryFileWritten(result); });
    createOutputCommands();

    // The settings exist before the first paint: the defaults, then
    // BckGrnd.ini in the working folder. The dialog edits them.
    loadSettings(settings_);
    settings_.setXPiUnits(services_.store.value(QString::fromUtf8(kPiUnitsKey)).toBool());
    const auto closing = [this] { return closing_; };
    settingsDialog_ = new SettingsDialog(this, settings_, services_.dialogs, services_.messages, closing);
    settingsDialog_->hide();
    listWindow_ = new FunctionListWindow(this, *documentContext_, closing);  // its list follows the drawing first
    listWindow_->hide();
    // It opens where it was last moved to, at first beside this window.
    new KeptWindowPlace(*listWindow_, this, services_.store, QStringLiteral("FunctionList"));
    analysisPanel_ = new AnalysisPanel(this);
    renderer_ = std::make_unique<Renderer>(surface_->surface(), document_.table(), rendererHooks());
    document_.subscribe([this](const DrawingChange& change) { drawingChanged(change); });
    settings_.subscribe([this] { settingsChanged(); });
    navigation_ = new MainNavigation(*this, [this] { showFunctionList(); });
    connectCommands();
    applyPlacement();
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

MainWindow::~MainWindow()
{
    copyWaiting_ = false;  // no copy is started by the pass that stops here
    stopDrawing();
    delete navigation_;  // stops watching the keys before the widgets go
    navigation_ = nullptr;
    closing_ = true;
    // The dialogs and the analysis pages work on members of this window
    // (the pages' marks lie on the drawing surface): they go first.
    delete analysisPanel_;
    analysisPanel_ = nullptr;
    delete settingsDialog_;
    delete listWindow_;
    documents_->removeRecoveryFile();
}

const ViewSettings& MainWindow::viewSettings() const
{
    return settings_.settings();
}

void MainWindow::connectCommands()
{
    const auto enable = [this](const char* name, auto slot) {
        QAction* a = menus_->action(QString::fromUtf8(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, slot);
    };
    enable("mnuExit", [this] { close(); });
    enable("mnuSetXY", [this] { showSettings(); });
    enable("popSetXY", [this] { showSettings(); });
    enable("mnuShowFunk", [this] { showFunctionList(); });
    enable("mnuClearAll", [this] { documents_->clearAll(); });
    enable("mnuOpenFunc", [this] { documents_->open(); });
    enable("mnuSaveFunc", [this] { documents_->save(); });
    enable("mnuExport", [this] { output_->exportImage(); });
    enable("mnuPageSetup", [this] { output_->pageSetup(); });
    enable("mnuPrintPreview", [this] { output_->printPreview(); });
    enable("mnuPrint", [this] { output_->print(); });
    enable("mnuCopyImage", [this] { copyImage(); });
    enable("mnuWorksheet", [this] { output_->exportWorksheet(); });
    menus_->action(QStringLiteral("mnuCopyImage"))->setShortcut(QKeySequence::Copy);
    connect(this, &MainWindow::pictureFinished, this, [this] {
        if (!copyWaiting_) return;
        copyWaiting_ = false;
        output_->copyImage();
    });
    enable("popAddFunction", [this] { listWindow_->addFromMainWindow(); });
    enable("popAddConic", [this] { documentContext_->addConic(); });
    enable("popAddPolyline", [this] { documentContext_->addPolyline(); });
    enable("popAddPoint", [this] { documentContext_->addPoint(); });
    enable("mnuFuncCal", [this] { showFunctionCalculator(this, services_.messages, document_); });
    for (const char* name : {"mnu2Point", "pop2Point"})
        enable(name, [this] { showTwoPointDistance(this, services_.messages); });
    for (const char* name : {"mnuPointToLine", "popPointToLine"})
        enable(name, [this] { showPointToLineDistance(this, services_.messages); });
    for (const char* name : {"mnu2Line", "pop2Line"})
        enable(name, [this] { showTwoLines(this, services_.messages); });
    installUndoCommands(document_, menus_->action(QStringLiteral("mnuUndo")),
                        menus_->action(QStringLiteral("mnuRedo")), listWindow_);
    installAnalysisCommands(*this);
    installFunctionProperties(*this);  // 函数性质, beside the main window
    installAreaCommand(*this);
    new PointerTrace(*this);  // the live read-out follows the pointer
    new ViewNavigation(*this);  // wheel zoom, drag, Home
    installConstantSlider(*this);  // the slider for the constant a
    // The sub-menus of the pop-up menu open whatever their entries allow.
    menus_->action(QStringLiteral("popAdd"))->setEnabled(true);
    menus_->action(QStringLiteral("popTools"))->setEnabled(true);
}

void MainWindow::applyPlacement()
{
    const QRect frame = fitOnScreen(loadPlacement(services_.store), availableScreens()).toPixels();
    move(frame.topLeft());
    resize(frame.size());
}

void MainWindow::fitFrameOnScreen()
{
    // Once shown, the window manager's frame adds to the stored size: what
    // now sticks out is moved in and, if need be, shrunk.
    const QRect frame = frameGeometry();
    const QRect fitted = fitOnScreen(frame, availableScreens());
    if (fitted == frame) return;
    move(fitted.topLeft());
    resize(fitted.size() - (frame.size() - size()));
}

void MainWindow::storePlacement()
{
    if (isMinimized()) return;
    savePlacement(services_.store, WindowPlacement::fromPixels(QRect(pos(), size())));
}

void MainWindow::showSettings()
{
    settingsDialog_->exec();
}

bool MainWindow::showAtStartUp()
{
    show();
    QCoreApplication::processEvents();
    tellRefusedSettingsFile();
    fitFrameOnScreen();
    return !closed_;
}

bool MainWindow::startUp()
{
    if (!showAtStartUp()) return false;
    // Without the tip window: the offer on every start-up that finds a
    // drawing in the recovery file, then the list window.
    recoverTemp();
    // A close in the meantime (the offer's question lets events run) ends
    // the start-up: nothing shows up again after it.
    if (closed_) return false;
    showFunctionList();
    return !closed_;
}

bool MainWindow::drawing() const
{
    return renderer_ && renderer_->passRunning();
}

void MainWindow::tellRefusedSettingsFile()
{
    // The settings were read with the defaults in place of a file that is no
    // regular file or far too large; say why once.
    const SafeReadResult file = readRegularFile(kSettingsFileName, kMaxSettingsFileBytes);
    if (file.ok() || file.error == SafeReadResult::Error::Missing) return;
    services_.messages.inform(this, QStringLiteral("设置坐标系"),
                              QStringLiteral("无法读取坐标系设置文件“%1”：%2。\n本次运行使用默认设置。")
                                  .arg(QString::fromUtf8(kSettingsFileName),
                                       QString::fromStdString(readFailureReason(file))));
}

void MainWindow::showFunctionList()
{
    if (!closed_) listWindow_->showModal();
}

void MainWindow::recoverTemp()
{
    documents_->recoverTemp();
}

void MainWindow::repaintView()
{
    // The client area between the menu bar and the status bar: the frame a
    // window manager adds around the window does not change it.
    const QSize client = centralWidget()->size();
    refreshCoordinateView(surface_->surface(), viewSettings(), client.width() * kTwipsPerPixel,
                          client.height() * kTwipsPerPixel);
}

void MainWindow::copyImage()
{
    // Never a half-drawn picture: a running pass is waited for through its
    // end signal.
    if (renderer_->passRunning()) {
        copyWaiting_ = true;
        return;
    }
    output_->copyImage();
}

void MainWindow::createOutputCommands()
{
    OutputSources sources;
    sources.picture = [this] {
        ImageSurface& surface = surface_->surface();
        // While a pass is still drawing, the file gets the finished picture.
        QImage shown = renderer_->passRunning() ? QImage() : surface.logicalImage();
        return PictureSource{std::move(shown), document_.table(), viewSettings(), surface.width(), surface.height()};
    };
    // The client area as shown: the surface, then the status bar with the
    // progress bar over it when visible. The strip is painted now, as the
    // widgets paint it: the page may be painted on a worker thread.
    sources.window = [this] {
        PrintedWindow window{document_.table(), viewSettings(), surface_->size(), statusBar_->height(), {}};
        // As an image at four times the screen's resolution: widgets set
        // their fonts in points, which a recording replayed on a printer
        // would scale twice (once for the printer's resolution, once for
        // the page's mapping of logical pixels).
        constexpr int kStripResolution = 4;
        QImage strip(statusBar_->size() * kStripResolution, QImage::Format_RGB32);
        strip.setDevicePixelRatio(kStripResolution);
        strip.fill(statusBar_->palette().color(QPalette::Window));
        {
            QPainter painter(&strip);
            statusBar_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            if (progress_->isVisible())
                progress_->render(&painter, progress_->geometry().topLeft() - statusBar_->geometry().topLeft(),
                                  QRegion(), QWidget::DrawChildren);
        }
        const QSize size = statusBar_->size();
        window.paintStrip = [strip, size](QPainter& painter) { painter.drawImage(QRect(QPoint(0, 0), size), strip); };
        return window;
    };
    sources.job.setProgressVisible = [this](bool visible) {
        outputProgress_ = visible;
        showProgressBar();
    };
    sources.job.setProgress = [this](int percent) { progress_->setValue(percent); };
    sources.store = &services_.store;
    sources.facts = analysisFacts();
    // One output job at a time: its commands wait for the running one.
    sources.job.setBusy = [this](bool busy) {
        for (const char* name : {"mnuExport", "mnuCopyImage", "mnuWorksheet", "mnuPageSetup", "mnuPrintPreview", "mnuPrint"})
            menus_->action(QString::fromUtf8(name))->setEnabled(!busy);
    };
    output_ = std::make_unique<OutputCommands>(this, services_.dialogs, services_.messages, std::move(sources));
}

const PictureObstacles& MainWindow::pictureObstacles() const
{
    return renderer_->obstacles();
}

RendererHooks MainWindow::rendererHooks()
{
    RendererHooks hooks;
    hooks.settings = [this] { return viewSettings(); };
    hooks.refreshView = [this] { repaintView(); };
    // The list window's item buttons are off while a full redraw runs.
    hooks.redrawStarted = [this] { listWindow_->setItemButtonsEnabled(false); };
    hooks.redrawFinished = [this] {
        listWindow_->setItemButtonsEnabled(true);
        emit drawingFinished();
    };
    hooks.passEnded = [this] { emit pictureFinished(); };
    hooks.setProgressVisible = [this](bool visible) {
        drawingProgress_ = visible;
        showProgressBar();
    };
    hooks.setProgress = [this](int percent) { progress_->setValue(percent); };
    // Finished items reach the GUI thread as queued calls; none runs once
    // the window is gone.
    hooks.post = [this](RendererHooks::Task task) {
        QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    };
    hooks.postDelayed = [this](std::chrono::milliseconds delay, RendererHooks::Task task) {
        QTimer::singleShot(delay, this, std::move(task));
    };
    return hooks;
}

void MainWindow::showProgressBar()
{
    const bool visible = drawingProgress_ || outputProgress_;
    if (visible == !progress_->isHidden()) return;
    progress_->setRange(0, 100);
    progress_->setVisible(visible);
    if (visible) progress_->raise();
}

void MainWindow::redraw()
{
    renderer_->redraw();
}

void MainWindow::previewDrawing(ItemTable drawing, std::vector<std::string> legendNotes)
{
    renderer_->redraw(std::move(drawing), std::move(legendNotes));
}

void MainWindow::drawAdded()
{
    renderer_->drawAdded();
}

void MainWindow::drawingChanged(const DrawingChange& change)
{
    writeRecoveryFile();
    const int growing = std::exchange(growingItem_, 0);
    switch (change.kind) {
    case DrawingChange::Kind::Added:
        if (change.item == growing) redraw();  // its last look replaces the one drawn while it grew
        else drawAdded();
        break;
    case DrawingChange::Kind::Growing:
        // The longer chain, in the look the dialog now shows, replaces the
        // shorter one (or shows nothing while it is to be hidden).
        growingItem_ = change.item;
        redraw();
        break;
    case DrawingChange::Kind::Cleared:
        stopDrawing();  // clear all repaints the axes alone, without a redraw
        repaintView();
        break;
    default: redraw();
    }
}

void MainWindow::settingsChanged()
{
    // The π option lives in the per-user store, not in the settings file.
    const bool pi = viewSettings().XPiUnits == 1;
    if (services_.store.value(QString::fromUtf8(kPiUnitsKey)).toBool() != pi)
        services_.store.setValue(QString::fromUtf8(kPiUnitsKey), pi);
    redraw();
}

void MainWindow::writeRecoveryFile()
{
    // An emptied drawing leaves the file as it was.
    if (document_.empty()) return;
    documents_->writeRecoveryFile(document_.table());
}

void MainWindow::recoveryFileWritten(const DocumentResult& result)
{
    if (result.ok()) {
        statusBar_->setWarning({});
        return;
    }
    const QString reason = QString::fromStdString(result.message);
    statusBar_->setWarning(QStringLiteral("恢复文件无法写入，程序异常退出时图像将无法恢复"));
    if (recoveryFailureTold_) return;
    recoveryFailureTold_ = true;
    services_.messages.inform(this, QStringLiteral("恢复文件"),
                              reason + QStringLiteral("\n程序异常退出时，当前图像将无法恢复。"
                                                      "请检查这个文件夹的权限和磁盘空间。"));
}

void MainWindow::stopDrawing()
{
    renderer_->cancel();
}

void MainWindow::placeProgressBar()
{
    progress_->setGeometry(progressBarGeometry(statusBar_->geometry()));
    progress_->raise();
}

void MainWindow::handleResize()
{
    placeProgressBar();
    statusBar_->show();
    redraw();  // repaints the coordinate view first
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The client area's size is the surface's: every change of it (the
    // first layout at show included) lays out and repaints the picture.
    if (watched == centralWidget() && event->type() == QEvent::Resize) handleResize();
    if (watched == statusBar_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeProgressBar();
    // The strips of the client area that the surface leaves uncovered.
    if (watched == centralWidget() && event->type() == QEvent::MouseMove)
        statusBar_->setMessage(QString::fromUtf8(kResizeHint));
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame is known once the window is on the screen.
    QTimer::singleShot(0, this, &MainWindow::fitFrameOnScreen);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!documents_->confirmClose()) {
        event->ignore();
        return;
    }
    // The drawing pass that runs, if any, stops here.
    closed_ = true;
    stopDrawing();
    documents_->removeRecoveryFile();
    closing_ = true;
    listWindow_->close();
    settingsDialog_->close();
    storePlacement();
    event->accept();
}

}  // namespace zel
