// The kinds of the general runs through one table, as a person runs each screen: the batches its
// rule commits, a batch the database refuses, the deletion by each filter, the wait for another
// employment link; and every one of the eleven held back by the company checks of the one batch
// loop (the eSocial period closed and reopened, the locks, the closed fiscal year) and by the
// filter of who is on vacation.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/calculo_FolhaAvulsaFixture.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "termination/TerminationUnits.h"

namespace pm::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* kSucesso = "Cálculo geral finalizado com sucesso!";
constexpr int kComissoes = 10;

// A kind as its screen is typed: the period (a competence, the advance's date, the range and its
// payment ...) and what its rows are keyed by.
struct TTipo {
    const char* nome;
    const char* classe;       // its general screen
    int tipo;
    const char* competencia;  // as typed, for the kinds of one competence or date
    int referencia;           // YYYYMM of its locks and its eSocial period
    const char* periodo;      // the period as the lock messages name it
    const char* fechamento;   // as the message of the closed eSocial period names it
    int perApur;              // its eSocial period's key (YYYY when annual)
    bool porData = false;     // its locks are tested at a date ("nesta data: ")
    int mesSelecao = 0;       // the month its employees are selected in, when not `referencia`
    bool filtraFerias = true; // who is on vacation that month is left out when the run is told so
};

// The kinds the batch, deletion, link and frozen-verbas tests cover.
const TTipo kTipos[] = {
    {"folha normal", "TfrCalculoGeralFolhaNormal", 1, "03/2026", 202603, "03/2026", "03/2026", 202603},
    {"13º salário", "TfrCalculoGeral13Salario", 4, "12/2026", 202612, "12/2026", "12/2026", 2026},
    {"adiantamento salarial", "TfrCalculoGeralAdiantamentoSalarial", 2, "20/03/2026", 202603, "20/03/2026", "03/2026", 202603,
     true},
    {"adiantamento de 13º salário", "TfrCalculoGeralAd13Salario", 3, "11/2026", 202611, "11/2026", "11/2026", 202611},
    {"complemento de 13º salário", "TfrCalculoGeralComp13Salario", 5, "2026", 202612, "12/2026", "2026", 202612},
};

// Every kind of the general runs, each typed on a period its employees have something to be paid in:
// the collective vacation of 10 days from Monday 06/04/2026, the intermittent calls of March, the
// loose bonus of 20/03/2026, the complement of 03/2026 paid on 10/04/2026, the termination preview
// notified on 13/03/2026, the self-employed services of March (each rendered on 10/03/2026).
std::vector<TTipo> TodosOsTipos() {
    std::vector<TTipo> tipos(std::begin(kTipos), std::end(kTipos));
    tipos.push_back({"férias coletivas", "TfrCalculoGeralFerias", 6, "06/04/2026", 202604, "06/04/2026", "04/2026", 202604,
                     true, 0, false});
    tipos.push_back({"folha intermitente", "TfrCalculoGeralFolhaInt", 1, "03/2026", 202603, "03/2026", "03/2026", 202603});
    tipos.push_back({"folha avulsa", "TfrCalculoGeralFolhaAvulsa", 7, "", 202603, "20/03/2026", "03/2026", 202603, true, 0,
                     false});
    tipos.push_back({"folha complementar", "TfrCalculoGeralFolhaComp", 8, "10/04/2026", 202604, "10/04/2026", "04/2026", 202604,
                     true, 202603});
    tipos.push_back({"prévia de rescisão", "TfrCalcGeralPrevRescisao", 9, "13/03/2026", 202603, "13/03/2026", "03/2026", 202603,
                     true});
    tipos.push_back({"autônomo", "TfrCalculoGeralAutonomo", 1, "", 202603, "10/03/2026", "03/2026", 202603, true, 0, false});
    return tipos;
}

void PrintTo(const TTipo& t, std::ostream* out) { *out << t.nome; }

class CalculoGeralFamiliaTest : public CalculoGeralTest, public ::testing::WithParamInterface<TTipo> {
protected:
    CalculoGeralFamiliaTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        for (const TDescritorCalculo& d : DescritoresCalculo()) Grant(d.classe, TPermissoes::Todas());
        Grant(DescritorCalculoAutonomo().classe, TPermissoes::Todas());
    }

    static bool E(const TTipo& t, const char* classe) { return std::string_view(t.classe) == classe; }
    // Companies of monthly employees (intermittent workers, contributors ...), each with what the
    // kind needs to have something to calculate.
    void Prepara(const TTipo& t, const std::vector<std::pair<int, int>>& empresas) {
        if (E(t, "TfrCalculoGeralFolhaInt")) return PreparaIntermitentes(empresas);
        if (E(t, "TfrCalculoGeralAutonomo")) return PreparaAutonomos(empresas);
        for (const auto& [empresa, colaboradores] : empresas)
            // a period of his complete (03/2025 to 02/2026) and not yet due, for the collective vacation
            Empresa(empresa, colaboradores, "3000,00",
                    E(t, "TfrCalculoGeralFerias") ? std::optional(TDateTime_VEK::FromYmd(2025, 3, 1)) : std::nullopt);
        db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
        if (E(t, "TfrCalculoGeralFolhaAvulsa")) {
            avulsa::Cadastra(db);
            for (const auto& [empresa, colaboradores] : empresas)
                for (int colaborador = 1; colaborador <= colaboradores; ++colaborador)
                    avulsa::LancaAvulsa(db, colaborador, avulsa::kTipoGratificacao, avulsa::kGratificacao, "500,00",
                                        TDateTime_VEK::FromYmd(2026, 3, 20), empresa);
        }
        if (E(t, "TfrCalculoGeralFolhaComp")) {
            // March's normal payrolls stored, then every salary raised 5 % back to March
            Roda(kTipos[0], "");
            db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = cast(BDSALBASECOL * 1.05 as numeric(18,2))");
        }
        if (t.tipo != 5) return;
        // The complement needs the year's 13th, and December's commissions that raise its averages.
        Roda(kTipos[1], "");
        for (const auto& [empresa, colaboradores] : empresas)
            for (int colaborador = 1; colaborador <= colaboradores; ++colaborador) {
                db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202612}});
                db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202612},
                                                {"BDCODVER", kComissoes}, {"BDVALVFN", M("1200,00")}});
            }
    }
    // Intermittent workers paid 60,00 an hour, each with an accepted call of 16/03 to 20/03 (40 h).
    void PreparaIntermitentes(const std::vector<std::pair<int, int>>& empresas) {
        for (const auto& [empresa, colaboradores] : empresas) {
            EmpresaDeTeste(db, empresa, "Empresa " + std::to_string(empresa));
            Transaction tr(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter escritor(tr);
            for (int codigo = 1; codigo <= colaboradores; ++codigo) {
                TColaboradorContrato c = FolhaNormalFixture::Colaborador(codigo, "60,00");
                c.empresa = empresa;
                c.cpf = FolhaNormalFixture::Cpf(empresa * 1000 + codigo);
                c.tipoSalario = TTipoSalario::Horista;
                c.categoriaESocial = 111;
                c.horasDiarias = M("8");
                escritor.Write(c, TReferencia_VEK(202001));
            }
            tr.Commit();
            for (int codigo = 1; codigo <= colaboradores; ++codigo) {
                db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCODCONTTI", 1},
                                                    {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 16)},
                                                    {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 20)},
                                                    {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 25)}, {"BDHORASTI", M("40")},
                                                    {"BDCODCONTESOCIAL", "CONV1"}});
                db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCODCONTTI", 1},
                                                         {"BDCODACEITETI", 1},
                                                         {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 16)}});
            }
        }
    }
    // Contributors 1 .. n, each with a service of 1.000,00 for each company on 10/03/2026.
    void PreparaAutonomos(const std::vector<std::pair<int, int>>& empresas) {
        int terceiros = 0;
        for (const auto& [empresa, colaboradores] : empresas) {
            EmpresaDeTeste(db, empresa, "Empresa " + std::to_string(empresa));
            terceiros = std::max(terceiros, colaboradores);
        }
        CadastroAutonomo cadastro(db, false);
        for (int terceiro = 1; terceiro <= terceiros; ++terceiro) cadastro.Terceiro(terceiro);
        for (const auto& [empresa, colaboradores] : empresas) {
            cadastro.empresaServicos = empresa;
            for (int terceiro = 1; terceiro <= colaboradores; ++terceiro)
                cadastro.Servico(terceiro, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
        }
    }
    const TDescritorCalculo& D(const TTipo& t) {
        return E(t, "TfrCalculoGeralAutonomo") ? DescritorCalculoAutonomo() : DescritorCalculoClasse(t.classe);
    }
    TfrPadraoCalculo_Geral& Abre(const TTipo& t) {
        auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(classes.CreateInstance(D(t).classe, app.get()));
        if (tela == nullptr) throw Error(std::string(D(t).classe) + " não abriu");
        tela->Show();
        return *tela;
    }
    // The company (empty: all) and the period, as a person types them.
    void Digita(const TTipo& t, TfrPadraoCalculo_Geral& tela, FormDriver& d, const std::string& empresa) {
        d.Fill("edCODEMP", empresa);
        if (t.tipo == 2) {
            d.Fill("edDataAd", t.competencia).Fill("edDataAdContr", t.competencia);
            // 40 % for everybody, as chosen on the screen
            dynamic_cast<TfrCalculoGeralAdiantamentoSalarial&>(tela).edValPerAd->SetValor(M("40"));
        } else if (E(t, "TfrCalculoGeralFerias")) {
            d.Fill("edINIPERGOZOFE", t.competencia).Fill("edQTDGOZOFE", "10");
        } else if (E(t, "TfrCalculoGeralFolhaAvulsa")) {
            d.Fill("edDataIni", "01/03/2026").Fill("edDataFim", "31/03/2026");
        } else if (E(t, "TfrCalculoGeralFolhaComp")) {
            d.Fill("edRefFNormal", "03/2026").Fill("edRefFNAte", "03/2026").Fill("edDataPagFolhaComp", t.competencia);
        } else if (E(t, "TfrCalcGeralPrevRescisao")) {
            d.Fill("edDataNotificacao", t.competencia).Fill("edCODPRES", "1");
        } else if (E(t, "TfrCalculoGeralAutonomo")) {
            d.Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
        } else {
            d.Fill("edReferencia", t.competencia);
        }
    }
    // What the kind notes of each employee it calculates, in the list the run ends with: the
    // collective vacation, the two days before a rest it cannot tell without a timetable.
    std::vector<std::string> Notas(const TTipo& t, int empresa, int colaborador) {
        if (!E(t, "TfrCalculoGeralFerias")) return {};
        return {"Empresa: 0000" + std::to_string(empresa) + ". Colaborador: 00000" + std::to_string(colaborador) +
                " - Colaborador " + std::to_string(colaborador) + ". Colaborador não possui quadro de horário. Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, "
                "§ 3º É vedado o início das férias no período de 2 dias que antecede feriado ou dia de repouso semanal "
                "remunerado"};
    }
    // A run of the kind; `esperado` tells the dialogs it must show.
    void Roda(const TTipo& t, const std::string& empresa, const std::function<void()>& esperado = {},
              const std::function<void(TfrPadraoCalculo_Geral&, FormDriver&)>& ajusta = {}) {
        TfrPadraoCalculo_Geral& tela = Abre(t);
        FormDriver d(tela);
        Digita(t, tela, d, empresa);
        if (ajusta) ajusta(tela, d);
        if (esperado)
            esperado();
        else
            dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        app->DestroyComponent(&tela);
    }

    // Whom the kind's stored rows name: employees, or the contributors of the services.
    const char* Codigo(const TTipo& t) { return E(t, "TfrCalculoGeralAutonomo") ? "BDCODTER" : "BDCODCOL"; }
    int Gravados(const TTipo& t, int empresa) {
        return db.QueryValue(std::string("select count(*) from ") + D(t).tabelas.front() + " where BDCODEMP = ?", {empresa})
            .AsInt32();
    }
    std::vector<int> Colaboradores(const TTipo& t, int empresa) {
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& r : leitura.Query(std::string("select distinct ") + Codigo(t) + " from " + D(t).tabelas.front() +
                                                " where BDCODEMP = ? order by 1",
                                            {empresa})
                                  .rows)
            codigos.push_back(r[0].AsInt32());
        leitura.Commit();
        return codigos;
    }
    std::vector<std::string> LogDe(const TTipo& t, int empresa) { return Log(empresa, D(t).classe, 4); }
    void Limpa(const TTipo& t) {
        for (auto tabela = D(t).tabelas.rbegin(); tabela != D(t).tabelas.rend(); ++tabela)
            db.Execute(std::string("delete from ") + *tabela);
        for (const char* tabela : {"TBLOQLAN_USUARIO", "TBLOQLAN_EMPRESA", "TBLOQLAN", "KPX_ESOCIAL_TPERIODO",
                                   "KQMB_EMPRESAS_TENCEXE", "KPX_EMP_TFERIAS", "KPXF_EMP_TCOLCON_MVINC", "KPXF_EMP_MV_AUT_CALC",
                                   "TLOG_EVENTOS"})
            db.Execute(std::string("delete from ") + tabela);
    }
    // A lock of the kind's resource over its month: of its postings, or of its calculations.
    void BloqueiaTipo(const TTipo& t, int empresa, TTipoBloqueio tipo) {
        const TReferencia_VEK mes(t.referencia);
        const int codigo = db.QueryValue("select coalesce(max(BDCODBLQ), 0) + 1 from TBLOQLAN").AsInt32();
        db.Insert("TBLOQLAN", {{"BDCODBLQ", codigo}, {"BDRECURSO", D(t).formularioBloqueio}, {"BDTIPOBLQ", static_cast<int>(tipo)}});
        db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", empresa}, {"BDCODBLQ", codigo}, {"BDCODBLE", 1},
                                       {"BDDATAINICIAL", mes.GetPriDiaToDate()}, {"BDDATAFINAL", mes.GetUltDiaToDate()}});
    }
};

// The company checks over every kind.
class CalculoGeralFamiliaEmpresaTest : public CalculoGeralFamiliaTest {};

// Before the next employee once more than the rule's count were counted, and before the first of
// another company when the kind commits there: 31 and 31 for the normal payroll and the 13th, 21
// for the salary advance, 11 for the 13th's advance and complement.
TEST_P(CalculoGeralFamiliaTest, CommitsItsBatchesByItsRuleAndLogsEachCompanyOnceStored) {
    const TTipo& t = GetParam();
    const TRegraLote& regra = D(t).lote;
    const int porLote = regra.maximo + 1;
    Prepara(t, {{1, porLote + 2}, {2, 2}});
    RegistraLotes(D(t).tabelas.front());
    Roda(t, "");
    std::vector<std::vector<int>> esperados{Faixa(1, 1, porLote), Faixa(1, porLote + 1, porLote + 2)};
    if (regra.naTrocaDeEmpresa) {
        esperados.push_back(Faixa(2, 1, 2));
    } else {
        for (int c : Faixa(2, 1, 2)) esperados.back().push_back(c);
    }
    EXPECT_THAT(Lotes(), ElementsAreArray(esperados));
    ASSERT_EQ(LogDe(t, 1).size(), 1u) << "one audit entry per company and run";
    EXPECT_THAT(LogDe(t, 1).front(), HasSubstr(std::string(D(t).tituloLog) + "\nColaborador(es): 1, 2, 3, "));
    EXPECT_THAT(LogDe(t, 1).front(), HasSubstr(", " + std::to_string(porLote + 2) + "\n"));
    ASSERT_EQ(LogDe(t, 2).size(), 1u);
    EXPECT_THAT(LogDe(t, 2).front(), HasSubstr("Colaborador(es): 1, 2\n"));
}

// The database refuses the batch of the company's last employee: nothing of that batch stays, its
// employees are named each under his own company, the run stops there, the batches before stay
// and the audit names only what was stored.
TEST_P(CalculoGeralFamiliaTest, ABatchTheDatabaseRefusesNamesItsEmployeesUnderTheirOwnCompanies) {
    const TTipo& t = GetParam();
    const TRegraLote& regra = D(t).lote;
    const int porLote = regra.maximo + 1;
    Prepara(t, {{1, porLote + 2}, {2, 2}});
    db.Execute("create exception E_TESTE 'disco cheio'");
    const std::string gatilho = std::string("create trigger TR_FALHA for ") + D(t).tabelas.front() +
                                " before insert as begin if (new.BDCODEMP = 1 and new.BDCODCOL = " +
                                std::to_string(porLote + 2) + ") then exception E_TESTE; end";
    db.Execute(gatilho);
    std::vector<std::string> lista{std::string("Erro ao gravar os cálculos ") + D(t).calculosLote +
                                   " (Erro do banco de dados (detalhe: exception 1; E_TESTE; disco cheio; At trigger "
                                   "'TR_FALHA' line: 1, col: " +
                                   std::to_string(gatilho.find("exception") + 1) + ")). "};
    std::string naoGravados = "Cálculos não gravados (empresa/colaborador): 1/" + std::to_string(porLote + 1) + ", 1/" +
                              std::to_string(porLote + 2);
    if (regra.naTrocaDeEmpresa) {
        lista.back() += "Empresa: 00001.";
        lista.push_back(naoGravados + ".");
        lista.push_back("Cálculo interrompido antes de Empresa: 00002. Colaborador: 000001 - Colaborador 1. Este e os "
                        "colaboradores seguintes não foram calculados.");
    } else {
        lista.back() += "Empresas: 00001, 00002.";
        lista.push_back(naoGravados + ", 2/1, 2/2.");
    }
    Roda(t, "", [&] { dialogs.ExpectList(lista); });
    EXPECT_EQ(Gravados(t, 1), porLote) << "the first batch stays";
    EXPECT_EQ(Gravados(t, 2), 0);
    ASSERT_EQ(LogDe(t, 1).size(), 1u);
    EXPECT_THAT(LogDe(t, 1).front(), HasSubstr(", " + std::to_string(porLote) + "\n")) << "the stored alone";
    EXPECT_THAT(LogDe(t, 1).front(), ::testing::Not(HasSubstr(", " + std::to_string(porLote + 1))));
    EXPECT_TRUE(LogDe(t, 2).empty()) << "company 2 stored nothing";
}

// Company 1 held back by each check in turn (company 2 is calculated all along), or its employee 2
// on vacation in the period when the run leaves out who is on vacation: each kind as its row of the
// general runs' loop says (a termination preview declares no eSocial period and posts nothing, so
// neither stops it; a kind whose run takes everybody on vacation has no such case).
TEST_P(CalculoGeralFamiliaEmpresaTest, TheCompanyChecksAndTheVacationFilterHoldBackWhatTheyName) {
    const TTipo& t = GetParam();
    Prepara(t, {{1, 3}, {2, 2}});
    const std::string empresa1 = "Empresa: 1";
    const TReferencia_VEK mes(t.referencia);
    const bool anual = D(t).periodoESocial == TPeriodoESocial::Anual;
    const bool declara = D(t).periodoESocial != TPeriodoESocial::Nenhum;
    const bool contabeis = D(t).bloqueiosContabeis;
    // the question of the general runs, or the self-employed screen's own
    const std::string reabertura =
        E(t, "TfrCalculoGeralAutonomo")
            ? "Empresa: 1 - Empresa 1.\r\rEste período encontra-se fechado no eSocial, ao executar o cálculo geral será gerado "
              "automaticamente o evento\rS-1298 de reabertura e após deverá ser realizado o processo de fechamento dos eventos "
              "periódicos do eSocial.\r\rDeseja continuar?"
            : "O período " + (anual ? std::to_string(t.referencia / 100) : mes.GetParseToStr(FmtMonthYear)) +
                  " do eSocial da empresa 1 está fechado.\r^Para calcular " + D(t).descricaoReabertura +
                  " é preciso reabrir o período (evento S-1298).\r^Deseja gerar a reabertura do período?";
    const std::string quando = t.porData ? " nesta data: " : " nesta competência: ";
    const TReferencia_VEK mesSelecao(t.mesSelecao != 0 ? t.mesSelecao : t.referencia);
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::string aviso;       // empty: company 1 whole is calculated
        int respostaReabertura;  // the question of the reopening (0: none)
        bool deFerias = false;   // employee 2 on vacation, who is left out
    } casos[] = {
        {"lançamentos bloqueados", [&] { BloqueiaTipo(t, 1, TTipoBloqueio::Lancamentos); },
         contabeis ? empresa1 + " possui bloqueio para lançamentos contábeis" + quando + t.periodo : "", 0},
        {"cálculo bloqueado", [&] { BloqueiaTipo(t, 1, TTipoBloqueio::Calculo); },
         empresa1 + D(t).bloqueioCalculo + t.periodo, 0},
        {"bloqueio de outra empresa", [&] { BloqueiaTipo(t, 3, TTipoBloqueio::Calculo); }, "", 0},
        {"exercício encerrado", [&] {
             db.Insert("KQMB_EMPRESAS_TENCEXE", {{"BDCODEMP", 1}, {"BDDATAINIZER", TDateTime_VEK::FromYmd(2026, 1, 1)},
                                                 {"BDDATAFIMZER", TDateTime_VEK::FromYmd(2026, 12, 31)}});
         },
         contabeis ? empresa1 + " encerramento de exercício (zeramento)" + quando + t.periodo : "", 0},
        {"exercício anterior encerrado", [&] {
             db.Insert("KQMB_EMPRESAS_TENCEXE", {{"BDCODEMP", 1}, {"BDDATAINIZER", TDateTime_VEK::FromYmd(2025, 1, 1)},
                                                 {"BDDATAFIMZER", TDateTime_VEK::FromYmd(2025, 12, 31)}});
         },
         "", 0},
        {"período do eSocial fechado", [&] { db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", t.perApur}, {"BDFECHADO", "TRUE"}}); },
         declara ? empresa1 + " já realizou processo de fechamento do eSocial no período: " + t.fechamento : "", declara ? mrNo : 0},
        {"período do eSocial reaberto", [&] { db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", t.perApur}, {"BDFECHADO", "TRUE"}}); },
         "", declara ? mrYes : 0},
        {"período do outro tipo fechado", [&] {
             db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", anual ? t.referencia : t.referencia / 100}, {"BDFECHADO", "TRUE"}});
         },
         "", 0},
        {"férias no período", [&] {
             db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2025, 2, 3)},
                                           {"BDCODFE", 1}, {"BDINIPERGOZOFE", mesSelecao.GetPriDiaToDate().AddDays(4)},
                                           {"BDFIMPERGOZOFE", mesSelecao.GetPriDiaToDate().AddDays(19)}});
         },
         "", 0, true},
    };
    for (const auto& c : casos) {
        if (c.deFerias && !t.filtraFerias) continue;
        SCOPED_TRACE(c.caso);
        Limpa(t);
        c.prepara();
        const std::vector<int> esperados = !c.aviso.empty() ? std::vector<int>{}
                                           : c.deFerias     ? std::vector<int>{1, 3}
                                                            : std::vector<int>{1, 2, 3};
        // the list: the warning, then what the kind notes of each employee it calculated, in order
        std::vector<std::string> lista;
        if (!c.aviso.empty()) lista.push_back(c.aviso);
        for (const auto& [empresa, colaboradores] : {std::pair(1, esperados), std::pair(2, std::vector<int>{1, 2})})
            for (int colaborador : colaboradores)
                for (std::string& nota : Notas(t, empresa, colaborador)) lista.push_back(std::move(nota));
        Roda(t, "", [&] {
                if (c.respostaReabertura != 0) dialogs.Expect(TMsgDlgType::mtConfirmation, reabertura, c.respostaReabertura);
                if (!lista.empty()) dialogs.ExpectList(lista);
                if (c.aviso.empty())
                    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
                else if (D(t).terminouComAvisos != nullptr)
                    dialogs.Expect(TMsgDlgType::mtInformation, D(t).terminouComAvisos);
            },
            [&](TfrPadraoCalculo_Geral& tela, FormDriver&) { tela.ckCalcularFerias->SetChecked(!c.deFerias); });
        EXPECT_EQ(Colaboradores(t, 1), esperados);
        EXPECT_EQ(Gravados(t, 2), 2) << "the other company is calculated";
        if (c.respostaReabertura == mrYes) {
            EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = 1 and BDCODTIPO = ?", {kEvtS1298})
                          .AsInt32(),
                      1)
                << "the reopening asked for";
        }
    }
}

// The deletion reaches what the calculation's own filters select: each filter deletes its employee
// alone, and the audit of each deletion is written.
TEST_P(CalculoGeralFamiliaTest, ADeletionByEachFilterDeletesOnlyWhatItSelects) {
    const TTipo& t = GetParam();
    EmpresaDeTeste(db, 1, "Empresa 1");
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos padeiros"}});
    db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 7}, {"BDDESCCLA", "Horistas"}, {"BDGRUPOCLA", 1}});
    db.Insert("KPX_BASE_TFUNCOES", {{"BDCODPLAFUC", 1}, {"BDNOMPLAFUC", "Plano de funções"}});
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 3}, {"BDDESCTFUC", "Padeiro"}});
    db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", 2}, {"BDNOMCTA", "Forno"}});
    {
        Transaction tr(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(tr);
        for (int codigo = 1; codigo <= 5; ++codigo) {
            TColaboradorContrato c;
            c.empresa = 1;
            c.codigo = codigo;
            c.nome = "Colaborador " + std::to_string(codigo);
            c.cpf = FolhaNormalFixture::Cpf(1000 + codigo);
            c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
            c.salario = M("3000");
            if (codigo == 2) c.sindicato = 5;
            if (codigo == 3) c.classe = 7;
            if (codigo == 4) c.planoFuncao = 1, c.funcao = 3;
            if (codigo == 5) c.planoCentro = 5, c.centroCusto = 2;
            escritor.Write(c, TReferencia_VEK(202001));
        }
        tr.Commit();
    }
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    if (t.tipo == 5) Prepara(t, {});
    if (t.tipo == 5)
        for (int colaborador = 1; colaborador <= 5; ++colaborador) {
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFFN", 202612}});
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFFN", 202612},
                                            {"BDCODVER", kComissoes}, {"BDVALVFN", M("1200,00")}});
        }
    Roda(t, "1");
    ASSERT_EQ(Colaboradores(t, 1), (std::vector<int>{1, 2, 3, 4, 5}));
    host.SetUsuario({7, "Ana", true});
    const struct {
        const char* edit;
        int64_t codigo;
        std::vector<int> restam;
    } filtros[] = {{"edCODSINTRAB", 5, {1, 3, 4, 5}}, {"edCODCLA", 7, {1, 4, 5}}, {"edCODTFUC", 3, {1, 5}}, {"edCODTPCC", 2, {1}}};
    for (const auto& f : filtros) {
        SCOPED_TRACE(f.edit);
        TfrPadraoCalculo_Geral& tela = Abre(t);
        FormDriver d(tela);
        Digita(t, tela, d, "1");
        tela.SetMultiSelecao(&d.Get<TEdit_Codigo_Search_VEK>(f.edit), {f.codigo});
        dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Colaboradores(t, 1), f.restam);
        app->DestroyComponent(&tela);
    }
}

// The employee's other link, in company 2, has not its calculation of the kind stored yet: he is
// not calculated until it is; his colleagues are.
TEST_P(CalculoGeralFamiliaTest, AnEmployeeWaitsForHisOtherLinkToBeCalculatedFirst) {
    const TTipo& t = GetParam();
    if (D(t).folhaMultiplosVinculos == nullptr) GTEST_SKIP() << "a kind without multiple employment links";
    Prepara(t, {{1, 2}, {2, 1}});
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDTIPOCALC", t.tipo == 1 ? 0 : 1}, {"BDCODEMPVINC", 2}, {"BDCODCOLVINC", 1}});
    const std::string aviso = std::string("O cálculo da ") + D(t).folhaMultiplosVinculos + " do colaborador 1 da empresa 2 "
                              "na competência " + TReferencia_VEK(t.referencia).GetParseToStr(FmtMonthYear) +
                              "ainda não foi gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário "
                              "calcular primeiro a folha anterior. Empresa: 00001. Colaborador: 000001 - Colaborador 1.";
    Roda(t, "1", [&] { dialogs.ExpectList({aviso}); });
    EXPECT_EQ(Colaboradores(t, 1), (std::vector<int>{2}));
    Roda(t, "2");
    Roda(t, "1");
    EXPECT_EQ(Colaboradores(t, 1), (std::vector<int>{1, 2})) << "once the other link is stored";
}

// An employee's stored calculation whose verba a person froze is recalculated over it only by who
// may unfreeze verbas on the kind's individual screen: without the right the run is refused naming
// him (attended a warning, unattended an error of the run), nothing changed; with it, it runs.
TEST_P(CalculoGeralFamiliaTest, RecalculatingAFrozenVerbaNeedsTheRightToUnfreezeIt) {
    const TTipo& t = GetParam();
    Prepara(t, {{1, 2}});
    Roda(t, "1");
    const std::string tabela = D(t).verbasTabela, s = D(t).verbasSufixo;
    const std::string congelada = "from " + tabela + " where BDCODEMP = 1 and BDCODCOL = 2 and BDIGNVAL" + s +
                                  " = 'TRUE' and BDVAL" + s + " = 123.45";
    db.Execute("update " + tabela + " set BDIGNVAL" + s + " = 'TRUE', BDVAL" + s + " = 123.45 where BDCODEMP = 1 and "
               "BDCODCOL = 2 and BDCODVER = (select min(BDCODVER) from " + tabela + " where BDCODEMP = 1 and BDCODCOL = 2)");
    ASSERT_EQ(db.QueryValue("select count(*) " + congelada).AsInt32(), 1);
    host.SetUsuario({7, "Ana", false});
    for (const TDescritorCalculo& d : DescritoresCalculo()) Grant(d.classe, TPermissoes::Todas());
    const auto recalcula = [&](TfrPadraoCalculo_Geral&, FormDriver& d) {
        d.Click("gbcFiltrosCalculo");
        if (t.tipo == 4)
            d.Pick("cbRecalcula", "Recalcular todas");
        else if (t.tipo == 3)
            d.Pick("cbRecalcCompAtual", "Recalcula");
        else
            d.Check("ckRecalculaFolhas", true);
    };
    const std::string recusa = "Ana, você não tem permissão para descongelar verbas do cálculo ^Empresa: 1, ^Colaborador: 2";
    Roda(t, "1", [&] { dialogs.Expect(TMsgDlgType::mtWarning, "^" + recusa + ". Verifique as permissões do ^Grupo de usuários"); },
         recalcula);
    EXPECT_EQ(db.QueryValue("select count(*) " + congelada).AsInt32(), 1) << "the run did not begin";

    TfrPadraoCalculo_Geral& tela = Abre(t);
    tela.SetAutomatico(true);
    FormDriver d(tela);
    Digita(t, tela, d, "1");
    recalcula(tela, d);
    d.Click("spOK");
    EXPECT_EQ(tela.Inconsistencias->Textos(), std::vector<std::string>{recusa});
    EXPECT_EQ(tela.Inconsistencias->Items(0).tipo, TTipoInconsistencia::Erro);
    EXPECT_EQ(db.QueryValue("select count(*) " + congelada).AsInt32(), 1);
    app->DestroyComponent(&tela);

    Grant(std::string("T") + D(t).formularioBloqueio + ".Descongelar verbas", {TPrivilegio::Execucao});
    Roda(t, "1", {}, recalcula);
    EXPECT_EQ(db.QueryValue("select count(*) " + congelada).AsInt32(), 0) << "recalculated over the frozen value";
    EXPECT_EQ(Colaboradores(t, 1), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(CadaTipo, CalculoGeralFamiliaTest, ::testing::ValuesIn(kTipos),
                         [](const ::testing::TestParamInfo<TTipo>& info) { return "Tipo" + std::to_string(info.param.tipo); });
INSTANTIATE_TEST_SUITE_P(CadaTipo, CalculoGeralFamiliaEmpresaTest, ::testing::ValuesIn(TodosOsTipos()),
                         [](const ::testing::TestParamInfo<TTipo>& info) { return std::string(info.param.classe); });

}  // namespace
}  // namespace pm::test
