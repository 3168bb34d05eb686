#include "document/ui/document_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "document/document_file.h"
#include "document_ui_fixture.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using Answer = zel::MessageBoxes::Answer;
using Buttons = zel::MessageBoxes::Buttons;

namespace {

struct DocumentCommandsTest : DocumentUiFixture {
    DocumentCommands commands{nullptr, document, dialogs, messages};

    void fill()
    {
        addItem("x^2", rgb(255, 0, 0));
        addItem("1-x^2", rgb(0, 0, 255), true);
        addItem("sinx+a", 128, false, 2.0f, 3, "3.14", "-3.14");
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(DocumentCommandsTest, SaveClearOpenGivesTheSameTable)
{
    fill();
    const ItemTable drawn = items;
    dialogs.saveNames.push_back("drawing.qv");
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(dialogs.titles.back(), "保存");
    EXPECT_EQ(dialogs.filters.back(), "函数图像文件 (*.qv)|*.qv");

    commands.clearAll();
    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(repaintViewCalls, 1);
    EXPECT_EQ(reDrawCalls, 0);

    dialogs.openNames.push_back("drawing.qv");
    ASSERT_TRUE(commands.open());
    EXPECT_TRUE(messages.shown.empty());  // an empty drawing asks nothing
    EXPECT_EQ(dialogs.titles.back(), "打开");
    EXPECT_EQ(reDrawCalls, 1);
    EXPECT_EQ(items.lines(), drawn.lines());
    for (int row = 1; row <= kRows; ++row)
        for (int f = 1; f <= kFields; ++f) {
            // A field never written and one cleared both hold no value.
            if (drawn.at(row, f).noValue()) EXPECT_TRUE(items.at(row, f).noValue()) << row << "," << f;
            else EXPECT_EQ(items.at(row, f), drawn.at(row, f)) << "row " << row << " field " << f;
        }
}

TEST_F(DocumentCommandsTest, TheSaveDialogStartsAtTheLastFileOfThisRun)
{
    fill();
    ASSERT_TRUE(QDir().mkdir("sub"));
    dialogs.saveNames.push_back("sub/first");
    ASSERT_TRUE(commands.save());
    dialogs.saveNames.push_back(std::nullopt);  // cancelled: nothing changes
    EXPECT_FALSE(commands.save());
    // An opened file is the last one too.
    ASSERT_TRUE(saveDocument(items, "opened.qv"));
    messages.answers.push_back(Answer::No);
    dialogs.openNames.push_back("opened.qv");
    ASSERT_TRUE(commands.open());
    dialogs.saveNames.push_back(std::nullopt);
    commands.save();
    EXPECT_EQ(dialogs.saveStarts,
              (QStringList{"", dir.filePath("sub/first.qv"), dir.filePath("opened.qv")}));
}

TEST_F(DocumentCommandsTest, SaveAppendsTheExtensionAndAsksBeforeReplacing)
{
    fill();
    dialogs.saveNames.push_back("plain");
    ASSERT_TRUE(commands.save());
    EXPECT_TRUE(QFileInfo::exists("plain.qv"));
    EXPECT_FALSE(QFileInfo::exists("plain"));
    const QByteArray first = contents("plain.qv");

    // No: the dialog again; cancelled there, nothing is written.
    document.remove(1);
    dialogs.saveNames.push_back("plain.qv");
    messages.answers.push_back(Answer::No);
    EXPECT_FALSE(commands.save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "保存");
    EXPECT_EQ(messages.shown[0].text, "plain.qv 已存在。\n要替换它吗？");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.titles.size(), 3);  // shown twice by this command
    EXPECT_EQ(contents("plain.qv"), first);

    // Yes: replaced. An empty existing file is written without a question.
    dialogs.saveNames.push_back("PLAIN.QV");
    messages.answers.push_back(Answer::Yes);
    write("PLAIN.QV", "old");
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(contents("PLAIN.QV"), QByteArray::fromStdString(documentText(items)));
    write("empty.qv", "");
    dialogs.saveNames.push_back("empty.qv");
    ASSERT_TRUE(commands.save());
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(DocumentCommandsTest, SavingAsTheRecoveryFileIsRefused)
{
    fill();
    write("temp.qv", "kept");
    // Refused with the reason; the dialog opens again, and is cancelled.
    for (const QString& name : {QStringLiteral("temp.qv"), QStringLiteral("temp"), dir.filePath("temp-2.qv")}) {
        messages.shown.clear();
        dialogs.saveNames.push_back(name);
        EXPECT_FALSE(commands.save()) << name.toStdString();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "保存");
        EXPECT_TRUE(messages.shown[0].text.contains("恢复文件")) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains("删除"));
    }
    EXPECT_EQ(contents("temp.qv"), "kept");
    EXPECT_FALSE(QFileInfo::exists("temp-2.qv"));
    // The same name in another folder is an ordinary document.
    ASSERT_TRUE(QDir().mkdir("elsewhere"));
    dialogs.saveNames.push_back("elsewhere/temp.qv");
    EXPECT_TRUE(commands.save());
}

// A name that leads, through a symbolic link, to a file the program keeps
// in its working folder is refused with that file's reason.
TEST_F(DocumentCommandsTest, SavingThroughALinkToAProgramFileIsRefused)
{
    fill();
    write("BckGrnd.ini", "settings");
    write("temp.qv", "kept");
    ASSERT_TRUE(QDir().mkdir("elsewhere"));
    const struct {
        const char* link;
        const char* target;
        const char* reason;
    } cases[] = {
        {"elsewhere/settings.qv", "../BckGrnd.ini", "坐标系设置"},
        {"elsewhere/drawing.qv", "../temp.qv", "恢复文件"},
        {"elsewhere/lock.qv", "../temp.qv.lock", "锁文件"},  // no lock there yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(QFile::link(QString::fromUtf8(c.target), QString::fromUtf8(c.link)));
        messages.shown.clear();
        dialogs.saveNames.push_back(QString::fromUtf8(c.link));
        EXPECT_FALSE(commands.save());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.reason))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.startsWith("不能保存为 " + QFileInfo(c.link).fileName()));
    }
    EXPECT_EQ(contents("BckGrnd.ini"), "settings");
    EXPECT_EQ(contents("temp.qv"), "kept");
    EXPECT_FALSE(QFileInfo::exists("temp.qv.lock"));
}

TEST_F(DocumentCommandsTest, SaveFailureIsReportedAndTheDrawingKept)
{
    fill();
    const ItemTable before = items;
    const QString path = dir.filePath("missing-folder/d.qv");
    dialogs.saveNames.push_back(path);
    EXPECT_FALSE(commands.save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "保存");
    EXPECT_TRUE(messages.shown[0].text.contains("d.qv"));
    EXPECT_TRUE(messages.shown[0].text.contains("文件或文件夹不存在"));
    // Apart from the file's name, no Latin letter: no English system text.
    QString rest = messages.shown[0].text;
    rest.remove(path);
    EXPECT_FALSE(rest.contains(QRegularExpression("[A-Za-z]"))) << rest.toStdString();
    EXPECT_TRUE(items == before);
}

TEST_F(DocumentCommandsTest, OpenAsksToSaveFirst)
{
    fill();
    const ItemTable before = items;
    {
        ItemTable other;
        parseFunction(other, 1, 0, 0.0f, 1, "----", "----", "----", "----", 1.0f, "cosx");
        other.appendItemLine();
        ASSERT_TRUE(saveDocument(other, "other.qv"));
    }
    // Cancel: nothing at all.
    messages.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(commands.open());
    EXPECT_EQ(messages.shown.back().title, "打开");
    EXPECT_EQ(messages.shown.back().text, "保存当先图像吗？");
    EXPECT_EQ(messages.shown.back().buttons, Buttons::YesNoCancel);
    EXPECT_TRUE(dialogs.titles.isEmpty());
    EXPECT_TRUE(items == before);

    // Yes: the save command, then the open.
    messages.answers.push_back(Answer::Yes);
    dialogs.saveNames.push_back("kept.qv");
    dialogs.openNames.push_back("other.qv");
    ASSERT_TRUE(commands.open());
    EXPECT_EQ(dialogs.titles, (QStringList{"保存", "打开"}));
    EXPECT_EQ(items.lines(), std::vector<std::string>{"y=cosx"});
    ItemTable kept;
    ASSERT_TRUE(loadDocument("kept.qv", kept));
    EXPECT_EQ(kept.lines(), before.lines());
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeReadLeavesTheDrawingAsItWas)
{
    fill();
    const ItemTable before = items;
    // Two items announced, the second one cut short.
    std::string text = documentText(before);
    text.replace(0, 1, "2");
    write("broken.qv", QByteArray::fromStdString(text.substr(0, text.size() / 2)));
    messages.answers.push_back(Answer::No);
    dialogs.openNames.push_back("broken.qv");
    EXPECT_FALSE(commands.open());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "打开");
    EXPECT_TRUE(messages.shown[1].text.startsWith("无法读取文件 broken.qv。"));
    EXPECT_TRUE(items == before);
    EXPECT_EQ(reDrawCalls, 0);

    dialogs.openNames.push_back("no-such-file.qv");
    messages.answers.push_back(Answer::No);
    EXPECT_FALSE(commands.open());
    EXPECT_TRUE(messages.shown.back().text.contains("no-such-file.qv"));
    EXPECT_TRUE(items == before);
}

TEST_F(DocumentCommandsTest, TheExitQuestion)
{
    EXPECT_TRUE(commands.confirmClose());  // an empty drawing asks nothing
    EXPECT_TRUE(messages.shown.empty());

    addItem("x");
    messages.answers = {Answer::Cancel, Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(commands.confirmClose());
    EXPECT_EQ(messages.shown.back().title, "退出");
    EXPECT_EQ(messages.shown.back().text, "保存当先图像吗？");
    EXPECT_TRUE(commands.confirmClose());
    EXPECT_TRUE(dialogs.titles.isEmpty());  // No: no save

    dialogs.saveNames.push_back("exit.qv");
    EXPECT_TRUE(commands.confirmClose());
    EXPECT_TRUE(QFileInfo::exists("exit.qv"));
}

// Yes, and then the save does not happen: the shut-down ends as Cancel would.
TEST_F(DocumentCommandsTest, AnExitSaveThatFailsOrIsCancelledKeepsTheWindow)
{
    addItem("x");
    const ItemTable before = items;
    messages.answers = {Answer::Yes};
    EXPECT_FALSE(commands.confirmClose());  // the save dialog cancelled

    messages.answers = {Answer::Yes};
    dialogs.saveNames.push_back(dir.filePath("missing-folder/d.qv"));
    EXPECT_FALSE(commands.confirmClose());  // the write failed
    EXPECT_EQ(messages.shown.back().title, "保存");
    EXPECT_TRUE(items == before);
}

TEST_F(DocumentCommandsTest, AnOpenWhoseSaveFailsOrIsCancelledOpensNothing)
{
    addItem("x");
    const ItemTable before = items;
    ItemTable other;
    parseFunction(other, 1, 0, 0.0f, 1, "----", "----", "----", "----", 1.0f, "cosx");
    other.appendItemLine();
    ASSERT_TRUE(saveDocument(other, "other.qv"));

    for (const bool cancelled : {true, false}) {
        messages.answers = {Answer::Yes};
        if (!cancelled) dialogs.saveNames.push_back(dir.filePath("missing-folder/d.qv"));
        dialogs.openNames.push_back("other.qv");
        EXPECT_FALSE(commands.open()) << cancelled;
        EXPECT_EQ(dialogs.titles.back(), "保存");  // the open dialog never came
        EXPECT_TRUE(items == before);
        EXPECT_EQ(reDrawCalls, 0);
        dialogs.openNames.clear();
    }
}

TEST_F(DocumentCommandsTest, RecoveryOffer)
{
    EXPECT_FALSE(commands.recoverTemp());  // no file
    write("temp.qv", "0\r\n\r\n");         // 10 bytes or fewer: no drawing
    EXPECT_FALSE(commands.recoverTemp());
    EXPECT_TRUE(messages.shown.empty());

    fill();
    const ItemTable drawn = items;
    ASSERT_TRUE(saveDocument(items, commands.recoveryFile()));  // as the renderer writes it
    document.clearAll();

    messages.answers.push_back(Answer::No);
    EXPECT_FALSE(commands.recoverTemp());
    EXPECT_EQ(items.count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "恢复图像");
    EXPECT_EQ(messages.shown[0].text, "程序检测到上次软件为非正常退出。\n是否要恢复图像？");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);

    messages.answers.push_back(Answer::Yes);
    EXPECT_TRUE(commands.recoverTemp());
    EXPECT_EQ(items.lines(), drawn.lines());
    EXPECT_EQ(reDrawCalls, 1);

    // A damaged recovery file ends the offer without a message.
    write("temp.qv", "3\r\n\r\nnot a drawing at all");
    messages.answers.push_back(Answer::Yes);
    EXPECT_FALSE(commands.recoverTemp());
    EXPECT_EQ(messages.shown.size(), 3u);  // only the question
    EXPECT_EQ(items.lines(), drawn.lines());

    commands.removeRecoveryFile();
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
    commands.removeRecoveryFile();  // already gone: ignored
}

// A second instance in the same folder: told once, its own file, and it
// offers and deletes only that one.
TEST_F(DocumentCommandsTest, ASecondInstanceUsesARecoveryFileOfItsOwn)
{
    fill();
    DocumentCommands first{nullptr, document, dialogs, messages};
    ASSERT_TRUE(first.recovery().write(items).ok());  // the first instance's live drawing
    EXPECT_EQ(first.recoveryFile().filename(), "temp.qv");

    EXPECT_FALSE(commands.recoverTemp());
    ASSERT_EQ(messages.shown.size(), 1u);  // told, not offered the other drawing
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_TRUE(messages.shown[0].text.contains("temp-2.qv")) << messages.shown[0].text.toStdString();
    EXPECT_FALSE(commands.recoverTemp());
    EXPECT_EQ(messages.shown.size(), 1u);  // once

    ASSERT_TRUE(commands.recovery().write(items).ok());
    commands.removeRecoveryFile();
    EXPECT_FALSE(QFileInfo::exists("temp-2.qv"));
    EXPECT_TRUE(QFileInfo::exists("temp.qv"));
}

// The recovery file is written off this thread: the listener hears each
// result from the event loop, and a removal wins over a write still waiting.
TEST_F(DocumentCommandsTest, TheRecoveryFileIsWrittenOffThisThreadAndRemovalWins)
{
    fill();
    std::vector<bool> heard;
    commands.setRecoveryWritten([&](const DocumentResult& r) { heard.push_back(r.ok()); });
    commands.writeRecoveryFile(items);
    commands.waitForRecoveryFile();
    EXPECT_TRUE(heard.empty());  // not from the writer's thread
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, std::vector<bool>{true});
    ItemTable onDisk;
    ASSERT_TRUE(loadDocument(commands.recoveryFile(), onDisk));
    EXPECT_EQ(onDisk.lines(), items.lines());

    for (int i = 0; i < 20; ++i) commands.writeRecoveryFile(items);
    commands.removeRecoveryFile();
    commands.waitForRecoveryFile();
    EXPECT_FALSE(QFileInfo::exists("temp.qv"));
}
