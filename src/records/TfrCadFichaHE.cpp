/*
 * Binds the shared verba register to the overtime table: a constant description goes to the base
 * constructor and CriaFicha supplies the manager of that same table, so the screen's behaviour
 * comes from TfrCadFichaVerba and only the wiring lives here.
 */
#include "records/TfrCadFichaHE.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaHEMGR.h"

namespace pm {

namespace {
const TDescricaoFichaVerba kFicha{"Cadastro de ficha de horas extras", "TfrConsultaFichaHETreeview", TFichaHEMGR::kTable, "BDREFFHE", "BDVREFFHE", "BDVVALFHE", "BDTIPOFHE", "BDCCFHE", "edVREFFHE", "edVVALFHE",
                                  "Você não pode alterar dados de horas extras que são oriundos da folha", "Já existem cálculos para esse colaborador, nessa referência", {"0.006", "0.005.0.2"}, nullptr};
}  // namespace

TfrCadFichaHE::TfrCadFichaHE(TComponent* owner) : TfrCadFichaVerba(owner, kFicha) {}

std::unique_ptr<TDAOFactory> TfrCadFichaHE::CriaFicha() { return TFichaHEMGR::CreateMgr(Servico<DbContext>(), this, true); }

}  // namespace pm
