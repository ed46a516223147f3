#include "records/TfrConsultaFolhaNormal.h"

#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

const TConsultaCompetencia kTipo{"SP_KPX_TREEVIEW_CONS_CALCULO", "BDREFFN", "KPXF_SP_CONS_CALC_FOLHANORMAL", false};

class TDCC : public TDadosConsultaCompetencia {
public:
    TDCC() : TDadosConsultaCompetencia(kTipo) {}
};

}  // namespace

TfrConsultaFolhaNormal::TfrConsultaFolhaNormal(TComponent* owner) : TfrConsultaCalculoComAfastamentos(owner, "BDREFFN") {
    SetCaption("Consulta Cálculos de Folha Normal");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaNormal::GetDadosConsultaCalculo() { return std::make_unique<TDCC>(); }

std::vector<std::string> TfrConsultaFolhaNormal::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFN", "dmFolhaEmpresaConsulta", "tbVerbaFN", "FN", "BDREFFN");
}

std::vector<std::string> TfrConsultaFolhaNormal::TitulosGrade() const {
    return {"Códigos", "Descrições", "Referências", "Ref. Auxiliares", "Proventos", "Descontos"};
}

}  // namespace pm
