/*
 * Completes the IRRF part of a salary advance's bases consult. After the base form's lines, it
 * walks the IR records and gathers those of other calculations under one line, then adds the
 * amounts of the employee's other links. Both sources are borrowed from the opener's object list
 * and either may be absent.
 */
#include "calc/general/TfrConsultaBasesAdiantamento.h"

#include "calc/general/ConsultaBasesComum.h"
#include "calc/general/FichaIROutrasBases.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

namespace pm {
namespace {

constexpr int kAdiantamento = 2;

}  // namespace

TfrConsultaBasesAdiantamento::TfrConsultaBasesAdiantamento(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases do adiantamento salarial");
}

TFichaIRRFMGR* TfrConsultaBasesAdiantamento::GetFichaIR() const { return Emprestado<TFichaIRRFMGR>(FListaObj); }
TRHF_COLCON_MVINCMGR* TfrConsultaBasesAdiantamento::GetMultVinc() const { return Emprestado<TRHF_COLCON_MVINCMGR>(FListaObj); }

bool TfrConsultaBasesAdiantamento::MesmoTipoDeCalculo(const TFichaIRRFMGR& f) const {
    if (f.GetTIPOCALCFIR() != kAdiantamento) return false;
    // A missing date or a zero base counts as the same advance. With a consulted payment on the
    // 15th, an advance line dated the 15th or the 20th is the same one, while a line dated the
    // 10th goes to the other bases.
    return f.GetBASEIRFIR().IsZero() || FDataPagamento.IsEmpty() || f.GetDATAFIR().IsEmpty() || !(FDataPagamento > f.GetDATAFIR());
}

void TfrConsultaBasesAdiantamento::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    if (TFichaIRRFMGR* f = GetFichaIR()) {
        // The simplified discount takes the place of itemised deductions, so INSS and private
        // pension are then not listed. With the parameter on, 500 against 300 + 150 is simplified;
        // 500 against 300 + 200 is not, as a tie keeps the itemised ones.
        const bool simplificado = FValorDescSimplificado > FDeducaoFolhaAnterior + FDeducaoFolha && FParametroDSColaborador;
        TBaseConsultaBase* outras = nullptr;
        for (f->First(); !f->Eof(); f->Next()) {
            // isMesmaCompetencia is constantly true here, so the type and date test alone decides
            // what is skipped.
            if (isMesmaCompetencia(*f) && MesmoTipoDeCalculo(*f)) continue;
            // Created at the first record that belongs there, so that an employee without other
            // calculations gets no empty heading.
            if (outras == nullptr) outras = &Linha(lista, 23150, "IRRF", "OUTRAS BASES");
            const std::string data = f->GetDATAFIR().IsEmpty() ? std::string() : f->GetDATAFIR().ToString();
            AddValor(*outras, NomeTipoIR(f->GetTIPOCALCFIR()) + " com pagamento em: " + data, f->GetBASEIRFIR(), kProv);
            if (!simplificado) {
                if (!f->GetVALINSSFIR().IsZero()) AddValor(*outras, " INSS " + data, f->GetVALINSSFIR(), kDesc);
                if (!f->GetPREVPRIVFIR().IsZero()) AddValor(*outras, " Previdência privada " + data, f->GetPREVPRIVFIR(), kDesc);
            }
            if (f->GetVALIRFIR() > Currency()) AddValor(*outras, " IR " + data, f->GetVALIRFIR(), kOutrosDesc, true);
        }
    }
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // The links are handled outside the IR block, so they appear even when no IR record was handed
    // over.
    if (mv == nullptr || mv->Eof() || (mv->GetBASEIRRFNCOL().IsZero() && mv->GetVALORIRRFNCOL().IsZero())) return;
    TBaseConsultaBase& l = Linha(lista, 23100, "IRRF", "MÚLTIPLOS VÍNCULOS");
    AddValor(l, "Base", mv->GetBASEIRRFNCOL(), kProv);
    AddValor(l, "Valor IRRF pago", mv->GetVALORIRRFNCOL(), kOutrosProv, true);
}

}  // namespace pm
