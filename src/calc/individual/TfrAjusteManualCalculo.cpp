/*
 * Lets the values of a calculation be edited on a copy and gives them back only on confirmation.
 * SetListaObj fills the dialog's grid from the caller's and disables the calling screen, Confirma
 * writes the lists back and starts the recalculation, and FormClose enables the screen again.
 * FGrade and FTela point to objects of the caller, which must outlive the dialog. FAlterouCalculo
 * of the dialog's grid decides both whether anything is written back and whether leaving needs a
 * question.
 */
#include "calc/individual/TfrAjusteManualCalculo.h"

#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {
namespace {

constexpr int kAzulEscuro = 0x000080;

// A competence edit of the calling screen as YYYYMM; 0 when it holds none.
int Competencia(const TComponent* edit) {
    // A null pointer or a control of another class casts to null and reads as 0, just as an empty
    // or invalid date does.
    const auto* data = dynamic_cast<const TEdit_Date_Padrao_VEK*>(edit);
    return data != nullptr && data->ValidaData() && !data->IsEmpty() ? data->GetData_AnoMesBD() : 0;
}

// As tolerant as Competencia: a missing edit gives 0, which the callers' tests for a code above 0
// take as no agreement.
int Codigo(const TComponent* edit) {
    const auto* codigo = dynamic_cast<const TEdit_Codigo_Padrao*>(edit);
    return codigo != nullptr ? codigo->ValorInteger() : 0;
}

}  // namespace

TfrAjusteManualCalculo::TfrAjusteManualCalculo(TComponent* owner) : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Ajuste manual de valores das verbas");
    sgCalcManual = Add<TStringGrid_Calculo>("sgCalcManual");
    const int larguras[] = {20, 64, 282, 110, 110, 110, 110};
    // The loop runs to kColunas, so a column added to the grid class needs a width in the array,
    // or the read passes its end.
    for (int c = 0; c < TStringGrid_Calculo::kColunas; ++c) sgCalcManual->SetColWidths(c, larguras[c]);
    sgCalcManual->FTipoCalculo = 0;  // every kind
    sgCalcManual->LancamentoManual = true;
    sgCalcManual->SetHint("Digite o valor de cada verba como deve ficar; Confirmar devolve as verbas ao cálculo, que é "
                          "recalculado");
    // earnings in dark blue, deductions in red, the rest (informative, detail) in black
    TDrawCellEvent doGrid = sgCalcManual->OnDrawCell;
    // The grid's own handler is kept and runs first; only the font colour is then replaced, and a
    // row without a verba keeps the style it was given.
    sgCalcManual->OnDrawCell = [this, doGrid](TObject* sender, int col, int row, TCellStyle& estilo) {
        if (doGrid) doGrid(sender, col, row, estilo);
        const TVerbaCalc* v = sgCalcManual->VerbaDaLinha(row);
        if (v == nullptr) return;
        estilo.fontColor = v->tipo == TTipoCodVerba::Provento ? kAzulEscuro : v->tipo == TTipoCodVerba::Desconto ? clRed : clBlack;
    };
    pmCalcManual = Add<TPopupMenu>("pmCalcManual");
    mmDetalhadoCompetencia = Add<TMenuItem>("mmDetalhadoCompetencia");
    mmDetalhadoCompetencia->SetCaption(kDetalhado);
    mmDetalhadoCompetencia->OnClick = [this](TObject*) {
        mmDetalhadoCompetencia->SetChecked(!mmDetalhadoCompetencia->Checked());
        sgCalcManual->SetDetalhadoPorCompetencia(mmDetalhadoCompetencia->Checked());
    };
    pmCalcManual->Items()->Add(mmDetalhadoCompetencia);
    sgCalcManual->SetPopupMenu(pmCalcManual);
    // nothing to detail until the calling screen has competences
    mmDetalhadoCompetencia->SetEnabled(false);
}

bool TfrAjusteManualCalculo::PorCompetencia() const {
    // The edits are looked up by name only after the class is known. With an agreement code of 12,
    // 202401 to 202403 is true; 202401 to 202401 is false, as the end must be later than the
    // start.
    if (FTela == nullptr || FTela->ClassName() != kTelaFolhaComp) return false;
    const int inicio = Competencia(FTela->FindComponent("edREFFN"));
    const int fim = Competencia(FTela->FindComponent("edREFFNFim"));
    return Codigo(FTela->FindComponent("edCODACCONV")) > 0 && inicio > 0 && fim > inicio;
}

void TfrAjusteManualCalculo::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    FGrade = lista.As<TStringGrid_Calculo>(0);
    // Without a grid nothing is filled and the calling screen stays enabled; Confirma then has
    // nothing to write back.
    if (FGrade == nullptr) return;
    // With the grid alone FTela stays null, so no screen is disabled and the adjustment by
    // competence is off.
    if (lista.Count() == 2) FTela = lista.As<TForm>(1);
    if (FTela != nullptr) {
        FTela->SetEnabled(false);
        sgCalcManual->FPrivilegioForm = FTela;
        FPorCompetencia = PorCompetencia();
    }
    if (FPorCompetencia) {
        sgCalcManual->SetListaVerbasGridDetalheCompetencia(FGrade->GetListaVerbasGridDetalheCompetencia(true));
        sgCalcManual->FDataPagamento = FGrade->FDataPagamento;
        sgCalcManual->FCodAcConv = FGrade->FCodAcConv;
    }
    sgCalcManual->MostraVerbas(FGrade->GetListaVerbasGrid());
    sgCalcManual->FEmpresa = FGrade->FEmpresa;
    sgCalcManual->FColaborador = FGrade->FColaborador;
    sgCalcManual->FRefCalculo = FGrade->FRefCalculo;
    // a verba typed on the new row is one the calculation's screen accepts
    TStringGrid_Calculo* origem = FGrade;
    sgCalcManual->OnNovaVerba = [this, origem](int codigo) -> std::optional<TVerbaCalc> {
        // The dialog's own grid is checked first, since it may hold verbas added here that the
        // calling grid does not have yet. The calling grid's handler then decides; if it has none,
        // no new verba is accepted.
        if (sgCalcManual->TemVerba(codigo)) {
            DlgInfOk(this, "A verba " + std::to_string(codigo) + " já está no cálculo.");
            return std::nullopt;
        }
        return origem->OnNovaVerba ? origem->OnNovaVerba(codigo) : std::nullopt;
    };
    if (FPorCompetencia) {
        // the competences are adjusted one by one: the detail cannot be undone here
        mmDetalhadoCompetencia->SetEnabled(true);
        // The click runs the item's handler, which turns the unchecked item to checked and
        // switches the grid to the detail.
        mmDetalhadoCompetencia->Click();
        mmDetalhadoCompetencia->SetEnabled(false);
    }
}

bool TfrAjusteManualCalculo::Confirma() {
    // The cell still being typed is committed first, so that it counts in FAlterouCalculo and in
    // the list handed back.
    sgCalcManual->CommitEdit();
    if (!sgCalcManual->FAlterouCalculo || FGrade == nullptr) return true;
    FGrade->SetListaVerbasGrid(sgCalcManual->GetListaVerbasGrid());
    if (FTela != nullptr && FTela->Name() == "frCalculoIndividualFolhaComp" && Codigo(FTela->FindComponent("edCODACCONV")) > 0)
        FGrade->SetListaVerbasGridDetalheCompetencia(sgCalcManual->GetListaVerbasGridDetalheCompetencia(true));
    // Comes last because the recalculation has to find the adjusted lists already in the calling
    // grid.
    FGrade->ExecuteF5();
    return true;
}

void TfrAjusteManualCalculo::FormCloseQuery(bool& canClose) {
    TfrDadosComplementaresPadrao::FormCloseQuery(canClose);
    if (!canClose) return;
    // a value being typed is finished or abandoned first
    if (sgCalcManual->Editing()) {
        canClose = false;
        return;
    }
    // A confirmed or unchanged dialog closes without a question; otherwise any answer but Yes
    // keeps it open.
    if (Confirmado() || !sgCalcManual->FAlterouCalculo) return;
    canClose = DlgConfSimNao(this, kAbandonar, TMsgDlgBtn::mbNo) == mrYes;
}

void TfrAjusteManualCalculo::FormClose(TCloseAction& action) {
    TfrDadosComplementaresPadrao::FormClose(action);
    // Undoes the disabling done in SetListaObj; without it the calling screen would stay locked
    // after the dialog is gone.
    if (FTela != nullptr) FTela->SetEnabled(true);
}

}  // namespace pm
