/*
 * Builds the menu bar's four menus and a separate pop-up menu from nested tables of entries, and
 * files every action under its object name so other code looks commands up by name instead of
 * holding pointers. addEntries walks each table in order and recurses into sub-menus. action()
 * only reads the name table, which is complete once the constructor returns.
 */
#include "view/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>

namespace zel {

namespace {

// One line of a menu: a caption with its mnemonic and the action's name, or
// a separator (no caption), or a sub-menu (a caption and its entries).
struct Entry {
    const char* caption = nullptr;
    const char* name = nullptr;
    // Non-empty only for a sub-menu; its caption titles the menu and its name names the menu's own
    // action.
    std::initializer_list<Entry> children = {};
};

// All fields are null; a null caption is what addEntries reads as a separator, so any entry
// without a caption becomes one, whatever its name.
const Entry kSeparator{};

// Sub-menu entries are added before the next sibling. Captions and names are copied into QStrings,
// so nothing points into the entry tables after the call. If a name repeats, QHash::insert keeps
// the last action given for it.
void addEntries(QMenu* menu, std::initializer_list<Entry> entries, QHash<QString, QAction*>& actions)
{
    for (const Entry& e : entries) {
        if (!e.caption) {
            menu->addSeparator();
        } else if (e.children.size() > 0) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(e.caption));
            // Unlike leaf actions, the sub-menu's action is not disabled here, so it keeps Qt's
            // default enabled state.
            sub->menuAction()->setObjectName(QString::fromUtf8(e.name));
            actions.insert(QString::fromUtf8(e.name), sub->menuAction());
            addEntries(sub, e.children, actions);
        } else {
            QAction* a = menu->addAction(QString::fromUtf8(e.caption));
            a->setObjectName(QString::fromUtf8(e.name));
            a->setEnabled(false);  // enabled by whoever connects the command
            actions.insert(QString::fromUtf8(e.name), a);
        }
    }
}

}  // namespace

MainMenus::MainMenus(QMenuBar* bar, QObject* owner)
{
    // A letter after "&" becomes the menu's mnemonic, so Alt+F opens this menu.
    QMenu* functions = bar->addMenu(QStringLiteral("函数(&F)"));
    addEntries(functions,
               {{"撤销(&Z)", "mnuUndo"},
                {"重做(&Y)", "mnuRedo"},
                kSeparator,
                {"显示函数窗口(&M)...", "mnuShowFunk"},
                {"全部清除", "mnuClearAll"},
                kSeparator,
                {"打开函数(&O)...", "mnuOpenFunc"},
                {"保存函数(&S)...", "mnuSaveFunc"},
                {"导出图像(&E)...", "mnuExport"},
                {"复制图像(&C)", "mnuCopyImage"},
                {"导出讲义(&W)...", "mnuWorksheet"},
                kSeparator,
                {"页面设置(&U)...", "mnuPageSetup"},
                {"打印预览(&V)...", "mnuPrintPreview"},
                {"打印(&P)", "mnuPrint"},
                kSeparator,
                {"退出(&X)", "mnuExit"}},
               actions_);

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    addEntries(tools,
               {{"普通计算器(&C)...", "mnuCalculator"},
                {"函数计算器(&D)...", "mnuFuncCal"},
                kSeparator,
                {"两点距离...", "mnu2Point"},
                {"点到直线距离...", "mnuPointToLine"},
                {"两直线相关...", "mnu2Line"},
                kSeparator,
                {"设置坐标系(&S)...", "mnuSetXY"}},
               actions_);

    QMenu* analysis = bar->addMenu(QStringLiteral("分析(&N)"));
    addEntries(analysis,
               {{"零点与极值(&Z)...", "mnuKeyPoints"},
                {"交点(&I)...", "mnuIntersections"},
                {"函数性质(&P)...", "mnuProperties"},
                {"数值表(&T)...", "mnuValueTable"},
                {"切线(&G)...", "mnuTangent"},
                {"面积(&S)...", "mnuArea"},
                {"线性规划(&L)...", "mnuLinearProgram"},
                kSeparator,
                {"参数a滑块(&A)...", "mnuSliderA"}},
               actions_);

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&A)"));
    addEntries(help,
               {{"帮助(&H)...", "mnuHelp"},
                {"日积月累(&T)...", "mnuTip"},
                kSeparator,
                {"关于(&A)...", "mnuAbout"}},
               actions_);

    // The pop-up menu is never shown in the menu bar.
    popup_ = new QMenu(QStringLiteral("弹出式菜单"), bar);
    popup_->setObjectName(QStringLiteral("mnuPopup"));
    addEntries(popup_,
               {{"添加", "popAdd",
                 {{"一般函数", "popAddFunction"}, {"圆锥曲线", "popAddConic"}, {"多边形", "popAddPolyline"}, {"点(&P)...", "popAddPoint"}}},
                kSeparator,
                {"工具", "popTools",
                 {{"计算器", "popCalculator"},
                  kSeparator,
                  {"两点距离", "pop2Point"},
                  {"点到直线距离", "popPointToLine"},
                  {"两直线相关", "pop2Line"}}},
                kSeparator,
                {"设置坐标系", "popSetXY"},
                {"复位视图", "popResetView"}},
               actions_);
    Q_UNUSED(owner);
}

QAction* MainMenus::action(const QString& name) const
{
    // An unknown name gives nullptr, so a caller must check for it unless the name is one that the
    // constructor registers.
    return actions_.value(name, nullptr);
}

}  // namespace zel
