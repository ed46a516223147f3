/*
 * Calculates the 13th salary complement of a year for the employees the filters select, through
 * the loop of the general base. The screen asks for a year only, and wherever the year is needed
 * the code drops the month from a YYYYMM reference by dividing by 100. The overrides here are the
 * base's hooks: first the checks and the notice before the selection, then for each employee the
 * choice to skip or calculate, and last the engine's run. Whether stored complements are
 * calculated again depends on one checkbox, which the parameters, the skip test, the frozen-items
 * question and the log all read.
 */
#include "calc/general/TfrCalculoGeralComp13Salario.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrCalculoGeralComp13Salario::TfrCalculoGeralComp13Salario(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculo(5)) {
    SetName("frCalculoGeralComp13Salario");
    lbReferencia->SetCaption("Ano:");
    edReferencia->SetTipo(TTipoData::tdAno);
    edCODEMP->OnExit = Method(this, &TfrCalculoGeralComp13Salario::edCODEMPExit);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
}

void TfrCalculoGeralComp13Salario::edCODEMPExit(TObject* sender) {
    TfrPadraoCalculo_Geral::edCODEMPExit(sender);
    // The year comes from the working competence, not from the year typed on the screen: 202612 /
    // 100 gives 2026. A year of 0 means no competence is set, and the notice is skipped.
    const int ano = Host().WP_REFERENCIA() / 100;
    if (edCODEMP->GetExitAcima() || !SelecaoUnica(edCODEMP) || ano == 0) return;
    if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Servico<DbContext>(),
                                                             static_cast<int>(Selecao(edCODEMP).front()), ano))
        DlgInfOk(this, "Empresa configurada para o pagamento do complemento do 13º salário na folha normal.");
}

bool TfrCalculoGeralComp13Salario::PodeIniciarProcesso() {
    if (edReferencia->IsEmpty() || GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Ano não informado!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    return !RecusaBloqueioEmpresaDigitada();
}

void TfrCalculoGeralComp13Salario::SelectProcesso() {
    // The notice is given only when the run has exactly one company; with several companies
    // nothing is told here and the base's selection simply runs.
    if (Par().wEmpresas.size() == 1) {
        const int empresa = static_cast<int>(Par().wEmpresas.front());
        // told, and calculated all the same: the engine itself stores nothing for such a company
        if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Servico<DbContext>(), empresa, Par().wReferencia / 100)) {
            const std::string texto = "Empresa: " + std::to_string(empresa) +
                                      ". Empresa configurada para pagamento de complemento de 13º salário na folha normal.";
            Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        }
    }
    TfrPadraoCalculo_Geral::SelectProcesso();
}

TParCalculo TfrCalculoGeralComp13Salario::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    // Choosing employees by code asks for recalculation just as the checkbox does. A deletion
    // never carries the flag, whatever the screen shows.
    par.wRecalcula = !exclusao && (!Selecao(edCODCOL).empty() || ckRecalculaFolhas->Checked());
    return par;
}

bool TfrCalculoGeralComp13Salario::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    // The stored complements are held per company by the engine, so this looks the employee up in
    // that set instead of querying for him. True passes him over before the costlier checks.
    return !ckRecalculaFolhas->Checked() && Motor().DadosEmpresa(atual.empresa).armazenados.count(atual.colaborador);
}

// The locks of December of the year; the eSocial closing named by the year.
TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalculoGeralComp13Salario::PeriodoBloqueio(const TColaboradorDoCalculo&) const {
    const int ano = Par().wReferencia / 100;
    // For the reference 202612 the texts are "12/2026" for the locks and "2026" for the closing;
    // the two empty members leave the period without a date of its own.
    return {Par().wReferencia, {}, {}, "12/" + std::to_string(ano), std::to_string(ano)};
}

TfrPadraoCalculo_Geral::TDecisaoCalculo TfrCalculoGeralComp13Salario::Decide(const TColaboradorDoCalculo& atual) {
    // a partner or self-employed contributor has no 13th salary
    if (atual.contrato.GetContribuinte() != 0) return TDecisaoCalculo::Pula;
    return PodeCalcularColaboradorAtual(atual.empresa, atual.colaborador, false) ? TDecisaoCalculo::Calcula
                                                                                : TDecisaoCalculo::Pula;
}

void TfrCalculoGeralComp13Salario::ExecutaMotor(const TColaboradorDoCalculo& atual) {
    auto& motor = Motor<TCalculo_Complemento13Salario>();
    // The payment date depends on the employee as well as the company, so it is set anew before
    // each Execute; otherwise the engine would keep the date of the previous employee.
    motor.SetDataPagamento(TCalculo_Complemento13Salario::DataDePagamento(Servico<DbContext>(), atual.empresa,
                                                                          atual.colaborador, Par().wReferencia / 100));
    motor.Execute();
}

std::vector<std::string> TfrCalculoGeralComp13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas = TfrPadraoCalculo_Geral::LinhasLogExclusao();
    linhas.push_back(ckRecalculaFolhas->Caption() + (ckRecalculaFolhas->Checked() ? " Sim" : " Não"));
    return linhas;
}

// The calculation lock is the first thing the deletion of a year's complements tests.
std::string TfrCalculoGeralComp13Salario::BloqueioExclusao(int empresa) {
    if (std::string bloqueio = VerificaBloqueioReferencia(empresa); !bloqueio.empty()) return bloqueio;
    return TfrPadraoCalculo_Geral::BloqueioExclusao(empresa);
}

bool TfrCalculoGeralComp13Salario::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

// The complements of the year's 13th salary.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralComp13Salario::VerbasRecalculadas() const {
    // The condition has one placeholder, filled by the 13th salary key of the year. The reference
    // is read from the screen through Parametros, not from the parameters of a run.
    return {"", "v.BDREF13 = ?", {TReferencia_VEK(Parametros(false).wReferencia).GetChave13Salario()}};
}

}  // namespace pm
