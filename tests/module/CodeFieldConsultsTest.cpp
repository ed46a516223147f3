#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

#include "frame/verbas/esocial/TfrListaVerbasESocial.h"
#include "frame/verbas/espelhos/TMembroVEsp.h"
#include "frame/verbas/espelhos/TfrCadVEsp.h"
#include "frame/verbas/nao/TMembroVN.h"
#include "frame/verbas/nao/TfrCadVerbasNao.h"
#include "module/TPayModulePackage.h"
#include "platform/core/Texts.h"
#include "platform/staff/screens/TfrConsultaVerbasCheck.h"
#include "platform/staff/screens/TfrLancVEsp.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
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
        telas[ToUpper("TfrLancVEsp")] = TfrLancVEsp::kSemItem;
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

// The consults that pick a row offer no deletion; those of the statutory tables' bands and
// competences do, as their screens delete them, and so do those of the worksheets' entries, the
// salary advance's and the domestic rubricas' one row at a time, and the reimbursement values, one at
// a time with their dependant's part.
TEST_F(CodeFieldConsultsTest, OnlyTheBandAndCompetenceConsultsOfferDeletion) {
    const std::map<std::string, TExclusaoConsulta> comExclusao = {
        {"TfrConsultaTabInssDados", TExclusaoConsulta::Todos},       {"TfrConsultaTabInssFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabIrDados", TExclusaoConsulta::Todos},         {"TfrConsultaTabIRFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabIRReducao", TExclusaoConsulta::Todos},       {"TfrConsultaTabIrReducaoFaixas", TExclusaoConsulta::Todos},
        {"TfrConsultaTabSalFamFaixas", TExclusaoConsulta::Todos},    {"TfrConsultaPlanLanc", TExclusaoConsulta::Todos},
        {"TfrConsultaPlanLancFA", TExclusaoConsulta::Todos},         {"TfrConsultaPlanLancAdSal", TExclusaoConsulta::Registro},
        {"TfrConsRubricaseSocialDomestica", TExclusaoConsulta::Registro},
        {"TfrConsultaValoresReembolsoPlanoSaude", TExclusaoConsulta::Registro}};
    int vistas = 0;
    for (const TRegisteredClass* entry : OfKind(TClassKind::Consult)) {
        SCOPED_TRACE(entry->name);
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

}  // namespace
}  // namespace pm
