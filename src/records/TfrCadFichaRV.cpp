/*
 * Registers manual variable-income rows through TfrCadFichaVerba, which builds the screen and runs
 * the checks from kFichaRV. CriaFicha supplies the DAO for the sheet.
 */
#include "records/TfrCadFichaRV.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaRVMGR.h"

namespace pm {

namespace {
// Without a quantity column no quantity edit is created, and the value edit is the one that
// enables OK and delete. A verba is accepted only if its classification starts with one of the two
// prefixes.
const TDescricaoFichaVerba kFichaRV{"Cadastro de ficha de rendimentos variáveis", "TfrConsultaFichaRVTreeview", TFichaRVMGR::kTable, "BDREFFRV", nullptr, "BDVVALFRV", "BDTIPOFRV", "BDCCFRV", nullptr, "edVVALFRV",
                                  "Você não pode alterar dados de rendimentos variáveis que são oriundos da folha", "Já existe uma folha normal calculada para esse colaborador, nessa referência", {"0.001.3", "0.005.0.1"}, nullptr};
}  // namespace

TfrCadFichaRV::TfrCadFichaRV(TComponent* owner) : TfrCadFichaVerba(owner, kFichaRV) {}

std::unique_ptr<TDAOFactory> TfrCadFichaRV::CriaFicha() { return TFichaRVMGR::CreateMgr(Servico<DbContext>(), this, true); }

}  // namespace pm
