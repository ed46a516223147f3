#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"

namespace pm {

std::string TFolhaComplementarMGR::TemFolhaComplementar(const Filter& empresas, const Filter& colaboradores,
                                                        int refFN) {
    Select(Filter(empresas).And(colaboradores).Where("BDREFFN", refFN), {"BDCODEMP", "BDCODCOL", "BDREFFC"});
    std::string lista;
    for (First(); !Eof(); Next()) {
        const TDateTime_VEK pagamento =
            FN("BDDATAPAGFC").IsNull() ? TDateTime_VEK::FromInt(FN("BDREFFC").AsInteger()) : FN("BDDATAPAGFC").AsDate();
        if (!lista.empty()) lista += "\n";
        lista += "Empresa " + std::to_string(FN("BDCODEMP").AsInteger()) + ", colaborador " +
                 std::to_string(FN("BDCODCOL").AsInteger()) + ": pagamento em " + pagamento.ToString();
    }
    return lista;
}

}  // namespace pm
