/*
 * Handles one employee's complementary payroll over a range of competences paid on one date,
 * either an ordinary one or one tied to a collective agreement. The chosen type and agreement code
 * decide which header fields are open and where the range and payment date come from.
 * PodeEntrarGrid checks that header, ExisteFolha looks for stored rows, and then CarregaFolha
 * serves those rows or Executa runs the grouped engine. FCarrego records which of the two sources
 * the screen shows, and VerbasDoCalculo follows it. Without an agreement, much of the work passes
 * to the base class TfrCalculoIndividualFolhaCompAntigo, so a change there also reaches this
 * screen.
 */
#include "calc/individual/TfrCalculoIndividualFolhaComp.h"

#include <algorithm>
#include <map>
#include <set>

#include "calc/individual/TConsultaFolhaComplementarIndividual.h"
#include "calc/individual/TEventosRescisaoCalculo.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/TRH_EMP_TFOLHACOMPMGR.h"
#include "platform/paycontrols/verbas/TVerbaFCompMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/Uutil_vek.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

std::string MesTexto(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }
std::string DataTexto(const TDateTime_VEK& d) { return d.GetParseToStr(FmtDate); }
constexpr const char* kCadastroADC = "TfrCadAcConv";
constexpr const char* kMotivoInvalido = "Acordo/convenção coletiva (dissídio) inválido para esse motivo!";
constexpr const char* kPagamentoIncompativel = "Data de pagamento da folha complementar incompatível com a competência da folha normal!";

// The stored complements of a range paid on one date.
struct TComplementoGravado {
    // Month as yyyymm, for example 202403, the form in which the range bounds are compared.
    int competencia = 0;
    // Type and agreement are 0 when the column is null, so a row without an agreement fails the
    // `acordo > 0` test in ExisteFolha.
    int tipo = 0;
    int acordo = 0;
    // Identifier of the statement that declared the row; empty when the column is null, and
    // ExcluiFolha then requests no exclusion for it.
    std::string demonstrativo;
};

// Both ends of the range are inclusive and the payment date is given as its integer form. The
// caller supplies the transaction: ExisteFolha passes a short read transaction, ExcluiFolha the
// one that also deletes. Rows come in order of competence, and ExisteFolha relies on this when it
// takes the first one as the earliest.
std::vector<TComplementoGravado> Gravados(Transaction& t, int empresa, int colaborador, int de, int ate, int pagamento) {
    std::vector<TComplementoGravado> gravados;
    for (const DbRow& r : t.Query("select BDREFFN, BDCODTIPOFC, BDCODACCONV, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHACOMP "
                                  "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN between ? and ? and BDREFFC = ? "
                                  "order by BDREFFN",
                                  {empresa, colaborador, de, ate, pagamento})
                             .rows)
        gravados.push_back({r[0].AsInt32(), r[1].IsNull() ? 0 : r[1].AsInt32(), r[2].IsNull() ? 0 : r[2].AsInt32(),
                            r[3].IsNull() ? std::string() : r[3].AsString()});
    return gravados;
}

}  // namespace

// The base constructor has already made the shared controls, so this one adds its own, chains or
// replaces some handlers, and then reorders both sets. Whatever is added later in the body, after
// the reordering, is not part of the layout groups or the tab order built here.
TfrCalculoIndividualFolhaComp::TfrCalculoIndividualFolhaComp(TComponent* owner) : TfrCalculoIndividualFolhaCompAntigo(owner) {
    lbMotivo = Add<TLabel>("lbMotivo");
    lbMotivo->SetCaption("Motivo:");
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    cbTipoFC->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoFC->OnSelect = [this](TObject*) { cbTipoFCSelect(); };
    lbCODACCONV = Add<TLabel>("lbCODACCONV");
    lbCODACCONV->SetCaption("ADC:");
    edCODACCONV = Add<TEdit_Codigo_Search_VEK>("edCODACCONV");
    edCODACCONV->SetPesquisa(TKPX_EMP_TACCONVMGR::kTable, "BDCODACCONV", "BDDESCACCONV");
    edCODACCONV->SetMaxLength(4);
    edCODACCONV->SetAceitaVazio(true);
    edCODACCONV->SetAceitaZero(true);
    edCODACCONV->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    // Leaving with GetExitAcima() set, or with an inconsistent code, changes nothing in the
    // header. Otherwise the description is shown and edCODACCONVExit applies the agreement to the
    // dates.
    edCODACCONV->OnExit = [this](TObject*) {
        if (edCODACCONV->GetExitAcima() || edCODACCONV->Inconsistente()) return;
        pnCODACCONV->SetCaption(edCODACCONV->Descricao());
        edCODACCONVExit();
    };
    sbCODACCONV = Add<TSpeedButton>("sbCODACCONV");
    sbCODACCONV->SetCaption("...");
    sbCODACCONV->SetHint("Consulta de acordos/convenções coletivas (F9)");
    sbCODACCONV->OnClick = [this](TObject*) { edCODACCONV->AbreConsulta(); };
    sbCODACCONV->SetBeside(edCODACCONV);
    pnCODACCONV = Add<TPanel>("pnCODACCONV");
    imgInformADC = Add<TImage>("imgInformADC");
    imgInformADC->Hide();
    lbReferenciaFim = Add<TLabel>("lbReferenciaFim");
    lbReferenciaFim->SetCaption("Até:");
    edREFFNFim = Add<TEdit_Competencia_VEK>("edREFFNFim");
    edREFFNFim->SetAceitaVazio(true);
    edREFFNFim->SetEnabled(false);
    edREFFNFim->SetHint("Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo");
    // The base's exit handler is kept and run first, because assigning OnExit replaces it. After
    // it the end of the range follows the start, so leaving the field with March 2024 makes a
    // range of one month, March to March.
    const auto exitReferencia = edREFFN->OnExit;
    edREFFN->OnExit = [this, exitReferencia](TObject* sender) {
        if (exitReferencia) exitReferencia(sender);
        // An end that is open, valid and backed by an agreement code is kept; copying the start
        // over it would shrink the range to one month.
        if (edREFFNFim->Enabled() && edREFFNFim->ValidaData() && !edCODACCONV->Text().empty()) return;
        if (edREFFN->ValidaData()) edREFFNFim->SetData(edREFFN->GetData());
        else edREFFNFim->SetText("");
    };

    // A screen is laid out in the order its controls were made: the type and the agreement's rows
    // first, then the payment date with its weekday and the normal payroll that pays the
    // complement, then the range, whose end is the last field above the grid and the tabs (a
    // label there would be the grid's caption line, a row the screen has no room for).
    const std::vector<TControl*> acordo = {lbMotivo, cbTipoFC, lbCODACCONV, edCODACCONV, sbCODACCONV, pnCODACCONV, imgInformADC};
    const std::vector<TControl*> pagamento = {lbDataPagamento, edDataPagFolhaComp, lbDiaSemana, lbRefVincFN};
    const std::vector<TControl*> faixa = {lbReferencia, edREFFN, lbReferenciaFim, edREFFNFim};
    std::vector<TControl*> depois;
    const auto entre = [](const std::vector<TControl*>& v, TControl* c) { return std::find(v.begin(), v.end(), c) != v.end(); };
    // Collects, in their present order, the controls from lbReferencia on that belong to none of
    // the three groups. Those made before lbReferencia are not touched and so stay ahead. The list
    // is completed before the loop below changes parents, since that alters the very sequence
    // being walked here.
    for (int i = 0, apos = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c == lbReferencia) apos = 1;
        if (apos && !entre(acordo, c) && !entre(pagamento, c) && !entre(faixa, c)) depois.push_back(c);
    }
    for (const std::vector<TControl*>* grupo : std::initializer_list<const std::vector<TControl*>*>{&acordo, &pagamento, &faixa, &depois})
        for (TControl* c : *grupo) {
            // Detaching and attaching again puts the control at the end of the form's children.
            // Done group by group, this yields agreement, payment, range and then the rest.
            c->SetParent(nullptr);
            c->SetParent(this);
        }
    // type and agreement come first; the range after them, then the payment date, checked
    // against the competence, whose exit enters the grid
    std::vector<TWinControl*> ordem;
    // The four moved fields are skipped where they stand and inserted around edREFFN, giving type,
    // agreement, start, end, payment date. The whole sequence is gathered first and numbered from
    // 0 afterwards, so the renumbering cannot disturb the walk.
    for (TWinControl* c : TabChildren()) {
        if (c == cbTipoFC || c == edCODACCONV || c == edREFFNFim || c == edDataPagFolhaComp) continue;
        if (c == edREFFN) {
            ordem.push_back(cbTipoFC);
            ordem.push_back(edCODACCONV);
        }
        ordem.push_back(c);
        if (c == edREFFN) {
            ordem.push_back(edREFFNFim);
            ordem.push_back(edDataPagFolhaComp);
        }
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    spManual = Add<TSpeedButton>("spManual", tbPadrao);
    spManual->SetCaption("Orientações RRA");
    spManual->SetHint("Orientações RRA");
    // the guide stands on its own beside the screen: the host's main form holds it (the loader finds
    // the host through the owner), the screen only when there is none
    spManual->OnClick = [this](TObject*) {
        // Falls back to this screen when there is no application object or it has no main form.
        TComponent* dono = Application() != nullptr && Application()->MainForm() != nullptr
                               ? static_cast<TComponent*>(Application()->MainForm())
                               : static_cast<TComponent*>(this);
        TPackages_Padrao_VEK::CarregaForm("TfrPassoAPassoRRA", dono);
    };
    // "Impressões" only drops its menu down: the receipt and the detailed IRRF conference
    spImpressora->SetCaption("Impressões");
    spImpressora->SetHint("Impressões");
    spImpressora->OnClick = nullptr;
    pmImpressora = Add<TPopupMenu>("pmImpressora");
    pmiRecibo = Add<TMenuItem>("pmiRecibo");
    pmiRecibo->SetCaption("Impressão do recibo");
    pmiRecibo->OnClick = [this](TObject* sender) { spImpressoraClick(sender); };
    pmiConferenciaDetalhada = Add<TMenuItem>("pmiConferenciaDetalhada");
    pmiConferenciaDetalhada->SetCaption("Relatório conferência detalhada IRRF");
    pmiConferenciaDetalhada->OnClick = [this](TObject*) {
        TListaObj lista;
        lista.Add(edCODEMP);
        lista.Add(edCODCOL);
        lista.Add(edDataPagFolhaComp);
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrRelConfDetalhadaIRRFRRA", this, lista);
    };
    pmImpressora->Items()->Add(pmiRecibo);
    pmImpressora->Items()->Add(pmiConferenciaDetalhada);
    spImpressora->SetDropdownMenu(pmImpressora);
    Timer1 = Add<TTimer>("Timer1");
    Timer1->SetEnabled(false);
    // the suite's RRA guidance, once per screen, right after it is first shown
    Timer1->OnTimer = [this](TObject*) {
        // Flag and timer are switched off before the guidance opens. With an interval of 10 ms
        // another tick could arrive while it is on screen, and it would then be shown twice.
        if (!FApresentaMensagem) return;
        FApresentaMensagem = false;
        Timer1->SetEnabled(false);
        ApresentacaoTelaOrientacoesRRA(*this);
    };
}

TfrCalculoIndividualFolhaComp::~TfrCalculoIndividualFolhaComp() = default;

void TfrCalculoIndividualFolhaComp::FormCreate() {
    TfrCalculoIndividualFolhaCompAntigo::FormCreate();
    auto motor = TCalculo_FolhaComplementarAgrupado::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                            "KPX_EMP_TCOLCON", 0, 0);
    // The engine reports into a list of its own; Executa copies that list to the screen after a
    // run.
    motor->SetInconsistencia(inconsistenciasMotor_);
    motor->pGravaCalculo(false);
    motor->FCalcFolCompFN = false;
    // Plain pointer to the engine that FCalculo owns from the next line on, kept to reach the
    // grouped engine's own members. It must be taken before the move, and replacing FCalculo would
    // leave it dangling.
    FCalculoAgrupado = motor.get();
    FCalculo = std::move(motor);
    edCODACCONV->SetMasterEdit(edCODEMP);
    // tipos_ and the combo are filled side by side, so the code at position i belongs to the item
    // at position i. TipoSelecionado depends on this; sorting or filtering one without the other
    // would pair a description with the wrong type.
    for (const auto& [codigo, descricao] : TGPSEmitidosFolhaVEKMGR::CreateMGR(Db(), this, false)->TiposFolhaComplementar()) {
        tipos_.push_back(codigo);
        cbTipoFC->Items().Add(descricao);
    }
}

void TfrCalculoIndividualFolhaComp::FormShow() {
    TfrCalculoIndividualFolhaCompAntigo::FormShow();
    Timer1->SetInterval(10);
    Timer1->SetEnabled(FApresentaMensagem);
    // A kind chosen before the screen shows (opened on an agreement's complement) stays, with
    // what its choice already enabled.
    if (cbTipoFC->ItemIndex() < 0) {
        // Setting the index is followed by a direct call of cbTipoFCSelect, as in SetListaObj, so
        // that the header fields open and close to match the preselected type. With no types the
        // index is -1 and the ordinary layout applies.
        cbTipoFC->SetItemIndex(tipos_.empty() ? -1 : 0);
        cbTipoFCSelect();
    }
    spImpressora->SetEnabled(true);
    // only the prints this installation has
    pmiRecibo->SetVisible(TPackages_Padrao_VEK::Disponivel("TfrRelatorioReciboFolha", *this));
    pmiConferenciaDetalhada->SetVisible(TPackages_Padrao_VEK::Disponivel("TfrRelConfDetalhadaIRRFRRA", *this));
    spImpressora->SetVisible(pmiRecibo->Visible() || pmiConferenciaDetalhada->Visible());
}

// Coming back from the agreement register activates the screen again, which is the moment to check
// whether the missing data was filled in.
void TfrCalculoIndividualFolhaComp::FormActivate() {
    TfrCalculoIndividualFolhaCompAntigo::FormActivate();
    ReValidaADC();
}

// Translates the combo position into the type code through tipos_; 0 when nothing is selected or
// the position lies outside the list.
int TfrCalculoIndividualFolhaComp::TipoSelecionado() const {
    const int i = cbTipoFC->ItemIndex();
    return i >= 0 && i < static_cast<int>(tipos_.size()) ? tipos_[static_cast<size_t>(i)] : 0;
}

// The end counts only with an agreement and a valid end field. In the other cases it equals
// Referencia(), which is why other methods compare the two to tell a single month from a range.
int TfrCalculoIndividualFolhaComp::RefFim() const {
    if (CodigoADC() > 0 && edREFFNFim->ValidaData()) return edREFFNFim->GetReferencia().GetAnoMesDB();
    return Referencia();
}

// A disabled field counts as 0 whatever text it holds. Many methods take `CodigoADC() <= 0` as the
// sign of an ordinary complement, so the enabled state set by cbTipoFCSelect matters beyond the
// display.
int TfrCalculoIndividualFolhaComp::CodigoADC() const { return edCODACCONV->Enabled() ? edCODACCONV->ValorInteger() : 0; }

// Looks the agreement up again on each call through a new manager, so callers hold a copy for
// their own checks. The result is empty without a code, and callers must also be ready for a code
// that Busca does not find.
std::optional<TAcordoColetivo> TfrCalculoIndividualFolhaComp::Acordo() const {
    if (CodigoADC() <= 0) return std::nullopt;
    return TKPX_EMP_TACCONVMGR::CreateMgr(Db(), nullptr)->Busca(Empresa(), CodigoADC());
}

// --- header entry -------------------------------------------------------------------------------

void TfrCalculoIndividualFolhaComp::cbTipoFCSelect() {
    // With the agreement type, start and payment date are closed until edCODACCONVExit either
    // opens them or fills them from the register. With another type the code is cleared, the end
    // goes back to the start, and both dates are open for typing.
    const bool adc = TipoSelecionado() == kTipoADC;
    if (!adc) imgInformADC->Hide();
    edCODACCONV->SetEnabled(adc);
    lbCODACCONV->SetEnabled(adc);
    sbCODACCONV->SetEnabled(adc);
    pnCODACCONV->SetEnabled(adc);
    if (!adc) {
        edCODACCONV->SetText("");
        pnCODACCONV->SetCaption("");
        edREFFNFim->SetEnabled(false);
        if (edREFFN->ValidaData()) edREFFNFim->SetData(edREFFN->GetData());
    }
    edREFFN->SetEnabled(!adc);
    edDataPagFolhaComp->SetEnabled(!adc);
    lbReferencia->SetEnabled(!adc);
    lbDataPagamento->SetEnabled(!adc);
}

// Applies the entered agreement to the header. Without a code, or with an agreement whose way of
// payment is not registered, the dates are left to the user. Otherwise the range and the payment
// date come from the register and are closed to typing.
void TfrCalculoIndividualFolhaComp::edCODACCONVExit() {
    // Opens the dates and collapses the range to the start month, then moves to the start field.
    // In the agreement case it must run after the start was taken from the effect date, because it
    // copies that start to the end.
    const auto livre = [this] {
        edREFFN->SetEnabled(true);
        edDataPagFolhaComp->SetEnabled(true);
        lbReferencia->SetEnabled(true);
        lbDataPagamento->SetEnabled(true);
        if (edREFFN->ValidaData()) edREFFNFim->SetData(edREFFN->GetData());
        if (edREFFN->CanFocus()) edREFFN->SetFocus();
    };
    if (CodigoADC() <= 0) {
        livre();
        FADCNaoExisteCalc = 0;
        return;
    }
    const std::optional<TAcordoColetivo> a = Acordo();
    if (!a) return;
    if (a->tipoAcordo == TKPX_EMP_TACCONVMGR::kTipoAcordoAposDesligamento && TipoSelecionado() != kTipoOrdinario) {
        DlgInfOk(this, kMotivoInvalido);
        if (edCODACCONV->CanFocus()) edCODACCONV->SetFocus();
        return;
    }
    // The range begins in the month of the effect date: an effect on 15 March 2024 puts 1 March
    // 2024 in the field. Without an effect date the start stays as it was.
    if (!a->efeito.IsEmpty()) edREFFN->SetData(TReferencia_VEK::OfDate(a->efeito).GetPriDiaToDate());
    // Stays at -1 for an agreement whose payment is registered. The branch for an open payment
    // turns it to 0, and to 1 if fValidacaoADC reports missing data.
    FADCNaoExisteCalc = -1;
    if (a->pagamento <= 0) {
        livre();
        FADCNaoExisteCalc = 0;
        // the payment date of an earlier complement of the agreement, else the register's
        const TDateTime_VEK anterior =
            TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).PagamentoAnteriorDoAcordo(a->codigo);
        // An earlier payment of the same agreement wins over the register's date. With neither,
        // the field keeps what it had.
        if (!anterior.IsEmpty()) edDataPagFolhaComp->SetData(anterior);
        else if (!a->pagamentoAcordo.IsEmpty()) edDataPagFolhaComp->SetData(a->pagamentoAcordo);
        const std::string falta =
            TKPX_EMP_TACCONVMGR::CreateMgr(Db(), nullptr)->fValidacaoADC(std::to_string(Empresa()), edCODACCONV->Text(), a->pagamento);
        if (!falta.empty()) {
            FADCNaoExisteCalc = 1;
            const std::string pergunta = std::string("Este ^A^D^C selecionado não possui todas as informações obrigatórias. ") +
                                         "\r\r" + "Acesse o cadastro e informe o tipo de pagamento e demais campos faltantes." +
                                         "\r\r" + "Deseja abrir a tela de cadastro do ^A^D^C ?";
            if (MessageDlgVEK(this, pergunta, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes)
                AbreCadastroADC();
            else if (edCODACCONV->CanFocus())
                edCODACCONV->SetFocus();
        }
    } else {
        // The range ends in the month where the effect ends or, lacking that date, in the month of
        // signature. With no end of effect and a signature on 10 June 2024 the end becomes June
        // 2024; with both empty the end field is left alone.
        const TDateTime_VEK fim = a->efeitoFim.IsEmpty() ? a->assinatura : a->efeitoFim;
        if (!fim.IsEmpty()) edREFFNFim->SetData(TReferencia_VEK::OfDate(fim).GetPriDiaToDate());
        // An agreement paid within the normal payroll has no payment date of its own: the linked
        // competence is recorded and the date is derived from it. In the other case the
        // agreement's registered date is used.
        if (a->PagoNaFolhaNormal()) {
            SetRefVincFN(a->competencia);
            edDataPagFolhaComp->SetData(
                TCalculo_FolhaComplementar::RetornaDataVincFN(Db(), Empresa(), Colaborador(), a->competencia, a->codigo));
        } else {
            edDataPagFolhaComp->SetData(a->pagamentoAcordo);
        }
        edDataPagFolhaComp->SetEnabled(false);
        edREFFN->SetEnabled(false);
        lbReferencia->SetEnabled(false);
        lbDataPagamento->SetEnabled(false);
        if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
    }
    ChecaMesmoEfeito();
}

// Warns when another agreement already has a complement in the range with the same payment date,
// and offers to open the register so the date can be changed. It reports and moves the focus, but
// returns nothing a caller could stop on. Without a payment date or start there is nothing to
// compare.
void TfrCalculoIndividualFolhaComp::ChecaMesmoEfeito() {
    if (Pagamento().IsEmpty() || Referencia() == 0) return;
    const std::vector<std::pair<int, int>> outros = TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador())
                                                        .OutrosAcordosNoPagamento(Referencia(), RefFim(), Pagamento().ToInt(), CodigoADC());
    if (outros.empty()) return;
    if (edCODACCONV->CanFocus()) edCODACCONV->SetFocus();
    std::vector<std::string> competencias;
    // Walks backwards and keeps the first sight of each month, so the message lists distinct
    // months from the last entry to the first. Entries for January, February and February again
    // give February, January. The agreement named in the message is that of the first entry.
    for (auto r = outros.rbegin(); r != outros.rend(); ++r) {
        const std::string mes = MesTexto(r->first);
        if (std::find(competencias.begin(), competencias.end(), mes) == competencias.end()) competencias.push_back(mes);
    }
    std::string lista;
    for (const std::string& c : competencias) lista += (lista.empty() ? "" : ", ") + c;
    if (MessageDlgVEK(this,
                      "Atenção! \rPara as competências " + lista + ", já existe cálculo para o ^ADC " +
                          std::to_string(outros.front().second) + " com a mesma data de pagamento. \r" +
                          "Para continuar com o cálculo do ^ADC " + edCODACCONV->Text() +
                          ", será necessário alterar a data de pagamento para data diferente de " + DataTexto(Pagamento()) +
                          ". \rDeseja abrir cadastro do ^ADC, para realizar alteração?",
                      TMsgDlgType::mtInformation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes)
        AbreCadastroADC();
}

// Raises the flag that lets ReValidaADC act when the screen is activated again.
void TfrCalculoIndividualFolhaComp::AbreCadastroADC() {
    FAbriuCadastroADC = true;
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODACCONV);
    lista.Add(std::make_shared<TInteger_VEK>(1));
    TPackages_Padrao_VEK::CarregaFormParamsObj(kCadastroADC, this, lista);
}

// Does nothing unless the register was opened from here. If data is still missing, the focus
// returns to the agreement code and the flag is lowered, so later activations do not pull the
// focus back again until the register is reopened.
void TfrCalculoIndividualFolhaComp::ReValidaADC() {
    if (!FAbriuCadastroADC) return;
    const std::string falta =
        TKPX_EMP_TACCONVMGR::CreateMgr(Db(), nullptr)->fValidacaoADC(std::to_string(Empresa()), edCODACCONV->Text(), -1);
    if (falta.empty()) return;
    if (edCODACCONV->CanFocus()) edCODACCONV->SetFocus();
    FAbriuCadastroADC = false;
}

// The payment month after the first competence is always right; in or before it the company must
// pay complements so, or a termination must have been paid before. An agreement is paid when its
// register says.
bool TfrCalculoIndividualFolhaComp::ValidaPagamento() {
    const std::optional<TAcordoColetivo> a = Acordo();
    if (!a) return TfrCalculoIndividualFolhaCompAntigo::ValidaPagamento();
    const TDateTime_VEK pagamento = Pagamento();
    const int competencia = Referencia();
    // An incomplete header passes here; PodeEntrarGrid is what refuses a missing start or payment
    // date.
    if (pagamento.IsEmpty() || competencia == 0) return true;
    // Refusal marks the payment field as inconsistent and returns false, in contrast to `avisa`
    // further down.
    const auto recusa = [this] {
        DlgInfOk(this, kPagamentoIncompativel);
        edDataPagFolhaComp->SetInconsistente(true);
        return false;
    };
    if (pagamento.GetAnoMes() <= competencia) {
        const TConsultaFolhaComplementarIndividual::TPagamentoNaCompetencia regra =
            TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).PagamentoNaCompetencia(competencia);
        const bool opcao = regra.empresaPagaNaCompetencia;
        // The termination must have been paid strictly before the complement: paid on 10 March
        // with the complement on 20 March qualifies, paid on the same day does not. When it holds,
        // the comparisons with the agreement's own payment below are skipped.
        const bool rescisaoPagaAntes = !regra.pagamentoRescisao.IsEmpty() && regra.pagamentoRescisao < pagamento;
        if (!opcao && !rescisaoPagaAntes) return recusa();
        if (!rescisaoPagaAntes) {
            const bool naFolha = a->pagamento == 1;
            if (opcao && naFolha && pagamento.GetAnoMes() == a->competencia) return recusa();
            if (opcao && !naFolha && !a->pagamentoAcordo.IsEmpty() && pagamento.GetAnoMes() == a->pagamentoAcordo.GetAnoMes())
                return recusa();
            if (!opcao && naFolha && a->competencia < pagamento.GetAnoMes()) return recusa();
            if (!opcao && !naFolha && !a->pagamentoAcordo.IsEmpty() && pagamento > a->pagamentoAcordo) return recusa();
        }
    }
    // Tells the user and goes back to the agreement code but returns true, so the payment date
    // itself is not rejected.
    const auto avisa = [this](const std::string& texto) {
        DlgInfOk(this, texto);
        if (edCODACCONV->CanFocus()) edCODACCONV->SetFocus();
        return true;
    };
    // This kind of agreement has its own rule, a termination found up to the end of the range and
    // dated no later than the payment. It returns before the effect date and competence checks,
    // which therefore do not apply to it.
    if (a->tipoAcordo == TKPX_EMP_TACCONVMGR::kTipoAcordoAposDesligamento) {
        auto rescisoes = TRescisaoMGR::CreateMgr(Db(), nullptr);
        if (!rescisoes->Search_Calc_Ind2(Empresa(), Colaborador(), RefFim()) || rescisoes->FN("BDDATARESCISAO").IsNull())
            return avisa("Somente é permitido utilizar o tipo de complementar “^F- Outras verbas de natureza salarial ou não "
                         "salarial devidas após o desligamento” para colaboradores com rescisão.");
        const TDateTime_VEK desligamento = rescisoes->FN("BDDATARESCISAO").AsDate();
        if (desligamento > pagamento)
            return avisa("Data de pagamento (" + DataTexto(pagamento) + ") não pode ser anterior à data de desligamento (" +
                         DataTexto(desligamento) + ")!");
        return true;
    }
    if (TipoSelecionado() == kTipoOrdinario) return avisa(kMotivoInvalido);
    // Compared by month, so an effect on 20 March 2024 accepts competence 202403 and warns for
    // 202402.
    if (!a->efeito.IsEmpty() && competencia < a->efeito.GetAnoMes())
        return avisa("Data de efeito (" + DataTexto(a->efeito) + ") não pode ser maior que a referência da folha normal (" +
                     MesTexto(competencia) + ")!");
    // Compared by day against the first of the month: for competence 202403 a payment on 29
    // February 2024 draws the warning and one on 1 March does not.
    if (TReferencia_VEK(competencia).GetPriDiaToDate() > pagamento)
        return avisa("Data de pagamento (" + DataTexto(pagamento) + ") não pode ser menor que a referência da folha normal (" +
                     MesTexto(competencia) + ")!");
    return true;
}

// --- grid entry ---------------------------------------------------------------------------------

void TfrCalculoIndividualFolhaComp::BeforeGridVerbasEnter(bool& pode) {
    TfrCalculoIndividualFolhaCompAntigo::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    // The header's choice is fixed in these members once the base has allowed the entry. Executa
    // hands them to the engine instead of reading the combo and the code field again.
    FCodigoAcConv = CodigoADC();
    FTipoFolhaComplementar = TipoSelecionado();
    // Position 1 is the combo entry that SetListaObj selects for type "3", where it also fills in
    // an agreement. An agreement paid in the normal payroll needs its linked competence and the
    // signature month, as yyyymm or 0, in place before Executa passes them on.
    if (const std::optional<TAcordoColetivo> a = Acordo(); a && a->PagoNaFolhaNormal() && cbTipoFC->ItemIndex() == 1) {
        SetRefVincFN(a->competencia);
        FRefApurImpostoADC = a->assinatura.IsEmpty() ? 0 : a->assinatura.GetAnoMes();
    }
}

// An ordinary complement goes through the base's checks. An agreement's goes through the ones
// written here and calls TfrPadraoCalculo_Individual directly, bypassing those of the Antigo
// class. Header checks come first, then stored data, and the engine is prepared last, so a refusal
// leaves it unprepared.
bool TfrCalculoIndividualFolhaComp::PodeEntrarGrid() {
    // The agreement type normally needs a code. The exception is a stored complement already found
    // with that type and code 0, which can still be opened.
    if (TipoSelecionado() == kTipoADC && CodigoADC() <= 0 &&
        !(FJaExecutouExisteFolha == 1 && FFolhaCompDAO->GetCODTIPOFC() == kTipoADC && FFolhaCompDAO->GetCODACCONV() == 0))
        return RecusaEntrada("Código do acordo/convenção coletiva (dissídio) não informado!", edCODACCONV);
    informacaoADC_.clear();
    imgInformADC->Hide();
    if (CodigoADC() <= 0) return TfrCalculoIndividualFolhaCompAntigo::PodeEntrarGrid();
    if (Referencia() == 0) return RecusaEntrada("Referência da folha normal não informada", edREFFN);
    if (Pagamento().IsEmpty()) return RecusaEntrada("Data de pagamento da folha complementar não informada", edDataPagFolhaComp);
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    FDataAumProjecao = TDateTime_VEK();
    if (!ChecaAdmissaoERescisao()) return false;
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia();
    const TDateTime_VEK pagamento = Pagamento();
    // Refuses when the complement is marked as paid through the normal payroll of the payment
    // month, since the same amounts would otherwise be paid twice.
    if (FFolCompFN->SearchProcessoCalculo(empresa, colaborador, competencia, competencia, pagamento.GetAnoMes()))
        return RecusaEntrada("Foi encontrada uma indicação de que essa folha complementar será/foi paga na folha normal em " +
                                 MesTexto(pagamento.GetAnoMes()),
                             edDataPagFolhaComp);
    const std::string outras = FConsContabilizacaoMGR->TemFolhaComplementar_Comp(empresa, colaborador, competencia, pagamento);
    // Another complement in the same competence blocks a new calculation, but not the reopening of
    // one already stored for this exact payment date. PossuiCalculo runs only when others were
    // found and moves FFolhaCompDAO as it searches.
    if (!outras.empty() && !PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt())) {
        sgVerbas->setPodeCalcular(false);
        return RecusaEntrada("Colaborador com folha complementar calculada na mesma competência:\r" + outras, edDataPagFolhaComp);
    }
    if (!PreparaMotorEInfAdicionais()) return false;
    ChaveNaGrade();
    // The grid works with the month of payment, not the competence: competence 202401 paid on 5
    // March 2024 gives 202403 here.
    sgVerbas->FRefCalculo = pagamento.GetAnoMes();
    sgVerbas->FDataPagamento = pagamento;
    return true;
}

// Compares the range with the time of employment. An ordinary complement outside it is refused; an
// agreement's range may stick out at either end, and the months left out are then explained in a
// note on imgInformADC. True means the entry may go on, with or without a note.
bool TfrCalculoIndividualFolhaComp::ChecaAdmissaoERescisao() {
    const int ini = Referencia(), fim = RefFim();
    const std::optional<TAcordoColetivo> a = Acordo();
    std::string nota;
    auto rescisao = TRescisaoMGR::CreateMgr(Db(), nullptr);
    if (rescisao->Search_Calc_Ind2(Empresa(), Colaborador(), fim) && rescisao->FN("BDREFRESCISAO").AsInteger() > 0) {
        const int mesRescisao = rescisao->FN("BDREFRESCISAO").AsInteger();
        // The register decides if it states a way of payment, where 1 means the normal payroll. If
        // it states none, a linked competence in FRefVincFN decides.
        const bool pagoNaFolha = a && (a->pagamento > 0 ? a->pagamento == 1 : FRefVincFN > 0);
        // A termination in the start month or later is accepted. An earlier one passes just for an
        // agreement that is not paid in the normal payroll or whose complement is already loaded.
        if (mesRescisao >= ini || (a && (!pagoNaFolha || FCarrego))) {
            // With a termination in 202403 and a range of 202401 to 202406, the note names April
            // to June 2024. The termination month itself is still calculated.
            if (a && mesRescisao < fim)
                nota = "Colaborador demitido em " + rescisao->GetDataRescisao_String() + ", as competências de " +
                       MesTexto(TReferencia_VEK(mesRescisao).AddMonths(1).GetAnoMesDB()) + " a " + MesTexto(fim) +
                       " não serão calculadas, pois a data de demissão é anterior ao fim do período.";
        } else {
            return RecusaEntrada("Esse colaborador/contribuinte já foi desligado da empresa (" +
                                     rescisao->GetDataRescisao_String() + ")",
                                 edREFFN);
        }
    }
    auto colab = TRH_COLCONMGR::CreateMgr(Db(), nullptr, false);
    // Only the month of admission counts, so being admitted on the 20th of the start month is
    // fine. With admission in March 2024 and a start in January, an agreement's note names January
    // to February 2024; an ordinary complement is refused.
    if (colab->Select_Adm(Empresa(), Colaborador()) && colab->GetDATAADMCOL().GetAnoMes() > ini) {
        const TDateTime_VEK admissao = colab->GetDATAADMCOL();
        if (!a)
            return RecusaEntrada("A data de admissão é posterior a competência do cálculo (" + DataTexto(admissao) + ")", edCODCOL);
        nota += (nota.empty() ? "" : "\r") + std::string("Colaborador admitido em ") + DataTexto(admissao) + ", as competências de " +
                MesTexto(ini) + " a " + MesTexto(TReferencia_VEK::OfDate(admissao).AddMonths(-1).GetAnoMesDB()) +
                " não serão calculadas, pois a data de admissão é posterior ao início do período.";
    }
    if (!nota.empty()) {
        informacaoADC_ = nota;
        imgInformADC->SetHint(nota);
        imgInformADC->Show();
    }
    return true;
}

// Searches once per key and remembers the outcome in FJaExecutouExisteFolha: 0 not searched yet, 1
// found, 2 not found. A find also loads the verbas that VerbasDoCalculo and CarregaFolha use
// later, so it must come before them. False can mean either nothing stored or a conflict, and
// FDeveContinuarFC tells the two apart.
bool TfrCalculoIndividualFolhaComp::ExisteFolha() {
    if (CodigoADC() <= 0 && TipoSelecionado() != kTipoADC) {
        // an ordinary complement must not stand where an agreement's is stored
        if (FJaExecutouExisteFolha == 0 && Empresa() != 0 && Colaborador() != 0 && !Pagamento().IsEmpty()) {
            Transaction leitura(Db().Connection(), DbContext::ReadOptions());
            const auto gravados = Gravados(leitura, Empresa(), Colaborador(), Referencia(), Referencia(), Pagamento().ToInt());
            // The read ends before any message is shown, so no transaction stays open while the
            // user decides.
            leitura.Commit();
            if (std::any_of(gravados.begin(), gravados.end(), [](const TComplementoGravado& g) { return g.acordo > 0; })) {
                DlgInfOk(this, std::string("~Existe calculo de ADC gravado para esta competência e data de pagamento!") + "\r" +
                                   "Para calcular nesta mesma competência deve ser excluido esse cálculo ou alterada a data de pagamento." +
                                   "\r" + "Para consultá-lo selecione a opção ADC.");
                FDeveContinuarFC = false;
                if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
                return false;
            }
        }
        return TfrCalculoIndividualFolhaCompAntigo::ExisteFolha();
    }
    FDeveContinuarFC = true;
    if (Empresa() == 0 || Colaborador() == 0) return false;
    // Repeats the remembered outcome without touching the database. FCarrego is set again along
    // with it, so that the flag matches the answer.
    if (FJaExecutouExisteFolha != 0 || Pagamento().IsEmpty()) return FCarrego = FJaExecutouExisteFolha == 1;
    const int pagamento = Pagamento().ToInt();
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const std::vector<TComplementoGravado> gravados = Gravados(leitura, Empresa(), Colaborador(), Referencia(), RefFim(), pagamento);
    leitura.Commit();
    // an agreement's complement must not stand where an ordinary one is stored
    std::string antigos;
    // Goes through the whole range before stopping, so the user sees every conflicting competence
    // in one message; `antigos` just records that there was one.
    for (const TComplementoGravado& g : gravados)
        if (g.tipo != kTipoADC) {
            InconsistenciasCalc->Add_Atencao("~Existe uma folha de complementar normal ou de versão antiga para competência : " +
                                             MesTexto(g.competencia) + ". Não sera possivel calcular o ADC.");
            antigos = "sim";
        }
    if (!antigos.empty()) {
        if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
        FDeveContinuarFC = false;
        InconsistenciasCalc->Execute();
        return false;
    }
    const bool existe = !gravados.empty();
    spOutDados->SetEnabled(existe);
    armazenadas_.Clear();
    if (existe) {
        // Leaves FFolhaCompDAO on the earliest competence of the range. CarregaFolha takes type,
        // agreement, link and GRRF date from it.
        FFolhaCompDAO->TemFolha_CalculoIndividual(Empresa(), Colaborador(), gravados.front().competencia, pagamento);
        std::vector<TCompetenciaAgrupada> porCompetencia;
        TListaVerbasGridDetalheCompetencia detalhe;
        for (const TComplementoGravado& g : gravados) {
            // The same manager is reloaded for each competence, so its verbas are put into both
            // lists before the next pass.
            FVerbaFCDAO->Select_CalculoIndividual(Empresa(), Colaborador(), g.competencia, pagamento);
            porCompetencia.push_back({g.competencia, 0, FVerbaFCDAO->Verbas(), TValoresMesCalc()});
            detalhe.push_back({g.competencia, FVerbaFCDAO->Verbas().Itens()});
        }
        // The grid's lines are one total per code over the range, while the detail keeps the
        // months apart. For a single competence an empty detail is passed, which also drops that
        // of an earlier key.
        armazenadas_ = TCalculo_FolhaComplementarAgrupado::SomaPorCodigo(porCompetencia);
        sgVerbas->SetListaVerbasGridDetalheCompetencia(gravados.size() > 1 ? detalhe : TListaVerbasGridDetalheCompetencia());
        FBaseFCAntesDAO->Select_CalculoIndividual_Comp(Empresa(), Colaborador(), pagamento, Referencia());
    }
    FJaExecutouExisteFolha = existe ? 1 : 2;
    FCarrego = existe;
    FCarregou = existe;
    return existe;
}

// Leaves FFolhaCompDAO on the complement found.
bool TfrCalculoIndividualFolhaComp::PossuiCalculo(int prEmp, int prCol, int prRef, int prDataFC) {
    return FFolhaCompDAO->TemFolha_CalculoIndividual(prEmp, prCol, prRef, prDataFC);
}

// A type or agreement of 0 means not given and is replaced by the header's; other values go to the
// base unchanged.
void TfrCalculoIndividualFolhaComp::ConfirmaInfAdicionais(int prTipoFC, int prCODACCONV, const TDateTime_VEK& prDataGRRFFC,
                                                          int prRefVincFN, const TDateTime_VEK& prDataPag) {
    // the agreement of the header stays the complement's: the dialog only reviews it
    TfrCalculoIndividualFolhaCompAntigo::ConfirmaInfAdicionais(prTipoFC == 0 ? TipoSelecionado() : prTipoFC,
                                                              prCODACCONV == 0 ? CodigoADC() : prCODACCONV, prDataGRRFFC,
                                                              prRefVincFN, prDataPag);
}

// Compares years, not months: 202312 paid in January 2024 is true, while 202401 paid in December
// 2024 is false. The start of the range alone decides, and an incomplete header gives false.
bool TfrCalculoIndividualFolhaComp::EhRRA() const {
    const TDateTime_VEK pagamento = Pagamento();
    return Referencia() != 0 && !pagamento.IsEmpty() && Referencia() / 100 < pagamento.Year();
}

// True when the given month is the agreement's signature month and the employee has no normal
// payroll in it. No agreement or no signature date gives false.
bool TfrCalculoIndividualFolhaComp::fValidaRefFolhaAtualComRefDataAssinaturaADC(const TReferencia_VEK& prReferenciaAtual) {
    const std::optional<TAcordoColetivo> a = Acordo();
    const int mes = prReferenciaAtual.GetAnoMesDB();
    if (!a || a->assinatura.IsEmpty() || mes != a->assinatura.GetAnoMes()) return false;
    return !TFolhaNormalMGR::CreateMgr(Db(), nullptr, false)->TemFolhaNoMes(Empresa(), Colaborador(), mes);
}

// --- run and load -------------------------------------------------------------------------------

void TfrCalculoIndividualFolhaComp::Executa(TListaVerbasGrid* editadas) {
    // Null `editadas` calculates from the data. Otherwise the engine recalculates from the lines
    // given and the result is written back into the same list. Either way the run leaves its
    // verbas in the engine, and the net value, the grid's detail and the messages on the screen.
    TCalculo_FolhaComplementarAgrupado& motor = *FCalculoAgrupado;
    motor.FDataPagFolhaComp = Pagamento();
    motor.FTipoFolhaComp = FTipoFolhaComplementar;
    motor.FDataGRRFFC = FDataGRRF;
    motor.FCodigoAcConv = FCodigoAcConv;
    // The linked competence and the tax month are handed over on a fresh calculation; a
    // recalculation leaves the engine's values as they stand.
    if (editadas == nullptr) {
        motor.FRefVincFN = FRefVincFN;
        motor.FRefApurImpostoADC = FRefApurImpostoADC;
    }
    motor.FDataAumento = FDataAumProjecao;
    motor.FInicioContabilizacao = true;
    motor.FAdicVerbasFN = editadas != nullptr;
    TListaVerbasGrid lista;
    if (editadas) lista = *editadas;
    std::map<int, TListaVerbasGrid> porCompetencia;
    // With a detailed grid the edited lines are also passed month by month, so a change made in
    // one competence stays there. Without detail the engine gets a null pointer and the one list.
    if (editadas && sgVerbas->DetalhadoPorCompetencia())
        for (const TVerbasCompetencia& c : sgVerbas->GetListaVerbasGridDetalheCompetencia(true))
            porCompetencia[c.competencia].Assign(TVerbasCalc(c.verbas));
    motor.ExecuteCalculoTodasCompentencias(Empresa(), Colaborador(), Referencia(), RefFim(), editadas != nullptr, lista,
                                           porCompetencia.empty() ? nullptr : &porCompetencia);
    if (editadas) *editadas = lista;
    // An empty result without a message from the engine would leave a blank grid unexplained, so
    // this case gets an error of its own.
    if (motor.GetListaVerbasGridPorCompetencia().empty() && inconsistenciasMotor_.Count() == 0)
        InconsistenciasCalc->Add_Erro("Colaborador " + std::to_string(Colaborador()) + " não encontrado na empresa " +
                                      std::to_string(Empresa()) + " em " + MesTexto(Referencia()) + ".");
    TListaVerbasGridDetalheCompetencia detalhe;
    // The detail is kept for a range of several months; for a single one the empty list clears
    // what an earlier run left.
    if (Referencia() != RefFim())
        for (const TCompetenciaAgrupada& c : motor.GetListaVerbasGridPorCompetencia())
            detalhe.push_back({c.competencia, c.verbas.Itens()});
    sgVerbas->SetListaVerbasGridDetalheCompetencia(std::move(detalhe));
    FLiquido = motor.GetLiquido();
    CopiaInconsistencias(inconsistenciasMotor_);
}

void TfrCalculoIndividualFolhaComp::SetListaObjBases(TListaObj& lista) {
    TfrCalculoIndividualFolhaCompAntigo::SetListaObjBases(lista);
    const int ini = Referencia();
    const TDateTime_VEK pagamento = Pagamento();
    // The list is positional, so the order of these additions is part of the agreement with the
    // screen that receives it: the base's items, the engine, the two verba lists, the month count
    // and the payment date.
    if (FCalculoAgrupado != nullptr) lista.Add(std::make_shared<TObjetoNaLista<TCalculo_FolhaComplementarAgrupado>>(*FCalculoAgrupado));
    // the grid's lines per competence (its lines, for one competence); a competence of a year
    // before the payment's is received in arrears
    TListaVerbasGridDetalheCompetencia linhas = sgVerbas->GetListaVerbasGridDetalheCompetencia(false);
    // Without detail a single competence is built from the grid's lines, carrying code,
    // description and value.
    if (linhas.empty()) {
        TVerbasCompetencia unica{ini, {}};
        const TListaVerbasGrid grade = sgVerbas->GetListaVerbas();
        for (const TVerbaGrid& g : grade.Itens()) {
            TVerbaCalc v;
            v.codigo = g.codigo;
            v.descricao = g.FDescVerba;
            v.valor = g.valor;
            unica.verbas.push_back(v);
        }
        linhas.push_back(std::move(unica));
    }
    TListaVerbasGrid apartadas, rra;
    std::set<int> mesesRra;
    for (const TVerbasCompetencia& c : linhas) {
        // The year decides: with a payment in 2024, competence 202312 goes to the arrears list and
        // 202401 to the other.
        const bool recebidaEmAtraso = c.competencia > 0 && !pagamento.IsEmpty() && c.competencia / 100 < pagamento.Year();
        TListaVerbasGrid& destino = recebidaEmAtraso ? rra : apartadas;
        for (const TVerbaCalc& v : c.verbas) {
            // A zero line is dropped before its month is recorded, so a competence holding nothing
            // but zeros does not add to the month count.
            if (v.valor.IsZero()) continue;
            if (recebidaEmAtraso) mesesRra.insert(c.competencia);
            // The same code in several months becomes one line with the values added: 100 in one
            // month and 50 in the next give 150.
            if (TVerbaGrid* somada = destino.GetVerba(v.codigo)) somada->valor += v.valor;
            else destino.Add({v.codigo, Currency(), Currency(), v.valor, v.descricao, v.FOrVerba, v.FDescCompOrVerba});
        }
    }
    int meses = 0;
    // December counts as two months, so arrears from 202311 and 202312 give 1 + 2 = 3. The set
    // makes a month count once however many verbas it has.
    for (int competencia : mesesRra) meses += competencia % 100 == 12 ? 2 : 1;
    lista.Add(std::make_shared<TCopiaNaLista<TListaVerbasGrid>>(std::move(apartadas)));
    lista.Add(std::make_shared<TCopiaNaLista<TListaVerbasGrid>>(std::move(rra)));
    lista.Add(std::make_shared<TInteger_VEK>(meses));
    lista.Add(edDataPagFolhaComp);
}

// A stored complement answers with the totals read by ExisteFolha, a calculated one with the
// engine's.
TVerbasCalc TfrCalculoIndividualFolhaComp::VerbasDoCalculo() {
    return FCarrego ? armazenadas_ : FCalculoAgrupado->GetVerbasAgrupadas();
}

// Catches any range that includes a December: one end is December or the range crosses the turn of
// the year, as 202311 to 202402 does. For the rest Condicao13() decides.
bool TfrCalculoIndividualFolhaComp::Decimo13NaFaixa() const {
    const int ini = Referencia(), fim = RefFim();
    if (ini % 100 == 12 || fim % 100 == 12 || ini / 100 < fim / 100) return true;
    return Condicao13();
}

void TfrCalculoIndividualFolhaComp::CarregaFolha() {
    // A single month, with or without an agreement, is loaded by the base; what follows serves a
    // range stored as several rows.
    if (Referencia() == RefFim()) {
        TfrCalculoIndividualFolhaCompAntigo::CarregaFolha();
        return;
    }
    TBasesFolha& b = FBasesFolha;
    b = TBasesFolha();
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    // Monthly amounts are summed, but the base salary and the dependants' figure use the maximum,
    // because adding them up would multiply them by the number of months. The values are read by
    // position below, so a column added or moved here shifts the indexes there.
    const DbRows soma = leitura.Query(
        "select max(BDSALBASEFC), sum(BDINSSFC), sum(BDFGTSFC), sum(BDBIRRFFC), sum(BDIRRFFC), sum(BDSALFAMFC), sum(BDBRAISFC), "
        "sum(BDBINSSFC), sum(BDBFGTSFC), max(BDDEPFC), sum(BDINSS13FC), sum(BDFGTS13FC), sum(BDBIRRF13FC), sum(BDIRRF13FC), "
        "sum(BDBINSS13FC), sum(BDBFGTS13FC), sum(BDLIQUIDO) from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and "
        "BDREFFN between ? and ? and BDREFFC = ?",
        {Empresa(), Colaborador(), Referencia(), RefFim(), Pagamento().ToInt()});
    leitura.Commit();
    if (!soma.rows.empty()) {
        const DbRow& r = soma.rows.front();
        b.FSalarioBase = r[0].AsCurrency();
        b.FValorINSSN = r[1].AsCurrency();
        b.FValorFGTSN = r[2].AsCurrency();
        b.FBaseIRN = r[3].AsCurrency();
        b.FValorIRN = r[4].AsCurrency();
        b.FValorSalFam = r[5].AsCurrency();
        b.FBaseRais = r[6].AsCurrency();
        b.FBaseINSSN = r[7].AsCurrency();
        b.FBaseFGTSN = r[8].AsCurrency();
        b.FValorDepN = r[9].AsCurrency();
        // The 13th salary columns are taken over only when the range can contain one; otherwise
        // these fields keep the reset values.
        if (Decimo13NaFaixa()) {
            b.FValorINSS13 = r[10].AsCurrency();
            b.FValorFGTS13 = r[11].AsCurrency();
            b.FBaseIR13 = r[12].AsCurrency();
            b.FValorIR13 = r[13].AsCurrency();
            b.FBaseINSS13 = r[14].AsCurrency();
            b.FBaseFGTS13 = r[15].AsCurrency();
        }
        FLiquido = r[16].AsCurrency();
    }
    // Relies on ExisteFolha having left FFolhaCompDAO on the earliest competence, whose data
    // stands for the whole range.
    FTipoFolhaComplementar = FFolhaCompDAO->GetCODTIPOFC();
    FCodigoAcConv = FFolhaCompDAO->GetCODACCONV();
    SetRefVincFN(FFolhaCompDAO->GetREFVINCFN());
    FDataGRRF = FFolhaCompDAO->GetDATAGRRFFC();
    // Debit and credit are worked out again from the summed verbas in armazenadas_, not read from
    // the stored rows.
    TContabilizacaoMGR contabilizacao;
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
    FBasesResc.pZeraValores();
}

void TfrCalculoIndividualFolhaComp::SaiDoCalculo() {
    TfrCalculoIndividualFolhaCompAntigo::SaiDoCalculo();
    imgInformADC->Hide();
}

// The end of the range and the agreement are part of the key, so two agreements with the same
// start and payment date count as different calculations.
std::string TfrCalculoIndividualFolhaComp::ChaveCalculo() const {
    return TfrCalculoIndividualFolhaCompAntigo::ChaveCalculo() + "|" + std::to_string(RefFim()) + "|" +
           std::to_string(CodigoADC());
}

// --- save, deletion and events ------------------------------------------------------------------

void TfrCalculoIndividualFolhaComp::GravaFolha(const TListaVerbasGrid& lista) {
    TfrCalculoIndividualFolhaCompAntigo::GravaFolha(lista);
    // The process data belongs to the complement just saved. It is cleared once the base has
    // written it, so that the next save with this same engine does not carry it along.
    FCalculo->FTipoProcesso = 0;
    FCalculo->FNumeroProcesso.clear();
    FCalculo->FDescricaoRRA.clear();
}

// The termination events go with the complement only when the employee is terminated inside its
// range; an agreement's complement sends them once, with the range's last competence paid.
void TfrCalculoIndividualFolhaComp::EventosRescisao() {
    if (FCalculoAgrupado->FCodigoAcConv > 0 && FCalculoAgrupado->FRefFNFimTela != Pagamento().GetAnoMes()) return;
    // Read through the same transaction that Gera receives, so the lookup and the events rest on
    // the same data. No termination inside the range means no events.
    const DbRows r = Transacao().Query("select first 1 BDREFRESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? "
                                       "and BDREFRESCISAO between ? and ?",
                                       {Empresa(), Colaborador(), Referencia(), RefFim()});
    if (r.rows.empty()) return;
    TEventosRescisaoCalculo::Gera(Transacao(), Db(), this, InconsistenciasCalc, Empresa(), Colaborador(), r.rows.front()[0].AsInt32(),
                                  true);
}

// Every competence of the range goes, rows first, then the exclusion of each statement they
// declared: an agreement's complement was declared by the remuneration of the month that pays it,
// whatever its competences.
void TfrCalculoIndividualFolhaComp::ExcluiFolha() {
    if (CodigoADC() <= 0 && Referencia() == RefFim()) {
        TfrCalculoIndividualFolhaCompAntigo::ExcluiFolha();
        return;
    }
    InconsistenciasCalc->Clear();
    const TDateTime_VEK data = Pagamento();
    const int pagamento = data.ToInt();
    // Read before the deletion, because the statement identifiers live in the rows about to go.
    const std::vector<TComplementoGravado> gravados =
        Gravados(Transacao(), Empresa(), Colaborador(), Referencia(), RefFim(), pagamento);
    // Being a set, it asks for one exclusion per statement and declared month. If 202401 and
    // 202402 share a statement and are both declared in 202403, two rows are deleted but one
    // exclusion is requested.
    std::set<std::pair<std::string, int>> demonstrativos;
    for (const TComplementoGravado& g : gravados) {
        TFolhaComplementarMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), pagamento, g.competencia);
        if (!g.demonstrativo.empty())
            demonstrativos.insert({g.demonstrativo, TRemuneracaoESocial::CompetenciaDeclarada(g.competencia, data, g.acordo)});
    }
    for (const auto& [demonstrativo, competencia] : demonstrativos)
        ExcluiDemonstrativo(demonstrativo, TRemuneracaoESocial::kTipoCalculoFolhaComplementar, competencia);
}

// Picks the date by case, testing a loaded complement first. A stored agreement complement gives
// its payment date; a calculated one gives the signature date, or the payment date if there is no
// signature. An ordinary complement, or one of type kTipoDeclaradoNaCompetencia, gives the first
// day of the competence.
TDateTime_VEK TfrCalculoIndividualFolhaComp::GetDataFechamento() const {
    if (FCarrego && FFolhaCompDAO->GetCODTIPOFC() != kTipoDeclaradoNaCompetencia && FFolhaCompDAO->GetCODACCONV() != 0)
        return Pagamento();
    if (FTipoFolhaComplementar != kTipoDeclaradoNaCompetencia && FCodigoAcConv != 0) {
        const std::optional<TAcordoColetivo> a = Acordo();
        return a && !a->assinatura.IsEmpty() ? a->assinatura : Pagamento();
    }
    return TReferencia_VEK(Referencia()).GetPriDiaToDate();
}

// Builds the five process lines that both the save and the deletion logs append. They come from
// the register when there is an agreement, otherwise from the process stored with the complement,
// and a missing process gives type "Nenhum" and zero costs.
std::vector<std::string> TfrCalculoIndividualFolhaComp::DadosDoProcesso() const {
    const auto valor = [](const Currency& v) { return v.Round2().ToString(2, false); };
    if (const std::optional<TAcordoColetivo> a = Acordo())
        return {"Tipo de processo: " + std::to_string(a->tipoProcesso), "Número do processo: " + a->numeroProcesso,
                "Descrição RRA: " + a->descricaoRRA, "Total despesas judiciais: R$ " + valor(a->despesasJudiciais),
                "Total despesas advogado: R$ " +
                    valor(TKPX_EMP_TACCONVMGR::CreateMgr(Db(), nullptr)->DespesasAdvogado(Empresa(), a->codigo))};
    const std::optional<TConsultaFolhaComplementarIndividual::TProcesso> p =
        TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).ProcessoGravado(Referencia(), Pagamento().ToInt());
    const int tipo = p ? p->tipo : 0;
    // A process without a description reads "Vazia"; any field left empty, "Vazio".
    const auto texto = [](const std::string& t) {
        const std::string aparado(Trim(t));
        return aparado.empty() ? std::string("Vazio") : aparado;
    };
    return {"Tipo de processo: " + std::string(tipo == 1 ? "Administrativo" : tipo == 2 ? "Judicial" : "Nenhum"),
            "Número do processo: " + texto(p ? p->numero : std::string()),
            "Descrição RRA: " + texto(p ? p->descricaoRRA.value_or("Vazia") : std::string()),
            "Total despesas judiciais: R$ " + valor(p ? p->despesasJudiciais.value_or(Currency()) : Currency()),
            "Total despesas advogado: R$ 0,00"};
}

// An agreement's complement is told by its range of competences.
void TfrCalculoIndividualFolhaComp::LinhasDaChave(std::vector<std::string>& linhas) {
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text() +
                     (CodigoADC() > 0 ? " até " + edREFFNFim->Text() : std::string()));
    linhas.push_back(lbDataPagamento->Caption() + " " + edDataPagFolhaComp->Text());
}

void TfrCalculoIndividualFolhaComp::SetDadosLogGrava(std::vector<std::string>& linhas) {
    // Calls TfrPadraoCalculo_Individual directly, not the Antigo version, and then adds the key,
    // type and net value itself. The deletion log below goes through Antigo and adds just the
    // process lines.
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    LinhasDaChave(linhas);
    std::string tipo = TipoFolhaTexto();
    // Puts the agreement code between label and type: with code 12, "Tipo de folha complementar:
    // X" becomes "Tipo de folha complementar: 12 - X". The cut is made by the length of the label,
    // so TipoFolhaTexto must begin with exactly this text.
    if (CodigoADC() > 0 && tipo != "Tipo de folha complementar: Não informado")
        tipo = "Tipo de folha complementar: " + edCODACCONV->Text() + " - " + tipo.substr(std::string("Tipo de folha complementar: ").size());
    linhas.push_back(tipo);
    linhas.push_back(LinhaLiquido(FLiquido));
    linhas.emplace_back();
    for (std::string& l : DadosDoProcesso()) linhas.push_back(std::move(l));
}

void TfrCalculoIndividualFolhaComp::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrCalculoIndividualFolhaCompAntigo::SetDadosLogExclui(linhas);
    linhas.emplace_back();
    for (std::string& l : DadosDoProcesso()) linhas.push_back(std::move(l));
}

// --- opening by another screen ------------------------------------------------------------------

// The eSocial summary drills down with company, employee, competence, type, agreement and payment date.
void TfrCalculoIndividualFolhaComp::SetListaObj(const TListaObj& lista) {
    TfrCalculoIndividualFolhaCompAntigo::SetListaObj(lista);
    if (lista.Count() != 6 || Owner() == nullptr) return;
    // Compares the first 24 characters in upper case, so letter case and a suffix on the owner's
    // name make no difference. Other owners, or a list without exactly six items, get just the
    // base's handling.
    if (ToUpper(Owner()->Name()).substr(0, 24) != "FRRELATORIORESUMOESOCIAL") return;
    // Gives an empty text when the item at that position is not a string object.
    const auto valor = [&](int i) {
        const auto* s = lista.As<TString_Padrao_VEK>(i);
        return s ? s->GetValor() : std::string();
    };
    // Fields are filled in the order a user would, with the focus moved before each text, so that
    // leaving one field runs its exit handling before the next is filled.
    edCODEMP->SetFocus();
    edCODEMP->SetText(valor(0));
    edCODCOL->SetFocus();
    edCODCOL->SetText(valor(1));
    const std::string tipo = valor(3);
    // Type "1" fills competence and payment date from the list. Type "3" passes the agreement code
    // alone, since edCODACCONVExit derives the dates from it. For other types the company and
    // employee are filled in and the rest is left to the user.
    if (tipo == "1") {
        cbTipoFC->SetFocus();
        cbTipoFC->SetItemIndex(0);
        cbTipoFCSelect();
        edREFFN->SetFocus();
        edREFFN->SetData_AnoMes(valor(2));
        edDataPagFolhaComp->SetFocus();
        edDataPagFolhaComp->SetText(valor(5));
        sgVerbas->SetFocus();
    } else if (tipo == "3") {
        cbTipoFC->SetFocus();
        cbTipoFC->SetItemIndex(1);
        cbTipoFCSelect();
        edCODACCONV->SetFocus();
        edCODACCONV->SetText(valor(4));
        edCODACCONVExit();
        sgVerbas->SetFocus();
    }
}

}  // namespace pm
