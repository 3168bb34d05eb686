// The one per-user settings file, and the earlier second file it takes over
// once, in a scratch configuration folder.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "shell/user_settings.h"

using namespace zel;

namespace {

using Keys = std::map<std::string, std::string>;

const char* const kOption = "Options/在启动时显示提示";
const char* const kLeft = "Settings/MainLeft";

struct UserSettingsTest : ::testing::Test {
    std::unique_ptr<QTemporaryDir> config;  // stands for $XDG_CONFIG_HOME

    void SetUp() override { freshFolder(); }
    void freshFolder()
    {
        config = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(config->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config->path());
    }
    QString file(const char* name) const { return config->filePath(QStringLiteral("Zelgraph/") + name); }
    void write(const char* name, const Keys& keys) const
    {
        QSettings s(file(name), QSettings::NativeFormat);
        for (const auto& [key, value] : keys) s.setValue(QString::fromStdString(key), QString::fromStdString(value));
    }
    static Keys read(QSettings& store)
    {
        Keys out;
        for (const QString& key : store.allKeys()) out[key.toStdString()] = store.value(key).toString().toStdString();
        return out;
    }
};

}  // namespace

TEST_F(UserSettingsTest, OneFileNamedAfterTheProgramInItsOwnFolder)
{
    const std::unique_ptr<QSettings> store = openUserSettings("zelgraph");
    EXPECT_EQ(store->fileName(), file("Zelgraph.conf"));
    store->setValue(kOption, "0");
    store->setValue(kLeft, "1500");
    store->sync();
    EXPECT_TRUE(QFile::exists(file("Zelgraph.conf")));
    EXPECT_FALSE(QFile::exists(file("zelgraph.conf")));
}

TEST_F(UserSettingsTest, TakesOverTheEarlierFileOnce)
{
    struct Case {
        const char* name;
        Keys earlier;  // zelgraph.conf, absent when empty
        Keys current;  // Zelgraph.conf, absent when empty
        Keys after;
    };
    const Case cases[] = {
        {"the option kept apart", {{kOption, "0"}}, {{kLeft, "1500"}}, {{kOption, "0"}, {kLeft, "1500"}}},
        {"nothing kept yet", {{kOption, "0"}}, {}, {{kOption, "0"}}},
        {"a key in both: the current file's stays", {{kOption, "0"}, {kLeft, "9"}}, {{kOption, "1"}, {kLeft, "1500"}},
         {{kOption, "1"}, {kLeft, "1500"}}},
        {"no earlier file", {}, {{kLeft, "1500"}}, {{kLeft, "1500"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolder();
        if (!c.earlier.empty()) write("zelgraph.conf", c.earlier);
        if (!c.current.empty()) write("Zelgraph.conf", c.current);
        {
            const std::unique_ptr<QSettings> store = openUserSettings("zelgraph");
            EXPECT_EQ(read(*store), c.after);
            store->setValue(kOption, "1");  // changed after the take-over
        }
        EXPECT_FALSE(QFile::exists(file("zelgraph.conf")));
        // The next start reads the one file alone.
        const std::unique_ptr<QSettings> again = openUserSettings("zelgraph");
        EXPECT_EQ(again->value(kOption).toString(), "1");
    }
}

// A program file named like the store itself has no earlier file to take.
TEST_F(UserSettingsTest, AProgramFileNamedLikeTheStoreKeepsIt)
{
    write("Zelgraph.conf", {{kOption, "0"}});
    const std::unique_ptr<QSettings> store = openUserSettings("Zelgraph");
    EXPECT_EQ(read(*store), (Keys{{kOption, "0"}}));
    EXPECT_TRUE(QFile::exists(file("Zelgraph.conf")));
}

// When the store cannot be written (its name taken by a folder here), the
// earlier file stays to be taken over at a later start.
TEST_F(UserSettingsTest, TheEarlierFileStaysWhenTheStoreCannotBeWritten)
{
    write("zelgraph.conf", {{kOption, "0"}});
    ASSERT_TRUE(QDir(config->path()).mkpath("Zelgraph/Zelgraph.conf"));
    openUserSettings("zelgraph");
    ASSERT_TRUE(QFile::exists(file("zelgraph.conf")));
    QSettings earlier(file("zelgraph.conf"), QSettings::NativeFormat);
    EXPECT_EQ(earlier.value(kOption).toString(), "0");
}
