#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "CalculoGeralTest.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/calculo_FolhaAvulsaFixture.h"
#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "termination/TerminationUnits.h"

namespace pm {
namespace local_calc_general_CalculoGeralInterrompidoTest {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The child's database: set, this binary runs the month unattended on it (the run a task makes).
constexpr const char* kBancoDoFilho = "PM_CALCULO_GERAL_BANCO";
constexpr const char* kFim = "calculo-geral-concluido";
// Which run the child makes: the index of kTipos.
constexpr const char* kTipoDoFilho = "PM_CALCULO_GERAL_TIPO";
// How long the child's writes wait for a row another program holds (seconds; the default when unset).
constexpr const char* kEsperaDoFilho = "PM_CALCULO_GERAL_ESPERA";
// What the child says each time more of its months are stored: "gravados N".
constexpr std::string_view kGravados = "gravados ";
// Set, the child stops itself (SIGSTOP, all its threads) once it has said that many are stored,
// wherever its run then stands: the kill that follows can't come after the run's end, however
// late a loaded machine lets the parent read.
constexpr const char* kParaEm = "PM_CALCULO_GERAL_PARA_EM";

// A general run, what is typed on its screen for the company (the demo's), and the stored
// calculations it leaves per employee: their header and verbas, the columns after company and
// employee that key one calculation, which header rows are the run's, and the eSocial events that
// land with an employee's calculations.
struct TTipoCalculoGeral {
    const char* tela;
    void (*digita)(FormDriver& d, int empresa);
    const char* cabecalho;
    const char* verbas;
    std::vector<std::string> chave;
    const char* filtro;
    std::pair<int, int> eventos;
};
const TTipoCalculoGeral kTipos[] = {
    {"TfrCalculoGeralFolhaNormal",
     [](FormDriver& d, int) { d.Fill("edReferencia", "03/2026").Check("ckCalcularDemitidos", true); },
     "KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", {"BDREFFN"}, "1 = 1", {kEvtS2299, kEvtS2399}},
    {"TfrCalculoGeral13Salario",
     [](FormDriver& d, int) { d.Fill("edReferencia", "12/2026").Check("ckCalcularDemitidos", true); },
     "KPXF_EMP_T13SAL", "KPXF_EMP_TVERBA13", {"BDREF13"}, "1 = 1", {kEvtS2299, kEvtS2399}},
    // each employee's periods of the collective vacation, with their leave events
    {"TfrCalculoGeralFerias",
     [](FormDriver& d, int empresa) {
         d.Fill("edCODEMP", std::to_string(empresa)).Fill("edINIPERGOZOFE", "06/07/2026").Fill("edQTDGOZOFE", "20");
     },
     "KPX_EMP_TFERIAS", "KPXF_EMP_TVERBAFE", {"BDINIPERAQUISFE", "BDCODFE"}, "F.BDCOLETIVASFE = 'TRUE'",
     {kEvtS2230, kEvtS2230}},
    // one bonus a person on one date: the verbas of a payroll are those of its date
    {"TfrCalculoGeralFolhaAvulsa",
     [](FormDriver& d, int) { d.Fill("edDataIni", "01/03/2026").Fill("edDataFim", "31/03/2026"); }, "KPXF_EMP_TFOLHAAVULSA",
     "KPXF_EMP_TVERBAFA", {"BDDATAFA"}, "1 = 1", {kEvtS2299, kEvtS2399}},
    // one accepted call a worker in the month
    {"TfrCalculoGeralFolhaInt", [](FormDriver& d, int) { d.Fill("edReferencia", "03/2026"); }, "KPXF_EMP_TFOLHAINT",
     "KPXF_EMP_TVERBAINT", {"BDCODCONTTI"}, "1 = 1", {kEvtS2299, kEvtS2399}},
    // each employee's preview termination and its payroll, one commit each
    {"TfrCalcGeralPrevRescisao",
     [](FormDriver& d, int empresa) {
         d.Fill("edCODEMP", std::to_string(empresa)).Fill("edDataNotificacao", "13/03/2026").Fill("edCODPRES", "1");
     },
     "KPXF_EMP_TFOLHANORMAL_PREV_RESC", "KPXF_EMP_TVERBAFN_PREV_RESC", {"BDREFFN"}, "1 = 1", {kEvtS2299, kEvtS2399}},
};
constexpr int kFolhaAvulsa = 3, kFolhaIntermitente = 4, kPreviaRescisao = 5;

// The classes the children create: the general runs and the termination previews.
std::vector<TPackageUnit> UnidadesDoFilho() {
    std::vector<TPackageUnit> unidades = CalculoGeralUnits();
    for (TPackageUnit& u : TerminationUnits()) unidades.push_back(std::move(u));
    return unidades;
}

// One line of the child's output in one write: the observer's counts and the run's own lines come
// from two threads, and pieces of them interleaved would be read as a wrong count.
void DizLinha(const std::string& linha) {
    std::cout << (linha + "\n") << std::flush;
}

// The child's report of its commits: a connection of its own counts the months stored (what others
// see of the run) and says each new count, so that the parent acts on how far the run is.
class RelatoGravacoes {
public:
    // `cabecalho`: the header table and which rows of it (alias F) count.
    RelatoGravacoes(const ConnectionSettings& settings, const TTipoCalculoGeral& tipo)
        : RelatoGravacoes(settings, "select count(distinct F.BDCODCOL) from " + std::string(tipo.cabecalho) + " F where " +
                                        tipo.filtro) {}
    // `contagem`: the query that counts what the run stored.
    RelatoGravacoes(const ConnectionSettings& settings, std::string contagem)
        : observador_([this, settings, contagem] { Observa(settings, contagem); }) {}
    ~RelatoGravacoes() {
        fim_ = true;
        observador_.join();
    }

private:
    void Observa(const ConnectionSettings& settings, const std::string& contagem) {
        DbContext banco(settings);
        int64_t dito = 0;
        const char* paraEm = std::getenv(kParaEm);
        const int64_t alvo = paraEm != nullptr ? std::atoll(paraEm) : 0;
        for (bool ultimo = false; !ultimo;) {
            ultimo = fim_;  // one count more after the run ended: its last commit
            Transaction t(banco.Connection(), DbContext::ReadOptions());
            const int64_t gravados = t.Query(contagem).rows[0][0].AsInt64();
            t.Commit();
            if (gravados != dito) DizLinha(std::string(kGravados) + std::to_string(gravados));
            if (alvo > 0 && gravados >= alvo) raise(SIGSTOP);
            dito = gravados;
            if (!ultimo) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> fim_ = false;
    std::thread observador_;
};

TEST(CalculoGeralFilho, CalculaOMesSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const TTipoCalculoGeral& tipo = kTipos[std::atoi(std::getenv(kTipoDoFilho))];
    ConnectionSettings settings;
    settings.database = banco;
    if (const char* espera = std::getenv(kEsperaDoFilho)) settings.lockTimeoutSeconds = std::atoi(espera);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true},
                                           .units = UnidadesDoFilho(),
                                           .empresa = 1,
                                           .referencia = 202603,
                                           .rights = false});
    const RelatoGravacoes relato(settings, tipo);
    auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(filho.classes.CreateInstance(tipo.tela, filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true);
    FormDriver d(*tela);
    int empresa = 0;
    {
        Transaction t(filho.db.Connection(), DbContext::ReadOptions());
        if (const auto demo = EmpresaDemonstracao(t)) empresa = demo->empresa;
        t.Commit();
    }
    tipo.digita(d, empresa);
    const bool concluido = tela->ExecutaProcesso();
    for (int i = 0; i < tela->Inconsistencias->Count(); ++i)
        DizLinha("ocorrência: " + tela->Inconsistencias->Items(i).texto);
    ASSERT_TRUE(concluido);
    DizLinha(kFim);
}

// This binary again, as the child that runs the month of kind `tipo` on `arquivo`.
test::ChildProcess FilhoCalculando(const fs::path& arquivo, int tipo, std::vector<std::string> ambiente = {}) {
    ambiente.insert(ambiente.end(), {"HOME=" + arquivo.parent_path().string(), std::string(kBancoDoFilho) + "=" + arquivo.string(),
                                     std::string(kTipoDoFilho) + "=" + std::to_string(tipo)});
    return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                              {"--gtest_filter=CalculoGeralFilho.CalculaOMesSemAssistencia"}, {std::move(ambiente)});
}

// The counts a child reported, in order.
std::vector<int> Gravados(const std::string& saida) {
    std::vector<int> contagens;
    for (size_t em = saida.find(kGravados); em != std::string::npos; em = saida.find(kGravados, em + 1))
        contagens.push_back(std::atoi(saida.c_str() + em + kGravados.size()));
    return contagens;
}
// Reads the child's output until it reports `contagem` months stored or more (false: it ended first).
bool AguardaGravados(test::ChildProcess& filho, int contagem) {
    for (;;) {
        if (!filho.ReadUntil(kGravados).ends_with(kGravados)) return false;
        if (std::atoi(filho.ReadLine().c_str()) >= contagem) return true;
    }
}

// What a run left stored, per employee (or service): net pay, verbas and events or memory rows.
using EstadoGravado = std::map<int, std::tuple<Currency, int, int>>;

// A child run of a fresh copy of `base`, killed with SIGKILL once it reports `alvo` rows stored.
struct Interrupcao {
    // `ambiente`: what the child gets besides its own variables.
    std::function<test::ChildProcess(const fs::path& arquivo, std::vector<std::string> ambiente)> filho;
    std::function<EstadoGravado(const fs::path& arquivo)> le;
    std::function<bool(const fs::path& arquivo)> completa;
};

// The kills land by what the whole run reported of its commits: right after its first, and after
// the one halfway through; each leaves at least two batches to do, so each comes in the middle.
// Each leaves every row as the whole run stores it, or absent, and the next run completes it.
void MataNoMeio(const fs::path& base, const fs::path& pasta, const std::vector<int>& contagens, const EstadoGravado& esperado,
                const Interrupcao& i) {
    ASSERT_GE(contagens.size(), 3u) << "a run of several batches";
    ASSERT_EQ(contagens.back(), static_cast<int>(esperado.size()));
    for (int alvo : {contagens.front(), contagens[contagens.size() / 2 - 1]}) {
        SCOPED_TRACE("killed once " + std::to_string(alvo) + " of " + std::to_string(esperado.size()) + " were stored");
        const fs::path arquivo = pasta / "interrompido.fdb";
        fs::copy_file(base, arquivo, fs::copy_options::overwrite_existing);
        {
            test::ChildProcess filho = i.filho(arquivo, {std::string(kParaEm) + "=" + std::to_string(alvo)});
            ASSERT_TRUE(AguardaGravados(filho, alvo)) << filho.Output();
            filho.Kill(SIGKILL);
            filho.Wait();
        }
        const EstadoGravado achado = i.le(arquivo);
        for (const auto& [chave, valores] : achado) EXPECT_EQ(valores, esperado.at(chave)) << chave << " stored in part";
        EXPECT_GE(achado.size(), static_cast<size_t>(alvo));
        EXPECT_LT(achado.size(), esperado.size()) << "the kill came after the run's end";
        ASSERT_TRUE(i.completa(arquivo));
        EXPECT_EQ(i.le(arquivo), esperado);
        fs::remove(arquivo);
    }
}

class CalculoGeralInterrompidoTest : public test::CalculoGeralTest, public ::testing::WithParamInterface<int> {
protected:
    const TTipoCalculoGeral& Tipo() const { return kTipos[GetParam()]; }

    // Per stored employee, its net pay, number of verbas and events asked for (summed over his
    // calculations).
    using Estado = EstadoGravado;

    Estado Le(const fs::path& arquivo) const {
        ConnectionSettings settings;
        settings.database = arquivo.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), DbContext::ReadOptions());
        const std::string cabecalho = Tipo().cabecalho, verbas = Tipo().verbas;
        std::string mesma = "V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL";
        for (const std::string& c : Tipo().chave) mesma += " and V." + c + " = F." + c;
        Estado estado;
        for (const DbRow& l : t.Query("select F.BDCODCOL, F.BDLIQUIDO, (select count(*) from " + verbas + " V where " +
                                          mesma + ") from " + cabecalho + " F where " + Tipo().filtro)
                                  .rows) {
            auto& [liquido, contagem, eventos] = estado[l[0].AsInt32()];
            liquido += l[1].AsCurrency();
            contagem += l[2].AsInt32();
        }
        for (const DbRow& l : t.Query("select BDCODCOL, count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO in (?, ?) "
                                      "group by BDCODCOL",
                                      {Tipo().eventos.first, Tipo().eventos.second})
                                  .rows)
            if (auto it = estado.find(l[0].AsInt32()); it != estado.end()) std::get<2>(it->second) = l[1].AsInt32();
        const int orfas = t.Query("select count(*) from " + verbas + " V where not exists (select 1 from " + cabecalho +
                                  " F where " + mesma + ")")
                              .rows[0][0]
                              .AsInt32();
        EXPECT_EQ(orfas, 0) << "verbas of an employee whose calculation was not stored";
        t.Commit();
        return estado;
    }

    test::ChildProcess Filho(const fs::path& arquivo) { return FilhoCalculando(arquivo, GetParam()); }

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

    // Workers 901 .. 900 + n of `empresa`, intermittent at 60,00 an hour, each with an accepted call
    // of five days in March.
    void Intermitentes(int empresa, int n) {
        for (int codigo = 901; codigo <= 900 + n; ++codigo) {
            TColaboradorContrato c = test::FolhaNormalFixture::Colaborador(codigo, "60,00");
            c.empresa = empresa;
            c.tipoSalario = TTipoSalario::Horista;
            c.categoriaESocial = 111;
            c.horasDiarias = test::M("8");
            test::GravaColaborador(db, c);
            const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(2026, 3, 2 + codigo % 20);
            db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCODCONTTI", 1},
                                                {"BDDATAINISERVTI", inicio}, {"BDDATAFIMSERVTI", inicio.AddDays(4)},
                                                {"BDDATAPAGTI", inicio.AddDays(6)}, {"BDHORASTI", test::M("40")},
                                                {"BDCODCONTESOCIAL", "CONV1"}});
            db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCODCONTTI", 1},
                                                     {"BDCODACEITETI", 1}, {"BDDATAACEITETI", inicio}});
        }
    }

    // The child's run to its end; false when it did not say it finished. `contagens` gets what it
    // reported of its commits.
    bool Completa(const fs::path& arquivo, std::vector<int>* contagens = nullptr) {
        test::ChildProcess filho = Filho(arquivo);
        const int saida = filho.Wait();
        EXPECT_EQ(saida, 0) << filho.Output();
        if (contagens != nullptr) *contagens = Gravados(filho.Output());
        return filho.Output().find(kFim) != std::string::npos;
    }
};

TEST_P(CalculoGeralInterrompidoTest, AKilledRunLeavesEachEmployeeWholeOrAbsentAndTheNextRunCompletesTheMonth) {
    const TDemoResumo demo = Demo(200);
    if (GetParam() == 0) Demissoes(demo);
    if (GetParam() == kFolhaAvulsa) {
        test::avulsa::Cadastra(db);
        for (int c = 1; c <= demo.colaboradores; ++c)
            if (c != demo.contribuinte && c != demo.demitido)
                test::avulsa::LancaAvulsa(db, c, test::avulsa::kTipoGratificacao, test::avulsa::kGratificacao, "800,00",
                                          TDateTime_VEK::FromYmd(2026, 3, 20), demo.empresa);
    }
    if (GetParam() == kFolhaIntermitente) Intermitentes(demo.empresa, 40);
    db.CloseContext();
    const fs::path base = db.Path();
    const fs::path inteiro = db.Folder() / "inteiro.fdb";
    fs::copy_file(base, inteiro);
    std::vector<int> contagens;
    ASSERT_TRUE(Completa(inteiro, &contagens));
    const Estado esperado = Le(inteiro);
    // every employee has his month; not everyone a 13th (the partner is a contributor)
    if (GetParam() == 0) {
        ASSERT_EQ(esperado.size(), static_cast<size_t>(demo.colaboradores));
        int eventos = 0;
        for (const auto& [colaborador, valores] : esperado) eventos += std::get<2>(valores);
        ASSERT_EQ(eventos, 1 + (demo.colaboradores - 1) / 7) << "each dismissed employee with his event";
    }
    if (GetParam() == kFolhaIntermitente)
        ASSERT_EQ(esperado.size(), 40u) << "each worker's call";
    else
        ASSERT_GT(esperado.size(), static_cast<size_t>(demo.colaboradores / 2));

    // No one else has the file open while the child runs: a kill inside the engine keeps its locks to itself.
    MataNoMeio(base, db.Folder(), contagens, esperado,
               {[&](const fs::path& f, std::vector<std::string> ambiente) {
                    ambiente.push_back(test::SeparateEngineLock());
                    return FilhoCalculando(f, GetParam(), std::move(ambiente));
                },
                [&](const fs::path& f) { return Le(f); }, [&](const fs::path& f) { return Completa(f); }});
}

INSTANTIATE_TEST_SUITE_P(Tipos, CalculoGeralInterrompidoTest,
                         ::testing::Values(0, 1, 2, kFolhaAvulsa, kFolhaIntermitente, kPreviaRescisao),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string_view tela = kTipos[info.param].tela;
                             for (std::string_view prefixo : {"TfrCalculoGeral", "TfrCalcGeral"})
                                 if (tela.starts_with(prefixo)) tela.remove_prefix(prefixo.size());
                             return std::string(tela);
                         });

// The child of the self-employed run: the services of March 2026 of company 1, unattended.
TEST(CalculoGeralFilho, CalculaOsServicosSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr || std::getenv(kTipoDoFilho) != nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    test::ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true},
                                           .units = CalculoGeralUnits(),
                                           .empresa = 1,
                                           .referencia = 202603,
                                           .rights = false});
    const RelatoGravacoes relato(settings, std::string("select count(*) from KPXF_BASE_CALC_TERC"));
    auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(filho.classes.CreateInstance("TfrCalculoGeralAutonomo", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true);
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    const bool concluido = tela->ExecutaProcesso();
    for (int i = 0; i < tela->Inconsistencias->Count(); ++i)
        DizLinha("ocorrência: " + tela->Inconsistencias->Items(i).texto);
    ASSERT_TRUE(concluido);
    DizLinha(kFim);
}

// The self-employed run killed in its middle: each service keeps its whole calculation (net, verbas
// and the CPF's memory of the month) or none, and the next run completes the period.
class CalculoGeralAutonomoInterrompidoTest : public test::CalculoGeralTest {
protected:
    // Per service (contributor x 100 + service), its net, verbas and memory rows.
    using Estado = EstadoGravado;

    static Estado Le(const fs::path& arquivo) {
        ConnectionSettings settings;
        settings.database = arquivo.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), DbContext::ReadOptions());
        const std::string mesmo = "V.BDCODEMP = C.BDCODEMP and V.BDCODTER = C.BDCODTER and V.BDCODSERV = C.BDCODSERV";
        Estado estado;
        for (const DbRow& l : t.Query("select C.BDCODTER, C.BDCODSERV, C.BDLIQUIDO, (select count(*) from KPXF_BASE_CALC_TERC_VERBAS "
                                      "V where " + mesmo + "), (select count(*) from KPXF_EMP_MV_AUT_CALC V where " + mesmo +
                                      ") from KPXF_BASE_CALC_TERC C")
                                  .rows)
            estado[l[0].AsInt32() * 100 + l[1].AsInt32()] = {l[2].AsCurrency(), l[3].AsInt32(), l[4].AsInt32()};
        EXPECT_EQ(t.Query("select count(*) from KPXF_BASE_CALC_TERC_VERBAS V where not exists (select 1 from "
                          "KPXF_BASE_CALC_TERC C where " + mesmo + ")")
                      .rows[0][0]
                      .AsInt32(),
                  0)
            << "verbas of a service whose calculation was not stored";
        t.Commit();
        return estado;
    }
    static test::ChildProcess Filho(const fs::path& arquivo, std::vector<std::string> ambiente = {}) {
        ambiente.insert(ambiente.end(), {"HOME=" + arquivo.parent_path().string(), std::string(kBancoDoFilho) + "=" + arquivo.string()});
        return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                                  {"--gtest_filter=CalculoGeralFilho.CalculaOsServicosSemAssistencia"}, {std::move(ambiente)});
    }
    static bool Completa(const fs::path& arquivo, std::vector<int>* contagens = nullptr) {
        test::ChildProcess filho = Filho(arquivo);
        EXPECT_EQ(filho.Wait(), 0) << filho.Output();
        if (contagens != nullptr) *contagens = Gravados(filho.Output());
        return filho.Output().find(kFim) != std::string::npos;
    }
};

TEST_F(CalculoGeralAutonomoInterrompidoTest, AKilledRunLeavesEachServiceWholeOrAbsentAndTheNextRunCompletesThePeriod) {
    test::CadastroAutonomo cad(db);
    constexpr int kTerceiros = 20, kServicos = 8;
    for (int terceiro = 1; terceiro <= kTerceiros; ++terceiro) {
        cad.Terceiro(terceiro);
        for (int servico = 1; servico <= kServicos; ++servico)
            cad.Servico(terceiro, servico, TDateTime_VEK::FromYmd(2026, 3, 2 + servico), std::to_string(500 + 100 * terceiro).c_str());
    }
    db.CloseContext();
    const fs::path base = db.Path();
    const fs::path inteiro = db.Folder() / "inteiro.fdb";
    fs::copy_file(base, inteiro);
    std::vector<int> contagens;
    ASSERT_TRUE(Completa(inteiro, &contagens));
    const Estado esperado = Le(inteiro);
    ASSERT_EQ(esperado.size(), static_cast<size_t>(kTerceiros * kServicos));
    MataNoMeio(base, db.Folder(), contagens, esperado,
               {[](const fs::path& f, std::vector<std::string> ambiente) {
                    ambiente.push_back(test::SeparateEngineLock());
                    return Filho(f, std::move(ambiente));
                },
                &Le,
                [](const fs::path& f) { return Completa(f); }});
}

// A run killed (-9) while it holds its company: the engine gives the hold back with the process, so
// the next run takes the company at once instead of being refused as if the dead run still
// calculated it, tells that the earlier run (where, who, since when) was interrupted, and completes
// the month; it lets the company go at its end.
class CalculoGeralRetomadoTest : public test::CalculoGeralTest {};

TEST_F(CalculoGeralRetomadoTest, TheRunAfterAKilledOneTakesItsCompanyAtOnceAndSaysTheEarlierWasInterrupted) {
    const TDemoResumo demo = Demo(200);
    db.CloseContext();
    const fs::path arquivo = db.Path();
    {
        test::ChildProcess morto = FilhoCalculando(arquivo, 0, {std::string(kParaEm) + "=1", test::SeparateEngineLock()});
        ASSERT_TRUE(AguardaGravados(morto, 1)) << morto.Output();
        morto.Kill(SIGKILL);
        morto.Wait();
    }
    test::ChildProcess seguinte = FilhoCalculando(arquivo, 0);
    EXPECT_EQ(seguinte.Wait(), 0) << seguinte.Output();
    const std::string& saida = seguinte.Output();
    EXPECT_NE(saida.find(kFim), std::string::npos) << saida;
    EXPECT_EQ(saida.find("está sendo calculada"), std::string::npos) << "refused for the dead run: " << saida;
    const std::string aviso = "ocorrência: Empresa: " + std::to_string(demo.empresa) +
                              ": a execução anterior deste cálculo (folha normal, 03/2026) na estação " +
                              TTravaCalculoGeral::Estacao() + " (processo ";
    const size_t em = saida.find(aviso);
    ASSERT_NE(em, std::string::npos) << saida;
    const std::string linha = saida.substr(em, saida.find('\n', em) - em);
    EXPECT_NE(linha.find(") pelo usuário Tarefa desde "), std::string::npos) << linha;
    EXPECT_TRUE(linha.ends_with(" foi interrompida antes do fim; a empresa que ela reservava foi liberada para esta execução."))
        << linha;

    {
        ConnectionSettings settings;
        settings.database = arquivo.string();
        DbContext banco(settings);
        Transaction t(banco.Connection(), DbContext::ReadOptions());
        EXPECT_EQ(t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = 202603").rows[0][0].AsInt32(),
                  demo.colaboradores);
        EXPECT_EQ(t.Query("select count(*) from KPX_TCALCGERAL_EXECUTOR").rows[0][0].AsInt32(), 0) << "the run let the company go";
        t.Commit();
    }

    // Ended as a run ends, it leaves nothing to tell: the run after it says no such thing.
    test::ChildProcess outra = FilhoCalculando(arquivo, 0);
    EXPECT_EQ(outra.Wait(), 0) << outra.Output();
    EXPECT_EQ(outra.Output().find("foi interrompida"), std::string::npos) << outra.Output();
}

// Two workstations start the same company's run at once (two processes on one database file, as a
// server has them): the second is refused, naming the first, and calculates nothing; the first
// stores the month once, with one audit entry.
class CalculoGeralConcorrenteTest : public test::CalculoGeralTest {};

TEST_F(CalculoGeralConcorrenteTest, TheSecondRunOfTheSameCompanyIsRefusedAndNothingIsDoneTwice) {
    const TDemoResumo demo = Demo(200);
    db.CloseContext();
    const fs::path arquivo = db.Path();
    const std::string motor = "FIREBIRD=" + test::ClassicEngineRoot().string();
    // Another program holds the row of one employee's month: the first run waits there, in its middle,
    // for as long as the test needs.
    test::ChildProcess segura = test::StartOtherProgram(
        {.database = arquivo.string(),
         .sql = "insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (" + std::to_string(demo.empresa) +
                ", 150, 202603)",
         .holdSeconds = 120},
        {motor});
    ASSERT_EQ(segura.ReadLine(), "ready") << segura.Output();
    test::ChildProcess primeiro = FilhoCalculando(arquivo, 0, {motor, std::string(kEsperaDoFilho) + "=120"});
    ASSERT_TRUE(AguardaGravados(primeiro, 1)) << primeiro.Output();

    test::ChildProcess segundo = FilhoCalculando(arquivo, 0, {motor, std::string(kEsperaDoFilho) + "=1"});
    segundo.Wait();
    const std::string recusa = "Empresa: " + std::to_string(demo.empresa) + " está sendo calculada (folha normal, 03/2026) "
                               "na estação " + TTravaCalculoGeral::Estacao() + " (processo ";
    EXPECT_NE(segundo.Output().find(recusa), std::string::npos) << segundo.Output();
    EXPECT_NE(segundo.Output().find("seus colaboradores não foram calculados nesta execução"), std::string::npos);
    // The first waits at its held row all along: a change of the months stored would be the second's.
    EXPECT_EQ(Gravados(segundo.Output()).size(), 1u) << "the second stored nothing: " << segundo.Output();

    segura.CloseInput();
    segura.Wait();
    EXPECT_EQ(primeiro.Wait(), 0) << primeiro.Output();
    EXPECT_NE(primeiro.Output().find(kFim), std::string::npos);

    ConnectionSettings settings;
    settings.database = arquivo.string();
    DbContext banco(settings);
    Transaction t(banco.Connection(), DbContext::ReadOptions());
    EXPECT_EQ(t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = 202603").rows[0][0].AsInt32(),
              demo.colaboradores);
    const DbRows auditoria =
        t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoGeralFolhaNormal' and BDCODEMP = ?", {demo.empresa});
    ASSERT_EQ(auditoria.rows.size(), 1u) << "one run claims the company's employees";
    EXPECT_NE(auditoria.rows[0][0].AsString().find("Cálculo geral folha normal (Tolve)"), std::string::npos);
    EXPECT_EQ(t.Query("select count(*) from KPX_TCALCGERAL_EXECUTOR").rows[0][0].AsInt32(), 0) << "the run let the company go";
    t.Commit();
}

}  // namespace
}  // namespace
}  // namespace pm
