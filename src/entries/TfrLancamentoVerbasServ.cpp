/*
 * Builds the form on which verbas are typed against one service of a self-employed contributor.
 * The constructor wires the edits: leaving the contributor launches the services due, leaving the
 * service fills the information panels, leaving the verba checks it. FormCreate creates the
 * manager verbas_, which CarregaPanel reads from, so it must run before SetListaObj fixes a full
 * header. Saves and deletes set alterou_, which the opener can ask for through Alterou().
 */
#include "entries/TfrLancamentoVerbasServ.h"

#include "entries/VerbaDoLancamento.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoVerbasServicosMGR.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrLancamentoVerbasServ::TfrLancamentoVerbasServ(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Planilha de lançamento para autônomos");
    fcVerbasServ = Add<TFieldsContainerFolha>("fcVerbasServ");
    Campo(*fcVerbasServ, "BDCODEMP", lbCODEMP, "Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcVerbasServ, "BDCODTER", lbCODTER, "Autônomo:", edCODTER, "edCODTER").SetChave().SetObrigatorio();
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    // the services due from recurring services exist before one is chosen
    edCODTER->OnExit = [this](TObject*) {
        // Launching needs both codes, so nothing is launched while either one is blank.
        if (!edCODEMP->ValorInformado() || !edCODTER->ValorInformado()) return;
        TLancamentoServicoPeriodoMGR(Servico<DbContext>(), Host().GetRefMicro())
            .LancaServicos(static_cast<int>(edCODEMP->ValorInteger()), static_cast<int>(edCODTER->ValorInteger()), 0, {}, {});
    };
    Campo(*fcVerbasServ, "BDCODSERV", lbCODSERV, "Serviço:", edCODSERV, "edCODSERV").SetChave().SetObrigatorio();
    edCODSERV->SetPesquisa("KPX_BASE_TSERVTERC", "BDCODSERV", "BDNRDOC");
    // A service is looked up under company and contributor, so both must be filled before its code
    // means anything.
    edCODSERV->AddMasterEdit(edCODEMP);
    edCODSERV->AddMasterEdit(edCODTER);
    edCODSERV->SetConsulta("TfrConsultaVerbasServico");
    // Called on each exit, even with the service emptied, so that the panels do not go on showing
    // the previous one.
    edCODSERV->OnExit = [this](TObject*) { CarregaPanel(); };
    Campo(*fcVerbasServ, "BDCODVER", lbCODVER, "Verba:", edCODVER, "edCODVER").SetChave().SetObrigatorio();
    edCODVER->OnExit = [this](TObject*) {
        // With GetExitAcima() true the check is skipped, so the user can leave the edit without an
        // accepted verba; otherwise Abort stops the exit.
        if (edCODVER->GetExitAcima()) return;
        if (!AceitaVerbaDoLancamento(*this, *edCODVER, true)) Abort();
    };
    Campo(*fcVerbasServ, "BDREFERENCIA", lbREFERENCIA, "Referência:", edREFERENCIA, "edREFERENCIA");
    edREFERENCIA->SetDecimais(2);
    // The middle argument is the competence edit on the history screen; this form has none, hence
    // the null.
    edREFERENCIA->SetVinculo(edCODEMP, nullptr, edCODVER);
    Campo(*fcVerbasServ, "BDVALOR", lbVALOR, "Valor:", edVALOR, "edVALOR");
    edVALOR->SetDigitos(13);
    edVALOR->SetDecimais(2);
    gbServico = Add<TGroupBox>("gbServico");
    gbServico->SetCaption(" Informações do serviço ");
    // Holds the address of the member pointer, so the loop below can store each new panel in its
    // own field.
    struct Painel {
        TPanel** panel;
        const char* nome;
        const char* legenda;
    };
    for (const Painel& p : {Painel{&pnDataServ, "pnDataServ", "Data do serviço:"}, Painel{&pnHoraServ, "pnHoraServ", "Hora:"},
                            Painel{&pnDataPagServ, "pnDataPagServ", "Data de pagamento:"},
                            Painel{&pnTipoServ, "pnTipoServ", "Tipo do serviço:"},
                            Painel{&pnCentro, "pnCentro", "Centro de custo:"}}) {
        // Adding 2 skips the "pn" prefix, so "pnDataServ" gives a label named "lbDataServ". A new
        // entry must keep a two-letter prefix. The labels are not kept in members.
        Add<TLabel>(std::string("lb") + (p.nome + 2), gbServico)->SetCaption(p.legenda);
        *p.panel = Add<TPanel>(p.nome, gbServico);
    }
    // Set once the change is applied and not reset in this class: one save or delete marks the
    // form as changed for as long as it lives.
    fcVerbasServ->AfterApplyUpdates = [this](TObject*) { alterou_ = true; };
    fcVerbasServ->AfterDelete = [this](TObject*) { alterou_ = true; };
}

void TfrLancamentoVerbasServ::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    verbas_ = Possui(TLancamentoVerbasServicosMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*verbas_, *fcVerbasServ);
    fcVerbasServ->SetSearchWithOwner("TfrConsultaVerbasServico", edCODSERV);
}

void TfrLancamentoVerbasServ::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    // Only a list of exactly three objects fixes the header. With another count, or without a
    // filled company and contributor, the edits stay open for typing.
    if (lista.Count() != 3) return;
    auto* empresa = lista.As<TEdit_Codigo_Search_VEK>(0);
    auto* terceiro = lista.As<TEdit_Codigo_Search_VEK>(1);
    if (empresa == nullptr || terceiro == nullptr || !empresa->ValorInformado() || !terceiro->ValorInformado()) return;
    // Company and contributor are set before the service because they are its master edits, and
    // its description is looked up under them.
    edCODEMP->Vale(empresa->ValorInteger());
    edCODEMP->AtualizaDescricao();
    edCODTER->Vale(terceiro->ValorInteger());
    edCODTER->AtualizaDescricao();
    // The third object may be absent or blank; the service then stays editable while company and
    // contributor are locked.
    if (auto* servico = lista.As<TEdit_Codigo_Search_VEK>(2); servico != nullptr && servico->ValorInformado()) {
        edCODSERV->Vale(servico->ValorInteger());
        edCODSERV->AtualizaDescricao();
        for (TControl* c : std::initializer_list<TControl*>{edCODSERV, lbCODSERV}) c->SetEnabled(false);
    }
    for (TControl* c : std::initializer_list<TControl*>{edCODEMP, lbCODEMP, edCODTER, lbCODTER}) c->SetEnabled(false);
    // Called directly because the other trigger is leaving edCODSERV, which may just have been
    // disabled.
    CarregaPanel();
}

void TfrLancamentoVerbasServ::CarregaPanel() {
    // Stays at its defaults while any of the three codes is missing. The five captions are
    // assigned even then, replacing those of the service shown before.
    TLancamentoVerbasServicosMGR::TPainelServico painel;
    if (edCODEMP->ValorInformado() && edCODTER->ValorInformado() && edCODSERV->ValorInformado())
        painel = verbas_->CarregaPanel(static_cast<int>(edCODEMP->ValorInteger()), static_cast<int>(edCODTER->ValorInteger()),
                                       static_cast<int>(edCODSERV->ValorInteger()));
    pnDataServ->SetCaption(painel.data);
    pnHoraServ->SetCaption(painel.hora);
    pnDataPagServ->SetCaption(painel.pagamento);
    pnTipoServ->SetCaption(painel.tipo);
    pnCentro->SetCaption(painel.centro);
}

}  // namespace pm
