// The import of services killed in its middle, as a program dies (kill -9).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <tuple>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_entries_ImportacaoServicosInterrompidaTest {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Runs the services import in a second process, kills it midway and compares what is left in the
// database with a complete import of the same file. The fixture writes the CSV, and the main test
// first imports it whole and keeps the result as the reference. It then empties the tables, adds a
// trigger that stops the import at a chosen row, and starts this same test binary again with only
// the child test selected. The environment variables below hand the child its database and file;
// without them it skips itself.
constexpr const char* kBancoDoFilho = "PM_IMPORTACAO_BANCO";
constexpr const char* kArquivoDoFilho = "PM_IMPORTACAO_ARQUIVO";
constexpr const char* kNoMeio = "importacao-pela-metade";
constexpr const char* kFim = "importacao-concluida";
// The trigger stops at service 2 of contributor 3, so there must be at least 3 contributors and 2
// services each. More than 8 services would break the dates, built as "0" plus the service number
// plus 1.
constexpr int kTerceiros = 6, kServicos = 5;

// The child: imports the file named into the database named, as the import screen does.
TEST(ImportacaoServicosFilho, Importa) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* arquivo = std::getenv(kArquivoDoFilho);
    if (banco == nullptr || arquivo == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = ChildSettings(banco);
    // Set up before the import starts, since the trigger can stop the import at any moment after
    // that; released only once Importa has returned.
    MidwayHold parada(settings, kNoMeio);
    DbContext db(settings);
    const auto r = TImportacaoLanServTercCSVMgr(db, 7).Importa(arquivo);
    parada.Release();
    // std::endl flushes each line, so the process reading this output gets it at once.
    std::cout << "importados " << r.importados << std::endl << kFim << std::endl;
}

// Per service, its value, net and number of verbas; services stored without a calculation count
// with a net of -1.
using Estado = std::map<std::pair<int, int>, std::tuple<Currency, Currency, int>>;

Estado Le(TestDatabase& db) {
    Estado estado;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // The left join keeps a service whose calculation is missing; an inner join would hide just
    // the half-stored service the test looks for.
    const DbRows linhas = t.Query(
        "select S.BDCODTER, S.BDCODSERV, S.BDVALORSERV, coalesce(C.BDLIQUIDO, -1), (select count(*) from "
        "KPXF_BASE_CALC_TERC_VERBAS V where V.BDCODEMP = S.BDCODEMP and V.BDCODTER = S.BDCODTER and V.BDCODSERV = S.BDCODSERV) "
        "from KPX_BASE_TSERVTERC S left join KPXF_BASE_CALC_TERC C on C.BDCODEMP = S.BDCODEMP and C.BDCODTER = S.BDCODTER and "
        "C.BDCODSERV = S.BDCODSERV");
    for (const DbRow& l : linhas.rows)
        estado[{l[0].AsInt32(), l[1].AsInt32()}] = {l[2].AsCurrency(), l[3].AsCurrency(), l[4].AsInt32()};
    return estado;
}

class ImportacaoServicosInterrompidaTest : public ::testing::Test, public AutonomoFixture {
protected:
    ImportacaoServicosInterrompidaTest() {
        banco.Insert("TCIDADE", {{"BDCODCID", 3550308}, {"BDNOMCID", "São Paulo"}});
        for (int terceiro = 1; terceiro <= kTerceiros; ++terceiro) Terceiro(terceiro);
        arquivo_ = banco.Folder() / "servicos.csv";
        std::ofstream csv(arquivo_);
        // Service 1 gives "02/03/2026" and 900 + 150 = 1050,00, service 5 "06/03/2026" and
        // 1650,00. The values differ within a contributor, so mixed-up services would show.
        for (int terceiro = 1; terceiro <= kTerceiros; ++terceiro)
            for (int servico = 1; servico <= kServicos; ++servico)
                csv << "1;" << terceiro << ';' << 1000 + servico << ";0" << servico + 1 << "/03/2026;08:00;0" << servico + 1
                    << "/03/2026;" << 900 + 150 * servico << ",00;3550308\n";
    }
    ChildProcess Filho() {
        return ChildProcess(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ImportacaoServicosFilho.*"},
                            {{"HOME=" + banco.Folder().string(), std::string(kBancoDoFilho) + "=" + banco.Path(),
                              std::string(kArquivoDoFilho) + "=" + arquivo_.string(), SeparateEngineLock()}});
    }

    fs::path arquivo_;
};

// Killed while it writes the 12th service, the import leaves the 11 before it each with its whole
// calculation, as the import of the whole file stores them, and nothing of the 12th.
TEST_F(ImportacaoServicosInterrompidaTest, AKilledImportLeavesEachServiceWithItsCalculationOrAbsent) {
    {
        TImportacaoLanServTercCSVMgr importacao(banco.Context(), 7);
        ASSERT_EQ(importacao.Importa(arquivo_).importados, kTerceiros * kServicos);
    }
    const Estado inteiro = Le(banco);
    // Emptied so that whatever is read after the kill was stored by the child alone.
    banco.Execute("delete from KPXF_BASE_CALC_TERC_VERBAS");
    banco.Execute("delete from KPXF_EMP_MV_AUT_CALC");
    banco.Execute("delete from KPXF_BASE_CALC_TERC");
    banco.Execute("delete from KPX_BASE_TSERVTERC");

    MidwayHold::Prepare(banco);
    banco.Execute("create sequence G_LINHAS");
    banco.Execute("create trigger T_ESPERA for KPXF_BASE_CALC_TERC_VERBAS after insert as declare x bigint; begin "
                  "if (new.BDCODTER = 3 and new.BDCODSERV = 2 and gen_id(G_LINHAS, 1) = 1) then begin "
                  "x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    banco.CloseContext();
    {
        ChildProcess filho = Filho();
        // The child prints kFim only after the whole import, which tells a finished run from one
        // caught midway.
        ASSERT_TRUE(MidwayHold::KillAt(filho, kNoMeio, kFim));
    }
    const Estado achado = Le(banco);
    EXPECT_EQ(achado.size(), static_cast<size_t>(2 * kServicos + 1)) << "the lines before the one killed";
    for (const auto& [chave, valores] : achado)
        EXPECT_EQ(valores, inteiro.at(chave)) << "service " << chave.first << "/" << chave.second << " stored in part";
    EXPECT_EQ(achado.count({3, 2}), 0u);
}

}  // namespace
}  // namespace
}  // namespace pm
