#include "calc/general/TfrCalculoGeralComp13Salario.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// A commit when the batch passes ten employees.
constexpr int kColaboradoresPorLote = 10;
constexpr int kTipoCalculoComp13 = 5;

}  // namespace

TfrCalculoGeralComp13Salario::TfrCalculoGeralComp13Salario(TComponent* owner) : TfrPadraoCalculo_Geral(owner) {
    SetName("frCalculoGeralComp13Salario");
    SetCaption("Cálculo de Complemento 13º Salário geral");
    lbReferencia->SetCaption("Ano:");
    edReferencia->SetTipo(TTipoData::tdAno);
    edCODEMP->OnExit = Method(this, &TfrCalculoGeralComp13Salario::edCODEMPExit);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    FPedeSenhaAdm = true;
}

TfrCalculoGeralComp13Salario::~TfrCalculoGeralComp13Salario() = default;

void TfrCalculoGeralComp13Salario::edCODEMPExit(TObject* sender) {
    TfrPadraoCalculo_Geral::edCODEMPExit(sender);
    const int ano = Host().WP_REFERENCIA() / 100;
    if (edCODEMP->GetExitAcima() || !SelecaoUnica(edCODEMP) || ano == 0) return;
    if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Servico<DbContext>(),
                                                             static_cast<int>(Selecao(edCODEMP).front()), ano))
        DlgInfOk(this, "Empresa configurada para o pagamento do complemento do 13º salário na folha normal.");
}

TCalculo& TfrCalculoGeralComp13Salario::Cursor() { return *motor_; }

bool TfrCalculoGeralComp13Salario::PodeIniciarProcesso() {
    if (edReferencia->IsEmpty() || GetReferenciaBloqueio() == 0) {
        DlgWarOk(this, "Ano não informado!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (RecusaBloqueioEmpresaDigitada()) return false;
    return true;
}

void TfrCalculoGeralComp13Salario::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    empresas_.clear();
    lote_.clear();
    naoGravados_.clear();
    FListaCol.clear();
}

void TfrCalculoGeralComp13Salario::CreateDAO() {
    TfrPadraoCalculo_Geral::CreateDAO();
    if (motor_) return;
    motor_ = TCalculo_Complemento13Salario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                   "KPX_EMP_TCOLCON", 0, 0);
    motor_->pGravaCalculo(false);
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

TParCalculo TfrCalculoGeralComp13Salario::Parametros() const {
    TParCalculo par;
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? 2 : 3;
    par.wFiltraTransferencias = ckCalcularTransferidos->Checked() ? 0 : 3;
    par.wFiltraFerias = ckCalcularFerias->Checked() ? 0 : 1;
    par.wFiltraSituacoes = ckCalcularSituacoes->Checked() ? 0 : 1;
    par.wFiltra13Salario = 1;
    par.wFiltraFolhaNormal = 0;
    par.wFiltraComp13Geral = 1;
    par.wIntermitentes = 1;
    par.wRecalcula = !Selecao(edCODCOL).empty() || ckRecalculaFolhas->Checked();
    return par;
}

void TfrCalculoGeralComp13Salario::SelectProcesso() {
    TfrPadraoCalculo_Geral::SelectProcesso();
    if (SelecaoUnica(edCODEMP)) {
        const int empresa = static_cast<int>(Selecao(edCODEMP).front());
        // told, and calculated all the same: the engine itself stores nothing for such a company
        if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Servico<DbContext>(), empresa, Ano())) {
            const std::string texto = "Empresa: " + std::to_string(empresa) +
                                      ". Empresa configurada para pagamento de complemento de 13º salário na folha normal.";
            Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        }
    }
    TParCalculo par = Parametros();
    motor_->FreeCalc();
    motor_->InicializaProcessoConciliado();
    inconsistenciasCalc_.Clear();
    SelecionaColaboradores(*motor_, tabelas_, par);
    CopiaInconsistencias(inconsistenciasCalc_, 0, 0);
    FCodEmp = motor_->Eof() ? 0 : motor_->GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
}

const TfrCalculoGeralComp13Salario::DadosEmpresa& TfrCalculoGeralComp13Salario::Empresa(int empresa) {
    auto existente = empresas_.find(empresa);
    if (existente != empresas_.end()) return existente->second;
    const int referencia = GetReferenciaBloqueio();
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DadosEmpresa dados;
    const DbRows situacao = leitura.Query(
        "select first 1 BDSITEMP from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    dados.inativa = !situacao.rows.empty() && situacao.rows.front()[0].AsString() == "TRUE";
    for (const DbRow& c : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, referencia})
                              .rows)
        dados.complementos.insert(c[0].AsInt32());
    leitura.Commit();
    return empresas_.emplace(empresa, std::move(dados)).first->second;
}

void TfrCalculoGeralComp13Salario::Processo() {
    TfrPadraoCalculo_Geral::Processo();
    const int empresa = motor_->GetCodEmp();
    const int colaborador = motor_->GetCodCol();
    const std::string quem =
        "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, motor_->GetContrato().GetNomCol()) + ".";
    try {
        const DadosEmpresa& dados = Empresa(empresa);
        if (!ckRecalculaFolhas->Checked() && dados.complementos.count(colaborador)) return;
        // A company chosen alone is calculated even when inactive.
        if (dados.inativa && !SelecaoUnica(edCODEMP)) return;
        if (!EmpresaLiberada(empresa)) return;
        // a partner or self-employed contributor has no 13th salary
        if (motor_->GetContrato().GetContribuinte() != 0) return;
        if (!PodeCalcularColaboradorAtual(empresa, colaborador, false)) return;
        if ((FI > kColaboradoresPorLote || empresa != FCodEmp) && !Grava()) return;
        if (empresa != FCodEmp) {
            LogEmpresa();
            FCodEmp = empresa;
        }
        if (FStatus != nullptr) FStatus->SetTexto(0, quem);
        const int pendentesAntes = motor_->Pendentes();
        motor_->SetDataPagamento(TCalculo_Complemento13Salario::DataDePagamento(Servico<DbContext>(), empresa, colaborador, Ano()));
        motor_->Execute();
        // A complement refused (a net that is not positive among the reasons) is named, never left
        // out unsaid; one without a difference to pay is only a note.
        const bool recusado = inconsistenciasCalc_.TemErros();
        CopiaInconsistencias(inconsistenciasCalc_, empresa, colaborador);
        if (motor_->Pendentes() > pendentesAntes) {
            lote_.push_back(colaborador);
            ++FI;
        } else if (recusado) {
            naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        }
    } catch (const std::exception& erro) {
        motor_->RollbackColaborador(empresa, colaborador);
        inconsistenciasCalc_.Clear();
        naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        Inconsistencias->Add_Erro("Erro no cálculo do complemento de 13º salário (" + std::string(Trim(erro.what())) +
                                  "). " + quem);
    }
}

bool TfrCalculoGeralComp13Salario::Grava() {
    if (lote_.empty()) return true;
    const std::vector<int> lote = std::move(lote_);
    lote_.clear();
    try {
        motor_->CommitCalculo();
    } catch (const std::exception& erro) {
        LoteRecusado(*motor_, FCodEmp, lote, naoGravados_, "complemento de 13º salário", erro);
        return false;
    }
    FListaCol.insert(FListaCol.end(), lote.begin(), lote.end());
    FI = 0;
    motor_->PrepareGravacao();
    return true;
}

void TfrCalculoGeralComp13Salario::LogEmpresa() {
    LogCalculoEmpresa("Cálculo geral complemento de 13º salário", FCodEmp, FListaCol, LinhasLogExclusao());
}

void TfrCalculoGeralComp13Salario::FimProcesso() {
    EncerraCalculoEmLotes(motor_.get(), FCodEmp, lote_, naoGravados_, [this] { Grava(); }, [this] { LogEmpresa(); }, {});
}

std::vector<std::string> TfrCalculoGeralComp13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas;
    for (const TCheckBox* ck :
         {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes, ckRecalculaFolhas})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

// Whom the filters take, as the run selects them (union, class, function, cost centre too); a
// complement paid in the normal payroll belongs to that payroll and stays.
void TfrCalculoGeralComp13Salario::ExcluiEmpresa(Transaction& transacao, int empresa) {
    const int referencia = GetReferenciaBloqueio();
    auto selecao = TCalculo_Complemento13Salario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                         "KPX_EMP_TCOLCON", 0, 0);
    TParCalculo par = Parametros();
    par.wRecalcula = false;
    for (int colaborador : ColaboradoresFiltrados(*selecao, empresa, par)) {
        const DbRows gravado = transacao.Query(
            "select coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and "
            "BDREF13 = ? and upper(coalesce(BDPAGOFNC13, 'FALSE')) <> 'TRUE'",
            {empresa, colaborador, referencia});
        if (gravado.rows.empty()) continue;
        TCalculo_Complemento13Salario::ExcluiCalc(transacao, empresa, colaborador, Ano());
        const std::string demonstrativo(Trim(gravado.rows.front()[0].AsString()));
        if (demonstrativo.empty()) continue;
        // The remuneration statement sent for it is excluded after it.
        ExcluiRemuneracao(transacao, empresa, colaborador, demonstrativo, kTipoCalculoComp13, referencia);
    }
}

}  // namespace pm
