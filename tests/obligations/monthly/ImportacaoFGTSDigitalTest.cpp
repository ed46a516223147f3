/*
 * Runs the import of worker report files against a test database and checks the rows it stores and
 * the messages it lists. Most tests write CSV files or zips into a temporary folder, run the
 * import over it through one helper, and compare the whole table and the whole message list with
 * literal expectations. Others watch a working folder while hostile archives are refused, read the
 * imported rows back through the consult manager, or rerun this same binary as a child that is
 * killed halfway. The first test needs no database and checks only how a line's fields are read.
 */
#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "obligations/monthly/FGTSDigitalFixture.h"
#include "obligations/monthly/RegistroTrabalhadorFGTSDigital.h"
#include "obligations/monthly/TKPXF_EMP_FGTSDIG_TRABMGR.h"
#include "platform/core/EConvertError.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"
#include "support/ZipDeclaredSizes.h"

namespace pm {
namespace local_obligations_monthly_ImportacaoFGTSDigitalTest {
namespace {

namespace fs = std::filesystem;
using namespace test;
using F = FGTSDigitalFixture;

// The runs of this process take their working folders in `pasta` while it lives.
struct TmpDir {
    // Empty when TMPDIR was not set at all, which is not the same as being set to an empty text;
    // the destructor needs the difference to put the environment back exactly.
    std::optional<std::string> antes;
    explicit TmpDir(const fs::path& pasta) {
        // The value is copied into a string before setenv runs, because the pointer getenv returns
        // may stop being valid once the variable changes.
        if (const char* v = std::getenv("TMPDIR")) antes = v;
        ::setenv("TMPDIR", pasta.c_str(), 1);
    }
    ~TmpDir() { antes ? ::setenv("TMPDIR", antes->c_str(), 1) : ::unsetenv("TMPDIR"); }
};

// The most a folder held while it was watched: the bytes of its files, looked at over and over
// from another thread until Para(). What it saw is a part of what the folder held: a fault can
// slip between two looks, never a right run fail.
class PicoDaPasta {
public:
    // The thread starts inside the initializer list and uses the other three members at once. They
    // are built first only because vigia_ is declared last in the class, so that order has to
    // stay.
    explicit PicoDaPasta(fs::path pasta) : pasta_(std::move(pasta)), vigia_([this] {
        while (!parar_) {
            // This load, compare and store is not one atomic step. It is enough because only the
            // watching thread writes pico_.
            pico_ = std::max(pico_.load(), Bytes());
            std::this_thread::yield();
        }
    }) {}
    // After Para() the thread is no longer joinable and there is nothing left to do. When a scope
    // is left before Para(), this stops and joins the thread, since destroying a joinable
    // std::thread ends the process.
    ~PicoDaPasta() {
        if (vigia_.joinable()) Para();
    }
    // Call it once: a second join would throw. After the thread has ended the folder is measured
    // one last time, which catches what was written between its last look and the stop.
    uintmax_t Para() {
        parar_ = true;
        vigia_.join();
        return std::max(pico_.load(), Bytes());
    }
    // The import creates and removes files while this walks, so the error_code overloads are used
    // and nothing throws. A failed step ends the walk with the total so far.
    uintmax_t Bytes() const {
        uintmax_t total = 0;
        std::error_code e;
        for (fs::recursive_directory_iterator it(pasta_, e), fim; !e && it != fim; it.increment(e)) {
            std::error_code t;
            // On failure file_size returns the largest uintmax_t, so the total grows only when t
            // is clear. A file that vanished between the listing and this call counts as nothing.
            const uintmax_t tamanho = it->is_regular_file(t) ? fs::file_size(it->path(), t) : 0;
            if (!t) total += tamanho;
        }
        return total;
    }

private:
    fs::path pasta_;
    std::atomic<bool> parar_{false};
    std::atomic<uintmax_t> pico_{0};
    std::thread vigia_;
};

// Holds what the import tests share: a folder of its own per test, one company with four
// employees, and the message list that each import reports into.
class ImportacaoFGTSDigitalTest : public DbScreenTest {
protected:
    // Company 1 is the match target of nearly all the tests. Employees are stored with bare CPF
    // digits while the report lines carry them punctuated, so each match also crosses that
    // difference. Employee 13 has the category 721 and a start date, which his registration in the
    // reports repeats.
    ImportacaoFGTSDigitalTest() : pasta_(MakeTempFolder()) {
        F::Empresa(db, 1, F::kCnpj, "Padaria Central");
        F::Colaborador(db, 1, 10, "52998224725", "10");
        F::Colaborador(db, 1, 11, "11144477735", "11");
        F::Colaborador(db, 1, 12, "11144477735", "11");  // the same CPF and registration twice
        F::Colaborador(db, 1, 13, "39053344705", "TSVE", 721, "2023-03-01");
        lista_ = Create<TInconsistencias_VEK>(app.get());
    }
    ~ImportacaoFGTSDigitalTest() override { fs::remove_all(pasta_); }

    // Runs a whole import over pasta_ with a new importer each time, as the defaults say: monthly,
    // no company chosen, no competence chosen. The reference returned is to importacao_, so it
    // dies at the next call; read its flags before importing again.
    TImportacaoFGTSDigitalCSVDBMgr& Importa(bool anual = false, const std::string& empresa = "", int competencia = 0) {
        importacao_ = std::make_unique<TImportacaoFGTSDigitalCSVDBMgr>(db.Context(), app.get());
        // All the runs of a test report into the same list. The expectations after a second import
        // name only that import's messages, so a run is expected to start the list afresh.
        importacao_->SetInconsistencias_VEK(lista_);
        importacao_->SetArquivo(pasta_);
        importacao_->FAnual = anual;
        importacao_->FCodEmp = empresa;
        importacao_->FComp = competencia;
        importacao_->Execute();
        return *importacao_;
    }

    // The table's rows: "cpf|codcol|comp|type|base|baseRes|base13|baseInd|value|valueRes|value13|valueInd|fine|fineBase".
    std::vector<std::string> Tabela() {
        // Reads in a transaction of its own, apart from whatever the importer used.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // The order by makes the comparison with a literal list stable. The CPF is sorted as text,
        // so 111.444.777-35 comes before 529.982.247-25 whatever the order in the files.
        const DbRows rows = t.Query(
            "select BDCPFCOL, BDCODCOL, BDCOMPAPU, BDTIPODEP, BDBASEREMUNTOTAL, BDBASEREMUNTOTAL_RES, BDBASEREMUNTOTAL_13, "
            "BDBASEFGTS_IND, BDVALORFGTS, BDVALORFGTS_RES, BDVALORFGTS_13, BDVALORFGTS_IND, BDMULTA40, BDBMULTA40 "
            "from KPXF_EMP_FGTSDIG_TRAB order by BDCPFCOL, BDCODCOL, BDCOMPAPU, BDTIPODEP");
        std::vector<std::string> linhas;
        for (const DbRow& r : rows.rows) {
            std::string l;
            // Amounts show as AsString gives them: no trailing zeros and a decimal comma, so
            // 3.000,00 in a report is 3000 here and 0,08 stays 0,08.
            for (size_t i = 0; i < r.size(); ++i) l += (i ? "|" : "") + r[i].AsString();
            linhas.push_back(l);
        }
        return linhas;
    }

    fs::path pasta_;
    TInconsistencias_VEK* lista_ = nullptr;
    std::unique_ptr<TImportacaoFGTSDigitalCSVDBMgr> importacao_;
};

// The fields of one report line as the import's reader gives them.
std::vector<std::string> CamposDoRelatorio(const std::string& linha) {
    std::istringstream origem(linha);
    TLeitorDelimitado leitor(origem, "A_Trabalhadores.csv", TImportacaoFGTSDigitalCSVDBMgr::kFormatoArquivo,
                             TImportacaoFGTSDigitalCSVDBMgr::kLimitesTexto);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns the fields.
    EXPECT_TRUE(leitor.Proximo());
    return leitor.Campos();
}

TEST(RegistroTrabalhadorFGTSDigitalTest, FieldsCompetencesAndAmounts) {
    // The line mixes quoted and bare fields and ends without a semicolon after the last one, so
    // one record covers both ways of writing a field.
    const auto r = LerRegistroTrabalhadorFGTSDigital(CamposDoRelatorio(
        "\"529.982.247-25\";\"Ana\";\"10\";101;01/03/2023;11.222.333/0001-81;Sem Tomador;03/2024;03/2024;20/04/2024;"
        "Mensal;3.000,00;240,00;1,5;0,00;0,00;241,50;eSocial"));
    EXPECT_EQ(r.cpf, "529.982.247-25");
    EXPECT_EQ(r.categoria, 101);
    EXPECT_EQ(r.admissao, TDateTime_VEK::FromYmd(2023, 3, 1));
    // The text "Sem Tomador" reads as no contracting party; other tests put a name such as "Obra
    // 1" in the same place.
    EXPECT_FALSE(r.tomador);
    EXPECT_EQ(r.competencia, 202403);
    EXPECT_FALSE(r.anual);
    EXPECT_EQ(r.base, Currency::FromInteger(3000));
    EXPECT_EQ(r.valor, Currency::FromInteger(240));
    // The raw form counts ten-thousandths, so 1,5 is 15000. Comparing it raw avoids any floating
    // point.
    EXPECT_EQ(r.juros, Currency::FromRaw(15000));
    EXPECT_EQ(r.origem, "eSocial") << "the last field is kept even without its closing semicolon";

    // A competence is the number year * 100 + month. The 13th salary takes month 12, so "13o/2023"
    // style texts and "12/2023" both end in 202312, and only the separate annual flag tells them
    // apart. An empty text is 0, not an error.
    struct Caso {
        const char* competencia;
        int esperada;
    } casos[] = {{"03/2024", 202403}, {"13o/2024", 202412}, {"13o Salário/2023", 202312}, {"", 0}, {"12/2023", 202312}};
    for (const Caso& c : casos) EXPECT_EQ(LerCompetenciaFGTSDigital(c.competencia), c.esperada) << c.competencia;
    // In order: a month past 12, a month of one digit, the year first, and letters for the month.
    // Each has to throw rather than give a nearby number.
    for (const char* ruim : {"13/2024", "3/2024", "2024-03", "ab/2024"})
        EXPECT_THROW(LerCompetenciaFGTSDigital(ruim), EConvertError) << ruim;

    // A try block instead of EXPECT_THROW because the exception's field number is checked too. It
    // counts from 1: the amount 1,234.56, with comma and point swapped, is the twelfth field of
    // the line.
    try {
        LerRegistroTrabalhadorFGTSDigital(
            CamposDoRelatorio("1;Ana;10;101;01/03/2023;x;Sem Tomador;03/2024;;;Mensal;1,234.56;0;0;0;0;0;o;"));
        FAIL() << "read 1,234.56";
    } catch (const ECampoTrabalhadorFGTSDigital& e) {
        EXPECT_EQ(e.Campo(), 12);
    }
}

TEST_F(ImportacaoFGTSDigitalTest, ArchivesAndLooseFilesAreImportedAndMatchedWithThePayroll) {
    // The second member has a name that does not end in _Trabalhadores.csv and content that is no
    // report. It must be passed over without a message, as the single message expected below
    // shows.
    F::Zip(pasta_ / "relatorio.zip",
           {{"A_Trabalhadores.csv", F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00"),
                                                F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Mensal", "1.500,00", "120,00")})},
            {"A_Resumo.csv", "não é relatório de trabalhadores"}});
    // Caio's registration is spelled out as TSVE, category and start date, and must still find
    // employee 13, who is stored with "TSVE", 721 and 2023-03-01. The second record belongs to
    // nobody in the database.
    F::Grava(pasta_ / "B_Trabalhadores.csv",
             F::Arquivo({F::Linha("390.533.447-05", "Caio", "TSVE-721-inicio:01/03/2023", "03/2024", "Mensal", "800,00",
                                  "64,00", "Sem Tomador", F::kCnpjMascara, 721),
                         F::Linha("123.456.789-09", "Desconhecido", "99", "03/2024", "Mensal", "100,00", "8,00")}));
    auto& imp = Importa(false, "1", 202403);
    EXPECT_TRUE(imp.FExecutado);
    EXPECT_TRUE(imp.FImprimir);
    EXPECT_TRUE(imp.FEmpSelRel);
    // Bia matches two employees with equal CPF and registration, and the row goes to 12, the later
    // one. The unknown worker is stored all the same, with employee code 0.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{
                            "111.444.777-35|12|202403|Mensal|1500|0|0|0|120|0|0|0|0|0",
                            "123.456.789-09|0|202403|Mensal|100|0|0|0|8|0|0|0|0|0",
                            "390.533.447-05|13|202403|Mensal|800|0|0|0|64|0|0|0|0|0",
                            "529.982.247-25|10|202403|Mensal|3000|0|0|0|240|0|0|0|0|0"}));
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 3: Colaborador 123.456.789-09-Desconhecido da empresa Padaria Central não "
                                    "cadastrado no Sistema, por favor verifique o arquivo B_Trabalhadores.csv."}));
    EXPECT_FALSE(fs::exists(pasta_ / "A_Trabalhadores.csv")) << "the archive is not extracted into the person's folder";
}

TEST_F(ImportacaoFGTSDigitalTest, ASecondImportReplacesTheFirstByDocumentCompetenceAndType) {
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Mensal", "1.500,00", "120,00"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Rescisorio", "500,00", "40,00")}));
    Importa();
    // Same file name, so the first content is overwritten and the second import sees only Ana's
    // monthly record.
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.100,00", "248,00")}));
    Importa();
    // Bia's monthly row goes although the second file does not mention her: what is replaced is
    // the whole set of a document, competence and type, not single workers. Her 500 of termination
    // belongs to another type and stays.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"111.444.777-35|12|202403|Rescisão|0|500|0|0|0|40|0|0|0|0",
                                                  "529.982.247-25|10|202403|Mensal|3100|0|0|0|248|0|0|0|0|0"}))
        << "the monthly rows replaced, the termination row of a type absent from the second import kept";
}

TEST_F(ImportacaoFGTSDigitalTest, ContractingPartiesAddUpAndTerminationGroupsGather) {
    // Ana's two works add to 1000 + 2000 = 3000 of base and 80 + 160 = 240 of value in one monthly
    // row. Bia's three termination types fill different columns of a single row. Ana's termination
    // record comes last, away from her monthly ones, and must get a row of its own.
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "1.000,00", "80,00", "Obra 1"),
                         F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "2.000,00", "160,00", "Obra 2"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Rescisorio", "1.500,00", "120,00"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Multa Rescisoria", "6.000,00", "2.400,00"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Verba Indenizatoria", "1.500,00", "120,00"),
                         F::Linha("390.533.447-05", "Caio", "TSVE-721-inicio:01/03/2023", "03/2024", "Mensal", "1,00",
                                  "0,08", "Sem Tomador", F::kCnpjMascara, 721),
                         F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Rescisorio", "100,00", "8,00")}));
    Importa();
    // In the first row 1500 and 120 appear twice, once in the termination columns and once in the
    // indemnity ones. The fine is printed before its base, hence 2400 and then 6000.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{
                            "111.444.777-35|12|202403|Rescisão|0|1500|0|1500|0|120|0|120|2400|6000",
                            "390.533.447-05|13|202403|Mensal|1|0|0|0|0,08|0|0|0|0|0",
                            "529.982.247-25|10|202403|Mensal|3000|0|0|0|240|0|0|0|0|0",
                            "529.982.247-25|10|202403|Rescisão|0|100|0|0|0|8|0|0|0|0"}));
    // front() on an empty list would be invalid, but the message part of an EXPECT is evaluated
    // only when the check fails, and then the list has an entry.
    EXPECT_EQ(lista_->Count(), 0) << lista_->Textos().front();
}

TEST_F(ImportacaoFGTSDigitalTest, AnnualAndMonthlyFilesAreKeptApart) {
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")}));
    F::Grava(pasta_ / "B_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "13o/2024", "Mensal", "3.000,00", "240,00")}));
    Importa(true);
    // The annual record says "Mensal" in the file, yet it is stored as type 13º under 202412 with
    // its amounts in the 13th columns. The monthly file is refused whole and leaves one message.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"529.982.247-25|10|202412|13º|0|0|3000|0|0|0|240|0|0|0"}));
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 2: Não foi possível abrir o arquivo A_Trabalhadores.csv. Verifique o tipo de "
                                    "apuração e a competência do arquivo."}));
}

TEST_F(ImportacaoFGTSDigitalTest, BadLinesAreToldByLineAndColumnAndTheOthersGoIn) {
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "1.234", "98,72"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Mensal", "1,234.56", "98,76"),
                         F::Linha("111.444.777-35", "Bia", "11", "04/2024", "Mensal", "10,00", "0,80", "Sem Tomador",
                                  "99.999.999/0001-91"),
                         F::Linha("529.982.247-25", "Ana", "10", "04/2024", "Mensal", "10,00", "0,80")}));
    // A report with a heading and no records is accepted silently: only the two messages from the
    // first file are expected.
    F::Grava(pasta_ / "C_Trabalhadores.csv", std::string(F::kCabecalho) + "\r\n");
    auto& imp = Importa();
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"529.982.247-25|10|202403|Mensal|1234|0|0|0|98,72|0|0|0|0|0",
                                                  "529.982.247-25|10|202404|Mensal|10|0|0|0|0,8|0|0|0|0|0"}))
        << "1.234 is one thousand two hundred and thirty-four";
    const auto textos = lista_->Textos();
    ASSERT_EQ(textos.size(), 2u);
    // Only the part before the first " (" is compared, so the detail that follows may change
    // freely. If there were no " (", find would give npos and the whole text would be compared.
    EXPECT_EQ(textos[0].substr(0, textos[0].find(" (")),
              "Linha 3: Registro não importado, por favor verifique o arquivo A_Trabalhadores.csv. Campo: Base");
    EXPECT_EQ(textos[1], "Linha 4: Cnpj 99.999.999/0001-91 não cadastrado no Sistema, por favor verifique o arquivo "
                         "A_Trabalhadores.csv.");
    EXPECT_FALSE(imp.FImprimir) << "records of two competences";
}

// A record the table refuses (a name longer than it keeps) is told and left out of the worker's
// sums; the records after it add up without it.
TEST_F(ImportacaoFGTSDigitalTest, ARecordTheTableRefusesIsLeftOutOfTheWorkersSums) {
    const std::string longo(200, 'x');
    // The refused record is the middle one of three for the same row. Ana keeps 1000 + 500 = 1500
    // and 80 + 40 = 120; had the 2000 stayed in the running sum, the third record would have
    // written 3500.
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "1.000,00", "80,00", "Obra 1"),
                         F::Linha("529.982.247-25", longo, "10", "03/2024", "Mensal", "2.000,00", "160,00", "Obra 2"),
                         F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "500,00", "40,00", "Obra 3")}));
    Importa();
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"529.982.247-25|10|202403|Mensal|1500|0|0|0|120|0|0|0|0|0"}));
    const auto textos = lista_->Textos();
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0].substr(0, textos[0].find(" Campo:")),
              "Linha 3: Registro não importado, por favor verifique o arquivo A_Trabalhadores.csv.");
}

TEST_F(ImportacaoFGTSDigitalTest, NoReportFileAndAChosenCompanyAbsentAreTold) {
    // The folder is still empty here. The flag of this run is checked before the next Importa()
    // replaces the object behind the reference.
    auto& vazio = Importa(false, "", 202403);
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 1: Nenhum arquivo válido selecionado para importação! Verifique o diretório, e "
                                    "tente novamente!"}));
    EXPECT_FALSE(vazio.FImprimir);

    // Company 2 is registered, so what the second import has to notice is that the chosen company
    // appears in none of the files. It does not print then, although the file itself is readable.
    F::Empresa(db, 2, "45723174000110", "Confeitaria Sul");
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")}));
    auto& outra = Importa(false, "2", 202403);
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{"Linha 2: Empresa: 2-Confeitaria Sul não relacionado nos arquivos."}));
    EXPECT_FALSE(outra.FImprimir);
}

TEST_F(ImportacaoFGTSDigitalTest, UnsafeArchiveMembersAreRefusedByNameAndNothingIsWrittenOutside) {
    // All three members carry this same good report, so a refusal can come only from the member's
    // name, and the third one still gives its row.
    const std::string bom = F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")});
    F::Zip(pasta_ / "ataque.zip", {{"../x_Trabalhadores.csv", bom},
                                   {"/tmp/pm-absoluto_Trabalhadores.csv", bom},
                                   {"ok_Trabalhadores.csv", bom}});
    Importa();
    const auto textos = lista_->Textos();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "Linha 1: O arquivo \"../x_Trabalhadores.csv\" do pacote ataque.zip não foi importado: o nome "
                         "aponta para fora da pasta (\"..\").");
    EXPECT_EQ(textos[1], "Linha 1: O arquivo \"/tmp/pm-absoluto_Trabalhadores.csv\" do pacote ataque.zip não foi importado: "
                         "o nome é um caminho absoluto.");
    EXPECT_EQ(Tabela().size(), 1u);
    // This is where "../x_Trabalhadores.csv" would land if its name were joined to the folder.
    EXPECT_FALSE(fs::exists(pasta_.parent_path() / "x_Trabalhadores.csv"));
    EXPECT_FALSE(fs::exists("/tmp/pm-absoluto_Trabalhadores.csv"));
    // Listing the whole folder also catches members extracted inside it, under any name.
    std::vector<std::string> naPasta;
    for (const auto& e : fs::directory_iterator(pasta_)) naPasta.push_back(e.path().filename().string());
    EXPECT_EQ(naPasta, std::vector<std::string>{"ataque.zip"});
}

// A report of `mb` MB: Ana's record and blanks after it (a report that would import one row).
std::string RelatorioDe(size_t mb) {
    std::string texto = F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")});
    // The blanks follow the record, so the start stays a valid report. RelatorioDe(12) has 12 <<
    // 20 = 12582912 characters, nearly all equal, which a zip shrinks to very little.
    texto.resize(mb << 20, ' ');
    return texto;
}

// Archives that expand past the import's limits (32 MB an import, 16 MB a report) are refused and
// nothing is imported, not even a report placed beside them. When the members declare their
// sizes, nothing is written; when they declare 1000 bytes each, the extraction stops at the block
// that would pass the limit; either way the working folder never holds more and goes.
TEST_F(ImportacaoFGTSDigitalTest, AnArchiveThatExpandsPastTheLimitIsRefusedBeforeTheLimitIsWritten) {
    // The sizes in the cases are chosen around these two limits. If a limit changes, the test
    // stops here instead of checking cases that no longer cross it.
    ASSERT_EQ(TImportacaoFGTSDigitalCSVDBMgr::kLimitesZip.archiveBytes, 32u << 20);
    ASSERT_EQ(TImportacaoFGTSDigitalCSVDBMgr::kLimitesZip.memberBytes, 16u << 20);
    const fs::path temporaria = pasta_ / "tmp";
    const fs::path origem = pasta_ / "origem";
    fs::create_directories(temporaria);
    fs::create_directories(origem);
    const std::string tres = "Linha 1: O arquivo bomba.zip excede o limite de 32 MB descompactados: a importação não foi feita.";
    const std::string um = "Linha 1: O arquivo \"A_Trabalhadores.csv\" do pacote bomba.zip excede o limite de 16 MB "
                           "descompactados: a importação não foi feita.";
    struct Caso {
        const char* nome;
        std::vector<size_t> relatoriosMB;
        bool mente;  // every member declares 1000 bytes
        // A reference to one of the two strings above, which therefore have to outlive the table
        // of cases.
        const std::string& recusa;
        // The size limit each case crosses, and the most the working folder may hold. Three of 12
        // MB pass only the limit of the import, since 12 is under 16; one of 20 MB passes only the
        // limit of a report, since 20 is under 32.
        uintmax_t limite;
    } casos[] = {
        {"three of 12 MB, declared: 36 MB > 32 MB", {12, 12, 12}, false, tres, 32u << 20},
        {"three of 12 MB, declared 1000 bytes each", {12, 12, 12}, true, tres, 32u << 20},
        {"one of 20 MB, declared: 20 MB > 16 MB", {20}, false, um, 16u << 20},
        {"one of 20 MB, declared 1000 bytes", {20}, true, um, 16u << 20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::pair<std::string, std::string>> membros;
        for (size_t i = 0; i < c.relatoriosMB.size(); ++i)
            membros.push_back({std::string(1, static_cast<char>('A' + i)) + "_Trabalhadores.csv", RelatorioDe(c.relatoriosMB[i])});
        F::Zip(origem / "bomba.zip", membros);
        // The zip itself is tiny, so its size on disk cannot be what has it refused.
        ASSERT_LT(fs::file_size(origem / "bomba.zip"), 1u << 20);
        if (c.mente) DeclareUncompressedSizes(origem / "bomba.zip", 1000);
        // A good report beside the archive. The empty table below then shows that the refusal
        // drops the whole import, not just the archive.
        F::Grava(origem / "D_Trabalhadores.csv",
                 F::Arquivo({F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Mensal", "1.500,00", "120,00")}));
        uintmax_t pico = 0;
        {
            // The watched folder is not the one with the zip and the loose report, so each byte
            // counted is one the import wrote. Going out of scope, the watcher ends before TMPDIR
            // is put back.
            TmpDir tmpdir(temporaria);
            PicoDaPasta vigia(temporaria);
            // Set up by hand because Importa() reads pasta_, and here the files are in origem,
            // beside the working folder.
            importacao_ = std::make_unique<TImportacaoFGTSDigitalCSVDBMgr>(db.Context(), app.get());
            importacao_->SetInconsistencias_VEK(lista_);
            importacao_->SetArquivo(origem);
            importacao_->Execute();
            pico = vigia.Para();
        }
        EXPECT_EQ(lista_->Textos(), std::vector<std::string>{c.recusa});
        EXPECT_FALSE(importacao_->FExecutado);
        EXPECT_TRUE(importacao_->Recusada());
        EXPECT_TRUE(Tabela().empty());
        EXPECT_LE(pico, c.limite);
        if (!c.mente) {
            EXPECT_EQ(pico, 0u) << "refused by its declared sizes before a byte was written";
        }
        EXPECT_TRUE(fs::is_empty(temporaria)) << "the working folder went";
    }
}

// The archives of one import share the limit: the second that takes the total past it is refused
// with the ones before (1,5 MB + 0,75 MB = 2,25 MB > 2 MB).
TEST_F(ImportacaoFGTSDigitalTest, TheArchivesOfOneImportShareTheLimit) {
    // Each member is cut to 768 << 10 bytes, 0,75 MB, by dropping blanks from the end; the record
    // at the start is kept.
    F::Zip(pasta_ / "a.zip", {{"A_Trabalhadores.csv", RelatorioDe(1).substr(0, 768u << 10)},
                              {"B_Trabalhadores.csv", RelatorioDe(1).substr(0, 768u << 10)}});
    F::Zip(pasta_ / "b.zip", {{"C_Trabalhadores.csv", RelatorioDe(1).substr(0, 768u << 10)}});
    importacao_ = std::make_unique<TImportacaoFGTSDigitalCSVDBMgr>(db.Context(), app.get());
    importacao_->SetInconsistencias_VEK(lista_);
    importacao_->SetArquivo(pasta_);
    // Has to come before Execute(). The first number is the limit of a member and the second the
    // total: 0,75 MB is under 1 MB and a.zip alone holds 1,5 MB, so only adding b.zip crosses a
    // limit.
    importacao_->SetLimitesZip({1u << 20, 2u << 20});
    importacao_->Execute();
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 1: O arquivo b.zip, somado aos pacotes anteriores da pasta, excede o limite de "
                                    "2 MB descompactados: a importação não foi feita."}));
    EXPECT_TRUE(Tabela().empty());
}

// A report saved in Windows-1252 has its names read as the text they are; an empty report is
// told and the others go in.
TEST_F(ImportacaoFGTSDigitalTest, AReportInWindows1252IsReadAsTextAndAnEmptyOneIsTold) {
    F::Grava(pasta_ / "A_Trabalhadores.csv", "");
    // the headings' accents as the same code page writes them: Latin letters of U+00C0-U+00FF,
    // two bytes in UTF-8 (0xC3 and the letter's byte less 0x40), one in Windows-1252
    std::string cabecalho;
    const std::string_view utf8 = F::kCabecalho;
    // For example ç is C3 A7 in UTF-8: the C3 is skipped by the inner ++i and A7 + 40 gives E7,
    // its single byte in Windows-1252. Any other byte is copied as it is.
    for (size_t i = 0; i < utf8.size(); ++i)
        cabecalho += utf8[i] == '\xC3' ? static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40) : utf8[i];
    // The bytes 93 and 94 are curly quotes in Windows-1252 but control characters in Latin-1, so
    // the name expected below also tells these two code pages apart.
    F::Grava(pasta_ / "B_Trabalhadores.csv",
             cabecalho + "\r\n" +
                 F::Linha("529.982.247-25", "Jos\xE9 \x93Z\xE9\x94 Concei\xE7\xE3o", "10", "03/2024", "Mensal", "3.000,00",
                          "240,00") +
                 "\r\n");
    Importa();
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 1: O arquivo A_Trabalhadores.csv está vazio: o arquivo não foi importado."}));
    EXPECT_EQ(db.QueryValue("select BDNOMECOL from KPXF_EMP_FGTSDIG_TRAB").AsString(), "José “Zé” Conceição");
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"529.982.247-25|10|202403|Mensal|3000|0|0|0|240|0|0|0|0|0"}));
}

// A report over 16 MB or 100000 lines is refused by name before it is read whole; the others
// are imported.
TEST_F(ImportacaoFGTSDigitalTest, AReportOverTheLimitsIsRefusedByNameAndTheOthersGoIn) {
    ASSERT_EQ(TImportacaoFGTSDigitalCSVDBMgr::kLimitesArquivo.bytes, 16u << 20);
    ASSERT_EQ(TImportacaoFGTSDigitalCSVDBMgr::kLimitesArquivo.lines, 100000u);
    F::Grava(pasta_ / "A_Trabalhadores.csv", RelatorioDe(16) + " ");  // 16 MB and a byte
    // the heading, Ana's record and 99999 blank lines: 100001 lines
    std::string linhas = F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")});
    for (int i = 0; i < 99999; ++i) linhas += "\r\n";
    F::Grava(pasta_ / "B_Trabalhadores.csv", linhas);
    F::Grava(pasta_ / "C_Trabalhadores.csv", RelatorioDe(16));  // 16 MB: at the limit
    Importa();
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{
                                    "Linha 1: O arquivo A_Trabalhadores.csv excede o limite de 16 MB: o arquivo não foi "
                                    "importado.",
                                    "Linha 1: O arquivo B_Trabalhadores.csv excede o limite de 100000 linhas: o arquivo "
                                    "não foi importado."}));
    // The three files hold the same record, so this row alone cannot say which one was imported.
    // The two refusals above leave only C_Trabalhadores.csv.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"529.982.247-25|10|202403|Mensal|3000|0|0|0|240|0|0|0|0|0"}))
        << "the report at the limit imported";
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_obligations_monthly_ImportacaoFGTSDigitalTest {
namespace {

// The consult of the imported rows for an employee whose termination pays the previous month's
// FGTS with it: the previous competence's monthly row shows inside the termination row, and
// deleting that line takes exactly the two.
class ConsultaFGTSDigitalMesAnteriorTest : public ImportacaoFGTSDigitalTest {
protected:
    // Records a termination of company 1 with the flag that the previous month's FGTS is paid
    // along with it. The reference is a competence as year * 100 + month.
    void Termina(int colaborador, int referencia) {
        db.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDREFRESCISAO, BDCALCFGTSMESANT) values "
                   "(1, ?, 1, ?, 'TRUE')",
                   {colaborador, referencia});
    }
    // Each call selects anew with a manager of its own, so it shows the table as it is after a
    // deletion. The rows keep the consult's own order, which the tests expect with the latest
    // competence first.
    std::vector<std::string> Consulta() {
        TKPXF_EMP_FGTSDIG_TRABMGR mgr(db.Context(), nullptr, false);
        mgr.SelectConsulta();
        std::vector<std::string> linhas;
        for (mgr.First(); !mgr.Eof(); mgr.Next())
            linhas.push_back(mgr.FN("BDCODCOL").AsString() + "|" + mgr.FN("BDCOMPMMAA").AsString() + "|" +
                             mgr.FN("BDTIPODEP").AsString() + "|" + mgr.FN("BDBASEREMUNTOTAL").AsString() + "|" +
                             mgr.FN("BDVALORFGTS").AsString());
        return linhas;
    }
};

TEST_F(ConsultaFGTSDigitalMesAnteriorTest, JanuarysPreviousCompetenceIsDecemberAndItsMonthlyRowOnly) {
    // January is the hard month: 202401 - 1 would be 202400, while the previous competence is
    // 202312.
    Termina(10, 202401);
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "12/2023", "Mensal", "3.000,00", "240,00"),
                         F::Linha("529.982.247-25", "Ana", "10", "01/2024", "Rescisorio", "1.000,00", "80,00"),
                         F::Linha("529.982.247-25", "Ana", "10", "11/2023", "Mensal", "3.000,00", "240,00")}));
    Importa();
    // Adds a second row of 202312, this one of the 13th salary, which must not be taken for
    // December's monthly row. The annual import leaves the monthly rows of the first one in place.
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "13o/2023", "Mensal", "3.000,00", "240,00")}));
    Importa(true);
    // The first line is 1000 + 3000 = 4000 and 80 + 240 = 320.
    EXPECT_EQ(Consulta(), (std::vector<std::string>{"10|01/2024|Rescisão|4000|320", "10|12/2023|13º|3000|240",
                                                    "10|11/2023|Mensal|3000|240"}))
        << "December's monthly row inside January's termination row, the annual 13th row of 202312 apart";

    TKPXF_EMP_FGTSDIG_TRABMGR mgr(db.Context(), nullptr, false);
    mgr.SelectConsulta();
    // Deletes by the key of the row the manager stands on after the select, here the joined
    // January line: the termination row and December's monthly row, 2 in all.
    EXPECT_EQ(mgr.ExcluirItens(mgr.ChaveAtual()), 2);
    EXPECT_EQ(Consulta(), (std::vector<std::string>{"10|12/2023|13º|3000|240", "10|11/2023|Mensal|3000|240"}));
}

TEST_F(ConsultaFGTSDigitalMesAnteriorTest, WithoutTheFlagEachLineIsItsOwnRow) {
    // Two months in a row as above, but no termination is recorded, so nothing is joined and
    // deleting the first line takes 1 row.
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "02/2024", "Mensal", "3.000,00", "240,00"),
                         F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00")}));
    Importa();
    EXPECT_EQ(Consulta(), (std::vector<std::string>{"10|03/2024|Mensal|3000|240", "10|02/2024|Mensal|3000|240"}));
    TKPXF_EMP_FGTSDIG_TRABMGR mgr(db.Context(), nullptr, false);
    mgr.SelectConsulta();
    EXPECT_EQ(mgr.ExcluirItens(mgr.ChaveAtual()), 1);
    EXPECT_EQ(Consulta(), (std::vector<std::string>{"10|02/2024|Mensal|3000|240"}));
}

constexpr const char* kBancoDoFilho = "PM_FGTSDIG_BANCO";
constexpr const char* kPastaDoFilho = "PM_FGTSDIG_PASTA";
// The child and the parent must use the same two marks: this one for the point where the import is
// held, the next for its end.
constexpr const char* kNoMeio = "fgtsdigital-pela-metade";
constexpr const char* kFim = "fgtsdigital-concluida";

// The child: imports the folder named into the database named, as the filter screen does.
TEST(ImportacaoFGTSDigitalFilho, Importa) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* pasta = std::getenv(kPastaDoFilho);
    // In an ordinary run of the suite the variables are not set and this is skipped; only the
    // interruption test sets them.
    if (banco == nullptr || pasta == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = ChildSettings(banco);
    MidwayHold parada(settings, kNoMeio);
    ChildScreenHost filho(settings, {});
    TImportacaoFGTSDigitalCSVDBMgr importacao(filho.db, filho.app.get());
    importacao.SetInconsistencias_VEK(Create<TInconsistencias_VEK>(filho.app.get()));
    importacao.SetArquivo(pasta);
    importacao.Execute();
    // Reached only if the import ran to its end, so the mark printed next means that the kill came
    // too late. std::endl flushes it at once.
    parada.Release();
    std::cout << kFim << std::endl;
}

// Adds nothing to the fixture; it gives the interruption test a suite name of its own.
class ImportacaoFGTSDigitalInterrompidaTest : public ImportacaoFGTSDigitalTest {};

// Killed while it writes the second file, the import leaves the first file whole and nothing of
// the second; imported again, the table is as one clean import makes it.
TEST_F(ImportacaoFGTSDigitalInterrompidaTest, AKilledImportLeavesWholeFilesAndAnotherImportCompletesIt) {
    F::Grava(pasta_ / "A_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2024", "Mensal", "3.000,00", "240,00"),
                         F::Linha("111.444.777-35", "Bia", "11", "03/2024", "Mensal", "1.500,00", "120,00")}));
    F::Grava(pasta_ / "B_Trabalhadores.csv",
             F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "04/2024", "Mensal", "3.100,00", "248,00"),
                         F::Linha("390.533.447-05", "Caio", "TSVE", "04/2024", "Mensal", "800,00", "64,00", "Sem Tomador",
                                  F::kCnpjMascara, 721),
                         F::Linha("111.444.777-35", "Bia", "11", "04/2024", "Mensal", "1.600,00", "128,00")}));
    // A clean run gives the reference: 2 rows of March and 3 of April. The table is then emptied
    // so that the killed run starts from nothing.
    Importa();
    const std::vector<std::string> inteira = Tabela();
    ASSERT_EQ(inteira.size(), 5u);
    db.Execute("delete from KPXF_EMP_FGTSDIG_TRAB");

    // The runs' temporary folders.
    const fs::path temporaria = db.Folder() / "tmp";
    fs::create_directories(temporaria);
    auto PastasDeTrabalho = [&] {
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(temporaria))
            if (e.path().filename().string().starts_with("pm-fgtsdigital-")) nomes.push_back(e.path().filename().string());
        return nomes;
    };
    // Comes before the trigger, which uses G_PROGRESSO and T_TRAVA; neither is created in this
    // test.
    MidwayHold::Prepare(db);
    db.Execute("create sequence G_LINHAS");
    // Stops the import inside the second file: Ana's April row is in, Caio's has just been
    // inserted and Bia's is still to come. A generator keeps its value outside transactions, so
    // the step of G_PROGRESSO can be seen from another connection before any commit, and G_LINHAS
    // lets only the first such row stop. The update then waits while another transaction holds
    // T_TRAVA.
    db.Execute("create trigger T_ESPERA for KPXF_EMP_FGTSDIG_TRAB after insert as declare x bigint; begin "
               "if (new.BDCPFCOL = '390.533.447-05' and gen_id(G_LINHAS, 1) = 1) then begin "
               "x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    // Closed before the child opens the same database; Tabela() and later calls ask for the
    // context again.
    db.CloseContext();
    {
        // The child is this same executable, found through /proc/self/exe and limited by the
        // filter to the one test that imports. Its TMPDIR points to the folder checked below, so
        // what the killed run leaves can be counted.
        ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ImportacaoFGTSDigitalFilho.*"},
                           {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                             std::string(kPastaDoFilho) + "=" + pasta_.string(), SeparateEngineLock(),
                             "TMPDIR=" + temporaria.string()}});
        ASSERT_TRUE(MidwayHold::KillAt(filho, kNoMeio, kFim));
    }
    // Ana's April row had been inserted when the child died, but its transaction was never
    // committed, so nothing of April remains.
    EXPECT_EQ(Tabela(), (std::vector<std::string>{"111.444.777-35|12|202403|Mensal|1500|0|0|0|120|0|0|0|0|0",
                                                  "529.982.247-25|10|202403|Mensal|3000|0|0|0|240|0|0|0|0|0"}))
        << "the first file whole, nothing of the second";
    ASSERT_EQ(PastasDeTrabalho().size(), 1u) << "the killed run left its working folder";
    // Another run's folder, alive (its mark locked), stays.
    fs::create_directory(temporaria / "pm-fgtsdigital-vivo");
    // An flock belongs to the open file, not to the process. The import below opens the mark for
    // itself and so finds it locked, even though this same process holds it. The descriptor must
    // stay open until that import ends.
    const int viva = ::open((temporaria / "pm-fgtsdigital-vivo" / ".em-uso").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(viva, LOCK_EX | LOCK_NB), 0);
    db.Execute("drop trigger T_ESPERA");
    {
        // this process's runs work in the same temporary folder for one import
        TmpDir tmpdir(temporaria);
        Importa();
    }
    ::close(viva);
    // March is replaced and April goes in whole: the same 5 rows as the clean run, none doubled.
    EXPECT_EQ(Tabela(), inteira);
    EXPECT_EQ(PastasDeTrabalho(), std::vector<std::string>{"pm-fgtsdigital-vivo"})
        << "the next run removed the folder left behind, not the live one";
}

}  // namespace
}  // namespace
}  // namespace pm
