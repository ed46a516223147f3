/*
 * Lists the multiple-employment entries used for INSS. The constructor sets up the columns and the
 * event that shows the calculation type by name. FormCreate looks for company and employee fields
 * beside the control that opened the window, hides the columns those values make redundant, and
 * runs the query with the host's reference. Zero is used throughout for a number that was not
 * given.
 */
#include "entries/TfrConsultaMultiplosVinculos.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

TfrConsultaMultiplosVinculos::TfrConsultaMultiplosVinculos(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de múltiplo vínculo automático (INSS)");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->SetPrivilegioForm("TfrLancamentoMultiplosVinculos");
    fcConsulta->AddColuna("BDCODEMP", "Empresa").SetChave();
    fcConsulta->AddColuna("BDNOMEMP", "Nome da empresa");
    fcConsulta->AddColuna("BDCODCOL", "Colaborador").SetChave();
    fcConsulta->AddColuna("BDNOMCOL", "Nome do colaborador");
    fcConsulta->AddColuna("BDCODMV", "Código").SetChave();
    fcConsulta->AddColuna("BDREFCOL", "Competência inicial").SetCompetencia();
    fcConsulta->AddColuna("BDREFFIM", "Competência final").SetCompetencia();
    fcConsulta->AddColuna("BDTIPOCALC", "Tipo de cálculo");
    fcConsulta->AddColuna("BDCNPJRESP", "CNPJ/CPF");
    fcConsulta->AddColuna("BDCATEGORIAESOCIAL", "Categoria eSocial");
    fcConsulta->AddColuna("BDDESCRICAO", "Descrição categorio eSocial");
    fcConsulta->AddColuna("BDBASEINSSNCOL", "Base INSS");
    fcConsulta->AddColuna("BDVALORINSSNCOL", "Valor INSS");
    fcConsulta->AddColuna("BDBASEIRRFNCOL", "Base IR");
    fcConsulta->AddColuna("BDVALORIRRFNCOL", "Valor IR");
    fcConsulta->AddColuna("BDCODEMPVINC", "Empresa vinculada");
    fcConsulta->AddColuna("BDCODCOLVINC", "Código vinculado");
    fcConsulta->AddColuna("BDCODTERVINC", "Terceiro vinculado");
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
    // The kind of calculation as its name, which is also what a filter on the column is typed as.
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Other columns and null types keep the text the grid prepared.
        if (!SameIdentifier(coluna, "BDTIPOCALC") || valor.IsNull()) return;
        const int tipo = valor.AsInt32();
        // The range check protects the index into kTiposCalculo: 0 and 1 become names, while a
        // code such as 2 stays as the grid wrote it.
        if (tipo >= 0 && tipo <= 1) texto = kTiposCalculo[tipo];
    };
}

TDAOFactory* TfrConsultaMultiplosVinculos::SetDAOFactory() {
    // Possui receives the manager, and entradas_ is the plain pointer FormCreate later queries
    // through.
    entradas_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(Servico<DbContext>(), this, false));
    return entradas_;
}

void TfrConsultaMultiplosVinculos::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Opened from the entry's code: the company and the employee typed there narrow the list.
    int empresa = 0;
    int colaborador = 0;
    // The opener is a control, and the fields wanted are its siblings, so the search starts from
    // the control's own owner. Without such an owner both numbers stay at zero.
    if (const auto* codigo = dynamic_cast<const TControl*>(Owner()); codigo != nullptr && codigo->Owner() != nullptr) {
        // Gives zero alike for a component that is not there, one that is not a code field and one
        // left empty, so the callers need no separate checks.
        auto valor = [&](const char* nome) {
            const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(codigo->Owner()->FindComponent(nome));
            return edit != nullptr && edit->ValorInformado() ? edit->ValorInteger() : 0;
        };
        empresa = valor("edCODEMP");
        colaborador = valor("edCODCOL");
    }
    // With a single company fixed, its code and name would repeat on the rows, so both columns are
    // hidden. BDCODEMP remains a key of the container, and the same holds for BDCODCOL below.
    if (empresa > 0)
        for (const char* coluna : {"BDCODEMP", "BDNOMEMP"}) fcConsulta->Campo(coluna)->SetVisivel(false);
    if (colaborador > 0)
        for (const char* coluna : {"BDCODCOL", "BDNOMCOL"}) fcConsulta->Campo(coluna)->SetVisivel(false);
    // The columns are settled before the query and the refresh, so the grid is refreshed with its
    // final layout.
    entradas_->Select_Consulta(empresa, colaborador, Host().WP_REFERENCIA());
    RefreshGrid();
}

}  // namespace pm
