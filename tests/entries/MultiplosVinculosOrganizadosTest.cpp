#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MultiplosVinculosTeste.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/MultiplosVinculosUnits.h"
#include "entries/TfrLancamentoMultiplosVinculos.h"
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using namespace test;
using ::testing::ElementsAre;

using Organizador = TfrOrganizaMultiplosVinculosTreeView;

// One person employed by company 1 (employee 11, 5.000,00) and company 2 "Beta" (employee 21,
// 6.000,00), both admitted in 02/2020 with the multiple-link occurrence 5, and registered as the
// self-employed contributor 7, whose FGTS/GPS data of 01/2020 has no occurrence yet. Everything
// is done as a clerk does it: the organiser orders the links, the automation writes the entries,
// the payrolls and the service are calculated as the screens run them.
class MultiplosVinculosOrganizadosTest : public DbScreenTest {
protected:
    MultiplosVinculosOrganizadosTest() : DbScreenTest(TestDatabase::Content::Seeded), cad(db) {
        for (const TPackageUnit& unit : MultiplosVinculosAutUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : MultiplosVinculosUnits()) classes.RegisterUnit(unit);
        Grant("TfrFiltroOrganizaMultiplosVinculos", TPermissoes::Todas());
        Grant("TfrLancamentoMultiplosVinculos", TPermissoes::Todas());
        EmpresaDeTeste(db, 2, "Beta");
        Contrato(1, 11, "5000,00");
        Contrato(2, 21, "6000,00");
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 5");
        cad.Terceiro(7, true, CadastroAutonomo::kClasse, 0, kCpf);
        db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 7}, {"BDREFTER", 202001}, {"BDCATEGORIATER", 701}});
        db.Insert("TTERCEIRO_REF", {{"BDCODTER", 7}, {"BDREFEMP", 202001}, {"BDCODAQUIRUR", 0}});
    }

    void Contrato(int empresa, int codigo, const char* salario) { ContratoDaPessoa(db, empresa, codigo, kCpf, salario); }
    static std::string Cnpj(int empresa) { return MakeCnpj(std::to_string(61198100 + empresa) + "0001"); }

    Organizador& AbreOrganizador() {
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", app.get(), {});
        return dynamic_cast<Organizador&>(Aberta("TfrOrganizaMultiplosVinculosTreeView"));
    }
    // The organiser's rows: order, company, code, kind.
    static std::vector<std::string> Linhas(Organizador& tela) { return LinhasDoOrganizador(tela); }
    // "Automatizar..." and its confirmation, answered yes, with the list of what it did.
    void Automatiza(FormDriver& organizador, std::vector<std::string> lista) {
        organizador.Click("spImportacao");
        FormDriver c(Aberta("TfrCadMVAut"));
        dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:", mrYes);
        dialogs.ExpectList(std::move(lista));
        c.Click("spOK");
        dialogs.VerifyAllShown();
        c.Close();
        organizador.Form().UserActivate();
    }

    // The entries of a contract: "initial-final CNPJ link base value".
    std::vector<std::string> Entradas(const char* tabela, const std::string& dono, int codigo, const char* ini,
                                      const char* fim, const char* base, const char* valor, const char* extra = "") {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows r = t.Query(std::string("select ") + ini + ", coalesce(" + fim + ", 0), BDCNPJRESP, coalesce(BDCODEMPVINC, 0), " +
                               "coalesce(BDCODCOLVINC, 0), " + base + ", " + valor + " from " + tabela + " where " + dono +
                               " = ?" + extra + " order by BDCODMV",
                           {codigo});
        std::vector<std::string> linhas;
        for (const DbRow& l : r.rows)
            linhas.push_back(l[0].AsString() + "-" + l[1].AsString() + " " + l[2].AsString() + " " + l[3].AsString() + "/" +
                             l[4].AsString() + " " + l[5].AsString() + " " + l[6].AsString());
        return linhas;
    }
    std::vector<std::string> EntradasDoContrato(int empresa, int colaborador) {
        return Entradas("KPXF_EMP_TCOLCON_MVINC", "BDCODCOL", colaborador, "BDREFCOL", "BDREFFIM", "BDBASEINSSNCOL",
                        "BDVALORINSSNCOL", empresa == 1 ? " and BDCODEMP = 1" : " and BDCODEMP = 2");
    }
    std::vector<std::string> EntradasDoAutonomo() {
        return Entradas("KPXF_BASE_TTERC_MVINC", "BDCODTER", 7, "BDREFTERC", "BDREFTERCFIM", "BDBASEINSSNTER", "BDVALORINSSNTER",
                        " and BDIDEMP = 0 and BDCODEMP is null");
    }

    Currency InssDaFolha(int empresa, int colaborador) {
        EXPECT_THAT(CalculaFolhaNormal(db, empresa, colaborador), ::testing::IsEmpty());
        return VerbaCalculada(db, empresa, colaborador, verba::kInss);
    }
    // The 13th salary of 2026 as the individual screen runs it; committed when asked.
    Currency InssDo13(int empresa, int colaborador, bool grava) {
        auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        TInconsistenciasCalc inconsistencias;
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, empresa, colaborador)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                           tabelas, par);
        motor->Execute();
        const Currency inss = motor->GetResultado().inss;
        if (grava) motor->CommitCalculo();
        return inss;
    }

    const std::string kCpf = FolhaNormalFixture::Cpf(1);
    const std::string kNo = MaskCpf(FolhaNormalFixture::Cpf(1)) + " - Pessoa 11";
    CadastroAutonomo cad;
};

// Worked cases of the 2026 table (bands 1.621,00 7,5 %; 2.902,84 9 %; 4.354,27 12 %; ceiling
// 8.475,55 14 %; the table on the ceiling 988,0914):
// 1. Order company 1, company 2, the self-employed link. Company 1 pays first on 5.000,00:
//    5.000,00 x 14 % - 198,4856 = 501,5144 -> 501,51. Company 2's entry names company 1, whose
//    stored payroll based 5.000,00: the table on 11.000,00 (the ceiling, 988,0914) less the table
//    on 5.000,00 = 486,577 -> 486,58. Together 988,09, the ceiling's contribution. The service of
//    4.000,00 of the self-employed link finds 11.000,00 based by the two: nothing left under the
//    ceiling, INSS 0,00 (the entries' own figures alone, 0, would give 440,00).
// 2. The 13th, typed by hand for company 2 (the automation writes the normal payroll's only):
//    company 1 501,51, company 2 486,58 again.
// 3. An employer outside the database, typed first with 3.000,00 and the 248,60 it withheld
//    (121,575 + 115,3656 + 97,16 x 12 % = 248,5998). Company 1: the table on 8.000,00 (921,5144)
//    less the table on 3.000,00 = 672,9146 -> 672,91; company 2: the ceiling's 988,0914 less the
//    table on 8.000,00 = 66,577 -> 66,58. 248,60 + 672,91 + 66,58 = 988,09.
TEST_F(MultiplosVinculosOrganizadosTest, OrganisedLinksWithholdTogetherTheCeilingsContribution) {
    Organizador& tela = AbreOrganizador();
    FormDriver d(tela);
    d.SelectNode("tvGrupos", kNo);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3  7 Autônomo"));
    Automatiza(d, {"Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; CNPJ " + Cnpj(1) + ".",
                   "Incluído lançamento. Tipo \"Autônomo\"; Empresa 0; Autônomo 7; CNPJ " + Cnpj(1) + ".",
                   "Incluído lançamento. Tipo \"Autônomo\"; Empresa 0; Autônomo 7; CNPJ " + Cnpj(2) + ".",
                   "Alterado grau de risco de 0 para 5. Tipo \"Autônomo\"; Autônomo 7; Referência 03/2026."});
    EXPECT_THAT(EntradasDoContrato(1, 11), ::testing::IsEmpty());
    EXPECT_THAT(EntradasDoContrato(2, 21), ElementsAre("202603-0 " + Cnpj(1) + " 1/11 0 0"));
    EXPECT_THAT(EntradasDoAutonomo(), ElementsAre("202603-0 " + Cnpj(1) + " 1/11 0 0", "202603-0 " + Cnpj(2) + " 2/21 0 0"))
        << "the contributor's entries hold for every company";
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    EXPECT_EQ(t.Query("select BDREFTER, coalesce(BDOCORRENCIATER, 0), BDCATEGORIATER from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = 7 "
                      "order by BDREFTER")
                  .rows.size(),
              2u);
    EXPECT_EQ(db.QueryValue("select BDOCORRENCIATER from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = 7 and BDREFTER = 202603").AsInt32(), 5)
        << "a new version from the automation's start";
    EXPECT_EQ(db.QueryValue("select BDCATEGORIATER from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = 7 and BDREFTER = 202603").AsInt32(), 701);
    EXPECT_EQ(db.QueryValue("select count(*) from TTERCEIRO_REF where BDCODTER = 7 and BDREFEMP = 202603").AsInt32(), 1)
        << "the registration's version goes with it";

    const Currency primeira = InssDaFolha(1, 11);
    const Currency segunda = InssDaFolha(2, 21);
    EXPECT_EQ(primeira, M("501,51"));
    EXPECT_EQ(segunda, M("486,58"));
    EXPECT_EQ(primeira + segunda, M("988,09"));
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "4.000,00");
    const TResultadoAutonomo servico = cad.Calcula(7, 1);
    EXPECT_EQ(servico.baseInssOutrosVinculos, M("11000,00"));
    EXPECT_EQ(cad.Gravado("BDVALORINSS", 7, 1), M("0"));

    // The 13th of the same person: its entry is typed on the entry screen, automation or not.
    {
        FormDriver e(*Open<TfrLancamentoMultiplosVinculos>());
        e.Fill("edCODEMP", "2").Fill("edCODCOL", "21").Click("spNovo");
        EXPECT_EQ(e.Text("edCODMV"), "2");
        // The kind first: a normal payroll's entry would be the automation's, and leaving the final
        // competence would say so.
        e.Pick("cbTIPOCALC", "13º salário").Fill("edREFCOL", "122026").Fill("edREFFIM", "");
        e.Fill("edCNPJRESP", Cnpj(1)).PickIndex("cbCATEGORIAESOCIAL", 0).Tab();
        e.Fill("edBASEINSSNCOL", "5000,00").Fill("edVALORINSSNCOL", "501,51").Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDCODEMP = 2 and BDTIPOCALC = 1").AsInt32(), 1);
    }
    const Currency primeira13 = InssDo13(1, 11, true);
    const Currency segunda13 = InssDo13(2, 21, true);
    EXPECT_EQ(primeira13, M("501,51"));
    EXPECT_EQ(segunda13, M("486,58"));

    // An employer outside the database, added by hand and dragged to the top of the order.
    const std::string fora = MaskCnpj(MakeCnpj("447778880001"));
    modals.On("TfrDadosOrganizaMultiplosVinculosTreeView", [&](FormDriver& m) {
        m.Fill("edCNPJRESP", fora).PickIndex("cbCATEGORIAESOCIAL", 0);
        m.Fill("edBASEINSSN", "3000,00").Fill("edVALORINSSN", "248,60").Click("spOK");
    });
    d.Click("spNovo");
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3   Colaborador", "4  7 Autônomo"));
    tela.grGrid->UserDragRow(3, *tela.grGrid, 1);
    EXPECT_THAT(Linhas(tela), ElementsAre("1   Colaborador", "2 1 11 Colaborador", "3 2 21 Colaborador", "4  7 Autônomo"));
    Automatiza(d, {"Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 1; Cadastro 11; CNPJ " + fora + ".",
                   "Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 2; Cadastro 21; CNPJ " + fora + ".",
                   "Incluído lançamento. Tipo \"Autônomo\"; Empresa 0; Autônomo 7; CNPJ " + fora + "."});
    EXPECT_THAT(EntradasDoContrato(1, 11), ElementsAre("202603-0 " + fora + " 0/0 3000 248,6"));
    EXPECT_THAT(EntradasDoContrato(2, 21), ElementsAre("202603-0 " + Cnpj(1) + " 1/11 0 0", "202612-0 " + MaskCnpj(Cnpj(1)) + " 0/0 5000 501,51",
                                                       "202603-0 " + fora + " 0/0 3000 248,6"))
        << "the 13th's entry typed by hand stays";
    EXPECT_EQ(EntradasDoAutonomo().size(), 3u);

    const Currency comFora1 = InssDaFolha(1, 11);
    const Currency comFora2 = InssDaFolha(2, 21);
    EXPECT_EQ(comFora1, M("672,91"));
    EXPECT_EQ(comFora2, M("66,58"));
    EXPECT_EQ(M("248,60") + comFora1 + comFora2, M("988,09"));
}

}  // namespace
}  // namespace pm
