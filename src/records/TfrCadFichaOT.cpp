/*
 * Registers manual rows of the TFichaOTMGR sheet, with the whole screen built by TfrCadFichaVerba
 * from the description kFichaOT. The only behaviour added here is CriaFicha, which hands the base
 * the DAO it loads and saves through.
 */
#include "records/TfrCadFichaOT.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaOTMGR.h"

namespace pm {

namespace {
// Both edits are named, so quantity and value are each shown and typed. The empty classification
// list accepts any verba.
const TDescricaoFichaVerba kFichaOT{"Cadastro de ficha outras", "TfrConsultaFichaOTTreeview", TFichaOTMGR::kTable, "BDREFFOT", "BDVREFFOT",
                                  "BDVVALFOT", "BDTIPOFOT", "BDCCFOT", "edVREFFOT", "edVVALFOT",
                                  "Você não pode alterar dados de outras verbas que são oriundos da folha",
                                  "Já existem cálculos para esse colaborador, nessa referência", {}, nullptr};
}  // namespace

TfrCadFichaOT::TfrCadFichaOT(TComponent* owner) : TfrCadFichaVerba(owner, kFichaOT) {}

std::unique_ptr<TDAOFactory> TfrCadFichaOT::CriaFicha() { return TFichaOTMGR::CreateMgr(Servico<DbContext>(), this, true); }

}  // namespace pm
