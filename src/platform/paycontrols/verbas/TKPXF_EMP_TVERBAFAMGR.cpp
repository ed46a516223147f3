#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFAMGR.h"

namespace pm {

void TKPXF_EMP_TVERBAFAMGR::Select_CalculoIndividual(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) {
    CommandText(std::string("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER from ") + kTable +
                    " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER"
                    " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDCODTCA = ? and V.BDDATAFA = ?"
                    " order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, codTca, data});
}

TVerbasCalc TKPXF_EMP_TVERBAFAMGR::Verbas() {
    std::vector<TVerbaCalc> verbas;
    const auto valor = [this](const char* coluna) { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); };
    for (First(); !Eof(); Next()) {
        TVerbaCalc v;
        v.codigo = FN("BDCODVER").AsInteger();
        v.descricao = FN("BDDESCVER").AsString();
        v.classificacao = FN("BDCLAVER").AsString();
        v.tipo = static_cast<TTipoCodVerba>(FN("BDTIPOCODVER").AsInteger());
        v.ordem = FN("BDORDEMVER").IsNull() ? 0 : FN("BDORDEMVER").AsInteger();
        v.referencia = valor("BDREFVFA");
        v.referenciaAuxiliar = valor("BDREFAUXVFA");
        v.valor = valor("BDVALVFA");
        verbas.push_back(std::move(v));
    }
    return TVerbasCalc(std::move(verbas));
}

}  // namespace pm
