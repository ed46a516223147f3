#include "platform/vekbase/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/vekbase/EZipError.h"
#include "platform/vekbase/FileMask.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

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
    const ZipExtraction result = archive.Extract("*_Trabalhadores.csv", work_);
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
    const ZipExtraction result = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0], work_ / "ok_Trabalhadores.csv");
    std::vector<std::string> refused;
    for (const ZipRefusal& r : result.refused) {
        refused.push_back(r.member);
        EXPECT_FALSE(r.reason.empty());
    }
    EXPECT_EQ(refused, (std::vector<std::string>{"../x_Trabalhadores.csv", "/tmp/abs_Trabalhadores.csv",
                                                 "sub/y_Trabalhadores.csv", "C:z_Trabalhadores.csv",
                                                 "..\\w_Trabalhadores.csv"}));
    EXPECT_EQ(result.refused[0].reason, "o nome aponta para fora da pasta (\"..\")");
    EXPECT_EQ(result.refused[1].reason, "o nome é um caminho absoluto");
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/ok_Trabalhadores.csv"}));
    EXPECT_FALSE(fs::exists("/tmp/abs_Trabalhadores.csv"));
}

TEST_F(ZipArchiveTest, MembersOverTheLimitsAreRefusedAndLeaveNoPartialFile) {
    const std::string big(5000, 'x');
    const fs::path zip = MakeZip({{"a_Trabalhadores.csv", std::string(1500, 'a')},
                                  {"grande_Trabalhadores.csv", big},
                                  {"b_Trabalhadores.csv", std::string(1500, 'b')},
                                  {"c_Trabalhadores.csv", std::string(1500, 'c')}});
    const ZipExtraction result = ZipArchive(zip).Extract("*_Trabalhadores.csv", work_, {4000, 3500});
    ASSERT_EQ(result.refused.size(), 2u);
    EXPECT_EQ(result.refused[0].member, "grande_Trabalhadores.csv");
    EXPECT_EQ(result.refused[0].reason, "o tamanho passa do limite de 4000 bytes por arquivo extraído");
    EXPECT_EQ(result.refused[1].member, "c_Trabalhadores.csv");
    EXPECT_EQ(result.refused[1].reason, "o pacote passa do limite de 3500 bytes extraídos");
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"trabalho/a_Trabalhadores.csv", "trabalho/b_Trabalhadores.csv"}));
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
