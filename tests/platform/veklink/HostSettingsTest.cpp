/*
 * Checks how settings travel from a JSON file and from environment variables into a THostContext.
 * A test writes settings.json in a temporary folder, calls Apply, and reads the outcome as
 * switches, as settings with dotted names or as HttpsOptions. The environment is a map held by the
 * fixture, so the variables of the real process play no part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Error.h"
#include "platform/db/SettingsFile.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/HostSettings.h"
#include "platform/veklink/HttpsOptions.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// The folder exists from the start but the file does not, so a test that calls Apply before Write
// sees the defaults. The host lasts for the whole test, and a second Apply works on one that was
// already filled.
class HostSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(home_); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next read. An earlier file is overwritten.
    void Write(const std::string& json) { std::ofstream(home_ / "settings.json") << json; }
    // Looks the map up when called, so a variable added later is seen. A missing name gives
    // nullopt, which differs from one set to an empty text.
    ConnectionSettings::Environment Environment() {
        return [this](std::string_view name) -> std::optional<std::string> {
            auto found = environment_.find(std::string(name));
            if (found == environment_.end()) return std::nullopt;
            return found->second;
        };
    }
    void Apply() { ApplyHostSettings(host_, Environment()); }

    // Must stay ahead of environment_, whose initial paths are built from it.
    fs::path home_ = test::MakeTempFolder();
    std::map<std::string, std::string> environment_{{"HOME", home_.string()},
                                                    {"PM_SETTINGS", (home_ / "settings.json").string()}};
    THostContext host_;
};

TEST_F(HostSettingsTest, SupportSwitchesComeFromTheFileAndTheEnvironment) {
    Apply();
    EXPECT_FALSE(host_.Switch("ManutencaoTabelas")) << "off without a settings file";

    Write(R"({"database": {"path": "/x.fdb"}, "support": {"switches": ["ManutencaoTabelas"]}})");
    // Outra has blanks around it and the middle item is blank; the names must still be found in
    // their plain form.
    environment_["PM_SUPPORT_SWITCHES"] = " Outra , ,Terceira";
    Apply();
    // Asked in lower case on purpose: the case of a switch's name does not matter. The names from
    // the file and from the environment add up.
    EXPECT_TRUE(host_.Switch("manutencaotabelas"));
    EXPECT_TRUE(host_.Switch("Outra"));
    EXPECT_TRUE(host_.Switch("Terceira"));
    EXPECT_FALSE(host_.Switch("Quarta"));
}

TEST_F(HostSettingsTest, TheBrowserRobotsProgramTimeLimitAndTheWorkingFolderReachTheHost) {
    Write(R"({"robo": {"programa": "/opt/robo/orlo", "tempo_limite_segundos": 120}, "programa": {"pasta": "/srv/folha"},
              "secrets": {"key_file": "/srv/folha/secrets.key"}})");
    Apply();
    EXPECT_EQ(host_.Setting("robo.programa"), "/opt/robo/orlo");
    // A JSON number reaches the host as text.
    EXPECT_EQ(host_.Setting("robo.tempo_limite_segundos"), "120");
    EXPECT_EQ(host_.Setting("programa.pasta"), "/srv/folha");
    EXPECT_EQ(host_.Setting("secrets.key_file"), "/srv/folha/secrets.key");
    EXPECT_TRUE(SettingsFile::Read(Environment()).Warnings().empty());
}

TEST_F(HostSettingsTest, TheHttpsSettingsAndTheTablesAddressReachTheHostAndTheClientOptions) {
    Apply();
    EXPECT_EQ(HttpsOptionsFromHost(host_).proxy, "") << "no proxy unless set";
    EXPECT_EQ(host_.Setting("tables.url"), "") << "no address of tables by default: nothing reaches the internet";

    Write(R"({"https": {"proxy": "http://proxy.local:3128", "ca_file": "/etc/ca.pem", "timeout_seconds": 20},
              "tables": {"url": "https://tabelas.local/folha", "site": "https://suporte.local"}})");
    Apply();
    EXPECT_EQ(host_.Setting("tables.url"), "https://tabelas.local/folha");
    EXPECT_EQ(host_.Setting("tables.site"), "https://suporte.local");
    const HttpsOptions options = HttpsOptionsFromHost(host_);
    EXPECT_EQ(options.proxy, "http://proxy.local:3128");
    EXPECT_EQ(options.caFile, "/etc/ca.pem");
    EXPECT_EQ(options.timeout, std::chrono::seconds(20));
    EXPECT_TRUE(SettingsFile::Read(Environment()).Warnings().empty());

    // Stored directly on the host, past the file. The zero is refused when the options are built,
    // not when it is set.
    host_.SetSetting("https.timeout_seconds", "0");
    EXPECT_THROW(HttpsOptionsFromHost(host_), Error);
}

TEST_F(HostSettingsTest, AMalformedSupportSectionIsRefusedNamingTheFile) {
    // In turn: a list instead of an object, a text instead of a list, a number instead of a name,
    // and JSON that breaks off.
    for (const char* json : {R"({"support": ["ManutencaoTabelas"]})", R"({"support": {"switches": "ManutencaoTabelas"}})",
                             R"({"support": {"switches": [1]}})", "{"}) {
        SCOPED_TRACE(json);
        Write(json);
        try {
            Apply();
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos) << e.what();
        }
    }
}

// The host reads the file once: the connection and the switches both come from what was read.
TEST_F(HostSettingsTest, TheFileReadOnceServesTheConnectionAndTheSwitches) {
    Write(R"({"database": {"path": "/uma.fdb", "user": "ANA"}, "support": {"switches": ["ManutencaoTabelas"]}})");
    const SettingsFile file = SettingsFile::Read(Environment());
    // Replaces the file after it was read. Were it opened again, the path would become /outra.fdb
    // and the switch would be gone.
    Write(R"({"database": {"path": "/outra.fdb"}})");
    const ConnectionSettings settings = ConnectionSettings::Load(file, Environment());
    ApplyHostSettings(host_, file, Environment());
    EXPECT_EQ(settings.database, "/uma.fdb");
    EXPECT_EQ(settings.user, "ANA");
    EXPECT_TRUE(host_.Switch("ManutencaoTabelas"));
}

}  // namespace
}  // namespace pm
