#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MultiplosVinculosTeste.h"
#include "entries/MultiplosVinculosUnits.h"
#include "entries/TfrLancamentoMultiplosVinculosTerc.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/ui/EUserActionRefused.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_entries_LancamentoMultiplosVinculosTercTest {
namespace {

using namespace test;

using Tela = TfrLancamentoMultiplosVinculosTerc;

// Company 1 (the services' company of the engine's fixture) and company 2 "Beta" with employee 21;
// contributors 3 and 4 with the multiple-link occurrence 5 from 01/2020 (4 of category 701),
// contributor 5 with occurrence 9. Ana may use the entry screen.
class LancamentoMultiplosVinculosTercTest : public DbScreenTest {
protected:
    LancamentoMultiplosVinculosTercTest() : DbScreenTest(TestDatabase::Content::Seeded), cad(db) {
        for (const TPackageUnit& unit : MultiplosVinculosUnits()) classes.RegisterUnit(unit);
        Grant("TfrLancamentoMultiplosVinculosTerc", TPermissoes::Todas());
        EmpresaDeTeste(db, 2, "Beta");
        ContratoDaPessoa(db, 2, 21, FolhaNormalFixture::Cpf(21), "6000,00");
        for (int terceiro : {3, 4, 5}) {
            cad.Terceiro(terceiro);
            db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", terceiro},
                                                  {"BDREFTER", 202001},
                                                  {"BDOCORRENCIATER", terceiro == 5 ? 9 : 5},
                                                  {"BDCATEGORIAESOCIAL", 701}});
        }
    }

    // The CNPJ of a company (its head office) or of another establishment of it, as shown.
    static std::string Cnpj(int empresa, const char* estabelecimento = "0001") {
        return MaskCnpj(MakeCnpj(std::to_string(61198100 + empresa) + estabelecimento));
    }
    static std::string CnpjDeFora() { return MaskCnpj(MakeCnpj("445566770001")); }

    // A new entry of the contributor at the company ("" for every company), up to the competences.
    FormDriver Novo(const char* empresa, int terceiro, const char* inicial, const char* final = "") {
        auto* tela = Open<Tela>();
        FormDriver d(*tela);
        d.Fill("edCODEMP", empresa).Fill("edCODTER", std::to_string(terceiro)).Click("spNovo");
        d.Fill("edREFTERC", inicial).Fill("edREFTERCFIM", final);
        return d;
    }
    static void Responsavel(FormDriver& d, const std::string& cnpj, const char* categoria = "701 - ") {
        d.Fill("edCNPJRESP", cnpj);
        auto& combo = d.Get<TComboBox>("cbCATEGORIAESOCIAL");
        for (int i = 0; i < combo.Items().Count(); ++i)
            if (combo.Items()[i].rfind(categoria, 0) == 0) d.PickIndex("cbCATEGORIAESOCIAL", i);
        d.Tab();
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    // The stored entry: company id, company, competences, CNPJ, category, INSS base and value, IRRF
    // base and value, link.
    std::string Linha(int idEmpresa, int terceiro, int codigo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows r = t.Query("select BDCODEMP, BDREFTERC, BDREFTERCFIM, BDCNPJRESP, BDCATEGORIAESOCIAL, BDBASEINSSNTER, "
                           "BDVALORINSSNTER, BDBASEIRRFNTER, BDVALORIRRFNTER, BDCODEMPVINC, BDCODCOLVINC, BDCODTERVINC "
                           "from KPXF_BASE_TTERC_MVINC where BDIDEMP = ? and BDCODTER = ? and BDCODMV = ?",
                           {idEmpresa, terceiro, codigo});
        if (r.rows.empty()) return "(nenhuma)";
        std::string linha;
        for (size_t c = 0; c < r.rows[0].size(); ++c)
            linha += (c ? " | " : "") + (r.rows[0][c].IsNull() ? std::string("NULL") : r.rows[0][c].AsString());
        return linha;
    }

    CadastroAutonomo cad;
};

// Worked case of the 2026 table (ceiling 8.475,55): contributor 3 earns 6.000,00 elsewhere, told
// once for every company. His service of 3.000,00 at company 1 pays 11 % on what is left up to the
// ceiling: 8.475,55 - 6.000,00 = 2.475,55 x 11 % = 272,3105 -> 272,31 (without the entry: 330,00).
TEST_F(LancamentoMultiplosVinculosTercTest, AnEntryForEveryCompanyCapsTheServicesInss) {
    FormDriver d = Novo("", 3, "032026");
    EXPECT_EQ(d.Form().Caption(), "Lançamento mensal para múltiplos vínculos (autônomo)");
    EXPECT_EQ(d.Text("edCODMV"), "1");
    EXPECT_EQ(d.Caption("gbResponsavel"), "Responsável pelo recolhimento");
    EXPECT_EQ(d.Caption("gbServicos"), "Serviços");
    Responsavel(d, StripDocumentMask(CnpjDeFora()));
    d.Fill("edBASEINSSNTER", "6000,00").Fill("edVALORINSSNTER", "660,00").Fill("edBASEIRRFNTER", "5400,00");
    d.Fill("edVALORIRRFNTER", "120,00").Click("spOK");
    EXPECT_EQ(Linha(0, 3, 1), "NULL | 202603 | NULL | " + CnpjDeFora() + " | 701 | 6000 | 660 | 5400 | 120 | NULL | NULL | NULL");

    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "3.000,00");
    const TResultadoAutonomo r = cad.Calcula(3, 1);
    EXPECT_EQ(r.baseInssOutrosVinculos, M("6000,00"));
    EXPECT_EQ(cad.Gravado("BDVALORINSS", 3, 1), M("272,31"));

    // The services of the competence are calculated: a change of the entry reminds to recalculate them.
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "").Fill("edCODTER", "3").Fill("edCODMV", "1");
    EXPECT_EQ(e.Text("edBASEINSSNTER"), "6.000,00");
    e.Fill("edBASEINSSNTER", "5000,00");
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgRecalcular);
    e.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC where BDBASEINSSNTER = 5000"), 1) << "the entry stays saved";
    // Another competence has no calculation: no reminder.
    FormDriver f = Novo("1", 3, "042026");
    Responsavel(f, Cnpj(2));
    f.Click("spOK");
    EXPECT_EQ(Linha(1, 3, 1).substr(0, 20), "1 | 202604 | NULL | ");
}

TEST_F(LancamentoMultiplosVinculosTercTest, TheOccurrenceMustBeAMultipleLinkOneAndTheFinalNotBeforeTheInitial) {
    FormDriver d(*Open<Tela>());
    d.Fill("edCODEMP", "1").Fill("edCODTER", "5").Click("spNovo");
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgOcorrencia);
    d.Fill("edREFTERC", "032026");
    EXPECT_EQ(d.FocusedName(), "edREFTERC");
    db.Execute("update KPXF_BASE_TTERC_FGTSGPS set BDOCORRENCIATER = 7 where BDCODTER = 5");
    d.Fill("edREFTERC", "032026");
    EXPECT_EQ(d.FocusedName(), "edREFTERCFIM");

    // A final competence before the initial one is refused, as on the employees' entry.
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgFinalAntes);
    d.Fill("edREFTERCFIM", "022026");
    EXPECT_EQ(d.FocusedName(), "edREFTERCFIM");
    d.Type("edREFTERCFIM", "012026").ShiftTab();
    d.Focus("edCNPJRESP");
    Responsavel(d, CnpjDeFora());
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgFinalAntes);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC"), 0);
    d.Fill("edREFTERCFIM", "032026").Click("spOK");
    EXPECT_EQ(Linha(1, 5, 1).substr(0, 19), "1 | 202603 | 202603");
}

// At a company the entries of that company and those for every company are duplicates; for every
// company, the entries of any company. The message names "todas empresas" when the first one found
// holds for every company; another mask of the same document is the same payer.
TEST_F(LancamentoMultiplosVinculosTercTest, DuplicatesAreOfTheCompanyOrOfEveryCompany) {
    {
        FormDriver d = Novo("1", 3, "012026");
        Responsavel(d, CnpjDeFora());
        d.Click("spOK");
    }
    {
        // At company 2 the entry of company 1 does not count.
        FormDriver d = Novo("2", 3, "032026");
        Responsavel(d, StripDocumentMask(CnpjDeFora()));
        d.Click("spOK");
        EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC where BDIDEMP = 2"), 1);
    }
    {
        // For every company it does.
        FormDriver d = Novo("", 3, "032026");
        dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgDuplicado);
        Responsavel(d, StripDocumentMask(CnpjDeFora()));
        EXPECT_EQ(d.FocusedName(), "edCODMV");
        // another category is another link
        Responsavel(d, CnpjDeFora(), "101 - ");
        d.Click("spOK");
        EXPECT_EQ(Linha(0, 3, 1).substr(0, 4), "NULL");
    }
    db.Execute("update KPXF_BASE_TTERC_MVINC set BDCATEGORIAESOCIAL = 701 where BDIDEMP = 0");
    db.Execute("delete from KPXF_BASE_TTERC_MVINC where BDIDEMP > 0");
    // The entry for every company refuses one of any company, naming it.
    FormDriver d = Novo("2", 3, "052026");
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgDuplicadoTodas);
    Responsavel(d, CnpjDeFora());
    EXPECT_EQ(d.FocusedName(), "edCODMV");
    // Editing the stored entry is no duplicate of itself.
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "0").Fill("edCODTER", "3").Fill("edCODMV", "1");
    e.Fill("edBASEIRRFNTER", "10,00").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC where BDBASEIRRFNTER = 10"), 1);
}

TEST_F(LancamentoMultiplosVinculosTercTest, TheBaseMayReachTheCeilingButNotPassIt) {
    FormDriver d = Novo("1", 3, "032026");
    Responsavel(d, CnpjDeFora());
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kMsgTeto);
    d.Fill("edBASEINSSNTER", "8475,56");
    EXPECT_EQ(d.FocusedName(), "edBASEINSSNTER");
    d.Fill("edBASEINSSNTER", "8475,55").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC where BDBASEINSSNTER = 8475.55"), 1);
}

// "Matriz/filial" tells that the payer is an establishment of the company itself.
TEST_F(LancamentoMultiplosVinculosTercTest, TheHeadOfficeMarkFollowsTheCnpjsRoot) {
    FormDriver d = Novo("1", 3, "032026");
    EXPECT_FALSE(d.Visible("lbMatrizFilial"));
    Responsavel(d, Cnpj(1, "0002"));
    EXPECT_TRUE(d.Visible("lbMatrizFilial"));
    EXPECT_EQ(d.Caption("lbMatrizFilial"), "Matriz/filial");
    EXPECT_EQ(d.Get("lbMatrizFilial").FontColor(), clRed);
    Responsavel(d, Cnpj(2));
    EXPECT_FALSE(d.Visible("lbMatrizFilial"));
    Responsavel(d, Cnpj(1));
    d.Click("spOK");
    // shown again when the entry is loaded
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "1").Fill("edCODTER", "3");
    EXPECT_FALSE(e.Visible("lbMatrizFilial"));
    e.Fill("edCODMV", "1");
    EXPECT_TRUE(e.Visible("lbMatrizFilial"));
}

// The link dialog of the contributor's entry: linked to Beta's employee, the row takes Beta's CNPJ
// and the contract's category and has no INSS of its own; linked to another contributor, that one's
// category; a link to himself is refused and the dialog stays open.
TEST_F(LancamentoMultiplosVinculosTercTest, TheLinkDialogWritesTheLinkIntoTheEntry) {
    FormDriver d = Novo("1", 3, "032026");
    auto& tela = dynamic_cast<Tela&>(d.Form());
    Responsavel(d, CnpjDeFora());
    d.Fill("edBASEINSSNTER", "1000,00");
    EXPECT_TRUE(d.Enabled("spVincular")) << "a field of the entry has the focus";
    modals.On("TfrDadosLancamentoMultVincTer", [this, &tela](FormDriver& m) {
        EXPECT_EQ(m.Form().Caption(), "Cadastro vinculado ao lançamento para múltiplos vínculos");
        EXPECT_FALSE(tela.Enabled()) << "the entry waits";
        m.Fill("edCODTERVINC", "3");
        EXPECT_FALSE(m.Enabled("edCODCOLVINC"));
        dialogs.Expect(TMsgDlgType::mtInformation, "O lançamento não pode ser vinculado ao próprio terceiro.");
        m.Click("spOK");
        EXPECT_TRUE(m.Form().Visible());
        m.Fill("edCODTERVINC", "");
        m.Fill("edCODEMPVINC", "2");
        EXPECT_TRUE(m.Enabled("edCODCOLVINC"));
        m.Fill("edCODCOLVINC", "21");
        EXPECT_FALSE(m.Enabled("edCODTERVINC"));
        m.Key(VK_NEXT);
    });
    d.Click("spVincular");
    EXPECT_TRUE(d.Form().Enabled());
    EXPECT_TRUE(tela.spVincular->Down());
    EXPECT_EQ(d.Text("edCNPJRESP"), Cnpj(2));
    EXPECT_FALSE(d.Enabled("edCNPJRESP"));
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "101 - ");
    EXPECT_FALSE(d.Enabled("edBASEINSSNTER"));
    EXPECT_EQ(tela.edBASEINSSNTER->GetValor(), Currency());
    EXPECT_TRUE(d.Enabled("edBASEIRRFNTER"));
    d.Click("spOK");
    EXPECT_EQ(Linha(1, 3, 1), "1 | 202603 | NULL | " + Cnpj(2) + " | 101 | 0 | 0 | 0 | 0 | 2 | 21 | NULL");

    // Another contributor of the database: his FGTS/GPS category, no company of its own.
    modals.On("TfrDadosLancamentoMultVincTer", [](FormDriver& m) {
        EXPECT_EQ(m.Text("edCODEMPVINC"), "2");
        EXPECT_EQ(m.Text("edCODCOLVINC"), "21");
        m.Fill("edCODEMPVINC", "");
        EXPECT_FALSE(m.Enabled("edCODCOLVINC"));
        EXPECT_EQ(m.Text("edCODCOLVINC"), "");
        m.Fill("edCODTERVINC", "4").Click("spOK");
    });
    d.Focus("edBASEIRRFNTER").Click("spVincular");
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "701 - ");
    d.Click("spOK");
    EXPECT_THAT(Linha(1, 3, 1), ::testing::EndsWith(" | 701 | 0 | 0 | 0 | 0 | NULL | NULL | 4"));

    // Cancel leaves the entry as it was.
    modals.On("TfrDadosLancamentoMultVincTer", [](FormDriver& m) {
        m.Fill("edCODTERVINC", "");
        m.Click("spCancelar");
    });
    d.Focus("edBASEIRRFNTER").Click("spVincular");
    EXPECT_TRUE(tela.spVincular->Down());
}

// The link button is for the entry being typed: not while the header or the code has the focus.
TEST_F(LancamentoMultiplosVinculosTercTest, TheLinkButtonFollowsTheFocus) {
    auto* tela = Open<Tela>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODTER", "3");
    EXPECT_FALSE(d.Enabled("spVincular"));
    d.Focus("edCODMV");
    EXPECT_FALSE(d.Enabled("spVincular"));
    d.Tab();
    EXPECT_EQ(d.FocusedName(), "edREFTERC");
    EXPECT_TRUE(d.Enabled("spVincular"));
    d.Focus("edCODTER");
    EXPECT_FALSE(d.Enabled("spVincular"));
    EXPECT_THROW(d.Click("spVincular"), EUserActionRefused);
    EXPECT_EQ(modals.Runs("TfrDadosLancamentoMultVincTer"), 0);
}

TEST_F(LancamentoMultiplosVinculosTercTest, UnderAutomaticControlTheEntryIsRefused) {
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(FolhaNormalFixture::Cpf(3))}, {"BDCODMVAUT", 1}, {"BDREFINI", 202403},
                             {"BDREFFIM", 0}, {"BDMODIFICADO", "FALSE"}});
    const std::string pergunta = "Os múltiplos vínculos do CPF " + MaskCpf(FolhaNormalFixture::Cpf(3)) +
                                 " são controlados automaticamente.\n\nDeseja abrir a janela correspondente?";
    // Leaving the final competence of an entry the control covers asks, and keeps the focus there.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    FormDriver d = Novo("1", 3, "052024");
    EXPECT_EQ(d.FocusedName(), "edREFTERCFIM");
    EXPECT_EQ(d.Caption("lbAvisoMVAut"), "Controle automático de 03/2024 em diante.");
    // An entry ending before the control is the user's.
    d.ShiftTab().Fill("edREFTERC", "012024");
    EXPECT_TRUE(d.Visible("lbAvisoMVAut")) << "open-ended, it still reaches the control";
    d.Fill("edREFTERCFIM", "022024");
    EXPECT_FALSE(d.Visible("lbAvisoMVAut"));
    Responsavel(d, CnpjDeFora());
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC"), 1);
    // Deleting an entry the control covers is refused without the base's question.
    db.Execute("update KPXF_BASE_TTERC_MVINC set BDREFTERCFIM = 0");
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "1").Fill("edCODTER", "3").Fill("edCODMV", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    e.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC"), 1);
}

// The consult of the code lists the contributor's entries of the company typed ("0": those for
// every company), without the columns that would repeat them, and brings the chosen one back.
TEST_F(LancamentoMultiplosVinculosTercTest, TheConsultOfTheCodeListsTheEntriesOfTheCompanyTyped) {
    for (const char* empresa : {"", "1"}) {
        FormDriver d = Novo(empresa, 3, "032026");
        Responsavel(d, empresa[0] == 0 ? CnpjDeFora() : Cnpj(2));
        d.Fill("edBASEINSSNTER", empresa[0] == 0 ? "1000,00" : "2000,00").Click("spOK");
    }
    FormDriver d(*Open<Tela>());
    d.Fill("edCODEMP", "0").Fill("edCODTER", "3");
    modals.On("TfrConsultaMultiplosVinculosTerc", [](FormDriver& c) {
        EXPECT_EQ(c.Form().Caption(), "Múltiplos vínculos");
        const auto linhas = LinhasDaGrade(c.Form());
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_THAT(linhas[0], ::testing::HasSubstr("1.000,00"));
        EXPECT_THAT(linhas[0], ::testing::Not(::testing::HasSubstr("Autônomo 3"))) << "the contributor typed is not repeated";
        c.SelectCell("grGrid_Padrao_VEK", 0, 1);
        c.Click("spOK");
    });
    d.KeyOn("edCODMV", VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMultiplosVinculosTerc"), 1);
    EXPECT_EQ(d.Text("edBASEINSSNTER"), "1.000,00");
}

// A new entry starts as a self-employed link's (category 701) and, untouched, asks nothing when
// left; F5 goes through the payer's documents, and a process number is kept whole with its mask.
TEST_F(LancamentoMultiplosVinculosTercTest, ANewEntryIsOfCategory701AndThePayerMayBeAnyOfItsDocuments) {
    auto* tela = Open<Tela>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->spVincular->ImageName(), "spEtiquetaLocked");
    EXPECT_EQ(d.Get("edCNPJRESP").Hint(), "Digite um CNPJ|F5 - Muda a máscara (CNPJ/CPF/CNO/CAEPF/Número do processo/Número CCP)");
    d.Fill("edCODEMP", "1").Fill("edCODTER", "3").Fill("edCODMV", "7");
    EXPECT_EQ(tela->fcMultVincTerc->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "701 - ");
    d.Fill("edCODMV", "8");  // another new entry: leaving this one asks nothing
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("cbCATEGORIAESOCIAL").substr(0, 6), "701 - ");

    d.Fill("edREFTERC", "032026");
    const std::vector<std::string> mascaras = {"CPF", "CNO", "CAEPF", "Número do processo"};
    for (const std::string& nome : mascaras) {
        d.Focus("edCNPJRESP").Key(VK_F5);
        EXPECT_STREQ(tela->edCNPJRESP->NomeTipo(), nome.c_str());
    }
    d.Fill("edCNPJRESP", "12345678920261234567").Fill("edBASEINSSNTER", "1000,00").Click("spOK");
    EXPECT_EQ(Linha(1, 3, 8), "1 | 202603 | NULL | 1234567-89.2026.1.23.4567 | 701 | 1000 | 0 | 0 | 0 | NULL | NULL | NULL");
    FormDriver e(*Open<Tela>());
    e.Fill("edCODEMP", "1").Fill("edCODTER", "3").Fill("edCODMV", "8");
    EXPECT_EQ(e.Text("edCNPJRESP"), "1234567-89.2026.1.23.4567");
    EXPECT_STREQ(dynamic_cast<Tela&>(e.Form()).edCNPJRESP->NomeTipo(), "Número do processo");
}

}  // namespace
}  // namespace
}  // namespace pm
