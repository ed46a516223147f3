/*
 * Holds what the invoice forms share: the common fields, the binding of a manager and the checks
 * on origin kind and company. A derived form hands its manager to SetGerenciador, which must
 * happen before FormShow, as that method and the kind checks test the pointer stored there.
 * TipoLancamento and Inserindo read the container's state, and the label, the locks and the
 * refusal to delete rest on them. GravaPlanoETipo is meant for the moment of the save, when the
 * manager already holds the row.
 */
#include "entries/TfrLancamentoPadraoNF.h"

#include "entries/TConsultaNotasFiscais.h"
#include "entries/TEdit_NumeroNF.h"
#include "entries/TEdit_TomadorNF.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrLancamentoPadraoNF::TfrLancamentoPadraoNF(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento padrão de notas fiscais");
    fcNotaFiscal = Add<TFieldsContainerFolha>("fcNotaFiscal");
    Campo(*fcNotaFiscal, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetAceitaZero(false);
    Campo(*fcNotaFiscal, "BDCHAVE", lbCHAVE, "Chave:", edCHAVE, "edCHAVE").SetChave().SetNovoCodigo();
    edCHAVE->SetMaxLength(6);
    edCHAVE->AddMasterEdit(edCODEMP);
    edCHAVE->SetValidaCodigo(false);
    // Zero has to be accepted by the field, or ChaveZeroNovoRegistro would not get to see it.
    edCHAVE->SetAceitaZero(true);
    Campo(*fcNotaFiscal, "BDREFNF", lbREFNF, "Competência:", edREFNF, "edREFNF").SetCompetencia();
    Campo(*fcNotaFiscal, "BDNOTAFISCAL", lbNotaFiscal, "Nota fiscal:", edNotaFiscal, "edNotaFiscal");
    Campo(*fcNotaFiscal, "BDCODTPCC", lbCODTPCC, "Centro de custo:", edCODTPCC, "edCODTPCC");
    // The cost centre depends on both the company and the competence, so it reads these two
    // controls.
    edCODTPCC->SetEmpresa(edCODEMP, edREFNF);
    Campo(*fcNotaFiscal, "BDDATAEMINF", lbDATAEMINF, "Data emissão:", edDATAEMINF, "edDATAEMINF");
    Campo(*fcNotaFiscal, "BDVALNF", lbVALNF, "Valor da nota:", edVALNF, "edVALNF");
    edVALNF->SetDigitos(8);
    edVALNF->SetDecimais(2);
    edVALNF->SetAceitaNegativo(false);
    lbTipoLan = Add<TLabel>("lbTipoLan");
    lbTipoLan->Hide();
    fcNotaFiscal->AfterInsert = Method(this, &TfrLancamentoPadraoNF::fcNotaFiscalAfterInsert);
}

void TfrLancamentoPadraoNF::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    if (FLancamentoPadraoNFDAO != nullptr) {
        IniciaEmpresaDaSessao(*edCODEMP);
        return;
    }
    for (const auto& campo : fcNotaFiscal->Campos())
        if (TControl* controle = campo->Controle()) controle->SetEnabled(false);
}

void TfrLancamentoPadraoNF::SetGerenciador(std::unique_ptr<TLancamentoPadraoNFRHMGR> dao, const std::string& consulta) {
    // Possui takes the ownership and gives back the plain pointer the other methods use.
    FLancamentoPadraoNFDAO = Possui(std::move(dao));
    SetFieldsContainer(*FLancamentoPadraoNFDAO, *fcNotaFiscal);
    fcNotaFiscal->SetSearch(consulta);
    fcNotaFiscal->SetSearchMaster("TfrConsultaEmpresas");
}

void TfrLancamentoPadraoNF::ChaveZeroNovoRegistro(TFieldsContainer& container, const TEdit_Codigo_Padrao& chave,
                                                  bool& emCurso) {
    // The empty text is tested before the number, so that a blank key is not taken for a typed 0;
    // a key such as 15 also returns here.
    if (emCurso || chave.Valor().empty() || chave.ValorInteger() != 0) return;
    emCurso = true;
    // The destructor clears the flag even when Novo leaves by an exception; otherwise a later key
    // of 0 would be ignored.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{emCurso};
    container.Novo();
}

void TfrLancamentoPadraoNF::fcNotaFiscalAfterInsert(TObject*) { ChaveZeroNovoRegistro(*fcNotaFiscal, *edCHAVE, novaChave_); }

bool TfrLancamentoPadraoNF::EmpresaRetemINSS() const {
    if (!edCODEMP->ValorInformado()) return false;
    return TConsultaNotasFiscais::EmpresaRetemINSS(Servico<DbContext>(), static_cast<int>(edCODEMP->ValorInteger()));
}

int TfrLancamentoPadraoNF::PlanoEmpresa() const { return edCODTPCC->Plano(); }

// Only a record being altered has a kind to tell. During an insert the answer is 0, whatever the
// manager holds.
int TfrLancamentoPadraoNF::TipoLancamento() const {
    if (FLancamentoPadraoNFDAO == nullptr || fcNotaFiscal->Estado() != TEstadoRegistro::Alteracao) return 0;
    return FLancamentoPadraoNFDAO->GetTIPOLAN();
}

bool TfrLancamentoPadraoNF::Inserindo() const { return fcNotaFiscal->Estado() == TEstadoRegistro::Inclusao; }

std::string TfrLancamentoPadraoNF::MensagemNaoExclui(int tipo) {
    return "Este registro não pode ser excluído por se tratar de um lançamento de \"" + NomeTipoLancamentoNF(tipo) + "\".";
}

// With `acima` 1, a kind of 100 shows its name, while 0 and 1 hide the label and empty its
// caption.
void TfrLancamentoPadraoNF::MostraTipo(int acima) {
    const int tipo = TipoLancamento();
    lbTipoLan->SetVisible(tipo > acima);
    lbTipoLan->SetCaption(tipo > acima ? NomeTipoLancamentoNF(tipo) : std::string());
}

void TfrLancamentoPadraoNF::GravaPlanoETipo(DbValue plano, bool gravaTipo) {
    TLancamentoPadraoNFRHMGR& dao = *FLancamentoPadraoNFDAO;
    // Read from the manager and not through TipoLancamento, which answers 0 while a new entry is
    // being saved.
    const int tipo = dao.GetTIPOLAN();
    dao.Edit();
    dao.FN("BDCODCENTRO").SetValue(plano);
    // The kind is rewritten only when the stored one counts as typed, so an integration's mark
    // survives a change of cost centre.
    if (gravaTipo && TTipoLancamentoNF::Digitado(tipo)) dao.FN("BDTIPOLAN").SetAsInteger(TTiposLancamentos::getCodigoTipoLancamento(0));
    dao.Post();
}

// The origin kind is checked first, so an integration's entry is refused with its kind named even
// when the company's rule would refuse it too. Abort leaves the handler and stops the deletion.
void TfrLancamentoPadraoNF::RecusaExclusaoProtegida() {
    const int tipo = TipoLancamento();
    if (TTipoLancamentoNF::Integrado(tipo)) {
        DlgInfOk(this, MensagemNaoExclui(tipo));
        Abort();
    }
    if (EmpresaRetemINSS()) {
        DlgInfOk(this, "Esse registro só pode ser excluído na Escrita Fiscal!");
        Abort();
    }
}

}  // namespace pm
