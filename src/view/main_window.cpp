#include "view/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <chrono>

#include "document/ui/document_commands.h"
#include "document/ui/document_context.h"
#include "document/ui/function_list_window.h"
#include "settings/settings_dialog.h"
#include "shell/dialogs/message_boxes.h"
#include "shell/app_closing.h"
#include "view/coordinate_view.h"
#include "view/main_menus.h"
#include "view/main_navigation.h"
#include "view/main_status_bar.h"
#include "view/plot/renderer.h"
#include "view/surface/surface_widget.h"
#include "view/window_placement.h"

namespace zel {

namespace {

const char* const kResizeHint = "要改变窗体大小，请双击标题栏。";

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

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
    setStatusBar(statusBar_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setTextVisible(false);
    progress_->resize(pixels(1200), pixels(240));
    progress_->hide();  // shown by the drawing routines while a long pass runs

    menus_ = std::make_unique<MainMenus>(menuBar(), this);

    documentContext_.reset(
        new DocumentContext{document_, services_.dialogs, services_.messages, random_, {}, {}, {}, {}});
    documents_ = std::make_unique<DocumentCommands>(this, document_, services_.dialogs, services_.messages);
    navigation_ = new MainNavigation(*this, [this] { showFunctionList(); });
    connectCommands();
}

MainWindow::~MainWindow()
{
    stopDrawing();
    delete navigation_;  // stops watching the keys before the widgets go
    navigation_ = nullptr;
    documents_->removeRecoveryFile();
    AppClosing = true;
}

const ViewSettings& MainWindow::viewSettings() const
{
    return settingsDialog_->settings();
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
    enable("popAddFunction", [this] {
        if (listWindow_) listWindow_->addFromMainWindow();
    });
    // The sub-menus of the pop-up menu open whatever their entries allow.
    menus_->action(QStringLiteral("popAdd"))->setEnabled(true);
    menus_->action(QStringLiteral("popTools"))->setEnabled(true);
}

void MainWindow::load()
{
    settingsDialog_ = new SettingsDialog(this, services_.dialogs, services_.messages, [this] { ReDraw(); });
    settingsDialog_->hide();
    listWindow_ = new FunctionListWindow(this, *documentContext_);  // its list follows the drawing first
    listWindow_->hide();
    renderer_ = std::make_unique<Renderer>(surface_->surface(), document_.table(), rendererHooks());
    document_.subscribe([this](const DrawingChange& change) { drawingChanged(change); });
    applyPlacement();
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

void MainWindow::applyPlacement()
{
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
    const QRect frame = keepOnScreen(loadPlacement(services_.store), screens).toPixels();
    move(frame.topLeft());
    resize(frame.size());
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

bool MainWindow::startUp()
{
    show();
    QCoreApplication::processEvents();
    // Until the tip window exists: the offer on every start-up that finds a
    // drawing in the recovery file, then the list window.
    RecoverTemp();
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

void MainWindow::showFunctionList()
{
    if (listWindow_ && !closed_) listWindow_->showModal();
}

void MainWindow::RecoverTemp()
{
    documents_->recoverTemp();
}

void MainWindow::picRefresh()
{
    if (!settingsDialog_) return;  // nothing to paint before the load step
    const QSize outer = frameGeometry().size();
    refreshCoordinateView(surface_->surface(), viewSettings(), outer.width() * kTwipsPerPixel,
                          outer.height() * kTwipsPerPixel);
}

RendererHooks MainWindow::rendererHooks()
{
    RendererHooks hooks;
    hooks.settings = [this] { return viewSettings(); };
    hooks.refreshView = [this] { picRefresh(); };
    hooks.setItemButtonsEnabled = [this](bool enabled) {
        if (listWindow_) listWindow_->setItemButtonsEnabled(enabled);
    };
    hooks.setProgressVisible = [this](bool visible) {
        progress_->setRange(0, 100);
        progress_->setVisible(visible);
        if (visible) progress_->raise();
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

void MainWindow::ReDraw()
{
    if (renderer_) renderer_->ReDraw();
    else picRefresh();
}

void MainWindow::AddFunc()
{
    if (renderer_) renderer_->AddFunc();
    else picRefresh();
}

void MainWindow::drawingChanged(const DrawingChange& change)
{
    writeRecoveryFile();
    switch (change.kind) {
    case DrawingChange::Kind::Added: AddFunc(); break;
    case DrawingChange::Kind::Cleared:
        stopDrawing();  // clear all repaints the axes alone, without a redraw
        picRefresh();
        break;
    default: ReDraw();
    }
}

void MainWindow::writeRecoveryFile()
{
    // An emptied drawing leaves the file as it was.
    if (document_.empty()) return;
    const DocumentResult result = documents_->recovery().write(document_.table());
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
    if (renderer_) renderer_->cancel();
}

void MainWindow::handleResize()
{
    const QSize outer = frameGeometry().size();
    progress_->move(pixels(outer.width() * kTwipsPerPixel - 1702), pixels(outer.height() * kTwipsPerPixel - 998));
    progress_->raise();
    statusBar_->show();
    ReDraw();  // repaints the coordinate view first
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    handleResize();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The strips of the client area that the surface leaves uncovered.
    if (watched == centralWidget() && event->type() == QEvent::MouseMove)
        statusBar_->setMessage(QString::fromUtf8(kResizeHint));
    return QMainWindow::eventFilter(watched, event);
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
    AppClosing = true;
    if (listWindow_) listWindow_->close();
    if (settingsDialog_) settingsDialog_->close();
    storePlacement();
    event->accept();
}

}  // namespace zel
