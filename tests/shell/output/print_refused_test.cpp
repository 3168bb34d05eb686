// A queue that refuses jobs: the print command says it failed, and no job
// waits in the queue.
#include <gtest/gtest.h>

#include <QAction>

#include "print_cups_fixture.h"
#include "view/main_menus.h"

using namespace zel;
using namespace zel::testing;

namespace {

// A print server of our own whose one queue refuses every job, and the
// program talking to it. Returns why the test cannot run here, else empty.
class RefusingQueueTest : public PrintCupsTest {
protected:
    QString startRefusingQueue()
    {
        if (const QString reason = cups.start(); !reason.isEmpty()) return reason;
        if (const QString reason = CupsSandbox::missingPdfQueueSupport(); !reason.isEmpty()) return reason;
        if (const QString failed = cups.addPdfQueue(queue); !failed.isEmpty()) {
            ADD_FAILURE() << failed.toStdString();
            return failed;
        }
        if (const QString failed = cups.rejectJobs(queue); !failed.isEmpty()) {
            ADD_FAILURE() << failed.toStdString();
            return failed;
        }
        useServer(cups.socketPath());
        return {};
    }
};

TEST_F(RefusingQueueTest, ARefusedJobIsTold)
{
    const QString skip = startRefusingQueue();
    if (!skip.isEmpty()) GTEST_SKIP() << skip.toStdString();

    MainWindow& w = start();
    // The job goes out; the print system's refusal is told when it ends.
    w.output().print();
    ASSERT_TRUE(waitForOutput());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kPrintFailedTitle);
    EXPECT_EQ(messages.shown[0].text, kPrintFailedText);
    EXPECT_EQ(messages.shown[0].buttons, MessageBoxes::Buttons::Ok);

    QString jobs;
    ASSERT_EQ(cups.run("lpstat", {"-o"}, &jobs), QString());
    EXPECT_EQ(jobs.trimmed(), QString());
}

// The print preview's own print button meets the same refusal and tells
// it the same way.
TEST_F(RefusingQueueTest, ThePreviewsPrintButtonTellsARefusedJob)
{
    const QString skip = startRefusingQueue();
    if (!skip.isEmpty()) GTEST_SKIP() << skip.toStdString();

    MainWindow& w = start();
    dialogs.previewPrints.push_back(true);
    w.menus().action("mnuPrintPreview")->trigger();
    ASSERT_TRUE(waitForOutput());
    EXPECT_EQ(dialogs.titles, QStringList{"打印预览"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kPrintFailedTitle);
    EXPECT_EQ(messages.shown[0].text, kPrintFailedText);

    QString jobs;
    ASSERT_EQ(cups.run("lpstat", {"-o"}, &jobs), QString());
    EXPECT_EQ(jobs.trimmed(), QString());
}

}  // namespace
