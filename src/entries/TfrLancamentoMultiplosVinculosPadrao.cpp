/*
 * Runs the shared behaviour of the multiple-link entry screens: it reacts to loads, field exits,
 * saves and deletes through handlers wired onto the controls a derived screen supplies. That
 * screen must build its fields and call Liga before FormCreate, because the handlers and
 * FormCreate use campos_ without testing its pointers. When a row is loaded, started, cancelled or
 * saved, control goes through Carregado, which derives the enabled state and the linked values
 * from the three link codes and then asks for the automatic control. The exit handlers check one
 * field at a time, and ValidaRegistro repeats those checks before a save. The answer about
 * automatic control is kept in temMVAut_ and mvAut_, which the notice, the exits, the save and the
 * delete all share.
 */
#include "entries/TfrLancamentoMultiplosVinculosPadrao.h"

#include "entries/TConsultaMultiplosVinculos.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

// A document mask without digits, returned for a link that names no company. HabilitaCNPJRESP
// strips the mask before comparing it with the digits in the field.
constexpr const char* kVazio = "  .   .   /    -  ";

std::string CompetenciaLegivel(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

// The emptiness test comes first, so an empty field is not validated. The 0 returned for an empty
// or invalid competence makes the checks below skip instead of refusing.
int CompetenciaDe(const TEdit_Competencia_VEK& edit) {
    return !edit.IsEmpty() && edit.ValidaData() ? edit.GetData_AnoMesBD() : 0;
}

}  // namespace

// The derived screen's fields do not exist yet, so just the parts owned by this base are built
// here. The delete button is rewired to spExcluirMVClick, which calls the standard spExcluirClick
// itself once deletion is allowed.
TfrLancamentoMultiplosVinculosPadrao::TfrLancamentoMultiplosVinculosPadrao(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    spVincular = Add<TSpeedButton>("spVincular", tbPadrao);
    spVincular->SetCaption("Vincular");
    spVincular->SetHint("Cadastro vinculado ao lançamento para múltiplos vínculos");
    spVincular->SetAllowAllUp(true);
    spVincular->SetImageName("spEtiquetaLocked");
    spVincular->OnClick = Method(this, &TfrLancamentoMultiplosVinculosPadrao::spVincularClick);
    spExcluir->OnClick = Method(this, &TfrLancamentoMultiplosVinculosPadrao::spExcluirMVClick);

    lbAvisoMVAut = Add<TLabel>("lbAvisoMVAut");
    lbAvisoMVAut->SetFontBold(true);
    lbAvisoMVAut->SetVisible(false);
}

// An empty code and a typed 0 both come back as 0, so callers can test for a link with a plain ">
// 0".
int TfrLancamentoMultiplosVinculosPadrao::Codigo(const TEdit_Codigo_Padrao& edit) {
    return edit.ValorInformado() ? edit.ValorInteger() : 0;
}

// A null or unfocusable control is ignored. The refusal that asked for the focus still stands,
// because the caller reports it separately.
void TfrLancamentoMultiplosVinculosPadrao::Foca(TWinControl* campo) {
    if (campo != nullptr && campo->CanFocus()) campo->SetFocus();
}

// Call it after the control's enabled state has been set: a control that can still take the focus
// is left alone.
void TfrLancamentoMultiplosVinculosPadrao::PassaFoco(TWinControl* tratado) {
    // Once shown the form finds its own way; before, it would start again from the first field.
    if (Active() || ActiveControl() != tratado || tratado->CanFocus()) return;
    SetActiveControl(FindNextControl(tratado, true));
}

void TfrLancamentoMultiplosVinculosPadrao::Dinheiro(TEdit_Numerico_Padrao_VEK& edit) {
    edit.SetDigitos(12);
    edit.SetDecimais(2);
    edit.SetAceitaNegativo(false);
}

void TfrLancamentoMultiplosVinculosPadrao::CriaResponsavel(TFieldsContainer& container, TGroupBox* grupo,
                                                          std::vector<TTipoDocumento> documentos) {
    Campo(container, "BDCNPJRESP", lbCNPJRESP, "* CNPJ:", edCNPJRESP, "edCNPJRESP", grupo).SetObrigatorio();
    // F5 goes through the payer's documents, CNPJ first.
    std::string nomes;
    for (TTipoDocumento d : documentos) nomes += (nomes.empty() ? "" : "/") + std::string(TEdit_CpfCnpj::NomeTipo(d));
    // The names for the hint are gathered before this line because the move gives the list away,
    // and documentos must not be read afterwards.
    edCNPJRESP->SetTipos(std::move(documentos));
    edCNPJRESP->SetHint("Digite um CNPJ|F5 - Muda a máscara (" + nomes + ")");
    Campo(container, "BDCATEGORIAESOCIAL", lbCATEGORIAESOCIAL, "* Categoria eSocial:", cbCATEGORIAESOCIAL,
          "cbCATEGORIAESOCIAL", grupo)
        .SetObrigatorio();
    cbCATEGORIAESOCIAL->SetStyle(TComboBoxStyle::csDropDownList);
    cbCATEGORIAESOCIAL->OnExit = Method(this, &TfrLancamentoMultiplosVinculosPadrao::cbCATEGORIAESOCIALExit);
}

// These are container fields although they are never shown: Vinculado and the category lookup read
// the link codes back from these edits. Without the tab stop, the keyboard order skips them.
void TfrLancamentoMultiplosVinculosPadrao::CriaCamposVinculo(TFieldsContainer& container) {
    Campo(container, "BDCODEMPVINC", lbCODEMPVINC, "Empresa vinculada:", edCODEMPVINC, "edCODEMPVINC");
    Campo(container, "BDCODCOLVINC", lbCODCOLVINC, "Código vinculado:", edCODCOLVINC, "edCODCOLVINC");
    Campo(container, "BDCODTERVINC", lbCODTERVINC, "Terceiro vinculado:", edCODTERVINC, "edCODTERVINC");
    for (TLabel* label : {lbCODEMPVINC, lbCODCOLVINC, lbCODTERVINC}) label->SetVisible(false);
    for (TEdit_Codigo_Padrao* edit : {edCODEMPVINC, edCODCOLVINC, edCODTERVINC}) {
        edit->SetVisible(false);
        edit->SetTabStop(false);
    }
}

// The handlers read campos_ when they fire, so the copy made here must hold the final controls.
// Loading, inserting and cancelling share one handler because each can change the link codes
// shown.
void TfrLancamentoMultiplosVinculosPadrao::Liga(const Campos& campos) {
    campos_ = campos;
    campos_.inicial->OnExit = Method(this, &TfrLancamentoMultiplosVinculosPadrao::edInicialExit);
    campos_.final->OnExit = Method(this, &TfrLancamentoMultiplosVinculosPadrao::edFinalExit);
    campos_.baseInss->OnExit = Method(this, &TfrLancamentoMultiplosVinculosPadrao::edBaseInssExit);
    TFieldsContainerFolha& fc = *campos_.container;
    fc.AfterLoadFields = Method(this, &TfrLancamentoMultiplosVinculosPadrao::Carregado);
    fc.OnNewRecord = [this](TObject*) { AoIniciar(); };
    fc.AfterInsert = Method(this, &TfrLancamentoMultiplosVinculosPadrao::Carregado);
    fc.AfterCancel = Method(this, &TfrLancamentoMultiplosVinculosPadrao::Carregado);
    fc.AfterConfirmation = [this](TObject* sender) {
        // The screen state is refreshed first, so AposGravar runs on a row whose link and
        // automatic control are already up to date.
        Carregado(sender);
        AposGravar();
    };
    fc.OnValidateOK = [this](TObject* sender, bool& inconsistente) { ValidaRegistro(sender, inconsistente); };
}

// The three managers are null until this runs. A derived screen that overrides it must call it
// before using MVAut, CNPJDaEmpresa or anything that looks up a linked record.
void TfrLancamentoMultiplosVinculosPadrao::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    mvAut_ = Possui(TKPXF_MVAUTMGR::CreateMgr(db, this, false));
    consultaCol_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
    consultaTer_ = Possui(TTerc_MVincMGR::CreateMgr(db, this, false));
    CarregaCategorias();
    // Wherever the focus goes, the link button follows: it is there for the entry's detail only.
    for (const auto& campo : campos_.container->Campos()) {
        TWinControl* editor = campo->Editor();
        if (editor == nullptr) continue;
        // The earlier handler is kept by value and called first, so a field's own OnEnter still
        // works. Fields added to the container after this loop would not refresh the link button.
        TNotifyEvent antes = editor->OnEnter;
        editor->OnEnter = [this, antes](TObject* sender) {
            if (antes) antes(sender);
            HabilitaVincular();
        };
    }
}

void TfrLancamentoMultiplosVinculosPadrao::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    // This goes before HabilitaVincular because disabling linked fields can move the active
    // control, which decides whether the button is enabled. The notice afterwards uses the last
    // stored answer without a new query.
    UpdateVincularDown();
    HabilitaVincular();
    HabilitaAvisoMVAut();
}

void TfrLancamentoMultiplosVinculosPadrao::FormActivate() {
    TfrDigitacao_Padrao_VEK::FormActivate();
    UpdateVincularDown();
    HabilitaVincular();
}

// Items and codigos are filled in step, so the item at a position and the code at the same
// position describe one category. Sorting or filtering just one of them would make the field store
// the wrong code.
void TfrLancamentoMultiplosVinculosPadrao::CarregaCategorias() {
    std::vector<DbValue> codigos;
    cbCATEGORIAESOCIAL->Items().Clear();
    for (const auto& [codigo, descricao] : TConsultaMultiplosVinculos::CategoriasESocial(Servico<DbContext>())) {
        cbCATEGORIAESOCIAL->Items().Add(std::to_string(codigo) + " - " + descricao);
        codigos.emplace_back(int64_t{codigo});
    }
    campos_.container->Campo("BDCATEGORIAESOCIAL")->SetValores(std::move(codigos));
}

int TfrLancamentoMultiplosVinculosPadrao::Inicial() const { return CompetenciaDe(*campos_.inicial); }
int TfrLancamentoMultiplosVinculosPadrao::Final() const { return CompetenciaDe(*campos_.final); }

// A host reference of 0 counts as not set, and the month of the host's current date is used. The
// result is the limit up to which the linked record's category is looked up.
int TfrLancamentoMultiplosVinculosPadrao::Referencia() const {
    if (Host().WP_REFERENCIA() != 0) return Host().WP_REFERENCIA();
    return TReferencia_VEK::OfDate(Host().DataAtual()).GetAnoMesDB();
}

// The link comes first, then the automatic control, and the derived screen's hook last, so
// AoCarregar finds both already settled.
void TfrLancamentoMultiplosVinculosPadrao::Carregado(TObject*) {
    UpdateVincularDown();
    HabilitaVincular();
    CarregaMVAut();
    AoCarregar();
}

// --- the link ------------------------------------------------------------------------------------

bool TfrLancamentoMultiplosVinculosPadrao::Vinculado() const {
    // A third-party code is a link by itself, while an employee needs the company too. Company 3
    // with employee 0 and third party 0 is not linked; third party 12 without a company is.
    return Codigo(*edCODTERVINC) > 0 || (Codigo(*edCODEMPVINC) > 0 && Codigo(*edCODCOLVINC) > 0);
}

// This does more than refresh the button: on a linked row it also writes the CNPJ, the category
// and zero INSS amounts into the fields. It runs on show, activation, load and after the dialog,
// so its steps must stay repeatable.
void TfrLancamentoMultiplosVinculosPadrao::UpdateVincularDown() {
    spVincular->SetDown(Vinculado());
    HabilitaCNPJRESP();
    HabilitaCATEGORIAESOCIAL();
    HabilitaINSS();
}

void TfrLancamentoMultiplosVinculosPadrao::HabilitaVincular() {
    // The detail is every field of the entry but the header's keys and the entry's code.
    const TWinControl* foco = FocusedControl() != nullptr ? FocusedControl() : ActiveControl();
    const TCampoContainer* campo = foco != nullptr ? campos_.container->CampoDoControle(foco) : nullptr;
    // The button needs a row in the container and the focus on one of its non-key fields. Focus on
    // a control outside the container gives a null campo and disables it.
    spVincular->SetEnabled(campos_.container->Estado() != TEstadoRegistro::Vazio && campo != nullptr && !campo->Chave());
}

std::string TfrLancamentoMultiplosVinculosPadrao::CNPJDaEmpresa(int empresa) const { return consultaCol_->CNPJEmpresa(empresa); }

std::string TfrLancamentoMultiplosVinculosPadrao::GetCNPJRespVinc() {
    const int empresa = Codigo(*edCODEMPVINC);
    if (empresa <= 0) return kVazio;
    // The last company's CNPJ is kept to avoid a query at each refresh. The initial -1 never
    // equals a valid company, so the first link always queries.
    if (empresa != empresaCNPJ_) {
        cnpjVinc_ = consultaCol_->CNPJEmpresa(empresa);
        empresaCNPJ_ = empresa;
    }
    return cnpjVinc_;
}

int TfrLancamentoMultiplosVinculosPadrao::GetCATEGORIAESOCIALVinc() {
    const int empresa = Codigo(*edCODEMPVINC);
    const int colaborador = Codigo(*edCODCOLVINC);
    const int terceiro = Codigo(*edCODTERVINC);
    // The dots keep different links apart: company 1 with employee 23 gives "1.23.0", while
    // company 12 with employee 3 gives "12.3.0".
    const std::string chave = std::to_string(empresa) + "." + std::to_string(colaborador) + "." + std::to_string(terceiro);
    if (chave == chaveCategoria_) return categoriaVinc_;
    chaveCategoria_ = chave;
    // The -1 means no category and is remembered like a found one, so an incomplete link is not
    // looked up again. A third-party code takes precedence over company and employee.
    categoriaVinc_ = -1;
    if (terceiro > 0) {
        categoriaVinc_ = consultaTer_->CategoriaAte(terceiro, Referencia());
    } else if (empresa > 0 && colaborador > 0) {
        categoriaVinc_ = consultaCol_->CategoriaAte(empresa, colaborador, Referencia());
    }
    return categoriaVinc_;
}

void TfrLancamentoMultiplosVinculosPadrao::HabilitaCNPJRESP() {
    const bool vinculado = Vinculado();
    edCNPJRESP->SetEnabled(!vinculado);
    lbCNPJRESP->SetEnabled(!vinculado);
    PassaFoco(edCNPJRESP);
    // A linked row's payer is the linked record's: nothing to type.
    campos_.container->Campo("BDCNPJRESP")->SetObrigatorio(!vinculado);
    if (!vinculado) return;
    const std::string cnpj = StripDocumentMask(GetCNPJRespVinc());
    // Stopping on equal digits keeps a repeated refresh from rewriting the field and calling
    // CNPJAlterado when nothing changed. After a link is removed, the CNPJ stays in the field and
    // can be edited.
    if (cnpj == edCNPJRESP->Digitos()) return;
    edCNPJRESP->SetText(cnpj);
    CNPJAlterado();
}

void TfrLancamentoMultiplosVinculosPadrao::HabilitaCATEGORIAESOCIAL() {
    const bool vinculado = Vinculado();
    cbCATEGORIAESOCIAL->SetEnabled(!vinculado);
    lbCATEGORIAESOCIAL->SetEnabled(!vinculado);
    PassaFoco(cbCATEGORIAESOCIAL);
    campos_.container->Campo("BDCATEGORIAESOCIAL")->SetObrigatorio(!vinculado);
    if (!vinculado) return;
    const int categoria = GetCATEGORIAESOCIALVinc();
    // A negative category clears the selection. Otherwise the code is loaded through the field,
    // which maps it to an item using the values set by CarregaCategorias, so that list must be
    // filled first.
    if (categoria < 0) {
        cbCATEGORIAESOCIAL->SetItemIndex(-1);
    } else {
        campos_.container->Campo("BDCATEGORIAESOCIAL")->Carrega(DbValue(int64_t{categoria}));
    }
}

void TfrLancamentoMultiplosVinculosPadrao::HabilitaINSS() {
    const bool vinculado = Vinculado();
    for (TControl* c : std::initializer_list<TControl*>{campos_.lbBaseInss, campos_.baseInss, campos_.lbValorInss,
                                                        campos_.valorInss})
        c->SetEnabled(!vinculado);
    // Both controls are already disabled here. The base goes first, so if the focus lands on the
    // value, the second call passes it on.
    PassaFoco(campos_.baseInss);
    PassaFoco(campos_.valorInss);
    // The linked record's calculation gives the INSS: the row carries none of its own.
    if (vinculado) {
        campos_.baseInss->SetValor(Currency());
        campos_.valorInss->SetValor(Currency());
    }
}

void TfrLancamentoMultiplosVinculosPadrao::spVincularClick(TObject*) {
    // The button shows the row's state; only the dialog changes it.
    spVincular->SetDown(Vinculado());
    if (campos_.container->Estado() == TEstadoRegistro::Vazio) return;
    // Company and worker go first and the derived screen's manager last; keep this order, since
    // the list carries no names. The refresh after the dialog picks up any link it changed.
    TListaObj lista;
    lista.Add(campos_.empresa);
    lista.Add(campos_.trabalhador);
    AdicionaGerenciador(lista);
    TPackages_Padrao_VEK::CarregaFormModal(DialogoVinculo(), this, lista);
    UpdateVincularDown();
}

// --- checks -------------------------------------------------------------------------------------

bool TfrLancamentoMultiplosVinculosPadrao::ValidaOcorrencia() {
    // Without an initial competence there is no month to look the occurrence up for, so the check
    // passes. An absent occurrence passes too.
    if (Inicial() == 0) return true;
    const std::optional<int> ocorrencia = Ocorrencia();
    // 5 to 8: the SEFIP occurrences of a worker with more than one link.
    if (!ocorrencia || (*ocorrencia >= 5 && *ocorrencia <= 8)) return true;
    DlgWarOk(this, MsgOcorrencia());
    Foca(campos_.inicial);
    return false;
}

bool TfrLancamentoMultiplosVinculosPadrao::ValidaFinal() {
    // An empty final competence leaves the period open and is accepted, as is a single month. The
    // values compare as year and month: with an initial 202312, a final 202401 passes and 202311
    // is refused.
    if (Final() == 0 || Inicial() == 0 || Final() >= Inicial()) return true;
    DlgInfOk(this, kMsgFinalAntes);
    Foca(campos_.final);
    return false;
}

bool TfrLancamentoMultiplosVinculosPadrao::ValidaBaseInss() {
    if (Inicial() == 0 || !campos_.baseInss->ValidaValor()) return true;
    // The ceiling is that of the initial competence, even when the period runs on. A zero ceiling
    // disables the check; with a ceiling of 7000.00, a base of 7000.00 passes and 7000.01 is
    // refused.
    const Currency teto = GetBaseTeto(Codigo(*campos_.empresa), Inicial());
    // The other link's base cannot pass the ceiling; at the ceiling it is whole.
    if (teto.IsZero() || !(teto < campos_.baseInss->GetValor())) return true;
    DlgWarOk(this, kMsgTeto);
    Foca(campos_.baseInss);
    return false;
}

void TfrLancamentoMultiplosVinculosPadrao::edInicialExit(TObject*) {
    if (campos_.inicial->GetExitAcima()) return;
    const bool valido = ValidaOcorrencia();
    // The mark is set before Abort because Abort leaves the handler, so the automatic control is
    // not asked for a refused competence.
    campos_.inicial->SetInconsistente(!valido);
    if (!valido) Abort();
    CarregaMVAut();
}

void TfrLancamentoMultiplosVinculosPadrao::edFinalExit(TObject*) {
    if (campos_.final->GetExitAcima()) return;
    // A field still marked from an earlier refusal is not checked again: the mark is cleared and
    // the exit goes on. With 202405 to 202403, the first exit warns and stops, the next one
    // passes, and ValidaRegistro still refuses the save.
    if (!campos_.final->Inconsistente() && !ValidaFinal()) {
        campos_.final->SetInconsistente(true);
        Abort();
    }
    campos_.final->SetInconsistente(false);
    CarregaMVAut();
    // The exit from the final competence is where a controlled period stops the user; the initial
    // one just refreshes the notice. The focus is kept here whatever the answer to the question.
    if (TemMVAut()) {
        RedirecionaMVAut();
        Foca(campos_.final);
        Abort();
    }
}

// The exit is stopped when the refusal points at the category itself. If another control is
// returned, the handler ends normally so that the focus can go there.
void TfrLancamentoMultiplosVinculosPadrao::cbCATEGORIAESOCIALExit(TObject*) {
    if (cbCATEGORIAESOCIAL->GetExitAcima()) return;
    // A duplicate sends the focus to the code, to choose the existing entry or another code.
    if (ValidaCategoria() == cbCATEGORIAESOCIAL) Abort();
}

void TfrLancamentoMultiplosVinculosPadrao::edBaseInssExit(TObject*) {
    if (campos_.baseInss->GetExitAcima()) return;
    const bool valido = ValidaBaseInss();
    campos_.baseInss->SetInconsistente(!valido);
    if (!valido) Abort();
}

void TfrLancamentoMultiplosVinculosPadrao::ValidaRegistro(TObject*, bool& inconsistente) {
    // The checks stop at the first refusal, so the user gets one message at a time. Unlike the
    // category's exit, any control returned by ValidaCategoria refuses the save.
    inconsistente = !ValidaOcorrencia() || !ValidaFinal() || ValidaCategoria() != nullptr || !ValidaBaseInss();
    if (inconsistente) return;
    // Asked again because the exits may have been skipped or the period changed since. A
    // controlled period refuses the save even if the user declines to open the organiser.
    CarregaMVAut();
    if (TemMVAut()) {
        RedirecionaMVAut();
        inconsistente = true;
        return;
    }
    AplicaNulos();
}

void TfrLancamentoMultiplosVinculosPadrao::AplicaNulos() {
    for (TEdit_Codigo_Padrao* edit : {edCODCOLVINC, edCODTERVINC})
        if (!edit->ValorInformado()) edit->SetText("");
    // A company is kept only with an employee or a third party beside it. Company 3 with neither
    // is cleared, while company 3 with third party 12 stays.
    if (Codigo(*edCODEMPVINC) == 0 || (Codigo(*edCODCOLVINC) == 0 && Codigo(*edCODTERVINC) == 0)) edCODEMPVINC->SetText("");
    AplicaNulosProprios();
}

void TfrLancamentoMultiplosVinculosPadrao::spExcluirMVClick(TObject* sender) {
    // Just a row open for alteration is checked against the automatic control; in other states the
    // standard deletion runs directly. Under control the handler returns before the deletion
    // starts.
    if (campos_.container->Estado() == TEstadoRegistro::Alteracao) {
        CarregaMVAut();
        if (TemMVAut()) {
            RedirecionaMVAut();
            return;
        }
    }
    spExcluirClick(sender);
}

// --- automatic control --------------------------------------------------------------------------

void TfrLancamentoMultiplosVinculosPadrao::CarregaMVAut() {
    // The notice and the redirect read the period and the CPF from mvAut_, so they rely on a query
    // that returned true. Setting temMVAut_ by other means would show values from an earlier
    // answer.
    temMVAut_ = ConsultaMVAut();
    HabilitaAvisoMVAut();
}

void TfrLancamentoMultiplosVinculosPadrao::HabilitaAvisoMVAut() {
    if (!temMVAut_) {
        lbAvisoMVAut->SetVisible(false);
        return;
    }
    // A final competence of 0 means the control has no end, and the notice then says "em diante"
    // instead of naming a last month.
    const int final = mvAut_->GetREFFIM();
    lbAvisoMVAut->SetCaption("Controle automático de " + CompetenciaLegivel(mvAut_->GetREFINI()) +
                             (final > 0 ? " até " + CompetenciaLegivel(final) + "." : std::string(" em diante.")));
    lbAvisoMVAut->SetVisible(true);
}

// This only offers the organiser and reports nothing back. Each caller has to stop its own action:
// the exit aborts, the save sets inconsistente and the delete returns.
void TfrLancamentoMultiplosVinculosPadrao::RedirecionaMVAut() {
    const std::string cpf = mvAut_->GetCPF();
    if (DlgConfSimNao(this, "Os múltiplos vínculos do CPF " + cpf + " são controlados automaticamente.\n\n"
                            "Deseja abrir a janela correspondente?") != mrYes)
        return;
    TListaObj lista;
    lista.AddString(cpf);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kOrganizador, this, lista);
}

}  // namespace pm
