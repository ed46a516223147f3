/*
 * Edits the hours credited and debited for an employee in a month and shows the stored balances
 * around them. The container moves the fields to and from the data manager, while its load, insert
 * and confirmation hooks refresh both balance panels. Balances and company settings are read
 * through short-lived managers, apart from the one that holds the record being edited. Before
 * saving, the hours are checked as clock time if the company keeps them that way.
 */
#include "entries/TfrLancamentoBancoHoras.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TLANBANCOHORASMGR.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrLancamentoBancoHoras::TfrLancamentoBancoHoras(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de banco de horas");
    fcLancamento = Add<TFieldsContainerFolha>("fcLancamento");
    Campo(*fcLancamento, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*fcLancamento, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetAceitaVazio(false);
    Campo(*fcLancamento, "BDREFERENCIA", lbREFERENCIA, "* Competência:", edREFERENCIA, "edREFERENCIA")
        .SetChave()
        .SetObrigatorio()
        .SetCompetencia();
    Campo(*fcLancamento, "BDCREDITO", lbCredito, "Crédito mês:", edCredito, "edCredito").SetDecimais(2);
    Campo(*fcLancamento, "BDDEBITO", lbDebito, "Débito mês:", edDebito, "edDebito").SetDecimais(2);
    // Credit and debit take the same set-up, so the limits and events of the two cannot drift
    // apart.
    for (TEdit_Ref_Horas* horas : {edCredito, edDebito}) {
        // No verba: the hours are typed as numbers with two decimals in either of the company's forms.
        horas->SetVinculo(edCODEMP, nullptr, nullptr);
        horas->SetDigitos(8);
        horas->SetDecimais(2);
        horas->SetAceitaNegativo(false);
        // Typing re-reads the stored final balance rather than adding up the hours on screen; the
        // figure can move only once the entry is saved.
        horas->OnChange = [this](TObject*) { CarregaSaldoFinal(); };
        horas->OnExit = [this](TObject*) { CarregaSaldoFinal(); };
    }
    lbSaldoInicial = Add<TLabel>("lbSaldoInicial");
    lbSaldoInicial->SetCaption("Saldo inicial:");
    pnSaldoInicial = Add<TPanel>("pnSaldoInicial");
    lbSaldoFinal = Add<TLabel>("lbSaldoFinal");
    lbSaldoFinal->SetCaption("Saldo final:");
    pnSaldoFinal = Add<TPanel>("pnSaldoFinal");

    fcLancamento->AfterLoadFields = [this](TObject*) { CarregaSaldoInicial(); };
    fcLancamento->AfterInsert = [this](TObject*) { CarregaSaldoInicial(); };
    // Saving changes what the database holds, so both balances are read again here to take in the
    // hours just confirmed.
    fcLancamento->AfterConfirmation = [this](TObject*) { CarregaSaldoInicial(); };
    fcLancamento->OnValidateOK = Method(this, &TfrLancamentoBancoHoras::fcLancamentoValidateOK);
}

void TfrLancamentoBancoHoras::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // Bound to the container for as long as the form lives; the balance methods create their own
    // managers so that their selects leave this one's record alone.
    lancamentos_ = Possui(TKPXF_EMP_TLANBANCOHORASMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*lancamentos_, *fcLancamento);
    fcLancamento->SetSearch("TfrConsultaLancamentosBancoHoras");
    fcLancamento->SetSearchMaster("TfrConsultaEmpresas");
}

void TfrLancamentoBancoHoras::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

// The balances need all three parts of the key: company, employee and competence. A competence of
// 0 counts as not informed.
bool TfrLancamentoBancoHoras::ChaveInformada() const {
    return edCODEMP->ValorInformado() && edCODCOL->ValorInformado() && edREFERENCIA->GetData_AnoMesBD() != 0;
}

// Both balances show what the database holds: hours typed count once saved.
void TfrLancamentoBancoHoras::CarregaSaldoInicial() {
    // Emptied before the key is tested, so an incomplete key leaves a blank panel and not the
    // previous employee's balance.
    pnSaldoInicial->SetCaption("");
    if (ChaveInformada()) {
        auto saldos = TKPXF_EMP_TLANBANCOHORASMGR::CreateMgr(Servico<DbContext>(), this, false);
        pnSaldoInicial->SetCaption(
            saldos->GetSaldoInicial(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edREFERENCIA->GetData_AnoMesBD())
                .ToString(2, false));
    }
    // Called even with an incomplete key, so that the final balance is blanked along with the
    // initial one.
    CarregaSaldoFinal();
}

void TfrLancamentoBancoHoras::CarregaSaldoFinal() {
    pnSaldoFinal->SetCaption("");
    if (!ChaveInformada()) return;
    auto saldos = TKPXF_EMP_TLANBANCOHORASMGR::CreateMgr(Servico<DbContext>(), this, false);
    // Positions this manager on the month's balance; BDSALDOFINAL must be read after it and from
    // the same manager.
    saldos->SelectSaldoCompetencia(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edREFERENCIA->GetData_AnoMesBD());
    pnSaldoFinal->SetCaption(saldos->FN("BDSALDOFINAL").AsCurrency().ToString(2, false));
}

// In hours and minutes the two decimals are minutes: 60 or more is no time of a clock. The
// record stays unsaved with the field to mend focused.
void TfrLancamentoBancoHoras::fcLancamentoValidateOK(TObject*, bool& inconsistente) {
    auto parametros = TKPXF_EMP_TLANBANCOHORASMGR::CreateMgr(Servico<DbContext>(), this, false);
    // The setting is asked for the company at the competence typed. Where hours are kept as
    // decimals, 7,75 is a proper value and nothing is checked.
    if (!parametros->ReferenciaEmHoras(edCODEMP->ValorInteger(), edREFERENCIA->GetData_AnoMesBD())) return;
    for (TEdit_Ref_Horas* horas : {edCredito, edDebito}) {
        // In hours and minutes 7,59 passes and 7,60 does not. A field that fails ValidaValor is
        // passed over: this check speaks only of minutes.
        if (!horas->ValidaValor() || HorasMinutosValidas(horas->GetValor())) continue;
        DlgWarOk(this, std::string(horas == edCredito ? "Crédito mês" : "Débito mês") + " inválido: " +
                           horas->GetValor().ToString(2, false) +
                           ". A empresa mantém as horas em horas e minutos (7,30 são sete horas e trinta minutos): "
                           "os minutos devem ser menores que 60.");
        horas->SetInconsistente(true);
        if (horas->CanFocus()) horas->SetFocus();
        inconsistente = true;
        // Stops at the first bad field, credit before debit, so one message is shown and the focus
        // stays on the field it names.
        return;
    }
}

}  // namespace pm
