#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "CalculoGeralTest.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/ChildProcess.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The child's database: set, this binary runs the month unattended on it (the run a task makes).
constexpr const char* kBancoDoFilho = "PM_CALCULO_GERAL_BANCO";
constexpr const char* kFim = "calculo-geral-concluido";
// Which run the child makes: the index of kTipos.
constexpr const char* kTipoDoFilho = "PM_CALCULO_GERAL_TIPO";

// A general run, the competence it is made for and the stored calculation it leaves per employee.
struct TTipoCalculoGeral {
    const char* tela;
    const char* competencia;
    const char* cabecalho;
    const char* verbas;
    const char* chave;
};
const TTipoCalculoGeral kTipos[] = {
    {"TfrCalculoGeralFolhaNormal", "03/2026", "KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "BDREFFN"},
    {"TfrCalculoGeral13Salario", "12/2026", "KPXF_EMP_T13SAL", "KPXF_EMP_TVERBA13", "BDREF13"},
};

TEST(CalculoGeralFilho, CalculaOMesSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const TTipoCalculoGeral& tipo = kTipos[std::atoi(std::getenv(kTipoDoFilho))];
    ConnectionSettings settings;
    settings.database = banco;
    DbContext db(settings);
    ScriptedDialogs dialogs;
    TClassRegistry classes;
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    THostContext host;
    host.SetUsuario({1, "Tarefa", true});
    host.SetDb(&db);
    host.SetDialogs(&dialogs);
    host.SetClasses(&classes);
    host.SetEmpresa(1);
    host.SetWP_REFERENCIA(202603);
    TOwnedPtr<TApplication> app = CreateUnowned<TApplication>();
    AttachHost(*app, host);
    auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(classes.CreateInstance(tipo.tela, app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true);
    FormDriver d(*tela);
    d.Fill("edReferencia", tipo.competencia).Check("ckCalcularDemitidos", true);
    ASSERT_TRUE(tela->ExecutaProcesso());
    std::cout << kFim << std::endl;
}

class CalculoGeralInterrompidoTest : public test::CalculoGeralTest, public ::testing::WithParamInterface<int> {
protected:
    const TTipoCalculoGeral& Tipo() const { return kTipos[GetParam()]; }

    // Per stored employee, its net pay, number of verbas and termination events asked for.
    using Estado = std::map<int, std::tuple<Currency, int, int>>;

    Estado Le(const fs::path& arquivo) const {
        ConnectionSettings settings;
        settings.database = arquivo.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), DbContext::ReadOptions());
        const std::string cabecalho = Tipo().cabecalho, verbas = Tipo().verbas, chave = Tipo().chave;
        const std::string mesma = "V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V." + chave + " = F." + chave;
        Estado estado;
        for (const DbRow& l : t.Query("select F.BDCODCOL, F.BDLIQUIDO, (select count(*) from " + verbas + " V where " +
                                          mesma + "), (select count(*) from KPX_ESOCIAL_TARQUIVO E where E.BDCODEMP = "
                                          "F.BDCODEMP and E.BDCODCOL = F.BDCODCOL and E.BDCODTIPO in (?, ?)) from " +
                                          cabecalho + " F",
                                      {kEvtS2299, kEvtS2399})
                                  .rows)
            estado[l[0].AsInt32()] = {l[1].AsCurrency(), l[2].AsInt32(), l[3].AsInt32()};
        const int orfas = t.Query("select count(*) from " + verbas + " V where not exists (select 1 from " + cabecalho +
                                  " F where " + mesma + ")")
                              .rows[0][0]
                              .AsInt32();
        EXPECT_EQ(orfas, 0) << "verbas of an employee whose calculation was not stored";
        t.Commit();
        return estado;
    }

    test::ChildProcess Filho(const fs::path& arquivo) {
        return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                                  {"--gtest_filter=CalculoGeralFilho.CalculaOMesSemAssistencia"},
                                  {{"HOME=" + arquivo.parent_path().string(), std::string(kBancoDoFilho) + "=" + arquivo.string(),
                                   std::string(kTipoDoFilho) + "=" + std::to_string(GetParam())}});
    }

    // One employee in seven more dismissed in the month, so that every batch has some whose
    // payroll must land with its termination event.
    void Demissoes(const TDemoResumo& demo) {
        const TDateTime_VEK data = TDateTime_VEK::FromYmd(2026, 3, 20);
        for (int colaborador = 7; colaborador < demo.colaboradores; colaborador += 7)
            db.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO, "
                       "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDDATANOTIF, BDDATAAVPREVIO, BDCALCFGTSMESANT) "
                       "values (?, ?, 1, ?, ?, ?, ?, ?, ?, 'FALSE')",
                       {demo.empresa, colaborador, data, kCompetencia, data.AddDays(10), kCompetencia, data, data});
    }

    // The child's run to its end; false when it did not say it finished.
    bool Completa(const fs::path& arquivo) {
        test::ChildProcess filho = Filho(arquivo);
        const int saida = filho.Wait();
        EXPECT_EQ(saida, 0) << filho.Output();
        return filho.Output().find(kFim) != std::string::npos;
    }
};

TEST_P(CalculoGeralInterrompidoTest, AKilledRunLeavesEachEmployeeWholeOrAbsentAndTheNextRunCompletesTheMonth) {
    const TDemoResumo demo = Demo(200);
    if (GetParam() == 0) Demissoes(demo);
    db.CloseContext();
    const fs::path base = db.Path();
    const fs::path inteiro = db.Folder() / "inteiro.fdb";
    fs::copy_file(base, inteiro);
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(Completa(inteiro));
    const auto todo = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - inicio);
    const Estado esperado = Le(inteiro);
    // every employee has his month; not everyone a 13th (the partner is a contributor)
    if (GetParam() == 0) {
        ASSERT_EQ(esperado.size(), static_cast<size_t>(demo.colaboradores));
        int eventos = 0;
        for (const auto& [colaborador, valores] : esperado) eventos += std::get<2>(valores);
        ASSERT_EQ(eventos, 1 + (demo.colaboradores - 1) / 7) << "each dismissed employee with his event";
    }
    ASSERT_GT(esperado.size(), static_cast<size_t>(demo.colaboradores / 2));

    // Kill moments are searched until two kills (one at least, on a busy machine) came in the middle
    // of the run: between the start of the child and its first commit nothing is stored, after its
    // last one everything is.
    double antes = 0, depois = 1.2;
    int parciais = 0;
    for (int tentativa = 0; tentativa < 12 && parciais < 2; ++tentativa) {
        const double parte = (antes + depois) / 2;
        const milliseconds espera(static_cast<long>(todo.count() * parte));
        SCOPED_TRACE("killed after " + std::to_string(espera.count()) + " of " + std::to_string(todo.count()) + " ms");
        const fs::path arquivo = db.Folder() / "interrompido.fdb";
        fs::copy_file(base, arquivo, fs::copy_options::overwrite_existing);
        {
            test::ChildProcess filho = Filho(arquivo);
            if (!filho.EndsWithin(espera)) filho.Kill(SIGKILL);
            filho.Wait();
        }
        const Estado achado = Le(arquivo);
        for (const auto& [colaborador, valores] : achado)
            EXPECT_EQ(valores, esperado.at(colaborador)) << "employee " << colaborador << " stored in part";
        if (achado.empty()) {
            antes = parte;
        } else if (achado.size() == esperado.size()) {
            depois = parte;
        } else {
            ++parciais;
            // The next kill a little earlier, in the same stretch.
            depois = parte + (depois - parte) / 4;
            antes = std::max(antes, parte - (parte - antes) / 2);
        }
        ASSERT_TRUE(Completa(arquivo));
        EXPECT_EQ(Le(arquivo), esperado);
        fs::remove(arquivo);
    }
    EXPECT_GE(parciais, 1) << "no kill came in the middle of the run";
}

INSTANTIATE_TEST_SUITE_P(Tipos, CalculoGeralInterrompidoTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kTipos[info.param].tela + std::string_view("TfrCalculoGeral").size());
                         });

}  // namespace
}  // namespace pm
