#include "platform/vekbase/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/vekbase/EZipError.h"
#include "platform/vekbase/FileMask.h"
#include "support/ZipDeclaredSizes.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::DeclareUncompressedSizes;

// Limits far above what the archives of a case hold.
constexpr ZipLimits kFolga{1u << 20, 1u << 20};

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "pm-zip-XXXXXX").string();
        root_ = mkdtemp(name.data());
        work_ = root_ / "trabalho";
        fs::create_directory(work_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // An archive with members of the given names and contents, as another program would make it.
    fs::path MakeZip(const std::vector<std::pair<std::string, std::string>>& members) {
        const fs::path file = root_ / "pacote.zip";
        fs::remove(file);
        int code = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
        EXPECT_NE(z, nullptr);
        for (const auto& [name, content] : members) {
            zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
            EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        EXPECT_EQ(zip_close(z), 0);
        return file;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every file under the root except the archive: what an extraction wrote, wherever.
    std::vector<std::string> WrittenFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_regular_file() && e.path().filename() != "pacote.zip")
                names.push_back(fs::relative(e.path(), root_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_, work_;
};

TEST(FileMaskTest, WildcardsAndCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"12345678000199_Trabalhadores.csv", "*_Trabalhadores.csv", true},
        {"x_TRABALHADORES.CSV", "*_Trabalhadores.csv", true},
        {"_Trabalhadores.csv", "*_Trabalhadores.csv", true},
        {"x_Trabalhadores.csv.bak", "*_Trabalhadores.csv", false},
        {"x_Trabalhador.csv", "*_Trabalhadores.csv", false},
        {"a.zip", "*.zip", true},
        {"a.zi", "*.zip", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"anything", "*", true},
        {"", "*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST_F(ZipArchiveTest, ExtractsOnlyMatchingMembersIntoTheFolderReplacingOlderCopies) {
    std::ofstream(work_ / "A_Trabalhadores.csv") << "antigo";
    const fs::path zip = MakeZip({{"A_Trabalhadores.csv", "cpf;nome\n1;Ana\n"},
                                  {"B_Trabalhadores.csv", "cpf;nome\n2;Bia\n"},
                                  {"A_Resumo.csv", "outro"}});
    ZipArchive archive(zip);
    ASSERT_EQ(archive.Members("*_Trabalhadores.csv").size(), 2u);
    const ZipExtraction result = archive.Extract("*_Trabalhadores.csv", work_, kFolga);
    EXPECT_TRUE(result.refused.empty());
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(Read(work_ / "A_Trabalhadores.csv"), "cpf;nome\n1;Ana\n");
    EXPECT_EQ(Read(work_ / "B_Trabalhadores.csv"), "cpf;nome\n2;Bia\n");
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/A_Trabalhadores.csv", "trabalho/B_Trabalhadores.csv"}));
}

TEST_F(ZipArchiveTest, UnsafeNamesAreRefusedByNameAndNothingLeavesTheFolder) {
    const fs::path zip = MakeZip({{"../x_Trabalhadores.csv", "fora"},
                                  {"/tmp/abs_Trabalhadores.csv", "absoluto"},
                                  {"sub/y_Trabalhadores.csv", "pasta"},
                                  {"C:z_Trabalhadores.csv", "unidade"},
                                  {"..\\w_Trabalhadores.csv", "fora"},
                                  {"ok_Trabalhadores.csv", "certo"}});
    const ZipExtraction result = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, kFolga);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0], work_ / "ok_Trabalhadores.csv");
    std::vector<std::string> refused;
    for (const ZipRefusal& r : result.refused) {
        refused.push_back(r.member);
        EXPECT_FALSE(r.reason.empty());
        EXPECT_FALSE(r.overMemberLimit);
    }
    EXPECT_EQ(refused, (std::vector<std::string>{"../x_Trabalhadores.csv", "/tmp/abs_Trabalhadores.csv",
                                                 "sub/y_Trabalhadores.csv", "C:z_Trabalhadores.csv",
                                                 "..\\w_Trabalhadores.csv"}));
    EXPECT_EQ(result.refused[0].reason, "o nome aponta para fora da pasta (\"..\")");
    EXPECT_EQ(result.refused[1].reason, "o nome é um caminho absoluto");
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/ok_Trabalhadores.csv"}));
    EXPECT_FALSE(fs::exists("/tmp/abs_Trabalhadores.csv"));
}

TEST_F(ZipArchiveTest, AMemberOverItsLimitIsRefusedAloneAndLeavesNoPartialFile) {
    const fs::path zip = MakeZip({{"a_Trabalhadores.csv", std::string(1500, 'a')},
                                  {"grande_Trabalhadores.csv", std::string(5000, 'x')},
                                  {"b_Trabalhadores.csv", std::string(1500, 'b')}});
    const ZipExtraction result = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, {4000, 1u << 20});
    EXPECT_FALSE(result.overArchiveLimit);
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0].member, "grande_Trabalhadores.csv");
    EXPECT_EQ(result.refused[0].reason, "o tamanho passa do limite de 4000 bytes por arquivo extraído");
    EXPECT_TRUE(result.refused[0].overMemberLimit);
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/a_Trabalhadores.csv", "trabalho/b_Trabalhadores.csv"}));

    // The same member declaring 10 bytes: stopped by what it really expands to.
    DeclareUncompressedSizes(zip, 10);
    fs::remove_all(work_);
    fs::create_directory(work_);
    const ZipExtraction lying = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, {4000, 1u << 20});
    EXPECT_FALSE(lying.overArchiveLimit);
    ASSERT_EQ(lying.refused.size(), 1u);
    EXPECT_EQ(lying.refused[0].reason, "o tamanho passa do limite de 4000 bytes por arquivo extraído");
    EXPECT_TRUE(lying.refused[0].overMemberLimit);
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/a_Trabalhadores.csv", "trabalho/b_Trabalhadores.csv"}));
}

// An archive whose members together pass its limit is refused whole: when their declared sizes
// tell it, before anything is written (the folder as it was); when they lie, at the block that
// would pass the limit, with what it had written removed (an older copy it had replaced too).
TEST_F(ZipArchiveTest, AnArchiveOverItsLimitIsRefusedWholeAndLeavesNothing) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<std::string, std::string>> membros;
        bool mente;                                  // the members declare 10 bytes each
        std::vector<std::string> restantes;          // what the folder holds after
    } casos[] = {
        // declared 1500 + 1500 + 1500 = 4500 > 3500: refused before a byte is written, the older copy kept
        {"declarado",
         {{"a_Trabalhadores.csv", std::string(1500, 'a')},
          {"b_Trabalhadores.csv", std::string(1500, 'b')},
          {"c_Trabalhadores.csv", std::string(1500, 'c')}},
         false,
         {"trabalho/a_Trabalhadores.csv"}},
        // declared 30, really 4500: a and b written (3000), c stopped at 500 of its 1500; all removed
        {"mentido",
         {{"a_Trabalhadores.csv", std::string(1500, 'a')},
          {"b_Trabalhadores.csv", std::string(1500, 'b')},
          {"c_Trabalhadores.csv", std::string(1500, 'c')}},
         true,
         {}},
        // one member within the member limit (4000) expanding past the archive's 3500 alone: stopped
        // before it took its name, the older copy kept
        {"um só", {{"a_Trabalhadores.csv", std::string(3600, 'a')}}, true, {"trabalho/a_Trabalhadores.csv"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(work_);
        fs::create_directory(work_);
        std::ofstream(work_ / "a_Trabalhadores.csv") << "antigo";
        const fs::path zip = MakeZip(c.membros);
        if (c.mente) DeclareUncompressedSizes(zip, 10);
        const ZipExtraction result = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, {4000, 3500});
        EXPECT_TRUE(result.overArchiveLimit);
        EXPECT_TRUE(result.files.empty());
        EXPECT_TRUE(result.refused.empty());
        EXPECT_EQ(WrittenFiles(), c.restantes);
        if (!c.restantes.empty()) {
            EXPECT_EQ(Read(work_ / "a_Trabalhadores.csv"), "antigo");
        }
    }
}

// A member that cannot be written (a folder of its name is in the way) fails the extraction and
// leaves nothing of it behind: the member written before it goes too.
TEST_F(ZipArchiveTest, AFailedMemberLeavesNothingOfTheExtraction) {
    const fs::path zip = MakeZip({{"a_Trabalhadores.csv", std::string(1500, 'a')},
                                  {"b_Trabalhadores.csv", std::string(1500, 'b')}});
    fs::create_directory(work_ / "b_Trabalhadores.csv");
    EXPECT_THROW(ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, kFolga), EZipError);
    EXPECT_TRUE(WrittenFiles().empty());
}

TEST_F(ZipArchiveTest, ReadsOneMemberInMemoryWithinItsLimit) {
    const fs::path zip = MakeZip({{"xl/workbook.xml", "<workbook/>"}});
    ZipArchive archive(zip);
    EXPECT_EQ(archive.ReadMember("xl/workbook.xml", 100), "<workbook/>");
    EXPECT_THROW(archive.ReadMember("xl/workbook.xml", 5), EZipError);
    EXPECT_THROW(archive.ReadMember("xl/outro.xml", 100), EZipError);
}

TEST_F(ZipArchiveTest, AFileThatIsNoArchiveIsAClearError) {
    std::ofstream(root_ / "falso.zip") << "isto não é um zip";
    try {
        ZipArchive archive(root_ / "falso.zip");
        FAIL() << "opened";
    } catch (const EZipError& e) {
        EXPECT_NE(std::string(e.what()).find("falso.zip"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pm
