/*
 * Lets a user enter, change or delete one service of a self-employed worker and keeps its payroll
 * calculation in step with the stored row. On confirmation the typed fields are checked and the
 * service is calculated in memory; the result waits in FCalculo until the save's transaction gives
 * the row its final code and commits both together. FCalculou remembers that a calculation was
 * already tried, so whatever makes that result stale must clear it. Loading a row decides which
 * fields stay open, from an issued DARF or a fiscal origin. Deletion follows its own path: a check
 * for a reason to refuse, then the removal of the calculation in the pending transaction.
 */
#include "entries/TfrLancamentoServicoTerceiro.h"

#include <cctype>

#include "entries/TEdit_TomadorNF.h"
#include "entries/TExclusaoServicoTerceiro.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/UnitOfWork.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERVTERCMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"
#include "platform/paycontrols/autonomo/TTercMGR.h"
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TResourceCountVEK.h"

namespace pm {

namespace {

// The usage counter's feature of a stored service, in the payroll system.
constexpr int kRecursoServicoAutonomo = 21;
constexpr int kSistemaFolhaServico = 2;

// clang-format off
constexpr const char* kMP932 = "Conforme MP 932/2020 publicada em 31/03/2020 o desconto de Sest e Senat terá redução de 50%, passando para 1,25% entre o período de 01/04/2020 até 30/06/2020.";
// Used twice: with the tax details appended when the row is loaded, and alone when a confirmation
// is refused.
constexpr const char* kDarfEmitido = "Este serviço já possui ^Darf emitido e não pode ser alterado! Antes de alterá-lo você deve excluir o ^Darf.";
// The two fields named here are the ones StatusDosCampos leaves open for a fiscal row.
constexpr const char* kIntegracaoFiscal = "Este lançamento é do tipo integração com o FISCAL. ^Apenas o código do centro de custo e data de pagamento podem ser alterados!";
// clang-format on

std::string Preenche(int codigo, size_t digitos) {
    // Pads with zeros on the left and never cuts: 42 in 5 digits gives "00042", while 1234567 in 6
    // digits stays as it is. The size test also keeps the unsigned subtraction from wrapping.
    std::string texto = std::to_string(codigo);
    return texto.size() >= digitos ? texto : std::string(digitos - texto.size(), '0') + texto;
}

// "HH:MM" of a time of the day.
bool HoraValida(std::string_view hora) {
    // The length has to be tested first, as the lines below index up to position 4.
    if (hora.size() != 5 || hora[2] != ':') return false;
    for (size_t i : {0u, 1u, 3u, 4u})
        if (!std::isdigit(static_cast<unsigned char>(hora[i]))) return false;
    // With four digits assured, the hour is computed as a number and the minute needs just its
    // tens digit: "23:59" passes, "24:00" fails with 24 and "12:60" fails on the '6'.
    return (hora[0] - '0') * 10 + (hora[1] - '0') < 24 && hora[3] < '6';
}

// An empty text passes, since the loop finds nothing to refuse; a required field has to be
// enforced elsewhere.
bool SoDigitos(std::string_view texto) {
    for (char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Builds the controls and ties each to its column and handlers. The database manager does not
// exist yet at this point: FormCreate makes it and joins it to the container.
TfrLancamentoServicoTerceiro::TfrLancamentoServicoTerceiro(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de serviços para autônomos");
    fcServico = Add<TFieldsContainerFolha>("fcServico");
    Campo(*fcServico, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcServico, "BDCODTER", lbCODTER, "* Autônomo:", edCODTER, "edCODTER").SetChave().SetObrigatorio();
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    edCODTER->OnExit = Method(this, &TfrLancamentoServicoTerceiro::edCODTERExit);
    // The order completes the key with company and worker. It may be left empty in a new service:
    // the calculation then runs with 0 and fcServicoBeforeApplyUpdates obtains the code.
    Campo(*fcServico, "BDCODSERV", lbCODSERV, "Ordem:", edCODSERV, "edCODSERV").SetChave().SetNovoCodigo();
    edCODSERV->SetMaxLength(6);
    edCODSERV->AddMasterEdit(edCODEMP);
    edCODSERV->AddMasterEdit(edCODTER);
    edCODSERV->SetValidaCodigo(false);
    edCODSERV->SetAceitaZero(false);
    Campo(*fcServico, "BDNRDOC", lbNRDOC, "* Documento:", edNRDOC, "edNRDOC").SetObrigatorio();
    edNRDOC->SetMaxLength(15);
    Campo(*fcServico, "BDDATASERV", lbDATASERV, "* Data do serviço:", edDATASERV, "edDATASERV").SetObrigatorio();
    edDATASERV->OnExit = Method(this, &TfrLancamentoServicoTerceiro::edDATASERVExit);
    Campo(*fcServico, "BDHORASERV", lbHORASERV, "* Hora do serviço:", edHORASERV, "edHORASERV").SetObrigatorio();
    edHORASERV->SetMaxLength(5);
    Campo(*fcServico, "BDDATAPAGSERV", lbDATAPAGSERV, "* Data de pagamento:", edDATAPAGSERV, "edDATAPAGSERV").SetObrigatorio();
    Campo(*fcServico, "BDVALORSERV", lbVALORSERV, "* Valor:", edVALORSERV, "edVALORSERV").SetObrigatorio();
    edVALORSERV->SetDigitos(13);
    edVALORSERV->SetDecimais(2);
    edVALORSERV->SetAceitaNegativo(false);
    Campo(*fcServico, "BDCODTPCC", lbCODTPCC, "Centro/tomador:", edCODTPCC, "edCODTPCC");
    // The cost centre depends on the company and the service date, so the edit is given both
    // controls; its Plano() is read again when saving.
    edCODTPCC->SetEmpresa(edCODEMP, edDATASERV);
    // This column has no control on the screen: its value is written from the cost centre's plan
    // in fcServicoBeforeApplyUpdates.
    fcServico->Add("BDCODCENTRO", nullptr).SetSomenteLeitura();
    Campo(*fcServico, "BDCODCID", lbCODCID, "* Cidade:", edCODCID, "edCODCID").SetObrigatorio();
    edCODCID->SetPesquisa("TCIDADE", "BDCODCID", "BDNOMCID");
    edCODCID->SetMaxLength(7);
    Campo(*fcServico, "BDCODATVM", lbCODATVM, "Atividade municipal:", edCODATVM, "edCODATVM");
    edCODATVM->SetPesquisa("TATVMUNICIPAL", "BDCODATVM", "BDDESCATVM");
    edCODATVM->SetMasterEdit(edCODEMP);
    Campo(*fcServico, "BDPERCISS", lbPERCISS, "Percentual ISS:", edPERCISS, "edPERCISS");
    edPERCISS->SetDigitos(3);
    edPERCISS->SetDecimais(4);
    edPERCISS->SetAceitaNegativo(false);
    edPERCISS->OnEnter = Method(this, &TfrLancamentoServicoTerceiro::edPERCISSEnter);
    Campo(*fcServico, "BDDATACONTABILIZACAO", lbDATACONTABILIZACAO, "Data da contabilização:", edDATACONTABILIZACAO,
          "edDATACONTABILIZACAO");
    edDATACONTABILIZACAO->SetAceitaVazio(true);
    edDATACONTABILIZACAO->SetHint("Quando informada, substitui a data do serviço nos lançamentos contábeis.");
    Campo(*fcServico, "BDOBSSERV", lbOBSSERV, "Observação:", edOBSSERV, "edOBSSERV");
    edOBSSERV->SetMaxLength(500);
    lbTipoLan = Add<TLabel>("lbTipoLan");
    lbTipoLan->SetCaption("");
    InconsistenciasCalc = Add<TInconsistencias_VEK>("InconsistenciasCalc");
    FLogEvent = Create<TLogEvent>(this, std::string(), taProcesso);

    // For a save the work is split across these handlers: OnValidateOK calculates,
    // BeforeApplyUpdates commits, OnLogGravacao adds the log, and AfterConfirmation releases the
    // calculation. Moving work between them changes what is covered by the transaction.
    fcServico->AfterLoadFields = Method(this, &TfrLancamentoServicoTerceiro::fcServicoAfterLoadFields);
    fcServico->AfterInsert = Method(this, &TfrLancamentoServicoTerceiro::fcServicoAfterInsert);
    fcServico->OnValidateOK = Method(this, &TfrLancamentoServicoTerceiro::fcServicoValidateOK);
    fcServico->BeforeApplyUpdates = Method(this, &TfrLancamentoServicoTerceiro::fcServicoBeforeApplyUpdates);
    fcServico->OnLogGravacao = Method(this, &TfrLancamentoServicoTerceiro::fcServicoLogGravacao);
    fcServico->AfterConfirmation = Method(this, &TfrLancamentoServicoTerceiro::fcServicoAfterConfirmation);
    fcServico->BeforeDelete = Method(this, &TfrLancamentoServicoTerceiro::fcServicoBeforeDelete);
    // While the mark is set ExecuteCalcAtual answers from the previous attempt, so a cancelled
    // edit has to clear it for the next confirmation to calculate again.
    fcServico->AfterCancel = [this](TObject*) { FCalculou = false; };
}

TfrLancamentoServicoTerceiro::~TfrLancamentoServicoTerceiro() = default;

void TfrLancamentoServicoTerceiro::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // The manager must exist before the next call, which dereferences it to bind its rows to the
    // container.
    servicos_ = Possui(TKPX_BASE_TSERVTERCMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*servicos_, *fcServico);
    fcServico->SetSearchWithOwner("TfrConsultaLancamentoServicosTerc", edCODSERV);
}

void TfrLancamentoServicoTerceiro::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    lbTipoLan->SetCaption("");
    // When another screen supplied company and worker, SetListaObj has set FNaoCalcula and the
    // session's company must not replace the one received.
    if (!FNaoCalcula) IniciaEmpresaDaSessao(*edCODEMP);
}

// Takes company and worker from a calling screen. They are recognised by position alone: the first
// filled code edit is the company and the second the worker, with empty edits and other objects
// skipped. A list of company 5, an empty edit and worker 120 gives 5 and 120, so the caller's
// order matters.
void TfrLancamentoServicoTerceiro::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    TEdit_Codigo_Search_VEK* empresa = nullptr;
    TEdit_Codigo_Search_VEK* terceiro = nullptr;
    for (int i = 0; i < lista.Count(); ++i) {
        auto* edit = lista.As<TEdit_Codigo_Search_VEK>(i);
        if (edit == nullptr || !edit->ValorInformado()) continue;
        if (empresa == nullptr)
            empresa = edit;
        else if (terceiro == nullptr)
            terceiro = edit;
    }
    // With fewer than two filled codes nothing is changed, and the screen keeps calculating as
    // when opened by itself.
    if (empresa == nullptr || terceiro == nullptr) return;
    edCODEMP->Vale(empresa->ValorInteger());
    edCODEMP->AtualizaDescricao();
    edCODTER->Vale(terceiro->ValorInteger());
    edCODTER->AtualizaDescricao();
    // The key parts that came from the caller are locked, leaving the order as the first thing to
    // enter.
    for (TControl* c : std::initializer_list<TControl*>{edCODEMP, lbCODEMP, edCODTER, lbCODTER}) c->SetEnabled(false);
    // The caller calculates the services itself: here they are only entered.
    FNaoCalcula = true;
    if (edCODSERV->CanFocus()) edCODSERV->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// The fields, in the order a person meets them.

void TfrLancamentoServicoTerceiro::edCODTERExit(TObject*) {
    // Periodic services belong to a company and worker pair, so nothing is generated until both
    // are filled.
    if (!edCODEMP->ValorInformado() || !edCODTER->ValorInformado()) return;
    TLancamentoServicoPeriodoMGR periodicos(Servico<DbContext>(), Host().GetRefMicro());
    const auto resultado = periodicos.LancaServicos(edCODEMP->ValorInteger(), edCODTER->ValorInteger(), 0, {}, {});
    // Generated services need no message; the refused ones are joined into a single dialog, one
    // per line.
    if (resultado.recusados.empty()) return;
    std::string texto;
    for (const std::string& r : resultado.recusados) texto += (texto.empty() ? "" : "\r") + r;
    DlgWarOk(this, texto);
}

bool TfrLancamentoServicoTerceiro::Inserindo() const { return fcServico->Estado() == TEstadoRegistro::Inclusao; }

// Gives 0 unless a stored row is being altered and its type is filled. A new service therefore
// never counts as a fiscal one, whatever row the manager is standing on.
int TfrLancamentoServicoTerceiro::TipoLancamento() const {
    if (fcServico->Estado() != TEstadoRegistro::Alteracao || servicos_ == nullptr || servicos_->Eof()) return 0;
    const TDAOField& tipo = servicos_->FN("BDCODTIPO");
    return tipo.IsNull() ? 0 : tipo.AsInteger();
}

bool TfrLancamentoServicoTerceiro::IntegracaoFiscal() const {
    return TipoLancamento() == TLancamentoServicoMGR::kTipoIntegracaoFiscal;
}

// Closing the fields is not total: the payment date stays open on a fiscal row and the cost centre
// stays open in both cases. A caller that needs those two closed must do it after this call.
void TfrLancamentoServicoTerceiro::StatusDosCampos(bool habilitado) {
    for (TControl* c : std::initializer_list<TControl*>{edNRDOC, edDATASERV, edHORASERV, edVALORSERV, edCODCID, edCODATVM,
                                                         edPERCISS, edOBSSERV, edDATACONTABILIZACAO})
        c->SetEnabled(habilitado);
    edDATAPAGSERV->SetEnabled(habilitado || IntegracaoFiscal());
    edCODTPCC->SetEnabled(true);
}

// A new service must inherit nothing from the row shown before it: neither the calculation mark,
// nor the DARF block, nor the answer about an inactive worker.
void TfrLancamentoServicoTerceiro::fcServicoAfterInsert(TObject*) {
    FCalculou = false;
    FDarfEmitido = false;
    FInativoRespondido.reset();
    lbTipoLan->SetCaption("");
    StatusDosCampos(true);
}

// Resets the state left by the previous row, then decides the open fields. The cases are tested
// from the strictest: an issued DARF closes everything, a fiscal row leaves two fields, and the
// remaining rows are fully open.
void TfrLancamentoServicoTerceiro::fcServicoAfterLoadFields(TObject*) {
    FCalculou = false;
    FDarfEmitido = false;
    FInativoRespondido.reset();
    lbTipoLan->SetCaption("");
    if (Inserindo()) {
        StatusDosCampos(true);
        return;
    }
    const auto darf = TLancamentoServicoMGR(Servico<DbContext>())
                          .DarfEmitido(edCODEMP->ValorInteger(), edCODTER->ValorInteger(), edCODSERV->ValorInteger());
    if (darf) {
        FDarfEmitido = true;
        std::string imposto = darf->descricaoImposto;
        // Puts a caret before each word after the first: "um dois tres" becomes "um ^dois ^tres".
        // The search resumes at p + 2, past the space just handled and the caret inserted after
        // it.
        for (size_t p = imposto.find(' '); p != std::string::npos; p = imposto.find(' ', p + 2)) imposto.insert(p + 1, "^");
        DlgInfOk(this, std::string(kDarfEmitido) + "\r\r^Imposto: " +
                           std::to_string(darf->imposto) + " - ^" + imposto + ".\r^Competência: " +
                           TReferencia_VEK(darf->referencia).GetParseToStr(FmtMonthYear) + ".\r^Valor: ^R$ " +
                           darf->valor.ToString(2) + ".");
        // StatusDosCampos alone would leave the cost centre open, and the payment date too on a
        // fiscal row, so both are closed explicitly after it.
        StatusDosCampos(false);
        edDATAPAGSERV->SetEnabled(false);
        edCODTPCC->SetEnabled(false);
        if (edCODSERV->CanFocus()) edCODSERV->SetFocus();
        return;
    }
    const int tipo = TipoLancamento();
    // The label tells only of an unusual origin: a typed service, or a row without a type (0),
    // shows nothing.
    if (tipo > 0 && tipo != TLancamentoServicoMGR::kTipoDigitado)
        lbTipoLan->SetCaption(TTiposLancamentos::getNomeTipoLancamento(tipo));
    if (IntegracaoFiscal()) {
        DlgWarOk(this, kIntegracaoFiscal);
        StatusDosCampos(false);
        if (edDATAPAGSERV->CanFocus()) edDATAPAGSERV->SetFocus();
        return;
    }
    StatusDosCampos(true);
}

void TfrLancamentoServicoTerceiro::edDATASERVExit(TObject*) {
    // An empty or invalid date is let go here so the user can leave the field; fcServicoValidateOK
    // refuses it on confirmation.
    if (edDATASERV->IsEmpty() || !edDATASERV->ValidaData()) return;
    // The lock check has already told the user why, so here the field is just marked and focused
    // again.
    if (ExisteBloqueioCalc()) {
        edDATASERV->SetInconsistente(true);
        edDATASERV->SetFocus();
    }
}

// The rate of the municipal activity, else the company's, for a new service.
void TfrLancamentoServicoTerceiro::edPERCISSEnter(TObject*) {
    // A stored service keeps its saved rate. With no activity chosen, 0 is passed to the
    // suggestion, and when no rate comes back the field is left untouched.
    if (!Inserindo() || !edCODEMP->ValorInformado()) return;
    const int atividade = edCODATVM->ValorInformado() ? static_cast<int>(edCODATVM->ValorInteger()) : 0;
    if (const auto taxa = TLancamentoServicoMGR(Servico<DbContext>()).SugestaoIss(edCODEMP->ValorInteger(), atividade))
        edPERCISS->SetValor(*taxa);
}

// Answers true after telling the user, so callers must not show a second message. A missing
// company or an invalid date answers false, meaning "not checked" rather than "free"; validate the
// date before relying on it.
bool TfrLancamentoServicoTerceiro::ExisteBloqueioCalc() {
    if (!edCODEMP->ValorInformado() || edDATASERV->IsEmpty() || !edDATASERV->ValidaData()) return false;
    if (!TemBloqueioDeLancamentos(Servico<DbContext>(), edCODEMP->ValorInteger(), edDATASERV->GetData(), kFormularioBloqueio,
                                  Host().Usuario().codigo, TTipoBloqueio::Calculo))
        return false;
    DlgInfOk(this, Host().Usuario().nome + ", você não tem permissão para fazer " + Caption() + " para esta data. " +
                       " Verifique o bloqueio de cálculo ou encerramento do exercício.");
    return true;
}

// ---------------------------------------------------------------------------------------------
// The confirmation: the service is calculated as typed, before anything is written.

std::string TfrLancamentoServicoTerceiro::Descricao() const {
    // Starts with a space because it is appended to the inconsistency messages. Company 7, worker
    // 45 and an empty order read "Empresa: 00007. Autônomo: 000045 - ..." and "Serviço 000000".
    return " Empresa: " + Preenche(static_cast<int>(edCODEMP->ValorInteger()), 5) + ". Autônomo: " +
           Preenche(static_cast<int>(edCODTER->ValorInteger()), 6) + " - " + edCODTER->Descricao() + "." + " Serviço " +
           Preenche(edCODSERV->ValorInformado() ? static_cast<int>(edCODSERV->ValorInteger()) : 0, 6) + " de " +
           edDATASERV->GetData().GetParseToStr(FmtDate) + ".";
}

// Carries the calculation's own list over to the one shown on screen, keeping the severity. A kind
// other than error or attention is shown as informative.
void TfrLancamentoServicoTerceiro::CopiaInconsistencias(const TInconsistenciasCalc& lista) {
    for (const TInconsistenciasCalc::Item& item : lista.Itens()) {
        switch (item.tipo) {
            case TInconsistenciasCalc::Tipo::Erro: InconsistenciasCalc->Add_Erro(item.texto); break;
            case TInconsistenciasCalc::Tipo::Atencao: InconsistenciasCalc->Add_Atencao(item.texto); break;
            default: InconsistenciasCalc->Add_Informativo(item.texto); break;
        }
    }
}

// Makes two checks on the worker's multiple links, with different months and different weight.
// Changed data in the payment month only adds a warning; a link without values in the service
// month also makes the result true, and the caller then refuses the save.
bool TfrLancamentoServicoTerceiro::EncontrouInconsOrganizacaoMV() {
    DbContext& db = Servico<DbContext>();
    const int terceiro = static_cast<int>(edCODTER->ValorInteger());
    const int mesServico = edDATASERV->GetData().GetAnoMes();
    const int mesPagamento = edDATAPAGSERV->GetData().GetAnoMes();
    const auto terc = TTercMGR(db).Carrega(terceiro);
    // A worker that is not found gives an empty CPF, which skips the first check but not the
    // second.
    const std::string cpf = terc ? terc->cpf : std::string();
    if (!cpf.empty()) {
        TKPXF_MVAUTMGR automacao(db, this, false);
        automacao.Select_Terc(terceiro, mesPagamento, mesPagamento);
        if (!automacao.IsEmpty() && automacao.GetMODIFICADO_Bool())
            InconsistenciasCalc->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao, TDadosInconsOrgMV::TextoAlterados(cpf),
                                                             cpf, mesPagamento));
    }
    bool encontrou = false;
    for (const auto& v : TTerc_MVincMGR(db).Select_VincSemCalc(terceiro, mesServico)) {
        // A link is either to another self-employed code or, when that code is 0, to an employee
        // identified by number and company.
        const std::string descricao = v.terceiro != 0 ? " o autônomo " + std::to_string(v.terceiro)
                                                      : " o colaborador " + std::to_string(v.colaborador) + " da empresa " +
                                                            std::to_string(v.empresa);
        InconsistenciasCalc->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao,
                                                         "Múltiplo vínculo não encontrou valores para" + descricao +
                                                             " na competência " +
                                                             TReferencia_VEK(mesServico).GetParseToStr(FmtMonthYear) + ".",
                                                         cpf, mesPagamento));
        encontrou = true;
    }
    return encontrou;
}

// Calculates the service from the typed fields and tells whether the save may go on. On success
// FCalculo holds the result to be committed; on failure it is empty and the reasons are in
// InconsistenciasCalc.
bool TfrLancamentoServicoTerceiro::ExecuteCalcAtual() {
    // Entry on behalf of a caller succeeds with FCalculo still empty, which makes the later commit
    // and log steps skip themselves.
    if (FNaoCalcula) return true;
    // A repeated confirmation reuses the earlier outcome, success or failure, instead of
    // calculating twice.
    if (FCalculou) return FCalculo != nullptr;
    FCalculou = true;
    DbContext& db = Servico<DbContext>();
    FCalculo = TCalculo_Autonomo::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    TInconsistenciasCalc lista;
    // Nothing is stored during this run: a new service may have no code yet, and the result is
    // committed later by fcServicoBeforeApplyUpdates.
    FCalculo->pGravaCalculo(false);
    FCalculo->SetCalcLancamento(true);
    FCalculo->SetInconsistencia(lista);
    // The service is handed over in memory because the row in the database is still absent or
    // holds the old values.
    TLancamentoServico s;
    s.empresa = static_cast<int>(edCODEMP->ValorInteger());
    s.terceiro = static_cast<int>(edCODTER->ValorInteger());
    s.servico = edCODSERV->ValorInformado() ? static_cast<int>(edCODSERV->ValorInteger()) : 0;
    s.documento = std::string(Trim(edNRDOC->Text()));
    s.data = edDATASERV->GetData();
    s.hora = std::string(Trim(edHORASERV->Text()));
    s.pagamento = edDATAPAGSERV->GetData();
    s.valor = edVALORSERV->GetValor();
    s.centroCusto = edCODTPCC->ValorInformado() ? static_cast<int>(edCODTPCC->ValorInteger()) : 0;
    s.percentualIss = edPERCISS->GetValor();
    // Left unset when the field is empty, so that an absent date is not taken for a typed one.
    if (!edDATACONTABILIZACAO->IsEmpty()) s.contabilizacao = edDATACONTABILIZACAO->GetData();
    FCalculo->SetServicoMemoria(s);
    const std::string descricao = Descricao();
    try {
        TTabelasCalculo tabelas;
        TParCalculo par;
        par.wFiltraRescisoes = 3;
        par.wFiltraTransferencias = 3;
        par.wFiltraFerias = 1;
        par.wFiltraSituacoes = 1;
        par.wRecalcula = true;
        // Narrows the calculation to this worker, this service and the single day of the service.
        // The code is the same one given in s, 0 when the order is still empty.
        TSelecaoCalculo selecao = TSelecaoCalculo::DoColaborador(0, s.empresa, s.terceiro);
        selecao.servicos = std::vector<int64_t>{s.servico};
        FCalculo->Select_Calc(selecao.NoPeriodo(s.data, s.data), tabelas, par);
        if (!FCalculo->TemServico()) {
            FCalculo.reset();
            return false;
        }
        FCalculo->Execute();
        // The messages must be copied before the tests below, which look at the screen's list.
        CopiaInconsistencias(lista);
        const TResultadoAutonomo* r = FCalculo->GetResultado();
        // Debits and credits must add up to the same total: debits of 100.00 and 30.00 need
        // credits of 130.00, and 129.99 counts as a difference. A missing result is not reported
        // here, as it is refused further down.
        const bool desbalanceado = [&] {
            if (r == nullptr) return false;
            Currency debito, credito;
            for (const auto& l : r->lancamentos) {
                debito += l.debito;
                credito += l.credito;
            }
            return debito != credito;
        }();
        // Either case adds an error to the screen's list, so the final test discards the
        // calculation.
        if (lista.TemErros() || desbalanceado) {
            InconsistenciasCalc->Add_Erro("Diferença na contabilização do serviço." + descricao);
            FCalculo->ClearContabilizacao();
        }
        // These messages inform without refusing. A net of zero with items is informative; a net
        // of zero without items gives the attention message instead; a negative net without items
        // gives both.
        if (r != nullptr) {
            const bool temVerbas = !r->verbas.Itens().empty();
            if (r->liquido.Sign() < 0) InconsistenciasCalc->Add_Informativo("Valor do serviço ficou negativo." + descricao);
            if (r->liquido.IsZero() && temVerbas) InconsistenciasCalc->Add_Informativo("Valor do serviço ficou zerada." + descricao);
            if (r->liquido.Sign() <= 0 && !temVerbas) InconsistenciasCalc->Add_Atencao("Autônomo sem verbas associadas." + descricao);
            if (s.valor.Sign() <= 0) InconsistenciasCalc->Add_Atencao("Serviço sem valor informado." + descricao);
        }
        // The whole screen list is consulted, so an error added before this method ran would also
        // refuse. That is why fcServicoValidateOK clears the list first.
        if (InconsistenciasCalc->TemErros() || r == nullptr) {
            FCalculo.reset();
            return false;
        }
        return true;
    } catch (const std::exception& erro) {
        // An exception is turned into a listed error, so the user sees it with the other messages
        // and the confirmation is refused normally.
        InconsistenciasCalc->Add_Erro("Erro no cálculo (" + std::string(Trim(erro.what())) + ")." + descricao);
        FCalculo.reset();
        return false;
    }
}

// Decides whether the save may start; setting inconsistente refuses it. Cheap field checks come
// first and stop at the first problem, then the calculation, and last the question about an
// inactive worker, which is pointless if the calculation failed.
void TfrLancamentoServicoTerceiro::fcServicoValidateOK(TObject*, bool& inconsistente) {
    if (FDarfEmitido) {
        DlgInfOk(this, kDarfEmitido);
        inconsistente = true;
        return;
    }
    auto recusa = [&](TWinControl* campo, const std::string& texto) {
        DlgWarOk(this, texto);
        if (campo->CanFocus()) campo->SetFocus();
        inconsistente = true;
    };
    if (!SoDigitos(Trim(edNRDOC->Text()))) return recusa(edNRDOC, "O documento deve conter apenas números!");
    if (!edDATASERV->ValidaData()) return recusa(edDATASERV, "Data inválida!");
    // Must come after the date check above, since ExisteBloqueioCalc answers false for an invalid
    // date.
    if (ExisteBloqueioCalc()) {
        inconsistente = true;
        if (edDATASERV->CanFocus()) edDATASERV->SetFocus();
        return;
    }
    if (!HoraValida(Trim(edHORASERV->Text()))) return recusa(edHORASERV, "Hora do serviço inválida! Informe no formato HH:MM.");
    if (!edDATAPAGSERV->ValidaData()) return recusa(edDATAPAGSERV, "Data inválida!");
    if (edVALORSERV->GetValor().Sign() <= 0) return recusa(edVALORSERV, "O valor do serviço deve ser maior que zero!");
    // Refreshing the description doubles as a lookup: it answers false when the code is not
    // registered.
    if (!edCODCID->AtualizaDescricao()) return recusa(edCODCID, "Cidade não cadastrada!");
    if (edCODATVM->ValorInformado() && !edCODATVM->AtualizaDescricao())
        return recusa(edCODATVM, "Atividade municipal não cadastrada para a empresa!");

    InconsistenciasCalc->Clear();
    const bool fiscal = IntegracaoFiscal();
    const int terceiro = static_cast<int>(edCODTER->ValorInteger());
    const int competencia = edDATASERV->GetData().GetAnoMes();
    DbContext& db = Servico<DbContext>();
    // An unchanged stored row skips the calculation and its checks altogether.
    if (Inserindo() || fcServico->Alterado()) {
        // Starts as failed for an ordinary service, so the branches that only add an error also
        // refuse it. A fiscal row starts as accepted: an incomplete registration is then listed
        // without blocking the save.
        bool falhou = !fiscal;
        if (!TTercMGR(db).TemClasse(terceiro)) {
            InconsistenciasCalc->Add_Erro("Autônomo: " + Preenche(terceiro, 6) + " - " + edCODTER->Descricao() +
                                          "  com cadastro incompleto! Complete o cadastro para poder realizar o cálculo.");
        } else if (fiscal) {
            falhou = false;  // a fiscal row is stored as it came: its calculation is the fiscal module's
        } else if (EncontrouInconsOrganizacaoMV()) {
            InconsistenciasCalc->Add_Erro(Host().Usuario().nome + ", você não pode calcular o serviço: há múltiplos vínculos "
                                                                  "sem valores nesta competência.");
        } else {
            falhou = !ExecuteCalcAtual();
        }
        // This notice about the halved Sest and Senat rate depends on the worker's category and
        // the service month, and never refuses the save by itself.
        if (IsTransportCategory(TTerc_FgtsGpsMGR(db).Select_Calc(terceiro, competencia).categoria) &&
            SestSenatHalved(competencia))
            InconsistenciasCalc->Add_Atencao(kMP932);
        if (falhou) {
            inconsistente = true;
            // the next confirmation calculates again
            FCalculou = false;
            // Both are cleared together, otherwise ExecuteCalcAtual would repeat the failed answer
            // after the user corrects the fields.
            FCalculo.reset();
        }
        // The list is shown even when the save goes on, so warnings reach the user; only
        // inconsistente stops it.
        if (inconsistente || InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
        if (inconsistente) return;
    }
    if (Inserindo() && TLancamentoServicoMGR(db).TerceiroInativo(terceiro)) {
        const std::pair<int, int> chave{terceiro, competencia};
        // A "yes" is kept for this worker and month, so confirming again does not repeat the
        // question. Changing either one asks anew.
        if (FInativoRespondido != chave) {
            if (DlgConfSimNao(this, "O participante está inativo, deseja salvar este lançamento?") != mrYes) {
                FInativoRespondido.reset();
                inconsistente = true;
                // A refusal here comes after a successful calculation, which must be dropped so
                // that the next confirmation starts afresh.
                FCalculou = false;
                FCalculo.reset();
                return;
            }
            FInativoRespondido = chave;
        }
    }
}

// In the save's transaction: the final code, the plan and the type of the row, and the service's
// calculation under that code. A failure here refuses the save whole.
void TfrLancamentoServicoTerceiro::fcServicoBeforeApplyUpdates(TObject*) {
    const bool novo = Inserindo();
    const int empresa = static_cast<int>(edCODEMP->ValorInteger());
    const int terceiro = static_cast<int>(edCODTER->ValorInteger());
    servicos_->Edit();
    int codigo = servicos_->FN("BDCODSERV").IsNull() ? 0 : servicos_->FN("BDCODSERV").AsInteger();
    // An order already present in the row is kept; a code is generated only for a new row without
    // a positive one.
    if (novo && codigo <= 0) {
        codigo = TLancamentoServicoMGR(Servico<DbContext>()).GetChaveServicoTerc_Integracao(empresa, terceiro, 1);
        servicos_->FN("BDCODSERV").SetAsInteger(codigo);
    }
    const int plano = edCODTPCC->Plano();
    // The plan is written for a new or fiscal row, or when a cost centre is filled and the row has
    // no plan yet; otherwise the stored plan stays. A plan of 0 is stored as null, not as a
    // number.
    if (novo || IntegracaoFiscal() || (edCODTPCC->ValorInformado() && servicos_->FN("BDCODCENTRO").IsNull()))
        servicos_->FN("BDCODCENTRO").SetValue(plano > 0 ? DbValue(plano) : DbValue());
    // Written only on insertion, so that altering a fiscal row does not turn it into a typed one.
    if (novo) servicos_->FN("BDCODTIPO").SetAsInteger(TLancamentoServicoMGR::kTipoDigitado);
    servicos_->Post();
    // There is nothing to commit when the caller calculates by itself or the row is fiscal.
    if (FCalculo == nullptr) return;
    // The calculation may have run under code 0, so it must receive the final code before it is
    // committed.
    FCalculo->DefineCodigoServico(codigo);
    // Sharing the row's pending transaction keeps the service and its calculation from being
    // stored one without the other.
    FCalculo->CommitCalculo(UnitOfWork::TransacaoPendente(*servicos_));
}

void TfrLancamentoServicoTerceiro::fcServicoLogGravacao(TObject*, std::vector<SqlCommand>& log) {
    // The extra log entry is about the calculation, so a save without one adds nothing.
    if (FCalculo == nullptr) return;
    FLogEvent->InicializaVariaveis(true);
    FLogEvent->SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInteger());
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->AddAcao(std::vector<std::string>{"Cálculo de autônomo no lançamento",
                                                "Autônomo(s): " + std::to_string(edCODTER->ValorInteger())});
    // The command is added to the save's own list instead of being run here. FLogEvent is reused
    // between saves, hence the reset both before filling it and after.
    log.push_back(FLogEvent->ComandoLogger());
    FLogEvent->InicializaVariaveis(true);
}

// The save stood: one use of the feature counted, and the eSocial told of the taker served.
void TfrLancamentoServicoTerceiro::fcServicoAfterConfirmation(TObject*) {
    // The calculation has been committed by now; it is released and the mark cleared so that the
    // next service cannot reuse it.
    if (FCalculo) FCalculo->FreeCalc();
    FCalculo.reset();
    FCalculou = false;
    lbTipoLan->SetCaption("");
    TResourceCountVEK::Increment(*this, kRecursoServicoAutonomo, kSistemaFolhaServico);
    // The events concern the taker, so without a cost centre there is none to report.
    if (!edCODTPCC->ValorInformado()) return;
    const int empresa = static_cast<int>(edCODEMP->ValorInteger());
    const int plano = edCODTPCC->Plano();
    const int tomador = static_cast<int>(edCODTPCC->ValorInteger());
    InconsistenciasCalc->Clear();
    const TLancamentoServicoMGR servicos(Servico<DbContext>());
    // The two events use different dates: this one takes the service date, the next one the
    // payment date. Both write to the same list, shown once at the end.
    servicos.GeraEventoLotacao(this, empresa, plano, tomador, edDATASERV->GetData(), *InconsistenciasCalc);
    servicos.GeraEventoEstab(this, empresa, plano, tomador, edDATAPAGSERV->GetData(), *InconsistenciasCalc);
    InconsistenciasCalc->Execute();
}

void TfrLancamentoServicoTerceiro::fcServicoBeforeDelete(TObject*) {
    const int empresa = static_cast<int>(edCODEMP->ValorInteger());
    const int terceiro = static_cast<int>(edCODTER->ValorInteger());
    const int servico = static_cast<int>(edCODSERV->ValorInteger());
    bool liberado = false;
    // An empty reason means the deletion may go on. The variable liberado is handed to this check
    // and then passed on to ExcluiCalculo.
    const std::string motivo = TExclusaoServicoTerceiro::MotivoNaoExclui(*this, empresa, terceiro, servico, liberado);
    if (!motivo.empty()) {
        if (motivo == TExclusaoServicoTerceiro::kIntegracaoFiscal)
            DlgWarOk(this, motivo);
        else
            DlgInfOk(this, motivo);
        // Interrupts the deletion by exception, so the calculation below is not touched when there
        // is a reason to refuse.
        Abort();
    }
    FInativoRespondido.reset();
    InconsistenciasCalc->Clear();
    // Runs in the pending transaction of the row's deletion, so the calculation and the service go
    // together.
    TExclusaoServicoTerceiro::ExcluiCalculo(*this, UnitOfWork::TransacaoPendente(*servicos_), empresa, terceiro, servico,
                                            liberado, *InconsistenciasCalc);
}

}  // namespace pm
