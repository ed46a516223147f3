/*
 * Lists the alimony rows that match the company, employee, competence and code found in the
 * calling form, and shows the calculation type as words. Filtering on that column goes the other
 * way, from typed words back to codes.
 */
#include "records/TfrConsultaPensaoFichaIR.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFIPENSAO_DEPMGR.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TTiposCalculoFichaIR.h"
#include "records/ValorDoChamador.h"

namespace pm {

TfrConsultaPensaoFichaIR::TfrConsultaPensaoFichaIR(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta dados pensão alimentícia");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    // Company and employee are part of the row's key but hidden, being the same for all rows
    // listed.
    fcConsulta->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcConsulta->AddColuna("BDCODCOL", "Colaborador").SetChave().SetVisivel(false);
    fcConsulta->AddColuna("BDCOMPPEND", "Competência").SetChave().SetCompetencia();
    fcConsulta->AddColuna("BDCODFIR", "Código").SetChave();
    fcConsulta->AddColuna("BDCODBENEF", "Beneficiário").SetChave();
    fcConsulta->AddColuna("BDVALPEND", "Valor").SetDecimais(2);
    fcConsulta->AddColuna("BDTIPOPEND", "Tipo de cálculo");
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
    // Changes only the displayed text; a null type is left as it is.
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (coluna == "BDTIPOPEND" && !valor.IsNull()) texto = TextoTipoFichaManual(valor.AsInt32());
    };
}

TDAOFactory* TfrConsultaPensaoFichaIR::SetDAOFactory() {
    FPensao = Possui(TKPXF_EMP_TFIPENSAO_DEPMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FPensao;
}

// SetDAOFactory must have run before Select_Consulta, as FPensao is null until then. The grid is
// refreshed last, once the selection is made.
void TfrConsultaPensaoFichaIR::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const TControl* d = Destino();
    FPensao->Select_Consulta(ValorDoChamador(d, "BDCODEMP"), ValorDoChamador(d, "BDCODCOL"), ValorDoChamador(d, "BDCOMPPEND"),
                             ValorDoChamador(d, "BDCODFIR"));
    RefreshGrid();
}

// Marks the one column whose filter text has to be turned into codes.
int TfrConsultaPensaoFichaIR::FiltroType(std::string_view coluna) const { return coluna == "BDTIPOPEND" ? 1 : 0; }

// One text can match several codes, hence the list.
std::vector<int64_t> TfrConsultaPensaoFichaIR::getStrCodigoType(std::string_view, std::string_view texto) const {
    return CodigosFichaManualPorTexto(texto);
}

}  // namespace pm
