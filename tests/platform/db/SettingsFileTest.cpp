/*
 * Writes settings files into a temporary folder and checks what SettingsFile reads from them and
 * what ConnectionSettings::Load refuses. Write replaces the file, and Refusal loads it through a
 * made-up environment and returns the error message or a fixed mark for success. Missing files,
 * sections and keys read as absent, unknown ones give warnings, and wrong types or malformed JSON
 * are refused. The refusals are compared whole, so that no value from the file can appear in them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/SettingsFile.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(home_); }
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the permissions are set and the file is read. Opening it truncates the file, so one test can
    // write several times.
    void Write(const std::string& json) {
        std::ofstream(file_) << json;
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The message of what the file and the environment make Load refuse.
    std::string Refusal() {
        // Load asks this lambda for each variable, so the real environment of the machine running
        // the tests does not enter. A name missing from the map counts as not set. The mark
        // returned on success equals no message the tests expect.
        try {
            ConnectionSettings::Load([&](std::string_view name) -> std::optional<std::string> {
                auto found = environment_.find(std::string(name));
                if (found == environment_.end()) return std::nullopt;
                return found->second;
            });
        } catch (const Error& e) {
            return e.what();
        }
        return "<aceito>";
    }

    // The three members are initialised in this order, each from the ones before it: the file lies
    // in the folder, and the environment points to both.
    fs::path home_ = test::MakeTempFolder();
    fs::path file_ = home_ / "settings.json";
    std::map<std::string, std::string> environment_{{"HOME", home_.string()}, {"PM_SETTINGS", file_.string()}};
};

TEST_F(SettingsFileTest, KeysAreReadByTheirSectionAndWhatNobodyAsksForIsIgnored) {
    Write(R"({"database": {"path": "/dados/folha.fdb", "lock_timeout_seconds": 7, "cor": "azul"},
              "support": {"switches": ["ManutencaoTabelas", "Outra"]},
              "janela": {"largura": 800}, "versao": 3})");
    const SettingsFile file = SettingsFile::Read(file_.string());
    EXPECT_EQ(file.Path(), file_.string());
    EXPECT_EQ(file.Text("database", "path"), "/dados/folha.fdb");
    EXPECT_EQ(file.Integer("database", "lock_timeout_seconds"), 7);
    EXPECT_EQ(file.Names("support", "switches"), (std::vector<std::string>{"ManutencaoTabelas", "Outra"}));
    EXPECT_EQ(file.Text("database", "user"), std::nullopt) << "a key the file does not have";
    EXPECT_EQ(file.Text("outra", "path"), std::nullopt) << "a section the file does not have";
    EXPECT_EQ(Refusal(), "<aceito>") << "unknown keys and sections are no fault";
    // ... but a misspelt key would silently do nothing: each one is reported, naming the file.
    const std::string prefixo = "arquivo de configuração " + file_.string() + ": ";
    // Only the outermost unknown name is reported: "janela" gives one warning and its key
    // "largura" none. A top-level number such as "versao" is reported as a section too.
    EXPECT_EQ(file.Warnings(), (std::vector<std::string>{prefixo + "chave desconhecida \"database.cor\" (ignorada)",
                                                          prefixo + "seção desconhecida \"janela\" (ignorada)",
                                                          prefixo + "seção desconhecida \"versao\" (ignorada)"}));
    Write(R"({"database": {"path": "/dados/folha.fdb", "user": "FOLHA", "password": "x", "lock_timeout_seconds": 7},
              "support": {"switches": []}})");
    EXPECT_TRUE(SettingsFile::Read(file_.string()).Warnings().empty()) << "every key the program reads is known";

    // The file does not exist, which is no error: reading gives an object in which every lookup
    // made here is absent.
    const SettingsFile none = SettingsFile::Read((home_ / "nenhum.json").string());
    EXPECT_EQ(none.Text("database", "path"), std::nullopt) << "no file reads as empty";
    // This is valid JSON but not an object, so it has no sections to find.
    Write(R"(["não", "é", "um", "objeto"])");
    EXPECT_EQ(SettingsFile::Read(file_.string()).Text("database", "path"), std::nullopt) << "as before: ignored";
}

TEST_F(SettingsFileTest, AKeyOfAnotherTypeIsNamedWithoutItsValue) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The wrong type stands at three places: a section that is no object, a text key holding a
    // list, and an integer key holding a text. Each wrong value looks like a password, so a
    // message quoting it would be noticed.
    const Case cases[] = {
        {R"({"database": "S3cr3tPW!"})", "\"database\" deve ser um objeto"},
        {R"({"database": {"password": ["S3cr3tPW!"]}})", "\"database.password\" deve ser um texto"},
        {R"({"database": {"lock_timeout_seconds": "S3cr3tPW!"}})", "\"database.lock_timeout_seconds\" deve ser um número inteiro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write(c.json);
        const std::string message = Refusal();
        EXPECT_EQ(message, "arquivo de configuração " + file_.string() + ": " + c.expected);
        EXPECT_EQ(message.find("S3cr3t"), std::string::npos);
    }
}

// The parser's own message quotes the last text it read, which may be the password: the refusal
// names the file and where it stops, and nothing read from it.
TEST_F(SettingsFileTest, AMalformedFileIsRefusedWithItsPlaceAndNeverItsText) {
    struct Case {
        const char* what;
        const char* json;
        const char* place;
    };
    const Case cases[] = {
        {"a comma missing after the password", "{\"database\": {\n  \"password\": \"S3cr3tPW!\"\n  \"user\": \"ANA\"}}",
         "linha 3, coluna 8"},
        {"the password's quote never closed", "{\"database\": {\"user\": \"ANA\",\n\"password\": \"S3cr3tPW!}}\n",
         "linha 2, coluna 25"},
        {"a line break inside the password", "{\"database\": {\"password\": \"S3cr3t\nPW!\"}}", "linha 1, coluna 34"},
        {"a number too large beside the password", "{\"database\": {\"password\": \"S3cr3tPW!\", \"x\": 1e999}}",
         "linha 1, coluna 49"},
        {"an empty file", "", "linha 1, coluna 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.json);
        const std::string message = Refusal();
        EXPECT_EQ(message, "arquivo de configuração " + file_.string() + " inválido (" + c.place +
                               "): o conteúdo não é JSON válido");
        EXPECT_EQ(message.find("S3cr3t"), std::string::npos);
        // Checked apart from the first half, because in the line-break case this half stands alone
        // after the break.
        EXPECT_EQ(message.find("PW!"), std::string::npos);
    }
}

}  // namespace
}  // namespace pm
