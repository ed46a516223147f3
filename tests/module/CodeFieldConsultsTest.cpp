#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <string>
#include <vector>

#include "calc/individual/TfrDadosFolhaComplementar.h"
#include "calc/general/TfrDadosFolhaComplementarGeral.h"
#include "calc/individual/TfrDadosFolhaComplementarIntermitente.h"
#include "frame/verbas/esocial/TfrListaVerbasESocial.h"
#include "frame/verbas/espelhos/TMembroVEsp.h"
#include "frame/verbas/espelhos/TfrCadVEsp.h"
#include "frame/verbas/nao/TMembroVN.h"
#include "frame/verbas/nao/TfrCadVerbasNao.h"
#include "entries/TfrConsultaVerbasHistCol.h"
#include "entries/TfrProcessoPlanoSaude.h"
#include "module/TPayModulePackage.h"
#include "obligations/monthly/TfrProcessoSefipSemMovimento.h"
#include "termination/TfrCadVerbasConfigRescisaoMTE.h"
#include "platform/core/Texts.h"
#include "platform/screens/staff/TfrConsultaVerbasCheck.h"
#include "platform/screens/staff/TfrLancVEsp.h"
#include "obligations/monthly/TfrImportacaoFGTSDigitalTreeView.h"
#include "platform/ui/EAbort.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

// Every screen of the package as a person meets it: Ana, who may do everything, in each code
// field of each screen, presses F9.
class CodeFieldConsultsTest : public test::DbScreenTest {
protected:
    CodeFieldConsultsTest() {
        const TUsuario ana{7, "Ana", true};
        rights.SalvaUsuario(ana);
        host.SetUsuario(ana);
        package.Initialize(classes);
        // the SEFIP export's notice on opening, read and closed
        modals.On("TfrMensagemSefip", [](FormDriver& m) { m.Click("spOK"); });
    }
    ~CodeFieldConsultsTest() override {
        app->DestroyComponents();
        package.Finalize(classes);
    }

    std::vector<const TRegisteredClass*> OfKind(TClassKind kind) const {
        std::vector<const TRegisteredClass*> found;
        for (const TRegisteredClass* entry : classes.Classes())
            if (entry->kind == kind) found.push_back(entry);
        return found;
    }
    TForm* OpenByName(const std::string& name) {
        // a screen that tells something whenever it opens
        if (ToUpper(name) == ToUpper("TfrProcessoPlanoSaude"))
            dialogs.Expect(TMsgDlgType::mtInformation, TfrProcessoPlanoSaude::kInformacao);
        if (ToUpper(name) == ToUpper("TfrProcessoDCTFWeb"))
            dialogs.ExpectStart(TMsgDlgType::mtInformation, "Para fazer o download periódico da DCTFWeb utilize o agendamento");
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(name, app.get()));
        if (form != nullptr) form->Show();
        return form;
    }
    // The consult a code field names: its field's in the screen's container, else its own.
    static std::string ConsultaDe(const TEdit_Codigo_Padrao& edit) {
        if (const TFieldsContainer* c = TFieldsContainer::DoControle(edit)) {
            if (const TCampoContainer* campo = c->CampoDoControle(&edit); campo != nullptr && !campo->Consulta().empty())
                return campo->Consulta();
        }
        return edit.Consulta();
    }
    static std::vector<std::string> CodeFields(const TForm& form) {
        std::vector<std::string> names;
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* edit = dynamic_cast<TEdit_Codigo_Padrao*>(form.Components(i)); edit != nullptr && edit->CanFocus())
                names.push_back(edit->Name());
        return names;
    }

    // The screens that work on what their opener hands them (a key, an entity, a verba sim): opened
    // by name alone they tell so and close, with no field to press F9 in.
    static std::map<std::string, std::string> SoComOContextoDoChamador() {
        std::map<std::string, std::string> telas;
        for (const char* lista :
             {"TfrCadVerbasRubricaseSocial", "TfrCadVerbasRubricaseSocialDomestica", "TfrCadVerbasNegativasESocial"})
            telas[ToUpper(lista)] = TfrListaVerbasESocial::kSemCodigo;
        telas[ToUpper("TfrConsultaVerbasCheck")] = TfrConsultaVerbasCheck::kSemLista;
        telas[ToUpper("TfrCadVerbasConfigRescisaoMTE")] = TfrCadVerbasConfigRescisaoMTE::kSemChave;
        telas[ToUpper("TfrLancVEsp")] = TfrLancVEsp::kSemItem;
        telas[ToUpper("TfrImportacaoFGTSDigitalTreeView")] = TfrImportacaoFGTSDigitalTreeView::kSemComparativo;
        telas[ToUpper("TfrConsultaVerbasHistCol")] = TfrConsultaVerbasHistCol::kSemLancamento;
        telas[ToUpper("TfrDadosFolhaComplementar")] = TfrDadosFolhaComplementar::kSemTela;
        telas[ToUpper("TfrDadosFolhaComplementarIntermitente")] = TfrDadosFolhaComplementarIntermitente::kSemTela;
        telas[ToUpper("TfrDadosFolhaComplementarGeral")] = TfrDadosFolhaComplementarGeral::kSemTela;
        // and the one that needs the SEFIP program, which this platform has not
        telas[ToUpper("TfrProcessoSefipSemMovimento")] = TfrProcessoSefipSemMovimento::kInstalacao;
        for (const TMembroVN& m : kMembrosVN) telas[ToUpper(m.classe)] = TfrCadVerbasNao::kSemEntidade;
        for (const TMembroVEsp& m : kMembrosVEsp) telas[ToUpper(m.classe)] = TfrCadVEsp::kSemEntidade;
        return telas;
    }

    TPayModulePackage package;
};

TEST_F(CodeFieldConsultsTest, F9OnEveryCodeFieldOpensTheConsultItNamesOrSaysThereIsNone) {
    std::string aberta;
    for (const TRegisteredClass* consulta : OfKind(TClassKind::Consult)) {
        modals.On(consulta->name, [&aberta](FormDriver& c) {
            aberta = c.Form().ClassName();
            c.Form().SetModalResult(mrCancel);
        });
    }
    int campos = 0;
    int comConsulta = 0;
    std::vector<const TRegisteredClass*> telas;
    for (TClassKind kind : {TClassKind::Screen, TClassKind::Process, TClassKind::Report})
        for (const TRegisteredClass* entry : OfKind(kind)) telas.push_back(entry);
    const std::map<std::string, std::string> soComContexto = SoComOContextoDoChamador();
    for (const TRegisteredClass* tela : telas) {
        SCOPED_TRACE(tela->name);
        if (const auto aviso = soComContexto.find(ToUpper(tela->name)); aviso != soComContexto.end()) {
            dialogs.Expect(TMsgDlgType::mtInformation, aviso->second);
            EXPECT_THROW(OpenByName(tela->name), EAbort);
            dialogs.VerifyAllShown();
            continue;
        }
        std::vector<std::string> nomes;
        if (TForm* form = OpenByName(tela->name)) {
            nomes = CodeFields(*form);
            form->Free();
        }
        // Each field on a screen of its own, so that no other field's exit stands in the way.
        for (const std::string& nome : nomes) {
            SCOPED_TRACE(nome);
            TForm* form = OpenByName(tela->name);
            ASSERT_NE(form, nullptr);
            FormDriver d(*form);
            const std::string esperada = ConsultaDe(d.Get<TEdit_Codigo_Padrao>(nome));
            const bool existe = !esperada.empty() && classes.GetClass(esperada) != nullptr;
            if (!existe) dialogs.Expect(TMsgDlgType::mtInformation, TEdit_Codigo_Padrao::kSemConsulta);
            aberta.clear();
            d.Focus(nome).Key(VK_F9);
            dialogs.VerifyAllShown();
            EXPECT_TRUE(ToUpper(aberta) == (existe ? ToUpper(classes.GetClass(esperada)->name) : std::string())) << "opened \"" << aberta << "\"";
            ++campos;
            comConsulta += existe ? 1 : 0;
            form->Free();
        }
    }
    EXPECT_GT(comConsulta, 5) << "of " << campos << " code fields";
}

// Every toolbar button a clerk meets on a screen of the package shows a text of the system's own:
// its caption, or the short part of its hint, short enough for a toolbar, never a control's name;
// and clicking it does something (or toggles, as the freeze and "Limpar Campos" buttons do).
TEST_F(CodeFieldConsultsTest, EveryToolbarButtonShowsAShortTextOfItsOwn) {
    // the longest the system gives a toolbar button: "Gerar arquivos por colaborador..."
    constexpr size_t kMaximo = 33;
    std::vector<const TRegisteredClass*> telas;
    for (TClassKind kind : {TClassKind::Screen, TClassKind::Process, TClassKind::Report, TClassKind::Consult})
        for (const TRegisteredClass* entry : OfKind(kind)) telas.push_back(entry);
    int botoes = 0;
    const std::map<std::string, std::string> soComContexto = SoComOContextoDoChamador();
    for (const TRegisteredClass* tela : telas) {
        SCOPED_TRACE(tela->name);
        if (const auto aviso = soComContexto.find(ToUpper(tela->name)); aviso != soComContexto.end()) {
            dialogs.Expect(TMsgDlgType::mtInformation, aviso->second);
            EXPECT_THROW(OpenByName(tela->name), EAbort);
            dialogs.VerifyAllShown();
            continue;
        }
        TForm* form = OpenByName(tela->name);
        if (form == nullptr) continue;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            const auto* botao = dynamic_cast<const TSpeedButton*>(form->Components(i));
            if (botao == nullptr || !botao->Visible()) continue;
            if (const auto* ferramenta = dynamic_cast<const TToolButton*>(botao); ferramenta != nullptr && ferramenta->Style() == TToolButtonStyle::tbsSeparator)
                continue;
            ++botoes;
            const std::string texto = botao->ShownCaption();
            EXPECT_FALSE(texto.empty()) << botao->Name() << " shows nothing";
            EXPECT_LE(DecodeUtf8(texto).size(), kMaximo) << botao->Name() << ": \"" << texto << "\"";
            // a drop-down button opens its menu
            EXPECT_TRUE(botao->OnClick || botao->GroupIndex() != 0 || botao->DropdownMenu() != nullptr)
                << botao->Name() << " does nothing when clicked";
        }
        form->Free();
    }
    EXPECT_GT(botoes, 20);
}

// The consults that pick a row offer no deletion; those of the statutory tables' bands and
// competences do, as their screens delete them, and so do those of the worksheets' entries, the
// salary advance's and the domestic rubricas' one row at a time, the reimbursement values, one at
// a time with their dependant's part, the situations one at a time, and the accruals, one employee's
// month at a time until a filter chose what "Excluir todos" takes.
TEST_F(CodeFieldConsultsTest, OnlyTheBandAndCompetenceConsultsOfferDeletion) {
    const std::map<std::string, TExclusaoConsulta> comExclusao = {
        {"TfrConsultaTabInssDados", TExclusaoConsulta::Todos},       {"TfrConsultaTabInssFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabIrDados", TExclusaoConsulta::Todos},         {"TfrConsultaTabIRFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabIRReducao", TExclusaoConsulta::Todos},       {"TfrConsultaTabIrReducaoFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabSalFamFaixas", TExclusaoConsulta::Todos},    {"TfrConsultaPlanLanc", TExclusaoConsulta::Todos},
        {"TfrConsultaPlanLancFA", TExclusaoConsulta::Todos},         {"TfrConsultaPlanLancAdSal", TExclusaoConsulta::Registro},
        {"TfrConsRubricaseSocialDomestica", TExclusaoConsulta::Registro},
        {"TfrConsultaValoresReembolsoPlanoSaude", TExclusaoConsulta::Registro},
        {"TfrConsultaProvisao13", TExclusaoConsulta::Registro},      {"TfrConsultaProvisaoFerias", TExclusaoConsulta::Registro},
        // The invoices typed here, one at a time: those that came from the fiscal books are refused there.
        {"TfrConsultaLancamentoNotasFiscais", TExclusaoConsulta::Registro},
        {"TfrConsultaLancamentoNFCont", TExclusaoConsulta::Registro},
        {"TfrConsultaLancamentoNFProdRural", TExclusaoConsulta::Registro},
        // An automation of multiple links, one at a time with the entries of its period.
        {"TfrConsMVAut", TExclusaoConsulta::Registro},
        // The situations, one at a time with their eSocial exclusions and clean-ups.
        {"TfrConsultaSituacoesFolha", TExclusaoConsulta::Registro},
        // A contributor's service, one at a time with its calculation.
        {"TfrConsultaLancamentoServicosTerc", TExclusaoConsulta::Registro},
        {"TfrConsultaLancServTerc_Edit", TExclusaoConsulta::Registro},
        // The groups of the termination receipt made by the users, one at a time with their pay items.
        {"TfrConsultaGrupoRescisaoMTE", TExclusaoConsulta::Registro},
        // A worker's imported FGTS Digital line, one at a time with the previous month it shows.
        {"TfrConsultaFGTSDigComparativo", TExclusaoConsulta::Registro},
        // The GPS compensation entries, one at a time with their postings.
        {"TfrConsultaCompensacaoGPSDet", TExclusaoConsulta::Registro}};
    int vistas = 0;
    const std::map<std::string, std::string> soComContexto = SoComOContextoDoChamador();
    for (const TRegisteredClass* entry : OfKind(TClassKind::Consult)) {
        SCOPED_TRACE(entry->name);
        if (const auto aviso = soComContexto.find(ToUpper(entry->name)); aviso != soComContexto.end()) {
            dialogs.Expect(TMsgDlgType::mtInformation, aviso->second);
            EXPECT_THROW(OpenByName(entry->name), EAbort);
            dialogs.VerifyAllShown();
            continue;
        }
        auto* consulta = dynamic_cast<TfrConsulta_Padrao_VEK*>(classes.CreateInstance(entry->name, app.get()));
        if (consulta == nullptr) continue;
        ++vistas;
        TExclusaoConsulta oferece = TExclusaoConsulta::Nenhuma;
        for (const auto& [nome, exclusao] : comExclusao)
            if (ToUpper(nome) == ToUpper(entry->name)) oferece = exclusao;
        EXPECT_EQ(consulta->spExcluir->Visible(), oferece != TExclusaoConsulta::Nenhuma);
        EXPECT_EQ(consulta->spExcluirTodos->Visible(), oferece == TExclusaoConsulta::Todos);
        consulta->Free();
    }
    EXPECT_GE(vistas, static_cast<int>(comExclusao.size()) + 2);
}

// The demo company on a seeded database, the package loaded, Ana (who may do everything) at work
// in it, in 03/2026.
class ConsultaDoCampoTest : public test::DbScreenTest {
protected:
    ConsultaDoCampoTest() : test::DbScreenTest(test::TestDatabase::Content::Seeded) {
        const TUsuario ana{7, "Ana", true};
        rights.SalvaUsuario(ana);
        host.SetUsuario(ana);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        empresa = GeraDadosDemonstracao(t, TDemoOpcoes{40, TReferencia_VEK(202603)}).empresa;
        t.Commit();
        host.SetEmpresa(empresa);
        package.Initialize(classes);
    }
    ~ConsultaDoCampoTest() override {
        app->DestroyComponents();
        package.Finalize(classes);
    }
    TForm* AbreTela(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        if (form != nullptr) form->Show();
        return form;
    }

    TPayModulePackage package;
    int empresa = 0;
};

// F9 on each opener's field, as a clerk does it: the list filtered to one row, or the cursor moved
// down to the fifth, and the row picked with Enter or with a double click; the field then holds
// that row's own key, never another key column of the consult (the hidden company code).
TEST_F(ConsultaDoCampoTest, ARowPickedByKeyboardOrByMouseLandsItsOwnKeyInTheOpenersField) {
    const std::string tatiana =
        db.QueryValue("select BDCODCOL from VW_KPX_EMP_TCOLCON_CAD where BDCODEMP = ? and BDNOMCOL starting with 'Tatiana'", {empresa})
            .AsString();
    ASSERT_NE(tatiana, "");
    ASSERT_NE(tatiana, std::to_string(empresa)) << "a key of its own, not the company's";
    // A verba the worksheet offers whose description no other one holds: the filter leaves it alone.
    const DbRows verba = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query(
            "select first 1 V.BDCODVER, V.BDDESCVER from KPX_BASE_TVERBAS V where V.BDATIVOVER = 'TRUE' and "
            "char_length(V.BDCLAVER) = 13 and V.BDCLAVER starting with '0.' and not exists (select 1 from KPX_BASE_TVERBAS O "
            "where O.BDCODVER <> V.BDCODVER and O.BDDESCVER containing V.BDDESCVER) order by V.BDCODVER");
        t.Commit();
        return rows;
    }();
    ASSERT_EQ(verba.rows.size(), 1u);
    const std::string codigoVerba = verba.rows[0][0].AsString(), descricaoVerba = verba.rows[0][1].AsString();
    const std::string motivo = db.QueryValue("select min(BDCODPRES) from KPX_BASE_TPREPRESC where BDCODPRES > 1").AsString();
    const std::string descricaoMotivo =
        db.QueryValue("select BDDESCPRES from KPX_BASE_TPREPRESC where BDCODPRES = ?", {std::stoi(motivo)}).AsString();

    // The termination entry as the normal payroll opens it, on Tatiana's month.
    const auto rescisao = [&]() -> TForm* {
        FormDriver folha(*AbreTela("TfrCalculoIndividualFolhaNormal"));
        folha.Fill("edCODCOL", tatiana).Fill("edREFFN", "03/2026");
        folha.Click("spRescisaoColaborador");
        return app->FindOpenForm("TfrLancaRescisaoCalculo");
    };
    const auto tela = [&](const char* classe) { return [this, classe]() { return AbreTela(classe); }; };
    struct Caso {
        const char* campo;
        const char* consulta;
        std::function<TForm*()> abre;
        std::string filtro;    // typed in the consult's filter; empty: the cursor goes down to row 5
        std::string esperado;  // the key the field holds afterwards; empty: the fifth row's own key
    };
    const Caso casos[] = {
        {"edCODCOL", "TfrConsultaColCon", tela("TfrProcessoPlanilhaLancamentos"), "Tatiana", tatiana},
        {"edCODCOL", "TfrConsultaColCon", tela("TfrProcessoPlanilhaLancamentos"), "", ""},
        {"edCODCOL", "TfrConsultaColCon", tela("TfrCalculoIndividualFolhaNormal"), "Tatiana", tatiana},
        {"edCODCOL", "TfrConsultaColCon", tela("TfrCalculoIndividualFolhaNormal"), "", ""},
        {"edCODVERBA", "TfrConsultaVerbas", tela("TfrProcessoPlanilhaLancamentos"), descricaoVerba, codigoVerba},
        {"edCODVERBA", "TfrConsultaVerbas", tela("TfrProcessoPlanilhaLancamentos"), "", ""},
        {"edCodVer", "TfrConsultaVerbas", tela("TfrLancaVerbasSimEmp"), descricaoVerba, codigoVerba},
        {"edCODPRES", "TfrConsultaPrepResc", rescisao, descricaoMotivo, motivo},
        {"edCODPRES", "TfrConsultaPrepResc", rescisao, "", ""},
    };
    for (const Caso& caso : casos) {
        for (const bool mouse : {false, true}) {
            SCOPED_TRACE(std::string(caso.consulta) + " from " + caso.campo +
                         (caso.filtro.empty() ? " at row 5" : " filtered to \"" + caso.filtro + "\"") +
                         (mouse ? " by mouse" : " by keyboard"));
            TForm* form = caso.abre();
            ASSERT_NE(form, nullptr);
            FormDriver d(*form);
            std::string esperado = caso.esperado;
            bool abriu = false;
            modals.On(caso.consulta, [&](FormDriver& c) {
                abriu = true;
                auto& grade = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
                if (!caso.filtro.empty()) {
                    c.Type("edFiltro", caso.filtro);
                    ASSERT_EQ(grade.LinhasExibidas(), 1) << "the filter leaves the one row";
                    c.SelectCell("grGrid_Padrao_VEK", 1, grade.FixedRows());
                } else {
                    ASSERT_GE(grade.LinhasExibidas(), 5);
                    c.SelectCell("grGrid_Padrao_VEK", 1, grade.FixedRows());
                    for (int i = 0; i < 4; ++i) c.Down();
                    ASSERT_EQ(grade.Row(), grade.FixedRows() + 4);
                    // The fifth row's own key: the consult's last key column (the employee's code
                    // comes after the company's).
                    const TFieldsContainer* chaves = dynamic_cast<TfrConsulta_Padrao_VEK&>(c.Form()).ContainerGrid();
                    ASSERT_NE(chaves, nullptr);
                    esperado = grade.Valor(grade.RegistroAtual(), chaves->Chaves().back()->Coluna()).AsString();
                }
                if (mouse) c.DblClick("grGrid_Padrao_VEK");
                else c.Enter();
                if (c.Form().ModalResult() == mrNone) c.Form().SetModalResult(mrCancel);
            });
            d.Focus(caso.campo).Key(VK_F9);
            EXPECT_TRUE(abriu);
            EXPECT_EQ(d.Text(caso.campo), esperado);
            app->DestroyComponents();
        }
    }
}

}  // namespace
}  // namespace pm
