#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MultiplosVinculosTeste.h"
#include "entries/MultiplosVinculosUnits.h"
#include "entries/TfrLancamentoMultiplosVinculos.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/screens/paycontrols/TDadosInconsMV.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_entries_LancamentoMultiplosVinculosTest {
namespace {

using namespace test;
using ::testing::ElementsAre;

using Tela = TfrLancamentoMultiplosVinculos;

// One person employed by company 1 "Alfa" (employee 11, 5.000,00) and company 2 "Beta" (employee
// 21, 6.000,00), both with the multiple-link occurrence 5 from 01/2020; employee 12 of Alfa has
// occurrence 4 (one link). The eSocial categories are the seeded ones (101 first). Ana may use the
// entry screen.
class LancamentoMultiplosVinculosTest : public DbScreenTest {
protected:
    LancamentoMultiplosVinculosTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : MultiplosVinculosUnits()) classes.RegisterUnit(unit);
        Grant("TfrLancamentoMultiplosVinculos", TPermissoes::Todas());
        EmpresaDeTeste(db, 1, "Alfa");
        EmpresaDeTeste(db, 2, "Beta");
        const std::string cpf = FolhaNormalFixture::Cpf(1);
        Contrato(1, 11, "5000,00", cpf);
        Contrato(2, 21, "6000,00", cpf);
        Contrato(1, 12, "3000,00", FolhaNormalFixture::Cpf(2));
        Ocorrencia(1, 11, 5);
        Ocorrencia(2, 21, 5);
        Ocorrencia(1, 12, 4);
    }

    void Contrato(int empresa, int codigo, const char* salario, const std::string& cpf) {
        ContratoDaPessoa(db, empresa, codigo, cpf, salario);
    }
    void Ocorrencia(int empresa, int colaborador, int ocorrencia) {
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {ocorrencia, empresa, colaborador});
    }
    // The CNPJ of company 1 as the screens show it.
    static std::string CnpjAlfa() { return MaskCnpj(MakeCnpj("611981010001")); }

    // A new entry of the employee up to the category: the screen is left on the INSS base.
    FormDriver Novo(int empresa, int colaborador, const char* inicial, const char* final = "") {
        auto* tela = Open<Tela>();
        FormDriver d(*tela);
        d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCODCOL", std::to_string(colaborador)).Click("spNovo");
        d.Fill("edREFCOL", inicial).Fill("edREFFIM", final);
        return d;
    }
    static void Responsavel(FormDriver& d, const std::string& cnpj, const char* categoria = "101 - ") {
        d.Fill("edCNPJRESP", cnpj);
        auto& combo = d.Get<TComboBox>("cbCATEGORIAESOCIAL");
        for (int i = 0; i < combo.Items().Count(); ++i)
            if (combo.Items()[i].rfind(categoria, 0) == 0) d.PickIndex("cbCATEGORIAESOCIAL", i);
        d.Tab();
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    std::string Linha(int empresa, int colaborador, int codigo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows r = t.Query("select BDREFCOL, BDREFFIM, BDTIPOCALC, BDCNPJRESP, BDCATEGORIAESOCIAL, BDBASEINSSNCOL, "
                           "BDVALORINSSNCOL, BDCODEMPVINC, BDCODCOLVINC, BDCODTERVINC from KPXF_EMP_TCOLCON_MVINC "
                           "where BDCODEMP = ? and BDCODCOL = ? and BDCODMV = ?",
                           {empresa, colaborador, codigo});
        if (r.rows.empty()) return "(nenhuma)";
        std::string linha;
        for (size_t c = 0; c < r.rows[0].size(); ++c)
            linha += (c ? " | " : "") + (r.rows[0][c].IsNull() ? std::string("NULL") : r.rows[0][c].AsString());
        return linha;
    }
};

// Worked case of the 2026 table (bands 1.621,00 7,5 %; 2.902,84 9 %; 4.354,27 12 %; ceiling
// 8.475,55 14 %; the contribution at the ceiling 988,0914 -> 988,09). Alfa pays first on 5.000,00:
// 121,575 + 115,3656 + 174,1716 + 645,73 x 14 % (90,4022) = 501,5144 -> 501,51. Beta, told on
// the screen that Alfa's base was 5.000,00, pays the table's bands from 5.000,00 to the ceiling:
// 3.475,55 x 14 % = 486,577 -> 486,58. Together 988,09: the ceiling's contribution, never more.
TEST_F(LancamentoMultiplosVinculosTest, TheEnteredOtherLinkMakesTheTwoPayrollsWithholdTheCeilingsContribution) {
    FormDriver d = Novo(2, 21, "032026");
    EXPECT_EQ(d.Form().Caption(), "Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)");
    EXPECT_EQ(d.Text("edCODMV"), "1") << "the next free code of the employee";
    EXPECT_EQ(d.Caption("gbResponsavel"), "Responsável pelo recolhimento efetuado anteriormente");
    EXPECT_EQ(d.Caption("gbBases"), "Bases/valores");
    Responsavel(d, StripDocumentMask(CnpjAlfa()));
    d.Fill("edBASEINSSNCOL", "5000,00").Fill("edVALORINSSNCOL", "501,51").Click("spOK");
    EXPECT_EQ(Linha(2, 21, 1), "202603 | NULL | 0 | " + CnpjAlfa() + " | 101 | 5000 | 501,51 | NULL | NULL | NULL");

    EXPECT_THAT(CalculaFolhaNormal(db, 1, 11), ::testing::IsEmpty());
    EXPECT_THAT(CalculaFolhaNormal(db, 2, 21), ::testing::IsEmpty());
    const Currency alfa = VerbaCalculada(db, 1, 11, verba::kInss);
    const Currency beta = VerbaCalculada(db, 2, 21, verba::kInss);
    EXPECT_EQ(alfa, M("501,51"));
    EXPECT_EQ(beta, M("486,58"));
    EXPECT_EQ(alfa + beta, M("988,09"));
}

// Around the ceiling, for Beta's 6.000,00 (cases by hand from the 2026 table):
//   other base 8.475,55 (the ceiling, accepted): nothing left, INSS 0;
//   other base 8.475,54: one cent left, 0,01 x 14 % = 0,0014 -> 0,00;
//   other base 3.475,55: the bands from 3.475,55 up: 878,72 x 12 % (105,4464) + 4.121,28 x 14 %
//     (576,9792) = 682,4256 -> 682,43, the two links' bases together exactly the ceiling;
//   other base 2.475,55: the bands from 2.475,55 up: 427,29 x 9 % (38,4561) + 1.451,43 x 12 %
//     (174,1716) + 4.121,28 x 14 % (576,9792) = 789,6069 -> 789,61 (988,0914 less the table on
//     2.475,55, 198,4845), own base 6.000,00 + 2.475,55 = 8.475,55.
TEST_F(LancamentoMultiplosVinculosTest, ThePayrollHonoursTheEnteredBaseAtAndAroundTheCeiling) {
    struct Caso {
        const char* outra;
        const char* inss;
    };
    for (const Caso& caso : {Caso{"8475,55", "0"}, Caso{"8475,54", "0"}, Caso{"3475,55", "682,43"}, Caso{"2475,55", "789,61"}}) {
        SCOPED_TRACE(caso.outra);
        db.Execute("delete from KPXF_EMP_TCOLCON_MVINC");
        db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
        db.Execute("delete from KPXF_EMP_TVERBAFN");
        db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
        FormDriver d = Novo(2, 21, "032026");
        Responsavel(d, CnpjAlfa());
        d.Fill("edBASEINSSNCOL", caso.outra).Click("spOK");
        ASSERT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC"), 1);
        EXPECT_THAT(CalculaFolhaNormal(db, 2, 21), ::testing::IsEmpty());
        EXPECT_EQ(VerbaCalculada(db, 2, 21, verba::kInss), M(caso.inss));
        d.Close();
    }
}

TEST_F(LancamentoMultiplosVinculosTest, TheBaseMayReachTheCeilingButNotPassIt) {
    FormDriver d = Novo(2, 21, "032026");
    Responsavel(d, CnpjAlfa());
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgTeto);
    d.Fill("edBASEINSSNCOL", "8475,56");
    EXPECT_EQ(d.FocusedName(), "edBASEINSSNCOL");
    d.Fill("edBASEINSSNCOL", "8475,55").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDBASEINSSNCOL = 8475.55"), 1);

    // Without an INSS table in force the manager knows no ceiling: any base passes.
    db.Execute("delete from KPXF_TABELAS_TINSSFAIXAS");
    FormDriver e = Novo(2, 21, "032026");
    Responsavel(e, CnpjAlfa(), "102 - ");
    e.Fill("edBASEINSSNCOL", "20000,00").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDBASEINSSNCOL = 20000"), 1);
}

// Only a worker with a multiple-link occurrence (5 to 8) at the initial competence takes entries;
// without FGTS/GPS data at or before it no check is made.
TEST_F(LancamentoMultiplosVinculosTest, TheOccurrenceMustBeAMultipleLinkOne) {
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgOcorrencia);
    auto* tela = Open<Tela>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "12").Click("spNovo").Fill("edREFCOL", "032026");
    EXPECT_EQ(d.FocusedName(), "edREFCOL");
    EXPECT_TRUE(tela->edREFCOL->Inconsistente());
    // the same at the save, which refuses
    Ocorrencia(1, 12, 8);
    d.Fill("edREFCOL", "032026");
    EXPECT_FALSE(tela->edREFCOL->Inconsistente());
    Responsavel(d, CnpjAlfa());
    Ocorrencia(1, 12, 4);
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgOcorrencia);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC"), 0);
    // the data begin in 01/2020: nothing to check at 12/2019
    d.Fill("edREFCOL", "122019");
    Responsavel(d, CnpjAlfa());
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDCODCOL = 12 and BDREFCOL = 201912"), 1);
}

TEST_F(LancamentoMultiplosVinculosTest, TheFinalCompetenceMayEqualTheInitialButNotComeBefore) {
    FormDriver d = Novo(2, 21, "032026");
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgFinalAntes);
    d.Fill("edREFFIM", "022026");
    EXPECT_EQ(d.FocusedName(), "edREFFIM");
    d.Fill("edREFFIM", "032026");
    Responsavel(d, CnpjAlfa());
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDREFFIM = 202603"), 1);
    // Left upwards the field is not checked; the save checks it.
    d.Type("edREFFIM", "012026").ShiftTab();
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgFinalAntes);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDREFFIM = 202603"), 1);
}

// The same payer and category in force at the competence is a duplicate of a new entry, whatever
// mask the document was typed in; another kind of calculation or another category is not; editing
// the existing entry is not refused.
TEST_F(LancamentoMultiplosVinculosTest, ADuplicateIsTheSamePayerCategoryAndKindInForce) {
    {
        FormDriver d = Novo(2, 21, "012026");
        Responsavel(d, CnpjAlfa());
        d.Click("spOK");
    }
    {
        FormDriver d = Novo(2, 21, "032026");
        dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgDuplicado);
        Responsavel(d, StripDocumentMask(CnpjAlfa()));
        EXPECT_EQ(d.FocusedName(), "edCODMV");
    }
    // the 13th salary of the same payer and category is another entry
    FormDriver d = Novo(2, 21, "032026");
    d.Pick("cbTIPOCALC", "13º salário");
    Responsavel(d, CnpjAlfa());
    d.Click("spOK");
    EXPECT_EQ(Linha(2, 21, 2).substr(0, 17), "202603 | NULL | 1");
    // the first one edited keeps its place
    d.Fill("edCODMV", "1").Fill("edVALORIRRFNCOL", "12,34").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDCODMV = 1 and BDVALORIRRFNCOL = 12.34"), 1);
}

// A 13th-salary entry takes only the first nine categories of the list (the employment ones).
TEST_F(LancamentoMultiplosVinculosTest, TheThirteenthTakesOnlyTheFirstNineCategories) {
    FormDriver d = Novo(2, 21, "032026");
    d.Pick("cbTIPOCALC", "13º salário");
    auto& combo = d.Get<TComboBox>("cbCATEGORIAESOCIAL");
    ASSERT_GT(combo.Items().Count(), Tela::kCategorias13);
    d.Fill("edCNPJRESP", CnpjAlfa());
    d.PickIndex("cbCATEGORIAESOCIAL", Tela::kCategorias13);
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgCategoria13);
    d.Tab();
    EXPECT_EQ(d.FocusedName(), "cbCATEGORIAESOCIAL");
    d.PickIndex("cbCATEGORIAESOCIAL", Tela::kCategorias13 - 1).Tab();
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDTIPOCALC = 1"), 1);
}

// Linked to Alfa's contract through the dialog, the row takes Alfa's CNPJ and the contract's
// category and carries no INSS of its own; unlinked, the fields come back and the link columns
// are stored empty.
TEST_F(LancamentoMultiplosVinculosTest, ALinkedRowTakesTheLinkedRecordsPayerAndNoInssOfItsOwn) {
    FormDriver d = Novo(2, 21, "032026");
    Responsavel(d, CnpjAlfa(), "102 - ");
    d.Fill("edBASEINSSNCOL", "1000,00").Fill("edBASEIRRFNCOL", "900,00");
    modals.On("TfrDadosLancamentoMultVincCol", [](FormDriver& m) {
        EXPECT_EQ(m.Form().Caption(), "Cadastro vinculado ao lançamento para múltiplos vínculos");
        EXPECT_FALSE(m.Enabled("edCODCOLVINC")) << "no company yet";
        m.Fill("edCODEMPVINC", "1");
        EXPECT_TRUE(m.Enabled("edCODCOLVINC"));
        m.Fill("edCODCOLVINC", "11");
        EXPECT_FALSE(m.Enabled("edCODTERVINC"));
        m.Click("spOK");
    });
    d.Click("spVincular");
    auto& tela = dynamic_cast<Tela&>(d.Form());
    EXPECT_TRUE(tela.spVincular->Down());
    EXPECT_FALSE(d.Enabled("edCNPJRESP"));
    EXPECT_EQ(d.Text("edCNPJRESP"), CnpjAlfa());
    EXPECT_FALSE(d.Enabled("cbCATEGORIAESOCIAL"));
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "101 - ");
    EXPECT_FALSE(d.Enabled("edBASEINSSNCOL"));
    EXPECT_EQ(tela.edBASEINSSNCOL->GetValor(), Currency());
    EXPECT_TRUE(d.Enabled("edBASEIRRFNCOL"));
    d.Click("spOK");
    EXPECT_EQ(Linha(2, 21, 1), "202603 | NULL | 0 | " + CnpjAlfa() + " | 101 | 0 | 0 | 1 | 11 | NULL");

    // A refusal of the link keeps the dialog open and the row as it was.
    modals.On("TfrDadosLancamentoMultVincCol", [this](FormDriver& m) {
        EXPECT_EQ(m.Text("edCODEMPVINC"), "1");
        EXPECT_EQ(m.Text("edCODCOLVINC"), "11");
        m.Fill("edCODCOLVINC", "");
        dialogs.Expect(TMsgDlgType::mtInformation, "Informe a empresa e o colaborador vinculados, ou o terceiro vinculado.");
        m.Click("spOK");
        EXPECT_TRUE(m.Form().Visible());
        // every field cleared: the row is unlinked
        m.Fill("edCODEMPVINC", "");
        m.Click("spOK");
    });
    d.Click("spVincular");
    EXPECT_FALSE(tela.spVincular->Down());
    EXPECT_TRUE(d.Enabled("edCNPJRESP"));
    EXPECT_TRUE(d.Enabled("edBASEINSSNCOL"));
    d.Fill("edBASEINSSNCOL", "1200,00").Click("spOK");
    EXPECT_EQ(Linha(2, 21, 1), "202603 | NULL | 0 | " + CnpjAlfa() + " | 101 | 1200 | 0 | NULL | NULL | NULL");
}

// Under automatic control the entries are the automation's: the screen says so, refuses the save
// and the deletion, and offers the organiser of the CPF.
TEST_F(LancamentoMultiplosVinculosTest, UnderAutomaticControlTheScreenRefusesAndOffersTheOrganiser) {
    const std::string cpf = FolhaNormalFixture::Cpf(1);
    {
        FormDriver d = Novo(2, 21, "012024", "022024");
        Responsavel(d, CnpjAlfa());
        d.Click("spOK");
        EXPECT_FALSE(d.Visible("lbAvisoMVAut"));
    }
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(cpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202403}, {"BDREFFIM", 0},
                             {"BDMODIFICADO", "FALSE"}});
    const std::string pergunta = "Os múltiplos vínculos do CPF " + MaskCpf(cpf) +
                                 " são controlados automaticamente.\n\nDeseja abrir a janela correspondente?";
    // Leaving the final competence of an entry the control covers asks, and keeps the focus there.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    FormDriver d = Novo(2, 21, "052024");
    EXPECT_EQ(d.FocusedName(), "edREFFIM");
    EXPECT_TRUE(d.Visible("lbAvisoMVAut"));
    EXPECT_EQ(d.Caption("lbAvisoMVAut"), "Controle automático de 03/2024 em diante.");
    // "Sim" opens the organiser (not installed here: the loader says so), and still refuses.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    dialogs.Expect(TMsgDlgType::mtError, TPackages_Padrao_VEK::kFuncaoIndisponivel);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC"), 1) << "refused";

    // An entry before the control shows no label; extended into it, it is refused the same way.
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "2").Fill("edCODCOL", "21").Fill("edCODMV", "1");
    EXPECT_EQ(e.Text("edREFFIM"), "02/2024");
    EXPECT_FALSE(e.Visible("lbAvisoMVAut"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    e.Fill("edREFCOL", "012024").Fill("edREFFIM", "");
    EXPECT_EQ(e.FocusedName(), "edREFFIM");

    // With an end the label names it; deleting an entry it covers is refused without the base's question.
    db.Execute("update KPXF_MVAUT set BDREFFIM = 202412");
    db.Execute("update KPXF_EMP_TCOLCON_MVINC set BDREFFIM = 0");
    FormDriver f(*Open<Tela>());
    f.Fill("edCODEMP", "2").Fill("edCODCOL", "21").Fill("edCODMV", "1");
    EXPECT_EQ(f.Caption("lbAvisoMVAut"), "Controle automático de 03/2024 até 12/2024.");
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    f.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC"), 1);
}

// A calculation's inconsistency item opens the entry it names as if typed.
TEST_F(LancamentoMultiplosVinculosTest, AnInconsistencyItemOpensItsEntry) {
    {
        FormDriver d = Novo(2, 21, "032026");
        Responsavel(d, CnpjAlfa());
        d.Fill("edBASEINSSNCOL", "5000,00").Click("spOK");
    }
    TListaObj lista;
    lista.Add(std::make_shared<TDadosInconsMV>(2, 21, 1));
    auto* tela = dynamic_cast<Tela*>(TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancamentoMultiplosVinculos", app.get(), lista));
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->fcMultVinc->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(tela->edBASEINSSNCOL->GetValor(), M("5000,00"));
    EXPECT_EQ(tela->edREFCOL->Text(), "03/2026");
}

// The consult of the code lists the employee's entries with the kind's name.
TEST_F(LancamentoMultiplosVinculosTest, TheConsultOfTheCodeListsTheEmployeesEntries) {
    FormDriver d = Novo(2, 21, "032026");
    Responsavel(d, CnpjAlfa());
    d.Fill("edBASEINSSNCOL", "5000,00").Click("spOK");
    modals.On("TfrConsultaMultiplosVinculos", [](FormDriver& c) {
        EXPECT_EQ(c.Form().Caption(), "Consulta de múltiplo vínculo automático (INSS)");
        const auto linhas = LinhasDaGrade(c.Form());
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_THAT(linhas[0], ::testing::HasSubstr("Folha normal"));
        EXPECT_THAT(linhas[0], ::testing::Not(::testing::HasSubstr("Beta"))) << "the company typed is not repeated";
        c.Close();
    });
    d.KeyOn("edCODMV", VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMultiplosVinculos"), 1);
}


// Linked to a third party of the database, the row takes the category of his FGTS/GPS data; the
// link button is there only while a field of the entry has the focus.
TEST_F(LancamentoMultiplosVinculosTest, ALinkToAThirdPartyTakesHisCategoryAndTheButtonFollowsTheFocus) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 9}, {"BDNOMTER", "Autônomo 9"}, {"BDCPFCNPJTER", FolhaNormalFixture::Cpf(1)}});
    db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 9}, {"BDREFTER", 202001}, {"BDOCORRENCIATER", 5}, {"BDCATEGORIAESOCIAL", 701}});
    FormDriver d = Novo(2, 21, "032026");
    Responsavel(d, CnpjAlfa(), "102 - ");
    EXPECT_TRUE(d.Enabled("spVincular"));
    d.Focus("edCODMV");
    EXPECT_FALSE(d.Enabled("spVincular")) << "the entry's code";
    d.Focus("edCODEMP");
    EXPECT_FALSE(d.Enabled("spVincular")) << "the header";
    d.Focus("edBASEIRRFNCOL");
    EXPECT_TRUE(d.Enabled("spVincular"));
    modals.On("TfrDadosLancamentoMultVincCol", [](FormDriver& m) { m.Fill("edCODTERVINC", "9").Click("spOK"); });
    d.Click("spVincular");
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "701 - ");
    EXPECT_EQ(StripDocumentMask(d.Text("edCNPJRESP")), "") << "no company linked";
    d.Click("spOK");
    EXPECT_EQ(Linha(2, 21, 1), "202603 | NULL | 0 | NULL | 701 | 0 | 0 | NULL | NULL | 9");
}

// The payer of an employee's entry is a CNPJ, CPF, CEI or CAEPF, F5 going through them.
TEST_F(LancamentoMultiplosVinculosTest, ThePayerIsACnpjCpfCeiOrCaepf) {
    FormDriver d = Novo(2, 21, "032026");
    EXPECT_EQ(d.Get("edCNPJRESP").Hint(), "Digite um CNPJ|F5 - Muda a máscara (CNPJ/CPF/CEI/CAEPF)");
    auto& edit = d.Get<TEdit_CpfCnpj>("edCNPJRESP");
    std::vector<std::string> nomes;
    for (int i = 0; i < 4; ++i) {
        d.Focus("edCNPJRESP").Key(VK_F5);
        nomes.push_back(edit.NomeTipo());
    }
    EXPECT_THAT(nomes, ElementsAre("CPF", "CEI", "CAEPF", "CNPJ"));
    d.Key(VK_F5).Key(VK_F5);
    d.Fill("edCNPJRESP", "123456789012").PickIndex("cbCATEGORIAESOCIAL", 0).Tab();
    d.Fill("edBASEINSSNCOL", "1000,00").Click("spOK");
    EXPECT_EQ(Linha(2, 21, 1), "202603 | NULL | 0 | 12.345.67890/12 | 101 | 1000 | 0 | NULL | NULL | NULL");
}

// Before the screen is shown, a step that disables the field meant to take the focus hands it to
// the field after it, not back to the first field of the screen.
TEST_F(LancamentoMultiplosVinculosTest, BeforeTheScreenIsShownADisabledFieldPassesItsFocusOn) {
    auto* tela = Create<Tela>(app.get());
    tela->SetActiveControl(tela->edCNPJRESP);
    tela->edCODEMPVINC->SetText("1");
    tela->edCODCOLVINC->SetText("11");
    tela->UpdateVincularDown();
    EXPECT_FALSE(tela->edCNPJRESP->Enabled());
    EXPECT_FALSE(tela->edBASEINSSNCOL->Enabled());
    EXPECT_EQ(tela->ActiveControl(), tela->edBASEIRRFNCOL)
        << "past the payer, the category and the INSS, all disabled by the link";
    tela->Free();
}

}  // namespace
}  // namespace
}  // namespace pm
