#include "records/TfrConsultaFolhaNormalPrevResc_Treeview.h"

#include "platform/core/TDateTime_VEK.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

class TDCCPrevisaoRescisao : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override {
        wRef = CodigoEscopo(filtro.escopo);
        wAnoMesA13 = filtro.anoMes;
        return ConsultaRaiz(filtro, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL, calc.BDDATARESCISAOPREV, calc.BDREFFN",
                            "SP_KPX_TREEVIEW_CONS_CALCULOPR",
                            {CodigoUnico(filtro.empresas), CodigoUnico(filtro.colaboradores), wAnoMesA13, wRef},
                            "calc.BDDATARESCISAOPREV desc");
    }

    void SetGroups(TGroups& itens, std::string& groupSQL) override {
        TDadosConsultaCalculo::SetGroups(itens, groupSQL);
        TGroupItem& data = itens.Add();
        data.SetFieldName("BDDATARESCISAOPREV");
        data.SetFieldType(TTipoCampoGrupo::DataHora);
    }

    // A preview date opens the preview stored for its month, whatever the host's competence is.
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview&) override {
        if (grupos.Nivel() < 1 || grupos.Nivel() > 2 || grupos.Node()->HasChildren()) return {};
        return {"select * from KPXF_SP_CONS_CALC_FOLHANORMALPR(?, ?, ?) order by BDCODEMP, BDCODCOL, BDORDEMTIPOCODVER, "
                "BDORDEMVER, BDCODVER",
                {grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), grupos.Chave("BDREFFN")}};
    }

    int wAnoMesA13 = 0;
    std::string wRef = "0";
};

}  // namespace

TfrConsultaFolhaNormalPrevResc_Treeview::TfrConsultaFolhaNormalPrevResc_Treeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta Cálculos Previsão para Rescisão");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaNormalPrevResc_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDCCPrevisaoRescisao>();
}

std::vector<std::string> TfrConsultaFolhaNormalPrevResc_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFN_PREV_RESC", "dmFolhaEmpresaCadastro", "tbVerbaFN_PREV_RESC", "FNPR", "BDREFFNPR");
}

void TfrConsultaFolhaNormalPrevResc_Treeview::fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) {
    TfrConsulta_Padrao_Calculos_Treeview::fOnFieldDisplay(campo, texto, no);
    const DbValue& data = no.Chave("BDDATARESCISAOPREV");
    if (campo == "BDDATARESCISAOPREV" && !data.IsNull()) texto = "Data da rescisão: " + data.AsDate().GetParseToStr(FmtDate);
}

}  // namespace pm
