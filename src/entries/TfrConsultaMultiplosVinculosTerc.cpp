/*
 * Builds a search grid of contributors' link entries and fills it as the form is created. The
 * constructor declares the columns and binds them to the grid, SetDAOFactory creates the manager
 * that runs the query, and FormCreate works out the filter, hides the columns it makes redundant
 * and selects the rows. FormCreate uses the manager through entradas_, so SetDAOFactory must have
 * run before the selection.
 */
#include "entries/TfrConsultaMultiplosVinculosTerc.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

TfrConsultaMultiplosVinculosTerc::TfrConsultaMultiplosVinculosTerc(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Múltiplos vínculos");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->SetPrivilegioForm("TfrLancamentoMultiplosVinculosTerc");
    fcConsulta->AddColuna("BDCODEMP", "Cód.emp.");
    fcConsulta->AddColuna("BDNOMEMP", "Nome da empresa");
    fcConsulta->AddColuna("BDCODTER", "Cód.terc./aut.").SetChave();
    fcConsulta->AddColuna("BDNOMTER", "Nome do autônomo/terceiro");
    fcConsulta->AddColuna("BDREFTERC", "Competência inicial").SetCompetencia();
    fcConsulta->AddColuna("BDCNPJRESP", "CNPJ/CPF");
    fcConsulta->AddColuna("BDCATEGORIAESOCIAL", "Categoria eSocial");
    fcConsulta->AddColuna("BDBASEINSSNTER", "Base INSS");
    fcConsulta->AddColuna("BDVALORINSSNTER", "Valor INSS");
    fcConsulta->AddColuna("BDBASEIRRFNTER", "Base IR");
    fcConsulta->AddColuna("BDVALORIRRFNTER", "Valor IR");
    fcConsulta->AddColuna("BDCODMV", "Código").SetChave();
    fcConsulta->AddColuna("BDREFTERCFIM", "Competência final").SetCompetencia();
    fcConsulta->AddColuna("BDCODEMPVINC", "Empresa vinculada");
    fcConsulta->AddColuna("BDCODCOLVINC", "Código vinculado");
    fcConsulta->AddColuna("BDCODTERVINC", "Terceiro vinculado");
    // The key of a row: the company identifier (0 for every company), hidden.
    fcConsulta->AddColuna("BDIDEMP", "Identificador da empresa").SetChave().SetVisivel(false);
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaMultiplosVinculosTerc::SetDAOFactory() {
    entradas_ = Possui(TTerc_MVincMGR::CreateMgr(Servico<DbContext>(), this, false));
    return entradas_;
}

void TfrConsultaMultiplosVinculosTerc::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Opened from the entry's code: the company and the contributor typed there narrow the list.
    TTerc_MVincMGR::FiltroEmpresa filtro = TTerc_MVincMGR::FiltroEmpresa::Todas;
    int empresa = 0;
    int terceiro = 0;
    // The sibling edits are looked up by name on the owner's own owner. When there is none, the
    // filter stays at Todas with both codes at 0.
    if (const auto* codigo = dynamic_cast<const TControl*>(Owner()); codigo != nullptr && codigo->Owner() != nullptr) {
        auto edit = [&](const char* nome) { return dynamic_cast<const TEdit_Codigo_Padrao*>(codigo->Owner()->FindComponent(nome)); };
        // A blank company differs from a typed zero: blank keeps Todas, "0" gives SoTodasEmpresas,
        // and "5" gives Uma with empresa 5.
        if (const TEdit_Codigo_Padrao* e = edit("edCODEMP"); e != nullptr && !Trim(e->Text()).empty()) {
            empresa = e->ValorInteger();
            filtro = empresa > 0 ? TTerc_MVincMGR::FiltroEmpresa::Uma : TTerc_MVincMGR::FiltroEmpresa::SoTodasEmpresas;
        }
        if (const TEdit_Codigo_Padrao* t = edit("edCODTER"); t != nullptr && t->ValorInformado()) terceiro = t->ValorInteger();
    }
    if (filtro != TTerc_MVincMGR::FiltroEmpresa::Todas)
        for (const char* coluna : {"BDCODEMP", "BDNOMEMP"}) fcConsulta->Campo(coluna)->SetVisivel(false);
    // Tested apart from the company, so either pair of columns can be hidden while the other stays
    // visible.
    if (terceiro > 0)
        for (const char* coluna : {"BDCODTER", "BDNOMTER"}) fcConsulta->Campo(coluna)->SetVisivel(false);
    // The host's reference is passed whatever was typed, so it applies to the unfiltered list too.
    // The selection comes before the refresh, which shows its rows.
    entradas_->Select_Consulta(filtro, empresa, terceiro, Host().WP_REFERENCIA());
    RefreshGrid();
}

}  // namespace pm
