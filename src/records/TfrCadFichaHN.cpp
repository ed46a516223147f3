/*
 * Binds the shared verba register to the normal-hours table through a constant description for the
 * base constructor and a CriaFicha override.
 */
#include "records/TfrCadFichaHN.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaHNMGR.h"

namespace pm {

namespace {
// One edit, edValor, is described here with a null in the place where the overtime sheet names its
// second edit, because the number typed is also the value.
const TDescricaoFichaVerba kFichaHN{"Cadastro de ficha de horas normais", "TfrConsultaFichaHorasNormaisTreeview", TFichaHNMGR::kTable, "BDREFFHN",
                                  "BDVREFFHN", "BDVVALFHN", "BDTIPOFHN", "BDCCFHN", "edValor", nullptr,
                                  "Você não pode alterar dados de horistas especiais que são oriundos da folha",
                                  "Já existe uma folha normal calculada para esse colaborador, nessa referência", {"0.001.1", "0.005.0.4"}, "edVVALFHN"};
}  // namespace

TfrCadFichaHN::TfrCadFichaHN(TComponent* owner) : TfrCadFichaVerba(owner, kFichaHN) {}

std::unique_ptr<TDAOFactory> TfrCadFichaHN::CriaFicha() { return TFichaHNMGR::CreateMgr(Servico<DbContext>(), this, true); }

}  // namespace pm
