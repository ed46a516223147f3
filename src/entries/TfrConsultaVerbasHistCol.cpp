/*
 * Lists the verbas of one company, employee and competence, read from the entry screen that opened
 * the consult. Lancamento finds that screen and steers the rest: FormCreate queries when it is
 * found, and FormShow refuses to open when it is not. Entry types are held as codes, which the
 * grid shows as names; the filter goes the other way, through the list of names that FormCreate
 * copies.
 */
#include "entries/TfrConsultaVerbasHistCol.h"

#include "entries/TfrLancamentoVerbasHistCol.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/paycontrols/verbas/TVerbasPrepFNMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaVerbasHistCol::TfrConsultaVerbasHistCol(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de verbas para o histórico do colaborador");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    // Hidden columns still count as keys. Dropping one because it is not seen would shorten the
    // key of a chosen row.
    fcVerbas->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcVerbas->AddColuna("BDCODCOL", "Colaborador").SetChave().SetVisivel(false);
    fcVerbas->AddColuna("BDREFERENCIA", "Competência").SetChave().SetCompetencia();
    fcVerbas->AddColuna("BDORDEM", "Ordem").SetChave().SetVisivel(false);
    fcVerbas->AddColuna("BDCODVER", "Verba").SetChave();
    fcVerbas->AddColuna("BDDESCVER", "Descrição da verba");
    fcVerbas->AddColuna("BDDATAENTRADA", "Data de entrada");
    fcVerbas->AddColuna("BDHORAENTRADA", "Hora de entrada");
    fcVerbas->AddColuna("BDCODTPCC", "Centro/Tomador");
    fcVerbas->AddColuna("BDNOMCTA", "Descrição do Centro/Tomador");
    fcVerbas->AddColuna("BDREFVPFN", "Referência").SetDecimais(2);
    fcVerbas->AddColuna("BDVALVPFN", "Valor").SetDecimais(2);
    fcVerbas->AddColuna("BDCODTIPO", "Tipo lançamento");
    fcVerbas->SetPrivilegioForm("TfrLancamentoVerbasHistCol");
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        grGrid_Padrao_VEKMostraDado(coluna, valor, texto);
    };
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) {
        // Fixed and selected cells keep the style they came with.
        if (style.fixed || style.selected) return;
        const int registro = grGrid_Padrao_VEK->RegistroDaLinha(row);
        // A grid line without a record gives a negative number, which must not reach Valor.
        if (registro < 0) return;
        const DbValue& centro = grGrid_Padrao_VEK->Valor(registro, "BDCODTPCC");
        // Null and 0 both mean no centre or taker; the null test comes first so that a null is not
        // converted.
        if (centro.IsNull() || centro.AsInt64() == 0) style.fontColor = clBlue;
    };
}

TDAOFactory* TfrConsultaVerbasHistCol::SetDAOFactory() {
    verbas_ = Possui(TVerbasPrepFNMGR::CreateMgr(Servico<DbContext>(), this, false));
    return verbas_;
}

// The entry screen whose field opened the consult.
TfrLancamentoVerbasHistCol* TfrConsultaVerbasHistCol::Lancamento() const {
    // The owner can be the entry screen itself or a control on it, in which case its parent form
    // is asked. Any other owner gives nullptr, so callers have to test the result.
    if (auto* tela = dynamic_cast<TfrLancamentoVerbasHistCol*>(Owner())) return tela;
    if (auto* controle = dynamic_cast<TControl*>(Owner())) return dynamic_cast<TfrLancamentoVerbasHistCol*>(controle->ParentForm());
    return nullptr;
}

void TfrConsultaVerbasHistCol::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Copied in list order, so that a position in tiposLancamento_ is the same position in
    // getListaTipoLancamento; getStrCodigoType depends on this. It runs before the early return
    // below, so the names are there even without an entry screen.
    for (const TTipoLancamento& tipo : TTiposLancamentos::getListaTipoLancamento()) tiposLancamento_.push_back(tipo.nome);
    const TfrLancamentoVerbasHistCol* lancamento = Lancamento();
    if (lancamento == nullptr) return;
    verbas_->getConsultaVerbasReferencia(lancamento->edCODEMP->ValorInteger(), lancamento->edCODCOL->ValorInteger(),
                                         lancamento->edREFERENCIA->GetData_AnoMesBD());
    RefreshGrid();
}

// Opened from anywhere but its entry screen it has nothing to list: it says so and does not open.
void TfrConsultaVerbasHistCol::FormShow() {
    // Tested before the base class shows the form: Abort leaves by an exception, so the call below
    // is not reached.
    if (Lancamento() == nullptr) {
        DlgInfOk(this, kSemLancamento);
        Abort();
    }
    TfrConsulta_Padrao_VEK::FormShow();
}

void TfrConsultaVerbasHistCol::grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor,
                                                           std::string& texto) const {
    // A null keeps the text the grid passed in, and no type name is looked up for it.
    if (valor.IsNull()) return;
    if (SameIdentifier(coluna, "BDCODTIPO")) texto = TTiposLancamentos::getNomeTipoLancamento(valor.AsInt32());
}

// The name is searched for inside the upper-cased column, not compared whole, so a qualified one
// such as t.bdcodtipo also gives 1.
int TfrConsultaVerbasHistCol::FiltroType(std::string_view coluna) const {
    return UpperIdentifier(coluna).find("BDCODTIPO") != std::string::npos ? 1 : 0;
}

// The codes of the entry types whose names hold the text.
std::vector<int64_t> TfrConsultaVerbasHistCol::getStrCodigoType(std::string_view, std::string_view texto) const {
    std::vector<int64_t> codigos;
    const auto& tipos = TTiposLancamentos::getListaTipoLancamento();
    // A position is not a code, so it is looked up in the list: if position 2 held code 7, the
    // filter would get 7. A text that fits no name gives an empty list.
    for (int64_t posicao : PosicoesDosNomes(tiposLancamento_, texto))
        codigos.push_back(tipos[static_cast<size_t>(posicao)].codigo);
    return codigos;
}

}  // namespace pm
