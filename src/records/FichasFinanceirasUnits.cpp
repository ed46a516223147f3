/*
 * Builds the registration list of the employees' financial sheet screens. Two helper templates
 * wrap a screen class in a unit of kind Consult or Screen and put it in a menu group at once, so
 * each row names its own group. The tree consults share the consult group, the plain search lists
 * have no group, and the entry forms share the register group except for the income-tax entry and
 * its alimony form.
 */
#include "records/FichasFinanceirasUnits.h"

#include "records/TfrCadFichaFGTS.h"
#include "records/TfrCadFichaHE.h"
#include "records/TfrCadFichaHN.h"
#include "records/TfrCadFichaIRRFTerc.h"
#include "records/TfrCadFichaOT.h"
#include "records/TfrCadFichaRV.h"
#include "records/TfrCadFichaINSS.h"
#include "records/TfrCadFichaIR.h"
#include "records/TfrCadFichaRAIS.h"
#include "records/TfrCadPensaoFichaIR.h"
#include "records/TfrConsultaFichaFGTS.h"
#include "records/TfrConsultaFichaFGTSTreeview.h"
#include "records/TfrConsultaFichaHETreeview.h"
#include "records/TfrConsultaFichaHorasNormaisTreeview.h"
#include "records/TfrConsultaFichaOTTreeview.h"
#include "records/TfrConsultaFichaRVTreeview.h"
#include "records/TfrConsultaFichaRAISTreeview.h"
#include "records/TfrConsultaFichaRais.h"
#include "records/TfrConsultaFichaINSS.h"
#include "records/TfrConsultaFichaINSSTreeview.h"
#include "records/TfrConsultaFichaIR.h"
#include "records/TfrConsultaFichaIRTreeview.h"
#include "records/TfrConsultaFichaIRTerceirosTreeview.h"
#include "records/TfrConsultaFichaINSSTerceirosTreeview.h"
#include "records/TfrConsultaFichaPlanoSaudeTreeview.h"
#include "records/TfrConsultaPensaoFichaIR.h"
#include "records/TfrFichaHorasExtras.h"

namespace pm {

namespace {

// Used by ConsultaFicha rows only; the register rows take the next constant, or name another group
// themselves. The two texts differ just in their first part, so check which one a copied row
// carries.
constexpr const char* kConsultasFichas = "Consultas/Fichas financeiras";
constexpr const char* kCadastrosFichas = "Cadastros/Fichas financeiras";
constexpr const char* kSemGrupo = "";  // reached from the other sheet screens only

// A sheet's consult or register under its menu group.
template <class Tela>
TPackageUnit ConsultaFicha(const char* grupo, const char* unit, const char* caption) {
    // InGroup takes a single unit here, while ConsultasCalculosUnits gives it a whole vector.
    // Grouping unit by unit is what lets rows of one list go to different groups.
    return InGroup(grupo, ClassUnit<Tela>(unit, TClassKind::Consult, caption));
}
// Differs from ConsultaFicha only in the class kind. Both helpers have the same parameters and
// result, so a row that calls the wrong one still compiles and merely registers its class under
// the other kind.
template <class Tela>
TPackageUnit CadastroFicha(const char* grupo, const char* unit, const char* caption) {
    return InGroup(grupo, ClassUnit<Tela>(unit, TClassKind::Screen, caption));
}

}  // namespace

// Each call builds a new list and keeps nothing between calls. Kind and group are chosen
// independently: uCadFichaIR is a Screen placed directly under "Cadastros", and uCadPensaoFichaIR
// is a Screen without a group, so giving those rows the common register constant would move them
// in the menu.
std::vector<TPackageUnit> FichasFinanceirasUnits() {
    // Similar names stand for different screens, so match class, unit and caption together when
    // editing a row. TfrConsultaFichaRais is the list and TfrConsultaFichaRAISTreeview the tree,
    // with RAIS spelt differently; TfrCadFichaHE and TfrFichaHorasExtras are two separate overtime
    // screens in the same group.
    return {
        ConsultaFicha<TfrConsultaFichaIRTreeview>(kConsultasFichas, "uConsultaFichaIRTreeview", "Consulta Ficha de IR"),
        CadastroFicha<TfrCadFichaIR>("Cadastros", "uCadFichaIR", "Cadastro de IR"),
        CadastroFicha<TfrCadPensaoFichaIR>(kSemGrupo, "uCadPensaoFichaIR", "Cadastro de pensão alimentícia"),
        ConsultaFicha<TfrConsultaFichaIR>(kSemGrupo, "uConsultaFichaIR", "Consulta de lançamentos manuais na ficha de IR"),
        ConsultaFicha<TfrConsultaPensaoFichaIR>(kSemGrupo, "uConsultaPensaoFichaIR", "Consulta dados pensão alimentícia"),
        CadastroFicha<TfrCadFichaFGTS>(kCadastrosFichas, "uCadFichaFGTS", "Cadastro de FGTS"),
        CadastroFicha<TfrCadFichaINSS>(kCadastrosFichas, "uCadFichaINSS", "Cadastro de INSS"),
        CadastroFicha<TfrCadFichaRAIS>(kCadastrosFichas, "uCadFichaRAIS", "Cadastro de RAIS"),
        CadastroFicha<TfrCadFichaHE>(kCadastrosFichas, "uCadFichaHE", "Cadastro de ficha de horas extras"),
        CadastroFicha<TfrCadFichaRV>(kCadastrosFichas, "uCadFichaRV", "Cadastro de ficha de rendimentos variáveis"),
        ConsultaFicha<TfrConsultaFichaFGTS>(kSemGrupo, "uConsultaFichaFGTS", "Consulta Ficha FGTS"),
        ConsultaFicha<TfrConsultaFichaINSS>(kSemGrupo, "uConsultaFichaINSS", "Consulta Ficha INSS"),
        ConsultaFicha<TfrConsultaFichaFGTSTreeview>(kConsultasFichas, "uConsultaFichaFGTSTreeview", "Consulta Ficha de FGTS"),
        ConsultaFicha<TfrConsultaFichaINSSTreeview>(kConsultasFichas, "uConsultaFichaINSSTreeview", "Consulta Ficha de INSS"),
        CadastroFicha<TfrFichaHorasExtras>(kCadastrosFichas, "uFichaHorasExtras", "Ficha financeira de horas extras"),
        ConsultaFicha<TfrConsultaFichaHETreeview>(kConsultasFichas, "uConsultaFichaHETreeview", "Consulta Ficha de Horas Extras"),
        ConsultaFicha<TfrConsultaFichaRVTreeview>(kConsultasFichas, "uConsultaFichaRVTreeview",
                                                  "Consulta Ficha de Rendimentos Variáveis"),
        ConsultaFicha<TfrConsultaFichaRais>(kSemGrupo, "uConsultaFichaRais", "Consulta ficha RAIS"),
        ConsultaFicha<TfrConsultaFichaRAISTreeview>(kConsultasFichas, "uConsultaFichaRAISTreeview", "Consulta Ficha de RAIS"),
        CadastroFicha<TfrCadFichaHN>(kCadastrosFichas, "uCadFichaHN", "Cadastro de ficha de horas normais"),
        CadastroFicha<TfrCadFichaOT>(kCadastrosFichas, "uCadFichaOT", "Cadastro de ficha outras"),
        ConsultaFicha<TfrConsultaFichaHorasNormaisTreeview>(kConsultasFichas, "uConsultaFichaHorasNormaisTreeview",
                                                            "Consulta ficha de horas normais"),
        ConsultaFicha<TfrConsultaFichaOTTreeview>(kConsultasFichas, "uConsultaFichaOTTreeview", "Consulta Ficha outras"),
        CadastroFicha<TfrCadFichaIRRFTerc>(kCadastrosFichas, "uCadFichaIRRFTerc", "Cadastro de IR autônomos"),
        ConsultaFicha<TfrConsultaFichaIRTerceirosTreeview>(kConsultasFichas, "uConsultaFichaIRTerceirosTreeview",
                                                           "Consulta ficha de IR autônomos"),
        ConsultaFicha<TfrConsultaFichaINSSTerceirosTreeview>(kConsultasFichas, "uConsultaFichaINSSTerceirosTreeview",
                                                             "Consulta ficha de INSS autônomos"),
        ConsultaFicha<TfrConsultaFichaPlanoSaudeTreeview>(kConsultasFichas, "uConsultaFichaPlanoSaudeTreeview",
                                                          "Consulta ficha de planos de saúde"),
    };
}

}  // namespace pm
