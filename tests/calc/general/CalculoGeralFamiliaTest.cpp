// Every kind of the general runs through one table, as a person runs each screen: the batches its
// rule commits, a batch the database refuses, the deletion by each filter, the eSocial period
// closed (and reopened), the locks and the closed fiscal year, the employees on vacation and the
// wait for another employment link.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* kSucesso = "Cálculo geral finalizado com sucesso!";
constexpr int kComissoes = 10;

// A kind as its screen is typed: the competence (the advance's date) and what its rows are keyed by.
struct TTipo {
    const char* nome;
    int tipo;
    const char* competencia;  // as typed
    int referencia;           // YYYYMM of its locks and its eSocial period
    const char* periodo;      // the period as the lock messages name it
    const char* fechamento;   // as the message of the closed eSocial period names it
    int perApur;              // its eSocial period's key (YYYY when annual)
};

const TTipo kTipos[] = {
    {"folha normal", 1, "03/2026", 202603, "03/2026", "03/2026", 202603},
    {"13º salário", 4, "12/2026", 202612, "12/2026", "12/2026", 2026},
    {"adiantamento salarial", 2, "20/03/2026", 202603, "20/03/2026", "03/2026", 202603},
    {"adiantamento de 13º salário", 3, "11/2026", 202611, "11/2026", "11/2026", 202611},
    {"complemento de 13º salário", 5, "2026", 202612, "12/2026", "2026", 202612},
};

class CalculoGeralFamiliaTest : public CalculoGeralTest, public ::testing::WithParamInterface<TTipo> {
protected:
    CalculoGeralFamiliaTest() {
        for (const TDescritorCalculo& d : DescritoresCalculo()) Grant(d.classe, TPermissoes::Todas());
    }

    // Companies of monthly employees, each with what the kind needs to have something to calculate.
    void Prepara(const TTipo& t, const std::vector<std::pair<int, int>>& empresas) {
        for (const auto& [empresa, colaboradores] : empresas) Empresa(empresa, colaboradores);
        db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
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
    const TDescritorCalculo& D(const TTipo& t) { return DescritorCalculo(t.tipo); }
    TfrPadraoCalculo_Geral& Abre(const TTipo& t) {
        auto* tela = dynamic_cast<TfrPadraoCalculo_Geral*>(classes.CreateInstance(D(t).classe, app.get()));
        if (tela == nullptr) throw Error(std::string(D(t).classe) + " não abriu");
        tela->Show();
        return *tela;
    }
    // The company (empty: all) and the competence, as a person types them.
    void Digita(const TTipo& t, TfrPadraoCalculo_Geral& tela, FormDriver& d, const std::string& empresa) {
        d.Fill("edCODEMP", empresa);
        if (t.tipo == 2) {
            d.Fill("edDataAd", t.competencia).Fill("edDataAdContr", t.competencia);
            // 40 % for everybody, as chosen on the screen
            dynamic_cast<TfrCalculoGeralAdiantamentoSalarial&>(tela).edValPerAd->SetValor(M("40"));
        } else {
            d.Fill("edReferencia", t.competencia);
        }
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

    int Gravados(const TTipo& t, int empresa) {
        return db.QueryValue(std::string("select count(*) from ") + D(t).tabelas.front() + " where BDCODEMP = ?", {empresa})
            .AsInt32();
    }
    std::vector<int> Colaboradores(const TTipo& t, int empresa) {
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& r : leitura.Query(std::string("select distinct BDCODCOL from ") + D(t).tabelas.front() +
                                                " where BDCODEMP = ? order by BDCODCOL",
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
                                   "KQMB_EMPRESAS_TENCEXE", "KPX_EMP_TFERIAS", "KPXF_EMP_TCOLCON_MVINC", "TLOG_EVENTOS"})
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
// on vacation in the period when the run leaves out who is on vacation.
TEST_P(CalculoGeralFamiliaTest, TheCompanyChecksAndTheVacationFilterHoldBackWhatTheyName) {
    const TTipo& t = GetParam();
    Prepara(t, {{1, 3}, {2, 2}});
    const std::string empresa1 = "Empresa: 1";
    const TReferencia_VEK mes(t.referencia);
    const bool anual = D(t).periodoESocial == TPeriodoESocial::Anual;
    const std::string reabertura = "O período " + (anual ? std::to_string(t.referencia / 100) : mes.GetParseToStr(FmtMonthYear)) +
                                   " do eSocial da empresa 1 está fechado.\r^Para calcular " + D(t).descricaoReabertura +
                                   " é preciso reabrir o período (evento S-1298).\r^Deseja gerar a reabertura do período?";
    const std::string quando = t.tipo == 2 ? " nesta data: " : " nesta competência: ";
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::string aviso;       // empty: company 1 whole is calculated
        int respostaReabertura;  // the question of the reopening (0: none)
        bool deFerias = false;   // employee 2 on vacation, who is left out
    } casos[] = {
        {"lançamentos bloqueados", [&] { BloqueiaTipo(t, 1, TTipoBloqueio::Lancamentos); },
         empresa1 + " possui bloqueio para lançamentos contábeis" + quando + t.periodo, 0},
        {"cálculo bloqueado", [&] { BloqueiaTipo(t, 1, TTipoBloqueio::Calculo); },
         empresa1 + D(t).bloqueioCalculo + t.periodo, 0},
        {"bloqueio de outra empresa", [&] { BloqueiaTipo(t, 3, TTipoBloqueio::Calculo); }, "", 0},
        {"exercício encerrado", [&] {
             db.Insert("KQMB_EMPRESAS_TENCEXE", {{"BDCODEMP", 1}, {"BDDATAINIZER", TDateTime_VEK::FromYmd(2026, 1, 1)},
                                                 {"BDDATAFIMZER", TDateTime_VEK::FromYmd(2026, 12, 31)}});
         },
         empresa1 + " encerramento de exercício (zeramento)" + quando + t.periodo, 0},
        {"exercício anterior encerrado", [&] {
             db.Insert("KQMB_EMPRESAS_TENCEXE", {{"BDCODEMP", 1}, {"BDDATAINIZER", TDateTime_VEK::FromYmd(2025, 1, 1)},
                                                 {"BDDATAFIMZER", TDateTime_VEK::FromYmd(2025, 12, 31)}});
         },
         "", 0},
        {"período do eSocial fechado", [&] { db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", t.perApur}, {"BDFECHADO", "TRUE"}}); },
         empresa1 + " já realizou processo de fechamento do eSocial no período: " + t.fechamento, mrNo},
        {"período do eSocial reaberto", [&] { db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", t.perApur}, {"BDFECHADO", "TRUE"}}); },
         "", mrYes},
        {"período do outro tipo fechado", [&] {
             db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", anual ? t.referencia : t.referencia / 100}, {"BDFECHADO", "TRUE"}});
         },
         "", 0},
        {"férias no período", [&] {
             db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2025, 2, 3)},
                                           {"BDCODFE", 1}, {"BDINIPERGOZOFE", mes.GetPriDiaToDate().AddDays(4)},
                                           {"BDFIMPERGOZOFE", mes.GetPriDiaToDate().AddDays(19)}});
         },
         "", 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Limpa(t);
        c.prepara();
        Roda(t, "", [&] {
                if (c.respostaReabertura != 0) dialogs.Expect(TMsgDlgType::mtConfirmation, reabertura, c.respostaReabertura);
                if (c.aviso.empty())
                    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
                else
                    dialogs.ExpectList({c.aviso});
            },
            [&](TfrPadraoCalculo_Geral& tela, FormDriver&) { tela.ckCalcularFerias->SetChecked(!c.deFerias); });
        const std::vector<int> esperados = !c.aviso.empty() ? std::vector<int>{}
                                           : c.deFerias     ? std::vector<int>{1, 3}
                                                            : std::vector<int>{1, 2, 3};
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

}  // namespace
}  // namespace pm::test
