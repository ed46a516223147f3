/*
 * Adds to the payroll bases consult what the worker's other intermittent calls based and paid.
 * SetListaObj picks the contract code out of the received object list and then hands the list to
 * the base class; the getters look up the IR record manager and the intermittent payroll manager
 * in FListaObj. The AfterCarrega methods walk those managers and append lines to the consult's
 * list, and the INSS one also totals the bases in FBaseAntFolComp and FBaseAntFolComp13. The
 * managers' cursors are shared, so the loops written here reposition them when they finish.
 */
#include "calc/general/TfrConsultaBasesFolhaInt.h"

#include <algorithm>
#include <cstdlib>

#include "calc/general/ConsultaBasesComum.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {
namespace {

std::string Contrato(const TKPXF_EMP_TFOLHAINTMGR& f) {
    // A null payment date becomes an empty date, which prints as nothing: contract 12 without a
    // date reads "Contrato: 12, pagamento ".
    const TDateTime_VEK pagamento = f.FN("BDDATAPAGTI").IsNull() ? TDateTime_VEK() : f.FN("BDDATAPAGTI").AsDate();
    return "Contrato: " + std::to_string(f.GetCODCONTTI()) + ", pagamento " +
           (pagamento.IsEmpty() ? std::string() : pagamento.ToString());
}

}  // namespace

const std::vector<int> TfrConsultaBasesFolhaInt::kTipos13IR = {9002, 9012, 9100, 9110, 101, 111, 10, 11};

TfrConsultaBasesFolhaInt::TfrConsultaBasesFolhaInt(TComponent* owner) : TfrConsultaBasesFolha(owner) {
    SetCaption("Consulta de bases da folha intermitente");
}

void TfrConsultaBasesFolhaInt::SetListaObj(const TListaObj& lista) {
    FCodContrato = 0;
    // Runs from the last object to the first and stops at the first positive code. atoi gives 0
    // for text that does not start with a number, so such entries are passed over: with "15",
    // "abc" in the list, "abc" yields 0 and 15 is kept. Without a positive code FCodContrato stays
    // 0.
    for (int i = lista.Count() - 1; i >= 0 && FCodContrato == 0; --i)
        if (auto* t = lista.As<TString_Padrao_VEK>(i)) {
            const int codigo = std::atoi(t->GetValor().c_str());
            if (codigo > 0) FCodContrato = codigo;
        }
    TfrConsultaBasesFolha::SetListaObj(lista);
}

TFichaIRRFMGR* TfrConsultaBasesFolhaInt::GetFichaIR() const { return ObjetoDesde<TFichaIRRFMGR>(FListaObj, 10); }
TKPXF_EMP_TFOLHAINTMGR* TfrConsultaBasesFolhaInt::GetBaseFolhaInt() const {
    return ObjetoDesde<TKPXF_EMP_TFOLHAINTMGR>(FListaObj, 10);
}

// Every other call of the month, from the first: what each based and paid, the month's bases
// together being what the call's INSS was taken on.
void TfrConsultaBasesFolhaInt::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesINSS(lista);
    // Cleared before the null check, so that a reload does not add to the previous totals and a
    // list without the manager leaves both at zero.
    FBaseAntFolComp = FBaseAntFolComp13 = Currency();
    TKPXF_EMP_TFOLHAINTMGR* f = GetBaseFolhaInt();
    if (f == nullptr) return;
    for (f->First(); !f->Eof(); f->Next()) {
        const Currency base = f->GetBINSSFN() + f->GetBINSSFEFOLFN(), inss = f->GetINSSFN() + f->GetINSSFEFOLFN();
        // Either amount is enough to list the call, so INSS paid on a zero base still shows. Only
        // when both are zero is the line left out.
        if (!base.IsZero() || !inss.IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 60, "INSS", "OUTRAS BASES");
            AddValor(l, Contrato(*f), base, kProv);
            FBaseAntFolComp += base;
            AddValor(l, "Valor INSS pago", inss, kOutrosProv, true);
        }
        const Currency base13 = f->GetBINSS13FN(), inss13 = f->GetINSS13FN();
        // The 13th salary is tested and totalled separately, so one call can feed both lines, one
        // of them or neither.
        if (!base13.IsZero() || !inss13.IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 61, "INSS", "OUTRAS BASES 13º SALÁRIO/COMPLEMENTO/RESCISÃO");
            AddValor(l, Contrato(*f), base13, kProv);
            FBaseAntFolComp13 += base13;
            AddValor(l, "Valor INSS 13º salário pago", inss13, kOutrosProv, true);
        }
    }
    // Back to the first record, since the loop leaves the shared manager at the end.
    f->First();
}

void TfrConsultaBasesFolhaInt::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    // Unlike the INSS and family allowance steps, the contracts' IR lines go in before the base
    // class does its part.
    if (TFichaIRRFMGR* ficha = GetFichaIR()) IRDosContratos(lista, *ficha, kTipos13IR, FCodContrato, false);
    TfrConsultaBasesFolha::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
}

void TfrConsultaBasesFolhaInt::AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesSalFam(lista);
    TKPXF_EMP_TFOLHAINTMGR* f = GetBaseFolhaInt();
    if (f == nullptr) return;
    for (f->First(); !f->Eof(); f->Next()) {
        const Currency base = f->GetBSALFAMFN(), pago = f->GetSALFAMFN();
        if (base.IsZero() && pago.IsZero()) continue;
        TBaseConsultaBase& l = Linha(lista, kSalFamilia, "BASE", "SALÁRIO FAMÍLIA");
        AddValor(l, Contrato(*f), base, kProv);
        AddValor(l, "Valor pago", pago, kOutrosProv, true);
    }
    f->First();
}

// What the month's other calls deducted, each line's INSS and alimony once, the 13th salary's
// kinds apart from the month's.
Currency TfrConsultaBasesFolhaInt::getBaseIRRFOutrosCalculos() {
    // Sums found by an earlier call are reused without another walk. Two zeros look the same as
    // "not computed yet", so in that case the records are read again.
    if (!FDeducaoFolhaAnterior.IsZero() || !FDeducaoDecimoAnterior.IsZero()) return FDeducaoFolhaAnterior + FDeducaoDecimoAnterior;
    TFichaIRRFMGR* f = GetFichaIR();
    if (f == nullptr) return {};
    // The record number is kept because this walk can happen while someone else relies on the
    // manager's current position.
    const int onde = f->RecNo();
    Currency folha, decimo;
    for (f->First(); !f->Eof(); f->Next()) {
        // Skips records outside the competence and those of the contract being consulted, whose
        // own deductions are not "other calculations".
        if (!isMesmaCompetencia(TFichaIRRF{f->GetTIPOCALCFIR(), f->GetREFFIR(), f->GetREFIRFIR(), f->GetDATAFIR(), {}, {}, {}, {},
                                           0, false, 0}) ||
            f->GetCODCONTTI() == FCodContrato)
            continue;
        const Currency deducao = f->GetVALINSSFIR() + f->GetPENALIMFIR();
        if (std::find(kTipos13IR.begin(), kTipos13IR.end(), f->GetTIPOCALCFIR()) != kTipos13IR.end()) decimo += deducao;
        else folha += deducao;
    }
    f->First();
    // First already stands on record 1, so returning to record 4 takes three Next calls. The Eof
    // test ends the loop if there are fewer records than expected.
    for (int i = 1; i < onde && !f->Eof(); ++i) f->Next();
    FDeducaoFolhaAnterior = folha;
    FDeducaoDecimoAnterior = decimo;
    return folha + decimo;
}

}  // namespace pm
