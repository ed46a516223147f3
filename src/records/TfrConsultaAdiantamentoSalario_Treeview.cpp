#include "records/TfrConsultaAdiantamentoSalario_Treeview.h"

#include "platform/db/DbRows.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/ui/TTreeNode.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

constexpr const char* kArvoreAdiantamento = "SP_KPX_TREEVIEW_CONS_ADSALARIO";
constexpr int kFichaIRAdiantamento = 2;  // the advance's kind in the IR sheet

// The advances' verbas, added up per verba over the rows the condition keeps.
SqlCommand Verbas(const std::string& condicao, DbParams params) {
    return {"select BDCODEMP, BDCODCOL, BDCODVER, BDREF, BDTIPOCODVER, BDORDEMTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER, "
            "BDTIPOREFVER, BDBASESFVER, BDPISVER, BDBASEHEVER, BDBASEMAIORVER, BDRAISVER, BDBASEGPSVER, BDDESCVER, BDCLAVER, "
            "BDREFHOREMP, SUM(BDREFV) BDREFV, SUM(BDREFAUXV) BDREFAUXV, MAX(BDIGNREFV) BDIGNREFV, MAX(BDIGNVALV) BDIGNVALV, "
            "SUM(BDPROVENTO) BDPROVENTO, SUM(BDDESCONTO) BDDESCONTO, MAX(BDDATAAD) BDDATAAD, SUM(BDFGTS) BDFGTS, "
            "MAX(BDSALBASE) BDSALBASE, MAX(BDDEP) BDDEP, SUM(BDINSS) BDINSS, SUM(BDIRRF) BDIRRF from VWRH_AGRUPADADOSADSAL "
            "where BDCODEMP = ? and BDCODCOL = ? and " + condicao +
                " group by BDCODEMP, BDCODCOL, BDCODVER, BDREF, BDTIPOCODVER, BDORDEMTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER, "
                "BDTIPOREFVER, BDBASESFVER, BDPISVER, BDBASEHEVER, BDBASEMAIORVER, BDRAISVER, BDBASEGPSVER, BDDESCVER, BDCLAVER, "
                "BDREFHOREMP order by BDCODEMP, BDCODCOL, BDREF, BDORDEMTIPOCODVER, BDCODVER",
            std::move(params)};
}

class TDCCAdiantamento : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override {
        wRef = CodigoEscopo(filtro.escopo);
        wAnoMes13 = filtro.anoMes;
        return ConsultaRaiz(filtro, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL, calc.BDREF, calc.BDDATAAD", kArvoreAdiantamento,
                            {CodigoUnico(filtro.empresas), CodigoUnico(filtro.colaboradores), wAnoMes13, wRef},
                            "calc.BDDATAAD desc");
    }

    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override {
        const DbValue &empresa = grupos.Chave("BDCODEMP"), &colaborador = grupos.Chave("BDCODCOL");
        TTreeNode* node = grupos.Node();
        switch (grupos.Nivel()) {
            case 1:  // the employee's competences
                if (!node->HasChildren()) {
                    for (const DbRow& r : tela.Le({std::string("select distinct BDREF from ") + kArvoreAdiantamento + "(?, ?, ?, ?) order by BDREF desc",
                                                   {empresa, colaborador, wAnoMes13, wRef}}).rows)
                        tela.AddChild(node, TextoCompetencia(r[0].AsInt32()), grupos.No()->Com("BDREF", r[0]));
                    node->Expand();
                }
                break;
            case 2:  // the competence's advances, and their sum
                if (!node->HasChildren()) {
                    for (const DbRow& r : tela.Le({std::string("select BDDATAAD from ") + kArvoreAdiantamento + "(?, ?, ?, '0') order by BDDATAAD desc",
                                                   {empresa, colaborador, grupos.Chave("BDREF")}}).rows)
                        tela.AddChild(node, r[0].AsDate().GetParseToStr(FmtDate), grupos.No()->Com("BDDATAAD", r[0]));
                }
                return Verbas("BDREF = ?", {empresa, colaborador, grupos.Chave("BDREF")});
            case 3:  // one advance
                return Verbas("BDDATAAD = ?", {empresa, colaborador, grupos.Chave("BDDATAAD")});
            default: break;
        }
        return Verbas("BDREF = ?", {DbValue(), DbValue(), DbValue()});
    }

    int wAnoMes13 = 0;
    std::string wRef = "0";
};

}  // namespace

TfrConsultaAdiantamentoSalario_Treeview::TfrConsultaAdiantamentoSalario_Treeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de adiantamentos salariais");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaAdiantamentoSalario_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDCCAdiantamento>();
}

std::vector<std::string> TfrConsultaAdiantamentoSalario_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAAD", "dmFolhaEmpresaCadastro", "tbVerbaAD", "AD", "BDREFVAD");
}

// The other payments taxed in the advance's month count in its IRRF base; an advance's own line
// counts only when it belongs to an earlier competence and has a base.
void TfrConsultaAdiantamentoSalario_Treeview::AfterCarregaVerbas(int empresa, int colaborador, int competencia,
                                                                 TListBases& bases) {
    TfrConsulta_Padrao_Calculos_Treeview::AfterCarregaVerbas(empresa, colaborador, competencia, bases);
    auto ficha = TFichaIRRFMGR::CreateMgr(Db(), this);
    ficha->Select_Calculo_AdiantamentoSalarial(empresa, colaborador, competencia);
    for (ficha->First(); !ficha->Eof(); ficha->Next()) {
        const bool adiantamento = ficha->GetTIPOCALCFIR() == kFichaIRAdiantamento;
        if (adiantamento && (ficha->GetBASEIRFIR().IsZero() || ficha->GetREFFIR() >= competencia)) continue;
        bases.pAdd(TTipoBaseDetalhe::IRRF, 1, 0, "", TTipoCodVerba::Provento, ficha->GetBASEIRFIR() - ficha->GetVALINSSFIR(), "");
    }
}

}  // namespace pm
