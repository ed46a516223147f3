/*
 * Records the pay items (verbas) of one intermittent contract, each with a reference and a value,
 * keyed by company, employee, contract and verba. Leaving the contract field loads a read-only
 * summary of it into the panels, and leaving the verba field checks that it may be used here. When
 * a calculation opens the screen, SetListaObj fills and locks the company and employee and sets
 * doCalculo_, which also locks the contract once the user reaches the verba. Saves and deletes
 * raise alterou_.
 */
#include "entries/TfrLancamentoVerbasContrato.h"

#include <algorithm>

#include "entries/VerbaDoLancamento.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TPLA_TCONTRATOMGR.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {

TfrLancamentoVerbasContrato::TfrLancamentoVerbasContrato(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Planilha de lançamento para intermitentes");
    fcVerbasContrato = Add<TFieldsContainerFolha>("fcVerbasContrato");
    Campo(*fcVerbasContrato, "BDCODEMP", lbCodEmp, "* Empresa:", edCodEmp, "edCodEmp").SetChave().SetObrigatorio();
    edCodEmp->SetPesquisaEmpresas();
    Campo(*fcVerbasContrato, "BDCODCOL", lbCodCol, "* Colaborador:", edCodCol, "edCodCol").SetChave().SetObrigatorio();
    edCodCol->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCodCol->SetMasterEdit(edCodEmp);
    Campo(*fcVerbasContrato, "BDCODCONTTI", lbCodCont, "* Contrato:", edCodCont, "edCodCont").SetChave().SetObrigatorio();
    edCodCont->SetPesquisa("KPX_EMP_TINTERMITENTE", "BDCODCONTTI", "BDCOMUNICCONVTI");
    // A contract code is searched within both the company and the employee, so those edits have to
    // be created first.
    edCodCont->AddMasterEdit(edCodEmp);
    edCodCont->AddMasterEdit(edCodCol);
    edCodCont->OnExit = [this](TObject*) { CarregaPanel(); };
    Campo(*fcVerbasContrato, "BDCODVER", lbCodVer, "* Verba:", edCodVer, "edCodVer").SetChave().SetObrigatorio();
    // Only verbas, references and values change on a screen opened from a calculation.
    edCodVer->OnEnter = [this](TObject*) {
        // SetListaObj leaves the contract open so it can still be chosen; it closes only here,
        // when the user moves on to the verba.
        if (!doCalculo_) return;
        edCodCont->SetEnabled(false);
        lbCodCont->SetEnabled(false);
    };
    edCodVer->OnExit = [this](TObject*) {
        // Moving back up skips the check, so a wrong verba does not trap the user in the field.
        if (edCodVer->GetExitAcima()) return;
        if (!AceitaVerbaDoLancamento(*this, *edCodVer, false)) Abort();
    };
    Campo(*fcVerbasContrato, "BDREFLANC", lbReferencia, "Referência:", edReferencia, "edReferencia");
    edReferencia->SetDecimais(2);
    // The reference edit depends on the company and the verba, which is why it is linked after
    // both exist.
    edReferencia->SetVinculo(edCodEmp, nullptr, edCodVer);
    Campo(*fcVerbasContrato, "BDVALLANC", lbValor, "Valor:", edValor, "edValor");
    edValor->SetDigitos(13);
    edValor->SetDecimais(2);
    edValor->SetAceitaNegativo(false);
    gbContrato = Add<TGroupBox>("gbContrato");
    gbContrato->SetCaption(" Informações do contrato");
    // Holds the address of each member pointer, so the loop can create the panel and store it in
    // the member CarregaPanel later uses.
    struct Painel {
        TPanel** panel;
        const char* nome;
        const char* legenda;
    };
    for (const Painel& p : {Painel{&pnDataConv, "pnDataConv", "Data convocação:"}, Painel{&pnHoraConv, "pnHoraConv", "Hora:"},
                            Painel{&pnDescricao, "pnDescricao", "Descrição:"}, Painel{&pnDataIni, "pnDataIni", "Data inicial:"},
                            Painel{&pnDataFim, "pnDataFim", "Data final:"}}) {
        // Skips the "pn" prefix to name the label after its panel: "pnDataConv" gives
        // "lbDataConv".
        Add<TLabel>(std::string("lb") + (p.nome + 2), gbContrato)->SetCaption(p.legenda);
        *p.panel = Add<TPanel>(p.nome, gbContrato);
    }
    // Only a row typed here is marked as this module's: one another module placed keeps its type.
    fcVerbasContrato->BeforeApplyUpdates = [this](TObject*) {
        if (fcVerbasContrato->Estado() != TEstadoRegistro::Inclusao) return;
        // The type is not a field on screen, so it is written straight to the row, between Edit
        // and Post, before the updates are applied and in time to be stored with them.
        lancamentos_->Edit();
        lancamentos_->FN("BDCODTIPO").SetAsInteger(TKPX_BASE_TPLA_TCONTRATOMGR::kTipoDigitado);
        lancamentos_->Post();
    };
    // Raised after the write and not before, so a save that is refused does not count as a change.
    fcVerbasContrato->AfterApplyUpdates = [this](TObject*) { alterou_ = true; };
    fcVerbasContrato->AfterDelete = [this](TObject*) { alterou_ = true; };
}

void TfrLancamentoVerbasContrato::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // Must run before SetListaObj or any exit from the contract field, since CarregaPanel queries
    // this manager once the key is complete.
    lancamentos_ = Possui(TKPX_BASE_TPLA_TCONTRATOMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*lancamentos_, *fcVerbasContrato);
    fcVerbasContrato->SetSearchWithOwner("TfrConsultaVerbasContratoIntermitente", edCodVer);
}

void TfrLancamentoVerbasContrato::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    // The values are taken only from a list of exactly three items: company, employee and
    // contract. The locking below happens with any list.
    if (lista.Count() == 3) {
        if (auto* empresa = lista.As<TEdit_Codigo_Search_VEK>(0); empresa != nullptr && empresa->ValorInformado()) {
            // Company first, then employee, then contract, because each search depends on the ones
            // before it.
            edCodEmp->Vale(empresa->ValorInteger());
            edCodEmp->AtualizaDescricao();
        }
        if (auto* colaborador = lista.As<TEdit_Codigo_Search_VEK>(1); colaborador != nullptr && colaborador->ValorInformado()) {
            edCodCol->Vale(colaborador->ValorInteger());
            edCodCol->AtualizaDescricao();
        }
        if (auto* contrato = lista.As<TString_Padrao_VEK>(2)) {
            const std::string texto(Trim(contrato->GetValor()));
            // The digits are checked before std::stoll, which would read "12a" as 12 and throw on
            // text without a number. So "007" gives 7, while "12a", "0" and blanks leave the
            // contract for the user to choose.
            if (!texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                std::stoll(texto) > 0) {
                edCodCont->Vale(std::stoll(texto));
                edCodCont->AtualizaDescricao();
            }
        }
    }
    for (TControl* c : std::initializer_list<TControl*>{edCodEmp, lbCodEmp, edCodCol, lbCodCol}) c->SetEnabled(false);
    doCalculo_ = true;
    // Fills the panels at once for a contract received in the list, without waiting for the field
    // to be left.
    CarregaPanel();
    if (edCodCont->CanFocus()) edCodCont->SetFocus();
}

void TfrLancamentoVerbasContrato::CarregaPanel() {
    // Starts from a default value and is queried only with the full key, so an incomplete key
    // replaces the previous contract's details instead of leaving them on screen.
    TKPX_BASE_TPLA_TCONTRATOMGR::TPainelContrato painel;
    if (edCodEmp->ValorInformado() && edCodCol->ValorInformado() && edCodCont->ValorInformado())
        painel = lancamentos_->SetDadosPanel(static_cast<int>(edCodEmp->ValorInteger()), static_cast<int>(edCodCol->ValorInteger()),
                                             static_cast<int>(edCodCont->ValorInteger()));
    pnDataConv->SetCaption(painel.convocacao);
    pnHoraConv->SetCaption(painel.hora);
    pnDescricao->SetCaption(painel.descricao);
    pnDataIni->SetCaption(painel.inicio);
    pnDataFim->SetCaption(painel.fim);
}

}  // namespace pm
