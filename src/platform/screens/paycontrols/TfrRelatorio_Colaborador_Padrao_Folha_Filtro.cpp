/*
 * Builds a report screen that adds an employee edit, a group of filters and a print order to the
 * company report form, and turns what is chosen there into values for the report. The constructor
 * creates the controls and sets their defaults, and the getters read them again at each call. Only
 * the single employee code is also stored, in FTolve_CodCol, when its edit is left. The situation
 * travels as text: the tables below supply the list items and map the chosen item back to its enum
 * value.
 */
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

#include "platform/screens/paycontrols/AddFiltrosColaborador.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"

namespace pm {
namespace {

struct Situacao {
    const char* texto;
    TSituacaoFuncionario tipo;
};
// Each text is both the item shown and the key GetTipoSituacao searches for, so rewording it here
// changes both together. The order matters too, since the first entry is the one selected at
// start.
constexpr Situacao kSituacoes[] = {
    {"Somente os ativos", TSituacaoFuncionario::tcSomenteAtivos},
    {"Todos", TSituacaoFuncionario::tcTodosFuncionarios},
    {"Somente admitidos no mês", TSituacaoFuncionario::tcSomenteAdmMes},
    {"Ativos sem demitidos no mês", TSituacaoFuncionario::tcAtivosSemDemitidosMes},
    {"Ativos sem demitidos com transferência no mês", TSituacaoFuncionario::tcAtivosSemDemComTransf},
    {"Ativos sem afastados no mês inteiro", TSituacaoFuncionario::tcAtivosSemAfastMesInteiro},
    {"Afastados o mês inteiro", TSituacaoFuncionario::tcAfastadosMesInteiro},
};
// Situations a report may offer in a list of its own; the situation is read by the item's text.
constexpr Situacao kOutrasSituacoes[] = {
    {"Somente os demitidos", TSituacaoFuncionario::tcSomenteDemitidos},
    {"Somente demitidos no mês", TSituacaoFuncionario::tcSomenteDemMes},
};

}  // namespace

TfrRelatorio_Colaborador_Padrao_Folha_Filtro::TfrRelatorio_Colaborador_Padrao_Folha_Filtro(TComponent* owner)
    : TfrRelatorio_Empresa_Padrao(owner) {
    lbCODCOLCON = Add<TLabel>("lbCODCOLCON");
    lbCODCOLCON->SetCaption("Colaborador:");
    auto* colaborador = Add<TEdit_ColCon>("edCODCOLCON");
    colaborador->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    colaborador->SetConsulta("TfrConsultaColCon");
    colaborador->SetMasterEdit(edCODEMP);
    colaborador->SetMaxLength(9);
    colaborador->OnExit = Method(this, &TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit);
    // Both members point to the same edit, one through its general type and one as TEdit_ColCon.
    // They must be set before the multiple selection loop below, which uses edCODCOLCON.
    edCODCOLCON = colCon_ = colaborador;

    gbcFiltrosRelatorios = Add<TGroupBox>("gbcFiltrosRelatorios");
    gbcFiltrosRelatorios->SetCaption("Filtros");
    lbDEFFISICOCOL = Add<TLabel>("lbDEFFISICOCOL", gbcFiltrosRelatorios);
    lbDEFFISICOCOL->SetCaption("Situação:");
    cbSitFunc = Add<TComboBox>("cbSitFunc", gbcFiltrosRelatorios);
    cbSitFunc->SetStyle(TComboBoxStyle::csDropDownList);
    for (const Situacao& s : kSituacoes) cbSitFunc->Items().Add(s.texto);
    cbSitFunc->SetItemIndex(0);
    // The result is unpacked by position. Labels share one type and edits another, so swapping two
    // filters here would still compile and tie a member to the wrong edit.
    std::tie(lbCODSINTRAB, edCODSINTRAB, lbCODCLA, edCODCLA, lbCODTFUC, edCODTFUC, lbCODTPCC, edCODTPCC) =
        AddFiltrosColaborador(*this, gbcFiltrosRelatorios);

    for (TEdit_Codigo_Search_VEK* edit : {edCODCOLCON, edCODSINTRAB, edCODCLA, edCODTFUC, edCODTPCC}) edit->SetMultiSelecao(true);

    lbOrdemImpressao = Add<TLabel>("lbOrdemImpressao");
    lbOrdemImpressao->SetCaption("Ordem de impressão:");
    cbOrdemImpressao = Add<TComboBox>("cbOrdemImpressao");
    cbOrdemImpressao->SetStyle(TComboBoxStyle::csDropDownList);
    cbOrdemImpressao->Items().Add("Código");
    cbOrdemImpressao->Items().Add("Alfabética");
    cbOrdemImpressao->SetItemIndex(0);
}

void TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(TObject*) { FTolve_CodCol = ColaboradorInformado(); }

int TfrRelatorio_Colaborador_Padrao_Folha_Filtro::ColaboradorInformado() const {
    return edCODCOLCON->ValorInformado() ? edCODCOLCON->ValorInteger() : 0;
}

// Matching by text instead of index lets a list with other items or another order still work. For
// example, "Somente demitidos no mês" is not found in the first table but gives tcSomenteDemMes
// from the second. With no item selected the text is empty, matches nothing and falls back to
// tcSomenteAtivos, as does an unknown text.
TSituacaoFuncionario TfrRelatorio_Colaborador_Padrao_Folha_Filtro::GetTipoSituacao() const {
    const std::string texto = cbSitFunc->ItemIndex() >= 0 ? cbSitFunc->Text() : std::string();
    for (const Situacao& s : kSituacoes)
        if (texto == s.texto) return s.tipo;
    for (const Situacao& s : kOutrasSituacoes)
        if (texto == s.texto) return s.tipo;
    return TSituacaoFuncionario::tcSomenteAtivos;
}

TSelecaoCodigos TfrRelatorio_Colaborador_Padrao_Folha_Filtro::Filtro(const TEdit_Codigo_Search_VEK* edit) { return edit->Selecao(); }

// Index 1 is "Alfabética" because the constructor adds it second; "Código" at 0, or no selection,
// gives false.
bool TfrRelatorio_Colaborador_Padrao_Folha_Filtro::OrdemAlfabetica() const { return cbOrdemImpressao->ItemIndex() == 1; }

}  // namespace pm
