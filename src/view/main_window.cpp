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
#include <chrono>

#include "settings/settings_dialog.h"
#include "shell/app_closing.h"
#include "view/coordinate_view.h"
#include "view/main_menus.h"
#include "view/main_status_bar.h"
#include "view/surface/surface_widget.h"
#include "view/window_placement.h"

namespace zel {

namespace {

const char* const kResizeHint = "要改变窗体大小，请双击标题栏。";
const char* const kRecoveryFile = "temp.qv";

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
    connectCommands();
}

MainWindow::~MainWindow() = default;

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
    // The sub-menus of the pop-up menu open whatever their entries allow.
    menus_->action(QStringLiteral("popAdd"))->setEnabled(true);
    menus_->action(QStringLiteral("popTools"))->setEnabled(true);
}

void MainWindow::load()
{
    settingsDialog_ = new SettingsDialog(this, services_.dialogs, services_.messages, [this] { ReDraw(); });
    settingsDialog_->hide();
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

void MainWindow::picRefresh()
{
    if (!settingsDialog_) return;  // nothing to paint before the load step
    const QSize outer = frameGeometry().size();
    refreshCoordinateView(surface_->surface(), viewSettings(), outer.width() * kTwipsPerPixel,
                          outer.height() * kTwipsPerPixel);
}

void MainWindow::ReDraw()
{
    // The items are drawn by the renderer once it is wired in.
    picRefresh();
}

void MainWindow::AddFunc()
{
    ReDraw();
}

void MainWindow::handleResize()
{
    const QSize outer = frameGeometry().size();
    progress_->move(pixels(outer.width() * kTwipsPerPixel - 1702), pixels(outer.height() * kTwipsPerPixel - 998));
    progress_->raise();
    statusBar_->show();
    picRefresh();
    ReDraw();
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
    QFile::remove(QDir::current().filePath(QString::fromUtf8(kRecoveryFile)));
    AppClosing = true;
    if (settingsDialog_) settingsDialog_->close();
    storePlacement();
    event->accept();
}

}  // namespace zel
