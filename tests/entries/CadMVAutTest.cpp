/*
 * Drives the screen that automates the INSS multiple-link entries of one person with several
 * contracts, and checks the rows, questions, messages and audit that its OK leaves. A typical test
 * arranges contracts and earlier entries, fills the grid of links in the wanted order, opens the
 * screen over that grid, queues the dialogs it expects and only then clicks. The grid and the list
 * of inconsistencies are shared with the screen, and what was stored is read back from the
 * database as lines of text, or as one fingerprint where nothing may change. The last two tests
 * are a pair: the second starts this same binary as a child that runs the first, kills it in the
 * middle of its save and compares the fingerprints.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MultiplosVinculosTeste.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/TfrCadMVAut.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/DbScreenTest.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/HeldTable.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_entries_CadMVAutTest {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Contracts and the self-employed registration hold the CPF as it is here, while KPXF_MVAUT holds
// it masked, so whatever touches that table goes through MaskCpf.
const std::string kCpf = FolhaNormalFixture::Cpf(1);

// The person's contracts in the order of the companies given, as the organiser's grid holds them.
void OrdemDaGrade(TConsultaGrupoDAO& grade, const std::vector<int>& empresas) {
    // The order is carried by a case expression: companies {2, 1, 3} give "case C.BDCODEMP when 2
    // then 1 when 1 then 2 when 3 then 3 end". At least one company is needed, since neither the
    // case nor the "in" list below is valid SQL when empty.
    std::string posicao = "case C.BDCODEMP";
    for (size_t i = 0; i < empresas.size(); ++i) posicao += " when " + std::to_string(empresas[i]) + " then " + std::to_string(i + 1);
    posicao += " end";
    std::string lista;
    for (int e : empresas) lista += (lista.empty() ? "" : ", ") + std::to_string(e);
    // The constants and nulls are cast so that their columns have room for what a test adds later,
    // such as a typed base and INSS. TEMPRESAS_REF is joined by company alone, so a company with
    // two reference rows would bring its contract twice.
    grade.Consulta("select 0 as BDORDEM, C.BDCODEMP, cast(R.BDNOMEMP as varchar(200)) as BDNOMEMP, C.BDCODCOL, "
                   "cast('Colaborador' as varchar(60)) as BDCONTRCOL, C.BDCONTRCOL as BDTIPO, 'FALSE' as BDAUTONOMO, "
                   "cast(E.BDCNPJEMP as varchar(18)) as BDCNPJRESP, 101 as BDCATEGORIAESOCIAL, 0 as BDQTDVINC, "
                   "cast('TRUE' as varchar(5)) as BDREADONLY, cast(null as numeric(18,4)) as BDBASEINSSN, "
                   "cast(null as numeric(18,4)) as BDVALORINSSN "
                   "from KPX_EMP_TCOLCON C join TEMPRESAS E on E.BDCODEMP = C.BDCODEMP "
                   "join TEMPRESAS_REF R on R.BDCODEMP = C.BDCODEMP where C.BDCPFCOL = ? and C.BDCODEMP in (" +
                       lista + ") order by " + posicao,
                   {kCpf});
}

// The person's self-employed registration after the contracts, as the organiser lists it.
void AutonomoNaGrade(TConsultaGrupoDAO& grade, int terceiro) {
    // The count is read before the row is added, so after three contracts this link is number 4;
    // the grid has to be filled first. No company is given, as the registration belongs to none.
    grade.Acrescenta({{"BDORDEM", grade.RecordCount() + 1},
                      {"BDCODCOL", terceiro},
                      {"BDCONTRCOL", "Autônomo"},
                      {"BDTIPO", 9},
                      {"BDAUTONOMO", "TRUE"},
                      {"BDCATEGORIAESOCIAL", 701},
                      {"BDQTDVINC", 0},
                      {"BDREADONLY", "TRUE"}});
}

// The question of a first automation with nothing to close, change, delete or correct. Tests with
// such work expect a further item at the head of the list, and the two items about the menus are
// absent when a stored automation is opened again, as the swap test shows.
const char* const kNova =
    "Ao confirmar, o sistema irá:\r- ^Incluir lançamentos a partir do segundo empregador.\r"
    "- ^Bloquear lançamentos pelo menu: ^Lançamento mensal para múltiplos vínculos.\r"
    "- ^Habilitar o lançamento de múltiplos vínculos pelo menu: ^Múltiplo vínculo automático - (^INSS).\r\r"
    "Deseja realmente continuar?";

// One person with three contracts, A (company 1 "Alfa", employee 11), B (2 "Beta", 21) and C (3
// "Gama", 31), admitted in 02/2020 with category 101 and the multiple-link occurrence 5; the
// order of the links is the grid the organiser hands over, here read straight from the contracts.
class CadMVAutTest : public DbScreenTest {
protected:
    CadMVAutTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : MultiplosVinculosAutUnits()) classes.RegisterUnit(unit);
        Grant("TfrFiltroOrganizaMultiplosVinculos", TPermissoes::Todas());
        EmpresaDeTeste(db, 1, "Alfa");
        EmpresaDeTeste(db, 2, "Beta");
        EmpresaDeTeste(db, 3, "Gama");
        // The codes tell the contracts apart at a glance in the expected lines: 2/21 is company 2
        // with its employee 21.
        for (auto [empresa, codigo] : {std::pair{1, 11}, std::pair{2, 21}, std::pair{3, 31}}) {
            Contrato(empresa, codigo);
            // Occurrence 5 needs no correction, so the risk item appears in the question only
            // where a test sets another occurrence or adds the self-employed registration.
            Ocorrencia(empresa, codigo, 5);
        }
        // The fixture keeps the grid and lends it to the screen as a plain pointer, so it outlives
        // a closed screen and can be refilled for the next one.
        grade = TConsultaGrupoDAO::CreateMgr(db.Context(), nullptr);
        inconsistencias = Create<TInconsistencias_VEK>(app.get());
    }

    void Contrato(int empresa, int codigo) { ContratoDaPessoa(db, empresa, codigo, kCpf); }
    // Changes every version the contract has, as no competence is given. It therefore belongs
    // before the save, which may add a version of its own.
    void Ocorrencia(int empresa, int colaborador, int ocorrencia) {
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {ocorrencia, empresa, colaborador});
    }
    // Gives MakeCnpj twelve digits, 611981010001 for company 1. The grid takes the CNPJ from
    // TEMPRESAS, so this must produce the same number for the expected entries to match.
    static std::string Cnpj(int empresa) { return MakeCnpj(std::to_string(61198100 + empresa) + "0001"); }

    void Ordem(std::vector<int> empresas) { OrdemDaGrade(*grade, empresas); }
    // The person registered as the self-employed contributor 9 since 01/2020, with an occurrence
    // outside the multiple-link ones.
    void Autonomo() {
        // The CPF is what ties this registration to the contracts. Its occurrence 2 has to be
        // corrected by the save, which adds one to the count of the risk item.
        db.Insert("TTERCEIROS", {{"BDCODTER", 9}, {"BDNOMTER", "Pessoa autônoma"}, {"BDCPFCNPJTER", kCpf}});
        db.Insert("TTERCEIRO_REF", {{"BDCODTER", 9}, {"BDREFEMP", 202001}});
        db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 9}, {"BDREFTER", 202001}, {"BDCATEGORIATER", 701}, {"BDOCORRENCIATER", 2}});
    }
    // A manual employer after the links of the grid, with the figures typed for it.
    void Manual(const std::string& cnpj, const char* base, const char* valor) {
        // The row has neither company nor employee code, which is why the entries that name this
        // employer show NULL/NULL as their link.
        grade->Acrescenta({{"BDORDEM", grade->RecordCount() + 1},
                           {"BDNOMEMP", cnpj + " - Empresa não cadastrada"},
                           {"BDCONTRCOL", "Colaborador"},
                           {"BDAUTONOMO", "FALSE"},
                           {"BDCNPJRESP", cnpj},
                           {"BDCATEGORIAESOCIAL", 101},
                           {"BDBASEINSSN", M(base)},
                           {"BDVALORINSSN", M(valor)}});
    }

    // The automation screen as the organiser opens it.
    TfrCadMVAut& Abre(int competencia, int codigo = 0) {
        // The screen takes its parameters by position: automation code, masked CPF, initial
        // competence, grid of links, list of inconsistencies. Code 0 asks for a new automation,
        // for which the screen proposes the next code of the CPF; a stored code opens that one.
        TListaObj lista;
        lista.AddInteger(codigo);
        lista.AddString(MaskCpf(kCpf));
        lista.AddInteger(competencia);
        lista.Add(grade.get());
        lista.Add(inconsistencias);
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadMVAut", app.get(), lista);
        return dynamic_cast<TfrCadMVAut&>(Aberta("TfrCadMVAut"));
    }

    // The entries of the contract: "code: initial-final CNPJ category link".
    std::vector<std::string> Entradas(int empresa, int colaborador) {
        // Reads in a transaction of its own, so it sees what the screen has committed and not what
        // it merely has on display.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows r = t.Query("select BDCODMV, BDREFCOL, BDREFFIM, BDCNPJRESP, BDCATEGORIAESOCIAL, BDCODEMPVINC, BDCODCOLVINC, "
                           "BDBASEINSSNCOL, BDVALORINSSNCOL from KPXF_EMP_TCOLCON_MVINC where BDCODEMP = ? and BDCODCOL = ? "
                           "order by BDCODMV",
                           {empresa, colaborador});
        std::vector<std::string> linhas;
        // Keeps an absent value apart from 0, which matters for the final competence, where 0 is
        // how an open end is stored, and for the link, which is NULL for a typed employer.
        auto texto = [](const DbValue& v) { return v.IsNull() ? std::string("NULL") : v.AsString(); };
        for (const DbRow& l : r.rows)
            linhas.push_back(texto(l[0]) + ": " + texto(l[1]) + "-" + texto(l[2]) + " " + texto(l[3]) + " " + texto(l[4]) +
                             " " + texto(l[5]) + "/" + texto(l[6]) + " " + texto(l[7]) + " " + texto(l[8]));
        return linhas;
    }
    // Stores an earlier entry of the normal payroll, BDTIPOCALC 0, with zero figures; a test that
    // needs one of the 13th salary sets the type to 1 afterwards. A final competence of 0 leaves
    // it open.
    void Entrada(int empresa, int colaborador, int codigo, int ini, int fim, int empVinc, int colVinc) {
        db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODMV", codigo},
                                             {"BDREFCOL", ini}, {"BDREFFIM", fim}, {"BDTIPOCALC", 0},
                                             {"BDCNPJRESP", Cnpj(empVinc)}, {"BDCATEGORIAESOCIAL", 101},
                                             {"BDBASEINSSNCOL", M("0")}, {"BDVALORINSSNCOL", M("0")},
                                             {"BDCODEMPVINC", empVinc}, {"BDCODCOLVINC", colVinc}});
    }
    std::vector<std::string> Automacoes() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows r = t.Query("select BDCPF, BDCODMVAUT, BDREFINI, BDREFFIM, BDMODIFICADO from KPXF_MVAUT order by BDCPF, BDCODMVAUT");
        std::vector<std::string> linhas;
        for (const DbRow& l : r.rows)
            linhas.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsString() + "-" +
                             (l[3].IsNull() ? std::string("NULL") : l[3].AsString()) + " " + l[4].AsString());
        return linhas;
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    // Everything the save writes, to compare before and after a save that must leave nothing.
    std::string Estado() {
        // Each table gives its row count and, where the save can change a row in place, a sum over
        // the fields it changes. An entry with code 1 from 202404 without end adds 1000 + 202404 +
        // 0 = 203404, so moving its start shows up although the count stays the same.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::string estado;
        // The outer coalesce turns the null sum of an empty table into 0. An occurrence is
        // multiplied by its competence, so that 5 in 202001 adds 1010005 and a new version with 6
        // in 202403 adds another 1214418.
        for (const char* sql : {"select count(*), coalesce(sum(BDCODMV * 1000 + BDREFCOL + coalesce(BDREFFIM, 0)), 0) from "
                                "KPXF_EMP_TCOLCON_MVINC",
                                "select count(*), coalesce(sum(BDOCORRENCIACOL * BDREFCOL), 0) from KPXF_EMP_TCOLCON_FGTSGPS",
                                "select count(*), coalesce(sum(BDCODMVAUT + BDREFINI + coalesce(BDREFFIM, 0)), 0) from KPXF_MVAUT",
                                "select count(*), 0 from TLOG_EVENTOS", "select count(*), 0 from KPX_EMP_TCOLCON_CAD",
                                "select count(*), coalesce(sum(BDCODMV * 1000 + BDREFTERC + coalesce(BDREFTERCFIM, 0)), 0) from "
                                "KPXF_BASE_TTERC_MVINC",
                                "select count(*), coalesce(sum(coalesce(BDOCORRENCIATER, 0) * BDREFTER), 0) from "
                                "KPXF_BASE_TTERC_FGTSGPS",
                                "select count(*), 0 from TTERCEIRO_REF"}) {
            DbRows r = t.Query(sql);
            estado += r.rows[0][0].AsString() + "/" + r.rows[0][1].AsString() + " ";
        }
        return estado;
    }

    // The last argument is the company of the earlier link, whose CNPJ the entry names, not the
    // one that receives the entry: Inclusao(3, 31, 2) is C's entry about B.
    static std::string Inclusao(int empresa, int colaborador, int cnpjDe) {
        return "Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa " + std::to_string(empresa) + "; Cadastro " +
               std::to_string(colaborador) + "; CNPJ " + Cnpj(cnpjDe) + ".";
    }

    // A, B and C automated from 03/2024 on without end.
    void AutomatizaABC() {
        Ordem({1, 2, 3});
        TfrCadMVAut& tela = Abre(202403);
        FormDriver d(tela);
        // The answer and the list of messages are both queued ahead, in the order in which the
        // save brings them up.
        dialogs.Expect(TMsgDlgType::mtConfirmation, kNova, mrYes);
        dialogs.ExpectList({Inclusao(2, 21, 1), Inclusao(3, 31, 1), Inclusao(3, 31, 2)});
        d.Click("spOK");
        dialogs.VerifyAllShown();
        // Closed so that the calling test can open the screen afresh over a reordered grid.
        d.Close();
    }

    std::unique_ptr<TConsultaGrupoDAO> grade;
    TInconsistencias_VEK* inconsistencias = nullptr;
};

// The link at position n receives n - 1 entries, one for each link ahead of it, so three links
// make 0 + 1 + 2 = 3 entries, all open-ended because no final competence was typed.
TEST_F(CadMVAutTest, ANewAutomationGivesEachLinkAnEntryNamingEveryLinkBeforeIt) {
    Ordem({1, 2, 3});
    TfrCadMVAut& tela = Abre(202403);
    FormDriver d(tela);
    EXPECT_EQ(tela.Caption(), "Cadastro de múltiplo vínculo automático (INSS)");
    EXPECT_EQ(d.Text("edCPF"), MaskCpf(kCpf));
    EXPECT_EQ(d.Text("dtREFINI"), "03/2024");
    EXPECT_EQ(d.Caption("gbLancAutomatico"), "Lançamento automático");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kNova, mrYes);
    dialogs.ExpectList({Inclusao(2, 21, 1), Inclusao(3, 31, 1), Inclusao(3, 31, 2)});
    d.Click("spOK");
    dialogs.VerifyAllShown();

    EXPECT_THAT(Entradas(1, 11), IsEmpty()) << "the first employer collects first";
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202403-0 " + Cnpj(1) + " 101 1/11 0 0"));
    EXPECT_THAT(Entradas(3, 31), ElementsAre("1: 202403-0 " + Cnpj(1) + " 101 1/11 0 0", "2: 202403-0 " + Cnpj(2) + " 101 2/21 0 0"))
        << "two new entries of one link, each its own code";
    EXPECT_THAT(Automacoes(), ElementsAre(MaskCpf(kCpf) + " 1 202403-0 FALSE")) << "the empty final stored as 0";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 4) << "the automation and its three inclusions";
    // The audit of the automation records the whole order, so the last link can be found in it
    // with its position, company name and employee.
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Ordem: 3 | Empresa: 3 - Gama | Colaborador - 31'"), 1);

    // The same order again: nothing to tell, nothing asked, nothing changed.
    d.Close();
    Ordem({1, 2, 3});
    // Opened by its stored code this time, not as a new one. The entries already match the order,
    // so no dialog is queued before the OK.
    FormDriver e(Abre(202403, 1));
    EXPECT_EQ(e.Text("edCODMVAUT"), "1");
    e.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Entradas(3, 31), ElementsAre("1: 202403-0 " + Cnpj(1) + " 101 1/11 0 0", "2: 202403-0 " + Cnpj(2) + " 101 2/21 0 0"));
    // A save that fails keeps its messages in this list, as a later test counts; here nothing is
    // left over.
    EXPECT_EQ(inconsistencias->Count(), 0);
}

// Once B is first, its entry naming A no longer holds and ends in 04/2024, the month before the
// new start, while A gains one naming B from 05/2024. C stays behind both, so its two entries need
// no change whichever of them leads.
TEST_F(CadMVAutTest, SwappingTheFirstTwoLinksClosesTheOldEntryAndOpensTheNewOne) {
    AutomatizaABC();
    Ordem({2, 1, 3});
    FormDriver d(Abre(202405, 1));
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Ao confirmar, o sistema irá:\r- ^Encerrar 1 lançamentos.\r- ^Incluir lançamentos a partir do segundo "
                   "empregador.\r\rDeseja realmente continuar?",
                   mrYes);
    dialogs.ExpectList({"Preenchida competência final com 04/2024. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; Código 1.",
                        Inclusao(1, 11, 2)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Entradas(1, 11), ElementsAre("1: 202405-0 " + Cnpj(2) + " 101 2/21 0 0"));
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202403-202404 " + Cnpj(1) + " 101 1/11 0 0"));
    EXPECT_THAT(Entradas(3, 31), ElementsAre("1: 202403-0 " + Cnpj(1) + " 101 1/11 0 0", "2: 202403-0 " + Cnpj(2) + " 101 2/21 0 0"));
    // The automation keeps its original start of 03/2024 although the screen was opened with
    // 05/2024; that date rules only the entries closed and opened by this save.
    EXPECT_THAT(Automacoes(), ElementsAre(MaskCpf(kCpf) + " 1 202403-0 FALSE"));
}

// An entry outside the order is deleted when it begins inside an open-ended period, moved behind a
// period with an end; a refused confirmation writes nothing and the next OK asks again.
TEST_F(CadMVAutTest, EntriesOutsideTheOrderAreDeletedOrMovedAndARefusalWritesNothing) {
    Entrada(2, 21, 1, 202404, 0, 3, 31);  // B naming C, which comes after it
    // This one has an end, 08/2024, which decides nothing in the first question but has to survive
    // the move in the second.
    Entrada(2, 21, 2, 202405, 202408, 3, 31);
    // C is not in the grid at all, so B's two entries naming it are outside the order, and C's own
    // contract receives nothing.
    Ordem({1, 2});
    FormDriver d(Abre(202403));
    // Taken after the screen is open and before its first OK, so that the comparison covers
    // exactly the refused save.
    const std::string antes = Estado();
    const std::string pergunta =
        "Ao confirmar, o sistema irá:\r- ^Excluir 2 lançamentos.\r- ^Incluir lançamentos a partir do segundo empregador.\r"
        "- ^Bloquear lançamentos pelo menu: ^Lançamento mensal para múltiplos vínculos.\r"
        "- ^Habilitar o lançamento de múltiplos vínculos pelo menu: ^Múltiplo vínculo automático - (^INSS).\r\r"
        "Deseja realmente continuar?";
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Estado(), antes);

    // With an end at 06/2024 the entries running past it move behind the period.
    d.Fill("dtREFFIM", "062024");
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Ao confirmar, o sistema irá:\r- ^Alterar 2 lançamentos.\r- ^Incluir lançamentos a partir do segundo "
                   "empregador.\r- ^Bloquear lançamentos pelo menu: ^Lançamento mensal para múltiplos vínculos.\r- ^Habilitar o "
                   "lançamento de múltiplos vínculos pelo menu: ^Múltiplo vínculo automático - (^INSS).\r\rDeseja realmente "
                   "continuar?",
                   mrYes);
    dialogs.ExpectList({"Postergada competência inicial de 04/2024 para 07/2024. Tipo \"Colaborador/Contribuinte\"; Empresa 2; "
                        "Cadastro 21; Código 1.",
                        "Postergada competência inicial de 05/2024 para 07/2024. Tipo \"Colaborador/Contribuinte\"; Empresa 2; "
                        "Cadastro 21; Código 2.",
                        Inclusao(2, 21, 1)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Codes 1 and 2 are still taken by the moved entries, hence code 3 for the new one, which ends
    // with the period in 06/2024.
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202407-0 " + Cnpj(3) + " 101 3/31 0 0", "2: 202407-202408 " + Cnpj(3) + " 101 3/31 0 0",
                                             "3: 202403-202406 " + Cnpj(1) + " 101 1/11 0 0"))
        << "the new entry takes the next free code of the contract";
}

TEST_F(CadMVAutTest, AnOccurrenceOutsideTheMultipleLinkOnesTakesANewVersionFromTheInitialCompetence) {
    // Occurrence 2 is replaced by 6 and occurrence 9 is accepted like the fixture's 5, so of the
    // three contracts only B's is counted in the question.
    Ocorrencia(2, 21, 2);
    Ocorrencia(3, 31, 9);
    Ordem({1, 2, 3});
    FormDriver d(Abre(202403));
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Ao confirmar, o sistema irá:\r- ^Corrigir o grau de risco de 1 cadastros.\r- ^Incluir lançamentos a partir "
                   "do segundo empregador.\r- ^Bloquear lançamentos pelo menu: ^Lançamento mensal para múltiplos vínculos.\r- "
                   "^Habilitar o lançamento de múltiplos vínculos pelo menu: ^Múltiplo vínculo automático - (^INSS).\r\r"
                   "Deseja realmente continuar?",
                   mrYes);
    // The messages follow the order of the links: B's entry and its corrected risk come before C's
    // two entries.
    dialogs.ExpectList({Inclusao(2, 21, 1),
                        "Alterado grau de risco de 2 para 6. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; "
                        "Referência 03/2024.",
                        Inclusao(3, 31, 1), Inclusao(3, 31, 2)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    DbRows r = t.Query("select BDREFCOL, BDOCORRENCIACOL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 2 order by BDREFCOL");
    // The correction is a second version from 03/2024, not an update of the one from 01/2020. The
    // count is asserted because the lines below index both rows.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].AsInt32(), 202001);
    EXPECT_EQ(r.rows[0][1].AsInt32(), 2) << "the months before keep their occurrence";
    EXPECT_EQ(r.rows[1][0].AsInt32(), 202403);
    EXPECT_EQ(r.rows[1][1].AsInt32(), 6);
    // The contract's data is spread over several tables by competence, so the new version needs
    // its row in these as well as in the one holding the occurrence.
    for (const char* tabela : {"KPX_EMP_TCOLCON_CAD", "KPX_EMP_TCOLCON_REF", "KPXF_EMP_TCOLCON_CALC"})
        EXPECT_EQ(t.Query(std::string("select BDREFCOL from ") + tabela + " where BDCODEMP = 2 and BDREFCOL = 202403").rows.size(), 1u)
            << tabela << " copied to the new version";
    EXPECT_EQ(t.Query("select BDOCORRENCIACOL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 3").rows.size(), 1u)
        << "occurrence 9 is left as it is";
}

// Another automation of the CPF over the period: "no" refuses the save; "yes" closes it the month
// before, in the same save.
TEST_F(CadMVAutTest, AConflictingAutomationIsClosedOnlyWhenTheSaveLands) {
    // Open-ended from 01/2024, so it overlaps any later period. BDMODIFICADO starts as TRUE to
    // show that closing the automation changes its end and leaves the flag.
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(kCpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202401}, {"BDREFFIM", 0}, {"BDMODIFICADO", "TRUE"}});
    Ordem({1, 2});
    FormDriver d(Abre(202403));
    EXPECT_EQ(d.Text("edCODMVAUT"), "2") << "the next code of the CPF";
    const std::string conflito = "O período informado conflita com o de código 1 (01/2024 a indeterminado):\r\r"
                                 "^Ordem: 1 | ^Empresa: 1 - ^Alfa | ^Colaborador - 11\n^Ordem: 2 | ^Empresa: 2 - ^Beta | ^Colaborador - 21\n"
                                 "\r\r^Deseja incluir um novo vínculo, encerrando o vínculo anterior?";
    // Answering no here ends the save at once: the confirmation of the changes is not reached and
    // none is queued.
    dialogs.Expect(TMsgDlgType::mtConfirmation, conflito, mrNo);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Automacoes(), ElementsAre(MaskCpf(kCpf) + " 1 202401-0 TRUE"));

    // Yes, then the confirmation refused: the other one stays open.
    dialogs.Expect(TMsgDlgType::mtConfirmation, conflito, mrYes);
    // The yes to the first question is only an intention until this one is accepted. Closing the
    // other automation on the first answer would leave it shortened with nothing to follow it.
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:", mrNo);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Automacoes(), ElementsAre(MaskCpf(kCpf) + " 1 202401-0 TRUE"));

    // The refused attempt left nothing remembered, so both questions come again. The old
    // automation then ends in 02/2024, the month before the new one begins.
    dialogs.Expect(TMsgDlgType::mtConfirmation, conflito, mrYes);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:", mrYes);
    dialogs.ExpectList({Inclusao(2, 21, 1)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Automacoes(), ElementsAre(MaskCpf(kCpf) + " 1 202401-202402 TRUE", MaskCpf(kCpf) + " 2 202403-0 FALSE"));
}

// The audit is the save's last statement: when it fails, the entries, the occurrences and their
// versions, the closing of the other automation and the automation row are not left behind.
TEST_F(CadMVAutTest, ASaveWhoseStatementsFailLeavesEverythingAsItWas) {
    // The setup gives the save one of each kind of work: another automation to close, an
    // occurrence to correct, an entry to delete, contracts to receive entries and a self-employed
    // registration to extend.
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(kCpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202401}, {"BDREFFIM", 0}, {"BDMODIFICADO", "FALSE"}});
    Ocorrencia(2, 21, 2);
    Entrada(2, 21, 1, 202404, 0, 3, 31);
    Autonomo();
    // Read before the audit table is held, as the fingerprint counts the rows of that table too.
    const std::string antes = Estado();
    // Held until the test ends, so the writes to the other tables go through first and it is the
    // audit insert that fails.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    Ordem({1, 2, 3});
    AutonomoNaGrade(*grade, 9);
    FormDriver d(Abre(202403));
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "O período informado conflita com o de código 1", mrYes);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:", mrYes);
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi gravado: ");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Estado(), antes);
    // The contracts' five are B's entry naming C deleted, B's new entry, B's occurrence, and C's
    // two entries. The contributor is fourth, behind three links, which makes 3 entries and 1
    // occurrence: 5 + 4 = 9.
    EXPECT_EQ(inconsistencias->Count(), 9) << "told, not shown as done: the contracts' five, the contributor's three entries and his occurrence";
}

// An employer outside the database typed first in the order, with the base and the INSS it
// collected: its entries carry those figures, and typed again with others they are changed.
TEST_F(CadMVAutTest, TheTypedFiguresOfAManualEmployerReachItsEntries) {
    const std::string fora = MaskCnpj(MakeCnpj("447778880001"));
    // Rebuilds the grid with the typed employer in front: the two contracts take places 2 and 3,
    // the employer is appended last and given place 1, and the sort by that key brings it to the
    // top.
    auto ordena = [&](const char* base, const char* valor) {
        Ordem({1, 2});
        grade->SetPrimaryKey("BDORDEM");
        grade->SetValor(1, "BDORDEM", 2);
        grade->SetValor(2, "BDORDEM", 3);
        Manual(fora, base, valor);
        grade->SetValor(3, "BDORDEM", 1);
        grade->OrdenaPelaChave();
    };
    ordena("2000,00", "160,00");
    FormDriver d(Abre(202403));
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:\r- ^Incluir", mrYes);
    // With the typed employer first, A is now the second link and receives an entry as well, which
    // it does not have when it leads.
    dialogs.ExpectList({"Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 1; Cadastro 11; CNPJ " + fora + ".",
                        "Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; CNPJ " + fora + ".",
                        Inclusao(2, 21, 1)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Entradas(1, 11), ElementsAre("1: 202403-0 " + fora + " 101 NULL/NULL 2000 160"));
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202403-0 " + fora + " 101 NULL/NULL 2000 160", "2: 202403-0 " + Cnpj(1) + " 101 1/11 0 0"));
    d.Close();

    // The order and the competence are the same as before and only the figures differ, so the save
    // has entries to change and none to include.
    ordena("2500,00", "200,00");
    FormDriver e(Abre(202403, 1));
    // Two entries name the typed employer, one on A and one on B, and both follow its new figures;
    // B's other entry names A and is not counted.
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Ao confirmar, o sistema irá:\r- ^Alterar 2 lançamentos.\r\rDeseja realmente continuar?", mrYes);
    dialogs.ExpectList({"Modificado base e valor do lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 1; Cadastro 11; Código 1.",
                        "Modificado base e valor do lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; Código 1."});
    e.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Entradas(1, 11), ElementsAre("1: 202403-0 " + fora + " 101 NULL/NULL 2500 200"));
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202403-0 " + fora + " 101 NULL/NULL 2500 200", "2: 202403-0 " + Cnpj(1) + " 101 1/11 0 0"))
        << "the entry of a link of the database keeps its figures";
}


// Deleting an open-ended automation in the consult takes the entries it wrote (those of exactly its
// period, the empty final included) and leaves the others.
TEST_F(CadMVAutTest, DeletingAnAutomationInTheConsultDeletesTheEntriesOfItsPeriod) {
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(kCpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202403}, {"BDREFFIM", 0}, {"BDMODIFICADO", "FALSE"}});
    // Of the three entries this one alone has both the start and the open end of the automation.
    // The next shares only its start and the last only its open end, so a deletion that compared
    // one of the two would take too much.
    Entrada(2, 21, 1, 202403, 0, 1, 11);
    Entrada(3, 31, 1, 202403, 202412, 1, 11);
    Entrada(3, 31, 2, 202401, 0, 2, 21);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsMVAut", app.get(), {});
    TForm& consulta = Aberta("TfrConsMVAut");
    EXPECT_EQ(consulta.Caption(), "Consulta de múltiplo vínculo automático (INSS)");
    EXPECT_EQ(LinhasDaGrade(consulta).size(), 1u);
    FormDriver c(consulta);
    // The deletion acts on the selected row, so the row is chosen before the button is clicked.
    c.SelectCell("grGrid_Padrao_VEK", 1, 1);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "", mrYes);
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Automacoes(), IsEmpty());
    EXPECT_THAT(Entradas(2, 21), IsEmpty());
    EXPECT_THAT(Entradas(3, 31), ElementsAre("1: 202403-202412 " + Cnpj(1) + " 101 1/11 0 0", "2: 202401-0 " + Cnpj(2) + " 101 2/21 0 0"));
    // The removed entry is audited on its own, with company, employee and the CNPJ it named.
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Excluído lançamento de Múltiplo Vínculo. "
                    "Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; CNPJ " + Cnpj(1) + ".'"),
              1);
}


// The consult's deletion takes the contributor's entries of the automation's period too, and
// leaves the 13th salary's, which the automation does not write.
TEST_F(CadMVAutTest, DeletingAnAutomationTakesTheContributorsEntriesAndLeavesThe13ths) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 9}, {"BDNOMTER", "Pessoa autônoma"}, {"BDCPFCNPJTER", kCpf}});
    // A second registration under another CPF, whose entry below has the very period of the
    // automation, so only the CPF can spare it.
    db.Insert("TTERCEIROS", {{"BDCODTER", 10}, {"BDNOMTER", "Outra pessoa"}, {"BDCPFCNPJTER", FolhaNormalFixture::Cpf(2)}});
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(kCpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202403}, {"BDREFFIM", 0}, {"BDMODIFICADO", "FALSE"}});
    auto terceiro = [&](int codigo, int mv, int ini) {
        db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDIDEMP", 0}, {"BDCODTER", codigo}, {"BDCODMV", mv}, {"BDREFTERC", ini},
                                            {"BDREFTERCFIM", 0}, {"BDCNPJRESP", Cnpj(1)}, {"BDCATEGORIAESOCIAL", 101},
                                            {"BDCODEMPVINC", 1}, {"BDCODCOLVINC", 11}});
    };
    // For the automation from 202403 these are, in turn, the entry to delete, one of the same
    // person that began earlier, and one of another person.
    terceiro(9, 1, 202403);
    terceiro(9, 2, 202401);
    terceiro(10, 1, 202403);
    Entrada(2, 21, 1, 202403, 0, 1, 11);
    // B's entry matches the automation in person and period, so after this its type is the one
    // thing that keeps it from being deleted.
    db.Execute("update KPXF_EMP_TCOLCON_MVINC set BDTIPOCALC = 1 where BDCODEMP = 2");
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsMVAut", app.get(), {});
    FormDriver c(Aberta("TfrConsMVAut"));
    c.SelectCell("grGrid_Padrao_VEK", 1, 1);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "", mrYes);
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    DbRows r = t.Query("select BDCODTER, BDCODMV from KPXF_BASE_TTERC_MVINC order by BDCODTER, BDCODMV");
    ASSERT_EQ(r.rows.size(), 2u);
    // Contributor and code are joined into one number: 9 * 10 + 2 = 92 is entry 2 of contributor
    // 9.
    EXPECT_EQ(r.rows[0][0].AsInt32() * 10 + r.rows[0][1].AsInt32(), 92) << "the one begun before stays";
    EXPECT_EQ(r.rows[1][0].AsInt32(), 10) << "another person's stays";
    EXPECT_EQ(Entradas(2, 21).size(), 1u) << "the 13th salary's entry stays";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Excluído lançamento de Múltiplo Vínculo. "
                    "Tipo \"Autônomo\"; Cadastro 9; CNPJ " + Cnpj(1) + ".'"),
              1);
}

// The automation writes and reconciles the normal payroll's entries: an entry of the 13th salary
// naming an earlier link is the person's own, neither a duplicate nor outside the order.
TEST_F(CadMVAutTest, The13thsEntriesAreLeftToThePerson) {
    // B already has the normal entry naming A for this period, so the save must recognise it and
    // include nothing for B.
    Entrada(2, 21, 1, 202403, 0, 1, 11);
    Entrada(2, 21, 2, 202412, 0, 1, 11);
    // The update picks its row by code alone, across all contracts, so it has to run before C's
    // entry is stored or a second code 2 exists elsewhere.
    db.Execute("update KPXF_EMP_TCOLCON_MVINC set BDTIPOCALC = 1 where BDCODMV = 2");
    // Once changed to the 13th salary this entry names B just as the automation would, yet it does
    // not replace the normal one: Inclusao(3, 31, 2) is still expected.
    Entrada(3, 31, 1, 202405, 0, 2, 21);
    db.Execute("update KPXF_EMP_TCOLCON_MVINC set BDTIPOCALC = 1 where BDCODEMP = 3");
    Ordem({1, 2, 3});
    FormDriver d(Abre(202403));
    dialogs.Expect(TMsgDlgType::mtConfirmation, kNova, mrYes);
    dialogs.ExpectList({Inclusao(3, 31, 1), Inclusao(3, 31, 2)});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Both kinds of entry share one numbering per contract, so C's new entries take codes 2 and 3
    // after the 13th salary's code 1.
    EXPECT_THAT(Entradas(2, 21), ElementsAre("1: 202403-0 " + Cnpj(1) + " 101 1/11 0 0", "2: 202412-0 " + Cnpj(1) + " 101 1/11 0 0"));
    EXPECT_THAT(Entradas(3, 31), ElementsAre("1: 202405-0 " + Cnpj(2) + " 101 2/21 0 0", "2: 202403-0 " + Cnpj(1) + " 101 1/11 0 0",
                                             "3: 202403-0 " + Cnpj(2) + " 101 2/21 0 0"));
}

// The grid holds the links of one CPF, so typing another would save an order that is not that
// person's. The field refuses the value as it is filled, before any OK, and keeps the focus.
TEST_F(CadMVAutTest, AnotherCpfThanTheOnesLinksIsRefused) {
    Ordem({1, 2});
    FormDriver d(Abre(202403));
    const std::string outro = MaskCpf(FolhaNormalFixture::Cpf(2));
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "CPF atual (" + outro + ") difere do selecionado anteriormente (" + MaskCpf(kCpf) + ").");
    d.Fill("edCPF", outro);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCPF");
    EXPECT_THAT(Automacoes(), IsEmpty());
}

// The child: with its database set, this binary automates A, B, C and the self-employed link
// after them as a clerk does. Its script stops at the contributor's second new entry (the engine
// opens a file for one process only, so the child itself holds the row it stops at): B's and C's
// entries, the occurrences and copies of the contracts and the contributor's first entry are
// written then.
constexpr const char* kBancoDoFilho = "PM_MVAUT_BANCO";
// The first marks the point where the child is held, and the second is printed after its click has
// returned. Both sides must use the same words, as the parent looks for them to tell a child
// caught midway from one that finished.
constexpr const char* kNoMeio = "automacao-pela-metade";
constexpr const char* kFim = "automacao-gravada";

TEST(CadMVAutFilho, AutomatizaOsQuatroVinculos) {
    const char* banco = std::getenv(kBancoDoFilho);
    // In an ordinary run of the tests the variable is not set and nothing is saved here; only the
    // parent below sets it.
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = ChildSettings(banco);
    // Created before the screen, so that the row is already held when the save comes to the entry
    // that waits for it.
    MidwayHold parada(settings, kNoMeio);
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = MultiplosVinculosAutUnits(), .empresa = 1,
                                     .referencia = 202403});
    auto grade = TConsultaGrupoDAO::CreateMgr(filho.db, nullptr);
    OrdemDaGrade(*grade, {1, 2, 3});
    AutonomoNaGrade(*grade, 9);
    TListaObj lista;
    // The same parameters as in Abre with the list of inconsistencies left out, since nobody reads
    // the messages here.
    lista.AddInteger(0);
    lista.AddString(MaskCpf(kCpf));
    lista.AddInteger(202403);
    lista.Add(static_cast<TObject*>(grade.get()));
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadMVAut", filho.app.get(), lista);
    TForm* tela = nullptr;
    for (TForm* f : filho.app->OpenForms())
        if (f->ClassName() == "TfrCadMVAut") tela = f;
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    // The contracts have occurrence 5, so the one registration to correct is the contributor's,
    // with occurrence 2.
    filho.dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:\r- ^Corrigir o grau de risco de 1 cadastros.", mrYes);
    d.Click("spOK");
    // This and the next line are reached only if the click comes back, that is, if the process was
    // not killed inside the save.
    parada.Release();
    std::cout << kFim << std::endl;
}

TEST_F(CadMVAutTest, AProgramKilledWhileItSavesTheAutomationLeavesNothingHalfWritten) {
    Autonomo();
    // The trigger names a generator and a table which have to exist when Firebird compiles it, so
    // this preparation comes first.
    MidwayHold::Prepare(db);
    // A generator moves outside the transaction, so its step is visible to others while the save
    // is still uncommitted. The update then waits on the held row, which stops the save at the
    // contributor's entry 2, with entry 1 written and entry 3 still to come.
    db.Execute("create trigger T_ESPERA for KPXF_BASE_TTERC_MVINC before insert as declare x bigint; begin "
               "if (new.BDCODTER = 9 and new.BDCODMV = 2) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    const std::string antes = Estado();
    // The parent lets go of the database before the child opens it; the fingerprint after the kill
    // goes through db.Context() again.
    db.CloseContext();
    // The link leads to the running test binary itself, and the filter limits the child to its one
    // test, without which it would run this test as well.
    ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=CadMVAutFilho.*"},
                       {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(), SeparateEngineLock()}});
    // Asserted, because a child that finished its save or never reached the middle would make the
    // comparison below prove nothing.
    ASSERT_TRUE(MidwayHold::KillAt(filho, kNoMeio, kFim));
    EXPECT_EQ(Estado(), antes) << "no entry, occurrence, automation or audit of the killed save stays";
}

}  // namespace
}  // namespace
}  // namespace pm
