/*
 * Lists the manual IR entries of one employee, taking company and employee from the form that
 * opened it. SetDAOFactory creates the manager, and FormCreate selects through it and refreshes
 * the grid. The calculation type is held as a number but shown as text: the grid's OnMostraDado
 * handler turns the code into its text, while FiltroType and getStrCodigoType serve the way back
 * from typed text to codes.
 */
#include "records/TfrConsultaFichaIR.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TTiposCalculoFichaIR.h"
#include "records/ValorDoChamador.h"

namespace pm {

namespace {
// Exact, case-sensitive comparison, shared by the display handler and the filter so that both
// recognise the same column.
bool ColunaDoTipo(std::string_view coluna, std::string_view tipo) { return coluna == tipo; }
}  // namespace

TfrConsultaFichaIR::TfrConsultaFichaIR(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos manuais na ficha de ^IR");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    // Company, employee and code together make the row's key. The first two stay hidden, being the
    // same throughout the list of one employee.
    fcConsulta->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcConsulta->AddColuna("BDCODCOL", "Colaborador").SetChave().SetVisivel(false);
    fcConsulta->AddColuna("BDCODFIR", "Código").SetChave();
    fcConsulta->AddColuna("BDTIPOCALCFIR", "Tipo de cálculo");
    fcConsulta->AddColuna("BDREFFIR", "Competência").SetCompetencia();
    fcConsulta->AddColuna("BDDATAFIR", "Data pagamento");
    const std::pair<const char*, const char*> valores[] = {
        {"BDBASEIRFIR", "Rendimento tributável"},
        {"BDVALINSSFIR", "Previdência oficial"},
        {"BDVALIRFIR", "Imposto retido"},
        {"BDVALDEPFIR", "Dependentes"},
        {"BDPENALIMFIR", "Pensão alimentícia"},
        {"BDDESPMEDFIR", "Despesas médicas"},
        {"BDAJUDACUSTOFIR", "Ajuda de custos"},
        {"BDDESPJUDFIR", "Despesas judiciais"},
        {"BDDISTRLUCROFIR", "Lucros e divendos a partir de 1996"},
        {"BDPREVPRIVFIR", "Previdência privada"},
        {"BDVALINDFIR", "Indenizações por rescisão de contrato"},
        {"BDVALABOFIR", "Abono pecuniário"},
    };
    for (const auto& [coluna, titulo] : valores) fcConsulta->AddColuna(coluna, titulo).SetDecimais(2);
    fcConsulta->AddColuna("BDDESCRENDISENTOSFIR", "Outros rendimentos isentos");
    fcConsulta->AddColuna("BDRENDISENTOSFIR", "Outros rendimentos isentos (Valor)").SetDecimais(2);
    fcConsulta->AddColuna("BDCODFERFIR", "Código de férias");
    fcConsulta->AddColuna("BDINIPERAQUISFIR", "Data início período aquisitivo");
    fcConsulta->AddColuna("BDCODPERRRA", "Período RRA");
    const std::pair<const char*, const char*> outros[] = {{"BDAUXILIOMORADIAFIR", "Auxílio moradia"},
                                                          {"BDDIARIAFIR", "Diárias"},
                                                          {"BDBOLSAMEDICOFIR", "Bolsa médico residente"},
                                                          {"BDJUROSMORAFIR", "Juros mora recebidos"}};
    for (const auto& [coluna, titulo] : outros) fcConsulta->AddColuna(coluna, titulo).SetDecimais(2);
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Changes the displayed text alone, not the value. A null type keeps the text the grid had
        // prepared.
        if (ColunaDoTipo(coluna, "BDTIPOCALCFIR") && !valor.IsNull()) texto = TextoTipoFichaManual(valor.AsInt32());
    };
}

// FormCreate uses FFicha without a check, so this has to have run by the time the base's
// FormCreate returns.
TDAOFactory* TfrConsultaFichaIR::SetDAOFactory() {
    FFicha = Possui(TFichaIRRFMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FFicha;
}

void TfrConsultaFichaIR::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // The selection has to precede RefreshGrid, which would otherwise have no rows of this
    // employee to show.
    FFicha->Select_Consulta(ValorDoChamador(Destino(), "BDCODEMP"), ValorDoChamador(Destino(), "BDCODCOL"));
    RefreshGrid();
}

// Gives 1 for the calculation type and 0 for the other columns.
int TfrConsultaFichaIR::FiltroType(std::string_view coluna) const { return ColunaDoTipo(coluna, "BDTIPOCALCFIR") ? 1 : 0; }

// One text may match several types, hence a list of codes. The column name is ignored, so the
// result makes sense only for the column that FiltroType marks with 1.
std::vector<int64_t> TfrConsultaFichaIR::getStrCodigoType(std::string_view, std::string_view texto) const {
    return CodigosFichaManualPorTexto(texto);
}

}  // namespace pm
