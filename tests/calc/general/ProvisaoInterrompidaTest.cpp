// The 13th-salary accrual over three companies killed with SIGKILL in the middle of its run, as a
// crash or a power cut would stop it: every employee keeps either his accrual of before or his
// new one, whole, and the next run completes the month.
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
#include <utility>

#include "CalculoGeralTest.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_calc_general_ProvisaoInterrompidaTest {
namespace {

namespace fs = std::filesystem;

// The child's database: set, this binary runs the accrual unattended on it.
constexpr const char* kBancoDoFilho = "PM_PROVISAO_BANCO";
constexpr const char* kFim = "provisao-concluida";
// What the child says each time more employees have their new accrual stored: "novas N".
constexpr std::string_view kNovas = "novas ";
// The new balance of March: 3/12 of 3.600,00.
constexpr const char* kSaldoNovo = "900";

// A connection of the child's own counts the new balances stored (what others see of the run) and
// says each new count, so that the parent kills the run where it is.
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
            const int64_t novas = t.Query("select count(*) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202603 and "
                                          "BDLINHAP13 = 5 and BDVLR13SALP13 = ?",
                                          {Currency::Parse(kSaldoNovo)})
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

TEST(ProvisaoFilho, ApuraAsEmpresasSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    test::ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true},
                                           .units = CalculoGeralUnits(),
                                           .empresa = 1,
                                           .referencia = 202603,
                                           .rights = false});
    const RelatoNovas relato(settings);
    auto* tela = dynamic_cast<TfrProcessoProvisao13Salario*>(
        filho.classes.CreateInstance("TfrProcessoProvisao13Salario", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true);
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1-3").Fill("edReferencia", "03/2026").Tick("clbGrupoClasses", "Não informado", true);
    ASSERT_TRUE(tela->ExecutaProcesso());
    std::cout << kFim << std::endl;
}

test::ChildProcess Filho(const fs::path& arquivo, std::vector<std::string> ambiente = {}) {
    ambiente.insert(ambiente.end(),
                    {"HOME=" + arquivo.parent_path().string(), std::string(kBancoDoFilho) + "=" + arquivo.string()});
    return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                              {"--gtest_filter=ProvisaoFilho.ApuraAsEmpresasSemAssistencia"}, {std::move(ambiente)});
}

class ProvisaoInterrompidaTest : public test::CalculoGeralTest {
protected:
    // Per employee (company * 1000 + code): his rows of March and his balance.
    using Estado = std::map<int, std::pair<int, Currency>>;

    static Estado Le(const fs::path& arquivo) {
        ConnectionSettings settings;
        settings.database = arquivo.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), DbContext::ReadOptions());
        Estado estado;
        for (const DbRow& l : t.Query("select BDCODEMP * 1000 + BDCODCOL, count(*), max(case when BDLINHAP13 = 5 then "
                                      "BDVLR13SALP13 end) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202603 group by 1")
                                  .rows)
            estado[l[0].AsInt32()] = {l[1].AsInt32(), l[2].AsCurrency()};
        t.Commit();
        return estado;
    }
    static bool Completa(const fs::path& arquivo) {
        test::ChildProcess filho = Filho(arquivo);
        EXPECT_EQ(filho.Wait(), 0) << filho.Output();
        return filho.Output().find(kFim) != std::string::npos;
    }
};

// Three companies of 200 employees accrued at 3.000,00 (balance 750,00), then raised to 3.600,00
// (900,00). The run commits at each company and each ten employees; it is killed once its first
// batch landed and again once half of it did.
TEST_F(ProvisaoInterrompidaTest, EachEmployeeKeepsHisOldAccrualOrHisNewOne) {
    for (int empresa = 1; empresa <= 3; ++empresa) {
        Empresa(empresa, 200);
        Taxas(empresa);
    }
    db.CloseContext();
    const fs::path base = db.Path();
    ASSERT_TRUE(Completa(base));
    {
        ConnectionSettings settings;
        settings.database = base.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), banco.WriteOptions());
        t.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = 3600");
        t.Commit();
    }
    const Estado antes = Le(base);
    ASSERT_EQ(antes.size(), 600u);
    for (const auto& [colaborador, estado] : antes) ASSERT_EQ(estado, std::pair(3, Currency::Parse("750")));

    for (int alvo : {10, 300}) {
        SCOPED_TRACE("killed once " + std::to_string(alvo) + " new balances were stored");
        const fs::path arquivo = db.Folder() / "interrompido.fdb";
        fs::copy_file(base, arquivo, fs::copy_options::overwrite_existing);
        {
            // No one else has the file open while it runs: a kill inside the engine keeps its locks to itself.
            test::ChildProcess filho = Filho(arquivo, {test::SeparateEngineLock()});
            bool chegou = false;
            while (!chegou && filho.ReadUntil(kNovas).ends_with(kNovas)) chegou = std::atoi(filho.ReadLine().c_str()) >= alvo;
            ASSERT_TRUE(chegou) << filho.Output();
            filho.Kill(SIGKILL);
            filho.Wait();
            EXPECT_EQ(filho.Output().find(kFim), std::string::npos) << "the kill came after the run's end";
        }
        const Estado achado = Le(arquivo);
        ASSERT_EQ(achado.size(), 600u) << "no one lost his accrual";
        int novas = 0;
        for (const auto& [colaborador, estado] : achado) {
            EXPECT_EQ(estado.first, 3) << "employee " << colaborador << " stored in part";
            EXPECT_TRUE(estado.second == Currency::Parse("750") || estado.second == Currency::Parse(kSaldoNovo))
                << "employee " << colaborador << ": " << estado.second.ToString();
            novas += estado.second == Currency::Parse(kSaldoNovo) ? 1 : 0;
        }
        EXPECT_GE(novas, alvo);
        EXPECT_LT(novas, 600);
        ASSERT_TRUE(Completa(arquivo));
        for (const auto& [colaborador, estado] : Le(arquivo))
            EXPECT_EQ(estado, std::pair(3, Currency::Parse(kSaldoNovo))) << "employee " << colaborador;
        fs::remove(arquivo);
    }
}

}  // namespace
}  // namespace
}  // namespace pm
