// The health-plan apportionment killed with SIGKILL in the middle of its run, as a crash or a
// power cut would stop it: every calculation keeps either its lines of before or its new ones,
// whole, and the next run completes the month.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "entries/RateioUnits.h"
#include "entries/TfrProcessoPlanoSaude.h"
#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestDatabase.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_entries_PlanoSaudeInterrompidoTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBancoDoFilho = "PM_PLANO_SAUDE_BANCO";
constexpr const char* kFim = "plano-saude-concluido";
constexpr std::string_view kNovas = "novas ";
constexpr int kColaboradores = 300;
constexpr const char* kInformacao =
    "Este processo realiza o rateio de valores dos convênios de planos de saúde configurados para utilizarem o "
    "parâmetro de \"^Mensalidade por fórmula\".\n"
    "^Então, antes de fazer esse processo verifique as configurações dos convênios de planos de saúde.";

// The child's own connection counts the calculations whose new holder line (360,00) is stored.
class RelatoNovas {
public:
    explicit RelatoNovas(const ConnectionSettings& settings) : observador_([this, settings] { Observa(settings); }) {}
    ~RelatoNovas() {
        fim_ = true;
        observador_.join();
    }

private:
    void Observa(const ConnectionSettings& settings) {
        DbContext banco(settings);
        int64_t dito = 0;
        for (bool ultimo = false; !ultimo;) {
            ultimo = fim_;
            Transaction t(banco.Connection(), DbContext::ReadOptions());
            const int64_t novas = t.Query("select count(*) from KPXF_EMP_TVERBAFN_DET where BDCODVER = 801 and BDVALVFND = 360")
                                      .rows[0][0]
                                      .AsInt64();
            t.Commit();
            if (novas != dito) std::cout << kNovas << novas << std::endl;
            dito = novas;
            if (!ultimo) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> fim_ = false;
    std::thread observador_;
};

TEST(PlanoSaudeFilho, RateiaOsConvenios) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    test::ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true}, .units = RateioUnits(), .empresa = 1,
                                           .referencia = 202603, .rights = false});
    const RelatoNovas relato(settings);
    filho.dialogs.Expect(TMsgDlgType::mtInformation, kInformacao);
    auto* tela = dynamic_cast<TfrProcessoPlanoSaude*>(filho.classes.CreateInstance("TfrProcessoPlanoSaude", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true);
    tela->edCODEMP->SetText("1");
    tela->edCompetenciaInicial->SetData_AnoMesBD(202603);
    ASSERT_TRUE(tela->ExecutaProcesso());
    std::cout << kFim << std::endl;
}

test::ChildProcess Filho(const fs::path& arquivo, std::vector<std::string> ambiente = {}) {
    ambiente.insert(ambiente.end(),
                    {"HOME=" + arquivo.parent_path().string(), std::string(kBancoDoFilho) + "=" + arquivo.string()});
    return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=PlanoSaudeFilho.RateiaOsConvenios"},
                              {std::move(ambiente)});
}

// Per employee: his lines, and his holder line's value.
using Estado = std::map<int, std::pair<int, Currency>>;

Estado Le(const fs::path& arquivo) {
    ConnectionSettings settings;
    settings.database = arquivo.string();
    DbContext banco(settings);
    Transaction t(banco.Connection(), DbContext::ReadOptions());
    Estado estado;
    for (const DbRow& l : t.Query("select BDCODCOL, count(*), max(case when BDCODVER = 801 then BDVALVFND end), "
                                  "sum(case when BDCODVER = 802 then BDVALVFND end) from KPXF_EMP_TVERBAFN_DET group by 1")
                              .rows) {
        estado[l[0].AsInt32()] = {l[1].AsInt32(), l[2].AsCurrency()};
        // the dependants' lines add up to the verba, old or new
        EXPECT_TRUE(l[3].AsCurrency() == Currency::Parse("560,01") || l[3].AsCurrency() == Currency::Parse("600"))
            << "employee " << l[0].AsInt32() << ": " << l[3].AsCurrency().ToString();
    }
    t.Commit();
    return estado;
}

bool Completa(const fs::path& arquivo) {
    test::ChildProcess filho = Filho(arquivo);
    EXPECT_EQ(filho.Wait(), 0) << filho.Output();
    return filho.Output().find(kFim) != std::string::npos;
}

TEST(PlanoSaudeInterrompidoTest, EachCalculationKeepsItsOldLinesOrItsNewOnes) {
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    db.Execute("insert into TEMPRESAS (BDCODEMP) values (1)");
    for (int verba = 801; verba <= 804; ++verba)
        db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDATIVOVER) values "
                   "(?, 'Plano', ?, 1, 'TRUE') matching (BDCODVER)",
                   {verba, "1.020.0." + std::to_string(verba - 800)});
    db.Execute("insert into KPXM_TOPERADORA_SAUDE (BDCODOPERADORA, BDRAZAOSOCIAL) values (3, 'Saúde Boa S.A.')");
    db.Execute("insert into KPXM_EMP_TCONVENIO_SAUDE (BDCODEMP, BDCODCONVENIO, BDCODOPERADORA, BDMENSFORMULA, "
               "BDCODVERTITMENS, BDCODVERDEPMENS, BDCODVERTITCOP, BDCODVERDEPCOP) values (1, 7, 3, 'TRUE', 801, 802, 803, 804)");
    db.Execute("insert into KPXM_EMP_TPLANO_CONVSAU (BDCODEMP, BDCODCONVENIO, BDCODPLACONVSAU) values (1, 7, 2)");
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        for (int c = 1; c <= kColaboradores; ++c) {
            t.Execute("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCONTRCOL, BDDATAADMCOL) values (1, ?, 0, '2020-01-02')",
                      {c});
            t.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, ?, 202603)", {c});
            for (const auto& [dependente, valor] : {std::pair{0, 350}, std::pair{1, 280}, std::pair{2, 280}})
                t.Execute("insert into KPXM_EMP_TBENEF_CONVSAU (BDCODEMP, BDCODCOL, BDCODDPN, BDCODCONVENIO, BDCODPLACONVSAU, "
                          "BDVALORPLANO, BDDATAINICIO) values (1, ?, ?, 7, 2, ?, '2026-01-01')",
                          {c, dependente, Currency::FromInteger(valor)});
            t.Execute("insert into KPXM_EMP_COPAR_DEP (BDCODEMP, BDCODCOL, BDREFERENCIA, BDITEM, BDCODDPN, BDCODCONVENIO, "
                      "BDCODPLACONVSAU, BDVALORCOPAR) values (1, ?, 202603, 1, 2, 7, 2, 45.37)",
                      {c});
            for (const auto& [verba, valor] : {std::pair{801, "350"}, std::pair{802, "560,01"}, std::pair{804, "45,37"}})
                t.Execute("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, ?, 202603, "
                          "?, ?)",
                          {c, verba, Currency::Parse(valor)});
        }
        t.Commit();
    }
    db.CloseContext();
    const fs::path base = db.Path();
    ASSERT_TRUE(Completa(base));
    {
        ConnectionSettings settings;
        settings.database = base.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), banco.WriteOptions());
        t.Execute("update KPXF_EMP_TVERBAFN set BDVALVFN = 360 where BDCODVER = 801");
        t.Execute("update KPXF_EMP_TVERBAFN set BDVALVFN = 600 where BDCODVER = 802");
        t.Commit();
    }
    const Estado antes = Le(base);
    ASSERT_EQ(antes.size(), static_cast<size_t>(kColaboradores));
    for (const auto& [colaborador, estado] : antes) ASSERT_EQ(estado, std::pair(4, Currency::FromInteger(350)));

    const fs::path arquivo = db.Folder() / "interrompido.fdb";
    fs::copy_file(base, arquivo, fs::copy_options::overwrite_existing);
    {
        test::ChildProcess filho = Filho(arquivo, {test::SeparateEngineLock()});
        bool chegou = false;
        while (!chegou && filho.ReadUntil(kNovas).ends_with(kNovas)) chegou = std::atoi(filho.ReadLine().c_str()) >= 10;
        ASSERT_TRUE(chegou) << filho.Output();
        filho.Kill(SIGKILL);
        filho.Wait();
        EXPECT_EQ(filho.Output().find(kFim), std::string::npos) << "the kill came after the run's end";
    }
    const Estado achado = Le(arquivo);
    ASSERT_EQ(achado.size(), static_cast<size_t>(kColaboradores)) << "no calculation lost its lines";
    int novas = 0;
    for (const auto& [colaborador, estado] : achado) {
        EXPECT_EQ(estado.first, 4) << "employee " << colaborador << " stored in part";
        EXPECT_TRUE(estado.second == Currency::FromInteger(350) || estado.second == Currency::FromInteger(360))
            << "employee " << colaborador;
        novas += estado.second == Currency::FromInteger(360) ? 1 : 0;
    }
    EXPECT_GE(novas, 10);
    EXPECT_LT(novas, kColaboradores);
    ASSERT_TRUE(Completa(arquivo));
    for (const auto& [colaborador, estado] : Le(arquivo))
        EXPECT_EQ(estado, std::pair(4, Currency::FromInteger(360))) << "employee " << colaborador;
    fs::remove(arquivo);
}

}  // namespace
}  // namespace
}  // namespace pm
