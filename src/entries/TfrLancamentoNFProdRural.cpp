/*
 * Enters invoices of purchases from rural producers, with the INSS, SENAR and GILRAT rates that go
 * with the kind of acquisition. Leaving the producer field suggests a kind for a new entry and
 * decides whether number and issue date are required; leaving the kind field then fills in the
 * rates. Entries that came from the fiscal books are shown locked: TipoLancamento recognises them,
 * and validation and deletion refuse them. Both managers are made in FormCreate, notas_ for the
 * record and mp932_ for asking whether the SENAR reduction applies, so it must run before any of
 * the handlers.
 */
#include "entries/TfrLancamentoNFProdRural.h"

#include "entries/TConsultaNotasFiscais.h"
#include "entries/TEdit_NumeroNF.h"
#include "entries/TfrLancamentoPadraoNF.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TKPXF_BASE_TEMPMP932MGR.h"
#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr int kRecursoNFProdRural = 19;
constexpr int kSistemaFolhaProdRural = 2;
// An entry with this type belongs to the fiscal books; it is what locks the fields and makes
// saving and deleting refuse.
constexpr int kTipoEscritaFiscal = 100;
// The kinds of acquisition whose SENAR the MP 932/2020 halved.
constexpr int kAquisicoesMP932[] = {1, 2, 4, 5};
constexpr const char* kAvisoMP932 =
    "Conforme MP 932/2020, publicada em 31/03/2020 a alíquota de Senar terá uma redução de 50%  no período de 01/04/2020 "
    "até\u00a030/06/2020.";
constexpr const char* kAvisoIndicativo =
    "Atenção: produtor rural com o tipo de indicativo de aquisição \"0 - não informado\" em seu cadastro e nesta "
    "situação será informado automaticamente o indicativo 1, 2 ou 3 no evento S-1250 Aquisição de produção rural do "
    "eSocial. Informe o indicativo no cadastro do participante/contratantes!";

}  // namespace

TfrLancamentoNFProdRural::TfrLancamentoNFProdRural(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de notas fiscais de produtores rurais");
    fcNotaFiscal = Add<TFieldsContainerFolha>("fcNotaFiscal");
    Campo(*fcNotaFiscal, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetAceitaZero(false);
    Campo(*fcNotaFiscal, "BDCHAVE", lbCHAVE, "Chave:", edCHAVE, "edCHAVE").SetChave().SetNovoCodigo();
    edCHAVE->SetMaxLength(6);
    // The key is looked up within the company, so the company field acts as its master.
    edCHAVE->AddMasterEdit(edCODEMP);
    edCHAVE->SetValidaCodigo(false);
    Campo(*fcNotaFiscal, "BDREFNF", lbREFNF, "* Competência:", edREFNF, "edREFNF").SetCompetencia().SetObrigatorio();
    Campo(*fcNotaFiscal, "BDCODTER", lbCODTER, "Produtor rural:", edCODTER, "edCODTER");
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    Campo(*fcNotaFiscal, "BDSERIENF", lbSERIENF, "Série:", edSERIENF, "edSERIENF");
    Campo(*fcNotaFiscal, "BDNOTAFISCAL", lbNotaFiscal, "Nota fiscal:", edNotaFiscal, "edNotaFiscal");
    Campo(*fcNotaFiscal, "BDEMISSAONF", lbEMISSAONF, "* Data emissão:", dtEMISSAONF, "dtEMISSAONF");
    Campo(*fcNotaFiscal, "BDVALNF", lbVALNF, "* Valor da nota:", edVALNF, "edVALNF").SetObrigatorio();
    edVALNF->SetDigitos(8);
    edVALNF->SetDecimais(2);
    Campo(*fcNotaFiscal, "BDCODAQUIRUR", lbCODAQUIRUR, "Aquisição de produtor rural:", cbCODAQUIRUR, "cbCODAQUIRUR");
    gbImpostos = Add<TGroupBox>("gbImpostos");
    gbImpostos->SetCaption("Impostos");
    Campo(*fcNotaFiscal, "BDPERCFPASNF", lbPERCFPASNF, "INSS (%):", edPERCFPASNF, "edPERCFPASNF", gbImpostos);
    edPERCFPASNF->SetDigitos(3);
    edPERCFPASNF->SetDecimais(2);
    // Four places instead of the two of the other rates, because a halved rate may need them: 0.25
    // becomes 0.125.
    Campo(*fcNotaFiscal, "BDPERCTERC", lbPERCTERC, "Senar (%):", edPERCTERC, "edPERCTERC", gbImpostos).SetDecimais(4);
    edPERCTERC->SetDigitos(3);
    edPERCTERC->SetDecimais(4);
    Campo(*fcNotaFiscal, "BDPERCRAT", lbPERCRAT, "Gilrat (%):", edPERCRAT, "edPERCRAT", gbImpostos);
    edPERCRAT->SetDigitos(3);
    edPERCRAT->SetDecimais(2);
    lbTipoLan = Add<TLabel>("lbTipoLan");
    // Shown by fcNotaFiscalAfterLoadFields for an entry of the fiscal books, and hidden again on a
    // new record.
    lbTipoLan->Hide();
    lbInfoIndicativo = Add<TLabel>("lbInfoIndicativo");
    lbInfoIndicativo->SetCaption(kAvisoIndicativo);
    lbInfoIndicativo->Hide();
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    edCODTER->OnExit = Method(this, &TfrLancamentoNFProdRural::edCODTERExit);
    cbCODAQUIRUR->OnExit = Method(this, &TfrLancamentoNFProdRural::cbCODAQUIRURExit);
    fcNotaFiscal->AfterInsert = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalAfterInsert);
    fcNotaFiscal->AfterLoadFields = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalAfterLoadFields);
    fcNotaFiscal->OnValidateOK = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalValidateOK);
    fcNotaFiscal->BeforeApplyUpdates = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalBeforeApplyUpdates);
    fcNotaFiscal->AfterConfirmation = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalAfterConfirmation);
    fcNotaFiscal->BeforeDelete = Method(this, &TfrLancamentoNFProdRural::fcNotaFiscalBeforeDelete);
}

void TfrLancamentoNFProdRural::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    notas_ = Possui(TLancamentoNFProdRuralMGR::CreateMgr(db, this, true));
    mp932_ = Possui(TKPXF_BASE_TEMPMP932MGR::CreateMgr(db, this, false));
    SetFieldsContainer(*notas_, *fcNotaFiscal);
    fcNotaFiscal->SetSearch("TfrConsultaLancamentoNFProdRural");
    fcNotaFiscal->SetSearchMaster("TfrConsultaEmpresas");
    // The kinds of acquisition as "code - description", by code; the field stores the code.
    std::vector<DbValue> codigos;
    // Text and code are added in the same pass, so a position in the combo and the same position
    // in codigos mean the same kind. Adding to one alone would make the field store the wrong
    // code.
    for (const auto& [codigo, descricao] : TConsultaNotasFiscais::AquisicoesRurais(db)) {
        cbCODAQUIRUR->Items().Add(std::to_string(codigo) + " - " + descricao);
        codigos.emplace_back(codigo);
    }
    fcNotaFiscal->Campo("BDCODAQUIRUR")->SetValores(std::move(codigos));
}

// Null gives -1 because 0 is a kind of its own, the one that switches GILRAT off.
int TfrLancamentoNFProdRural::Aquisicao() const {
    const DbValue valor = fcNotaFiscal->Campo("BDCODAQUIRUR")->Valor();
    return valor.IsNull() ? -1 : valor.AsInt32();
}

// While the competence is still empty, the host's reference stands in, so a producer's kind can be
// looked up before the month is typed.
int TfrLancamentoNFProdRural::Competencia() const {
    const int referencia = edREFNF->GetData_AnoMesBD();
    return referencia != 0 ? referencia : Host().GetRefMicro();
}

int TfrLancamentoNFProdRural::TipoLancamento() const {
    // The type is read from the manager's row, which speaks for the entry on screen when an
    // existing record is being edited; in other states, or with a null type, the answer is 0 and
    // nothing is locked.
    if (fcNotaFiscal->Estado() != TEstadoRegistro::Alteracao || notas_->FN("BDTIPOLAN").IsNull()) return 0;
    return notas_->FN("BDTIPOLAN").AsInteger();
}

// Key fields are left out, so that another record can still be called up while a locked one is
// shown.
void TfrLancamentoNFProdRural::HabilitaCampos(bool habilita) {
    for (const auto& campo : fcNotaFiscal->Campos())
        if (!campo->Chave() && campo->Controle() != nullptr) campo->Controle()->SetEnabled(habilita);
    // Comes after the loop, which has just enabled the rate along with the rest, and AplicaGilrat
    // also reads the new state of edVALNF.
    AplicaGilrat();
}

// A producer's registration number of 14 characters is a CNPJ: the invoice's number and issue
// date are then required; a CPF's invoice may go without them.
void TfrLancamentoNFProdRural::AplicaObrigatorios() {
    if (!edCODTER->ValorInformado()) return;
    notas_->SetCompentencia(edREFNF->GetData_AnoMesBD());
    // The length of the registration number tells the two cases apart: 14 characters make number
    // and date required, while the 11 of a CPF leave them optional.
    const bool cnpj = TLancamentoNFProdRuralMGR::NumeroInscricaoProdutor(Servico<DbContext>(), edCODTER->ValorInteger()).size() == 14;
    fcNotaFiscal->Campo("BDNOTAFISCAL")->SetObrigatorio(cnpj);
    fcNotaFiscal->Campo("BDEMISSAONF")->SetObrigatorio(cnpj);
    lbNotaFiscal->SetCaption(cnpj ? "* Nota fiscal:" : "Nota fiscal:");
    dtEMISSAONF->SetAceitaVazio(!cnpj);
}

void TfrLancamentoNFProdRural::AplicaGilrat() {
    // edVALNF stands for the whole record here: if it is disabled the record is locked, and the
    // rate must not be opened again. A kind not yet chosen (-1) leaves the rate available.
    const bool comGilrat = Aquisicao() != 0 && edVALNF->Enabled();
    lbPERCRAT->SetEnabled(comGilrat);
    edPERCRAT->SetEnabled(comGilrat);
    // A disabled rate would still be saved, so kind 0 also resets it to zero.
    if (Aquisicao() == 0) edPERCRAT->SetValor(Currency());
}

void TfrLancamentoNFProdRural::edCODTERExit(TObject*) {
    if (edCODTER->GetExitAcima()) return;
    AplicaObrigatorios();
    // The suggestion is for new entries; changing the producer of a stored one keeps the kind it
    // has.
    if (fcNotaFiscal->Estado() != TEstadoRegistro::Inclusao || edCODTER->ValorInteger() <= 0) return;
    const auto aquisicao =
        TLancamentoNFProdRuralMGR::AquisicaoProdutor(Servico<DbContext>(), edCODTER->ValorInteger(), Competencia());
    if (!aquisicao) return;
    // Loads the kind alone. The rates follow when the kind field is left, in cbCODAQUIRURExit.
    fcNotaFiscal->Campo("BDCODAQUIRUR")->Carrega(*aquisicao);
    lbInfoIndicativo->SetVisible(*aquisicao == 0);
}

// The rates of the kind chosen; the SENAR halved in 04 to 06/2020 (MP 932/2020) for the kinds it
// reached, unless the company's setting excludes it.
void TfrLancamentoNFProdRural::cbCODAQUIRURExit(TObject*) {
    const int aquisicao = Aquisicao();
    const bool novo = fcNotaFiscal->Estado() == TEstadoRegistro::Inclusao;
    // An existing entry counts as changed when its stored kind is null or differs from the one
    // chosen. With 1 stored, passing through the field with 1 keeps the stored rates, even if they
    // were adjusted by hand, while choosing 2 loads new ones.
    const bool mudou = !novo && (notas_->FN("BDCODAQUIRUR").IsNull() || notas_->FN("BDCODAQUIRUR").AsInteger() != aquisicao);
    if (aquisicao >= 0 && (novo || mudou)) {
        // When no rates are found for the kind, the fields keep what they hold.
        if (const auto taxas = TLancamentoNFProdRuralMGR::TaxasAquisicao(Servico<DbContext>(), aquisicao)) {
            Currency senar = taxas->senar;
            const bool reduzida = std::find(std::begin(kAquisicoesMP932), std::end(kAquisicoesMP932), aquisicao) !=
                                  std::end(kAquisicoesMP932);
            // Both conditions must hold: the kind is in the list and the manager confirms the
            // reduction for this company and competence. A SENAR of 0.2500 then becomes 0.1250,
            // while kind 3 keeps the full rate.
            if (reduzida && mp932_->ReducaoAplicada(edCODEMP->ValorInteger(), edREFNF->GetData_AnoMesBD()))
                senar = senar.DividedBy(2, 4, RoundingRule::HalfUp);
            edPERCFPASNF->SetValor(taxas->inss);
            edPERCRAT->SetValor(taxas->rat);
            edPERCTERC->SetValor(senar);
        }
    }
    // Stays last: for kind 0 it puts GILRAT back to zero after the rates above may have filled it.
    AplicaGilrat();
}

void TfrLancamentoNFProdRural::fcNotaFiscalAfterInsert(TObject*) {
    TfrLancamentoPadraoNF::ChaveZeroNovoRegistro(*fcNotaFiscal, *edCHAVE, novaChave_);
    lbTipoLan->Hide();
    lbInfoIndicativo->Hide();
    // The record shown before may have been a locked one, so the fields are opened again.
    HabilitaCampos(true);
}

void TfrLancamentoNFProdRural::fcNotaFiscalAfterLoadFields(TObject*) {
    const bool integrado = TipoLancamento() == kTipoEscritaFiscal;
    lbTipoLan->SetVisible(integrado);
    lbTipoLan->SetCaption(integrado ? NomeTipoLancamentoNF(kTipoEscritaFiscal) : std::string());
    // Must precede the focus change: with an integrated entry the other fields end up disabled,
    // and the key is where the person can go on from.
    HabilitaCampos(!integrado);
    if (integrado && edCHAVE->CanFocus()) edCHAVE->SetFocus();
    AplicaObrigatorios();
    lbInfoIndicativo->SetVisible(!notas_->FN("BDCODAQUIRUR").IsNull() && notas_->FN("BDCODAQUIRUR").AsInteger() == 0);
}

// The fiscal books' entry stays as they placed it: the refusal names them.
void TfrLancamentoNFProdRural::fcNotaFiscalValidateOK(TObject*, bool& inconsistente) {
    // Other entries leave inconsistente as it arrived, so an inconsistency found earlier still
    // stands.
    if (TipoLancamento() != kTipoEscritaFiscal) return;
    DlgInfOk(this, "Este registro não pode ser alterado por se tratar de um lançamento de \"" +
                       NomeTipoLancamentoNF(kTipoEscritaFiscal) + "\".");
    inconsistente = true;
}

void TfrLancamentoNFProdRural::fcNotaFiscalBeforeApplyUpdates(TObject*) {
    notas_->Edit();
    // Written on each save. An entry of the fiscal books must have been refused in validation by
    // then, or its type would be overwritten here and it would no longer be recognised as theirs.
    notas_->FN("BDTIPOLAN").SetAsInteger(TTiposLancamentos::getCodigoTipoLancamento(0));
    notas_->Post();
}

void TfrLancamentoNFProdRural::fcNotaFiscalAfterConfirmation(TObject*) {
    TResourceCountVEK::Increment(*this, kRecursoNFProdRural, kSistemaFolhaProdRural);
    // Emptied first, so that a notice from an earlier save is not shown again for this one.
    Inconsistencias->Clear();
    if (mp932_->ReducaoAplicada(edCODEMP->ValorInteger(), edREFNF->GetData_AnoMesBD())) Inconsistencias->Add_Atencao(kAvisoMP932);
    Inconsistencias->Execute();
}

void TfrLancamentoNFProdRural::fcNotaFiscalBeforeDelete(TObject*) {
    if (TipoLancamento() != kTipoEscritaFiscal) return;
    DlgInfOk(this, TfrLancamentoPadraoNF::MensagemNaoExclui(kTipoEscritaFiscal));
    // The message alone would not stop anything; the exception raised by Abort is what keeps the
    // record from being deleted.
    Abort();
}

void TfrLancamentoNFProdRural::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    // Runs after the base form's own FormShow and starts the company field from the session's
    // company.
    IniciaEmpresaDaSessao(*edCODEMP);
}

}  // namespace pm
