#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/registration_LoadedHost.h"
#include "module/TPayModulePackage.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/core/Texts.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Classes that the module's sources name by text (a consult to open, the rights of a screen, a
// process to load) and that a later part of the module builds. Until then the loader tells the
// person that the function is not available. Once a class is built and registered it leaves this list.
const std::set<std::string> kBuiltLater = {
    "TfrConsultaAcompanhamentoDeducaoGPS",  // the monthly follow-up of GPS deductions, offered by the compensation entry
    "TfrProcessoMensagemColaborador",  // whose rights the messages consult takes
    "TfrLancamentoFaltas",             // the absence entry, offered by the worksheet for an absence verba
    // The HR platform's IRRF bases report, opened from the payroll mirror's IRRF total.
    "TfrRelatorioBasesIRRF",
    "TfrLancamentoSituacaoColaborador",  // the HR situation screen, whose rights the situations consult takes
    "TfrProcessoAvisoFerias",  // the HR package's vacation-notice process, which opens the vacation receipt
    // The detailed IRRF conference of income received in arrears, which the complementary payroll opens.
    "TfrRelConfDetalhadaIRRFRRA",
    // The suite's guidance on income received in arrears, shown once by the complementary payroll.
    "TfrOrientacoesRRA",
    // The RRA IR calculator of the income-tax screens, which the complementary bases consult opens.
    "TfrCalculadorIrRRA",
    // The suite's reimbursement entry screen, whose search the reimbursement values consult is.
    "TfrLancamentoValoresReembolsoPlanoSaude",
    // The suite's consult of its complement texts, the search of a termination-receipt group's complement.
    "TfrConsultaComplementoHist",
    // The eSocial S-5002 IR record-sheet import the IR record tree opens, and the download
    // organiser whose rights it asks for.
    "TfrProcessoImportacaoFichaFinanceiraIRRF5002",
    "TfrOrganizaDadosDownloadESocial",
    // The suite's CAGED adjustment entry and toxicological-exam register, opened from the CAGED export,
    // and its consult of the Empregador Web exports, offered by that export.
    "TfrLancamentoAcertoCaged",
    "TfrCadastroExamesTox",
    "TfrConsultaExportacaoEmpregadorWeb",
};

// On a fresh database: a screen may read it as it is created.
class ModuleHostTest : public WithDatabase, public LoadedHostTest {
protected:
    ModuleHostTest() : LoadedHostTest(TPayModulePackage().Units()) { host.SetDb(&db.Context()); }
};

TEST_F(ModuleHostTest, EveryRegisteredClassIsCreatedByItsName) {
    ASSERT_GT(classes.Count(), 0u);
    for (const TRegisteredClass* entry : classes.Classes()) {
        SCOPED_TRACE(entry->name);
        TComponent* made = CreateByName(ToLower(entry->name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), entry->name);
        made->Free();
    }
}

TEST_F(ModuleHostTest, ThePackageHoldsTheCompanyAndEmployeeRegistersBesideTheFramesClasses) {
    struct Case {
        const char* name;
        TClassKind kind;
        const char* caption;
    };
    const Case cases[] = {
        {"TfrCadEmpresas", TClassKind::Screen, "Cadastro de empresas"},
        {"TfrConsultaEmpresas", TClassKind::Consult, "Consulta de empresas"},
        {"TfrCadColaboradores", TClassKind::Screen, "Cadastro de colaboradores"},
        {"TfrConsultaColCon", TClassKind::Consult, "Consulta de colaboradores"},
        {"TfrConsultaMensagens", TClassKind::Consult, "Consulta de mensagens"},
        {"TfrCadTabInss", TClassKind::Screen, "Tabela de cálculo do INSS"},
        {"TdmFolhaEmpresaConsulta", TClassKind::DataModule, ""},
        {"TfrConsultaEventosESocial", TClassKind::Consult, "Consulta de eventos do eSocial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRegisteredClass* entry = classes.GetClass(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->kind, c.kind);
        EXPECT_EQ(entry->caption, c.caption);
    }
    EXPECT_EQ(classes.GetClass("TfrConsultaEventosESocial")->group, "eSocial") << "where a clerk looks for it";
}

// Every general calculation of the general-runs table is registered as its kind's row names it, a
// process of the calculations' menu that opens by its name; the package's end unregisters them.
TEST(PayModulePackage, EveryGeneralRunOfTheTableIsRegisteredAndGoesWithThePackage) {
    TClassRegistry classes;
    TPayModulePackage package;
    package.Initialize(classes);
    for (const TDescritorCalculo& d : DescritoresCalculo()) {
        SCOPED_TRACE(d.classe);
        const TRegisteredClass* entry = classes.GetClass(d.classe);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, TClassKind::Process);
        EXPECT_EQ(entry->caption, d.titulo);
        EXPECT_EQ(entry->group, "Cálculos");
    }
    package.Finalize(classes);
    for (const TDescritorCalculo& d : DescritoresCalculo()) EXPECT_FALSE(classes.IsRegistered(d.classe)) << d.classe;
}

// A string literal of a source file and the line it starts on.
struct Literal {
    std::string text;
    int line;
};

// The string literals of C++ source text, comments left out (so that an example in a comment
// names nothing). Escapes are kept as written; raw strings are read to their delimiter.
std::vector<Literal> StringLiterals(const std::string& source) {
    std::vector<Literal> literals;
    int line = 1;
    size_t i = 0;
    const auto advance = [&](size_t to) {
        line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(i),
                                            source.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
        i = to;
    };
    while (i < source.size()) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '/' && next == '/') {
            advance(std::min(source.find('\n', i), source.size()));
        } else if (c == '/' && next == '*') {
            const size_t end = source.find("*/", i + 2);
            advance(end == std::string::npos ? source.size() : end + 2);
        } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(source[i - 1])))) {
            const size_t open = source.find('(', i + 2);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const size_t end = source.find(close, open);
            const int at = line;
            literals.push_back({source.substr(open + 1, end - open - 1), at});
            advance(end + close.size());
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(source[i - 1]))))) {
            size_t end = i + 1;
            while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
            if (c == '"') literals.push_back({source.substr(i + 1, end - i - 1), line});
            advance(end + 1);
        } else {
            ++i;
            if (c == '\n') ++line;
        }
    }
    return literals;
}

TEST(PayModulePackage, TheLiteralReaderSkipsCommentsAndCharactersAndReadsRawStrings) {
    const std::string source =
        "// SetSearch(\"TfrComentada\")\n"
        "/* \"TfrBloco\" */ a->SetSearch(\"TfrUm\"); char q = '\"'; int n = 1'000;\n"
        "auto sql = R\"(select \"X\" from T)\"; b->SetConsulta(\"Tfr\\\"Dois\");\n"
        "c->SetPrivilegioForm(\"TfrTres\"); // \"TfrFim\"\n";
    std::vector<std::string> seen;
    for (const Literal& literal : StringLiterals(source))
        seen.push_back(literal.text + "@" + std::to_string(literal.line));
    EXPECT_THAT(seen, ::testing::ElementsAre("TfrUm@2", "select \"X\" from T@3", "Tfr\\\"Dois@3", "TfrTres@4"));
}

// Every text in the module's sources that is a class name as the suite writes them (Tfr... for
// screens, Tdm... for data modules, TAutoThread... for tasks): a consult opened by F9 or a search,
// the screen whose rights are checked, a class the loader opens, an opener tested by name.
std::map<std::string, std::vector<std::string>> ClassNamesInSources() {
    const char* root = std::getenv("PM_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("PM_SOURCE_DIR não definido");
    static const std::regex className("T(fr|dm|AutoThread)[A-Za-z0-9_]+");
    std::map<std::string, std::vector<std::string>> names;  // by upper-case name: where it is written
    for (const auto& file : fs::recursive_directory_iterator(fs::path(root) / "src")) {
        const std::string extension = file.path().extension().string();
        if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const Literal& literal : StringLiterals(source)) {
            if (!std::regex_match(literal.text, className)) continue;
            names[ToUpper(literal.text)].push_back(
                fs::relative(file.path(), root).string() + ":" + std::to_string(literal.line) + " " + literal.text);
        }
    }
    return names;
}

TEST(PayModulePackage, EveryClassTheSourcesNameByTextIsRegisteredOrBuiltLater) {
    TClassRegistry classes;
    TPayModulePackage package;
    package.Initialize(classes);
    const auto names = ClassNamesInSources();
    ASSERT_TRUE(names.count("TFRCONSULTAEMPRESAS")) << "the reader finds the names the screens use";
    std::set<std::string> builtLater;
    for (const std::string& name : kBuiltLater) builtLater.insert(ToUpper(name));
    for (const auto& [name, places] : names) {
        if (classes.IsRegistered(name) || builtLater.count(name) != 0) continue;
        for (const std::string& place : places)
            ADD_FAILURE() << place << " não está registrada nem listada como construída depois";
    }
    for (const std::string& name : kBuiltLater) {
        EXPECT_FALSE(classes.IsRegistered(name)) << name << " já está registrada: sai da lista";
        EXPECT_TRUE(names.count(ToUpper(name))) << name << " não é mais usada: sai da lista";
    }
    package.Finalize(classes);
}

}  // namespace
}  // namespace pm
