/*
 * Collects the data of an employee's termination, or of its preview, leaving the rules to
 * TManutencaoRescisao and the writing to TGravaRescisaoCalculo. SetListaObj has to run first,
 * since it creates FDadosRescisao and loads the fields that the handlers work on. Dados and Mostra
 * are the two directions between the screen and TDadosRescisao: the exit handlers read the fields,
 * let FDadosRescisao adjust the structure and show the result. Confirming validates, checks the
 * rights, stores and recalculates; deleting goes through its own refusals before it does the same.
 * The owner form stays disabled from a successful opening until FormClose.
 */
#include "termination/TfrLancaRescisaoCalculo.h"

#include <exception>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

#include "platform/dao/GetDataFGTSDigital.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "termination/TGravaRescisaoCalculo.h"
#include "termination/TManutencaoRescisao.h"

namespace pm {
namespace {

// Positions 0 to 6: company, employee, calculation grid, kind, competence, termination bases, and
// a last one whose meaning depends on who opens the screen.
constexpr int kPosicoesLancamento = 7;
// The kinds of termination entered here (position 3 of the list).
constexpr int kTipoReal = 0, kTipoPrevia = 1;
constexpr const char* kErroListaLancamento = "Erro na lista de objetos";
constexpr const char* kNaoGravada = "A rescisão não será gravada!";
// eSocial reasons of a death: the certificate replaces the notice.
constexpr int kMotivoObitoEmpregador = 9, kMotivoObito = 10;
// The 15th digit of a death certificate number is the kind of book: 4, deaths.
constexpr size_t kDigitoLivro = 14;

// Indexed by the number typed as kind of notice, so the order is part of the meaning: 1 shows
// "Trabalhado".
const char* const kDescricaoAviso[] = {"Indenizado", "Trabalhado", "Descontado", "Dispensado", "Sem data"};
// The blank item stands for no indicator, which shifts the codes by one: item 1 is code 0 and item
// 4 is code 3. Dados, Mostra and cbINDPENALIMChange all apply this shift.
const char* const kIndicativosPensao[] = {"", "0 - Não existe pensão alimentícia", "1 - Percentual de pensão alimentícia",
                                          "2 - Valor de pensão alimentícia",
                                          "3 - Percentual e valor de pensão alimentícia"};

}  // namespace

TfrLancaRescisaoCalculo::TfrLancaRescisaoCalculo(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Rescisão");
    const auto rotulo = [this](const char* nome, const char* caption) {
        TLabel* l = Add<TLabel>(nome);
        l->SetCaption(caption);
        return l;
    };
    const auto data = [this, &rotulo](const char* label, const char* nome, const char* caption, bool vazio) {
        rotulo(label, caption);
        auto* e = Add<TEdit_Date_Padrao_VEK>(nome);
        e->SetAceitaVazio(vazio);
        return e;
    };
    // The label goes right before its field: the layout keeps them on one row.
    const auto numero = [this, &rotulo](const char* label, const char* nome, const char* caption, int digitos,
                                        int decimais, TLabel** legenda = nullptr) {
        TLabel* l = rotulo(label, caption);
        // Hands the label back to a caller that needs it later, as spConfirmarClick does to name
        // the field in its message.
        if (legenda != nullptr) *legenda = l;
        auto* e = Add<TEdit_Numerico_Padrao_VEK>(nome);
        e->SetDigitos(digitos);
        e->SetDecimais(decimais);
        return e;
    };
    spConfirmar = Add<TSpeedButton>("spConfirmar");
    spConfirmar->SetHint("Confirmar");
    spCancelar = Add<TSpeedButton>("spCancelar");
    spCancelar->SetHint("Cancelar");
    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetHint("Exclui rescisão");
    // Stays disabled until SetListaObj finds a stored termination, as does the button of the
    // rescission figures below.
    spExcluir->SetEnabled(false);
    spCalcMultaFGTS = Add<TSpeedButton>("spCalcMultaFGTS");
    spCalcMultaFGTS->SetHint("Valores para fins rescisórios");
    spCalcMultaFGTS->SetEnabled(false);

    rotulo("lbDATANOTIF", "* Data notificação:");
    edDATANOTIF = Add<TEdit_Date_Padrao_VEK>("edDATANOTIF");
    rotulo("lbCODPRES", "* Código rescisão:");
    edCODPRES = Add<TEdit_Codigo_Padrao>("edCODPRES");
    edCODPRES->SetMaxLength(3);
    edCODPRES->SetConsulta("TfrConsultaPrepResc");
    pnCODPRES = Add<TPanel>("pnCODPRES");
    edDATARESCISAO = data("lbDATARESCISAO", "edDATARESCISAO", "* Data rescisão:", false);
    edDATAPAGRESCISAO = data("lbDATAPAGRESCISAO", "edDATAPAGRESCISAO", "* Data de pagamento:", false);
    edDATAAVPREVIO = data("lbDATAAVPREVIO", "edDATAAVPREVIO", "Início do aviso prévio:", true);
    rotulo("lbTIPOAVPREV", "Tipo de aviso prévio:");
    edTIPOAVPREV = Add<TEdit_Codigo_Padrao>("edTIPOAVPREV");
    edTIPOAVPREV->SetMaxLength(4);
    // Zero is a real kind, "Indenizado", so the field has to accept it.
    edTIPOAVPREV->SetAceitaZero(true);
    // Mostra enables it once there is a termination code.
    edTIPOAVPREV->SetEnabled(false);
    pnDESCAVPREV = Add<TPanel>("pnDESCAVPREV");
    edDIASTRABALHADOS = numero("lbDIASTRABALHADOS", "edDIASTRABALHADOS", "Dias de aviso trabalhado:", 3, 0);
    edDIASINDENIZADOS = numero("lbDIASINDENIZADOS", "edDIASINDENIZADOS", "Dias de aviso indenizado:", 3, 0);
    edProjecaoAviso = data("lbProjecaoAviso", "edProjecaoAviso", "Projeção do aviso prévio:", true);
    // Not typed: FDadosRescisao works the projection out from the dates and the days of notice.
    edProjecaoAviso->SetEnabled(false);
    lbDATAPAGGRFC = rotulo("lbDATAPAGGRFC", "Data de pagto GFD:");
    edDATAPAGGRFC = Add<TEdit_Date_Padrao_VEK>("edDATAPAGGRFC");
    edDATAPAGGRFC->SetAceitaVazio(true);
    // The balance the fine falls on, real termination and preview alike: typed, or fetched.
    edSALDOFGTS = numero("lbSALDOFGTS", "edSALDOFGTS", "Saldo do FGTS:", 10, 2);
    spSaldoFGTS = Add<TSpeedButton>("spSaldoFGTS");
    spSaldoFGTS->SetHint("Saldo de FGTS|Busca o saldo para fins rescisórios, com base nas folhas calculadas, valores "
                         "lançados na ficha financeira de FGTS e índice JAM");
    ckCALCFGTSMESANT = Add<TCheckBox>("ckCALCFGTSMESANT");
    ckCALCFGTSMESANT->SetCaption("FGTS mês anterior");
    ckREPOSICAOVAGA = Add<TCheckBox>("ckREPOSICAOVAGA");
    ckREPOSICAOVAGA->SetCaption("Haverá reposição da vaga");
    ckREPOSICAOVAGA->SetChecked(true);
    lbNRCERTOBITO = rotulo("lbNRCERTOBITO", "Número certidão de óbito:");
    edNRCERTOBITO = Add<TEdit>("edNRCERTOBITO");
    edNRCERTOBITO->SetMaxLength(32);
    rotulo("lbINDPENALIM", "Indicativo:");
    cbINDPENALIM = Add<TComboBox>("cbINDPENALIM");
    for (const char* item : kIndicativosPensao) cbINDPENALIM->Items().Add(item);
    edPERFGTSRESC = numero("lbPERFGTSRESC", "edPERFGTSRESC", "Pensão alimentícia (%):", 3, 2, &lbPERFGTSRESC);
    edVALFGTSRESC = numero("lbVALFGTSRESC", "edVALFGTSRESC", "Pensão alimentícia valor:", 12, 2, &lbVALFGTSRESC);
    lbCHAVEINDENTIFICACAO = rotulo("lbCHAVEINDENTIFICACAO", "Chave de identificação:");
    edCHAVEINDENTIFICACAO = Add<TEdit>("edCHAVEINDENTIFICACAO");
    edCHAVEINDENTIFICACAO->SetMaxLength(49);
    ckCredTrabGuiaMensal = Add<TCheckBox>("ckCredTrabGuiaMensal");
    ckCredTrabGuiaMensal->SetCaption("Crédito trabalhador na guia mensal");
    ckCredTrabGuiaMensal->SetEnabled(false);
    // One list serves the whole form: spConfirmarClick fills it and the TfrCalculoMultaFGTS screen
    // receives it too.
    Inconsistencias = Create<TInconsistencias_VEK>(this);
    Inconsistencias->SetCaption("Rescisão");

    edCODPRES->OnExit = Method(this, &TfrLancaRescisaoCalculo::edCODPRESExit);
    edDATANOTIF->OnExit = Method(this, &TfrLancaRescisaoCalculo::edDATANOTIFExit);
    edDATARESCISAO->OnExit = Method(this, &TfrLancaRescisaoCalculo::edDATARESCISAOExit);
    // The kind of notice shares the handler of the termination date, so changing either one has
    // the dependent fields worked out again.
    edTIPOAVPREV->OnExit = Method(this, &TfrLancaRescisaoCalculo::edDATARESCISAOExit);
    edDIASTRABALHADOS->OnExit = Method(this, &TfrLancaRescisaoCalculo::edDiasExit);
    edDIASINDENIZADOS->OnExit = Method(this, &TfrLancaRescisaoCalculo::edDiasExit);
    cbINDPENALIM->OnChange = Method(this, &TfrLancaRescisaoCalculo::cbINDPENALIMChange);
    spConfirmar->OnClick = Method(this, &TfrLancaRescisaoCalculo::spConfirmarClick);
    spExcluir->OnClick = Method(this, &TfrLancaRescisaoCalculo::spExcluirClick);
    spSaldoFGTS->OnClick = Method(this, &TfrLancaRescisaoCalculo::spSaldoFGTSClick);
    spCalcMultaFGTS->OnClick = Method(this, &TfrLancaRescisaoCalculo::spCalcMultaFGTSClick);
    spCancelar->OnClick = [this](TObject*) { Close(); };
}

TfrLancaRescisaoCalculo::~TfrLancaRescisaoCalculo() = default;

DbContext& TfrLancaRescisaoCalculo::Db() const { return Servico<DbContext>(); }

void TfrLancaRescisaoCalculo::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // Whatever throws in here, a wrong list or a failed load, ends in the same message and closes
    // the form.
    try {
        auto* empresa = lista.As<TEdit_Codigo_Padrao>(0);
        auto* colaborador = lista.As<TEdit_Codigo_Padrao>(1);
        auto* tipo = lista.As<TInteger_VEK>(3);
        auto* referencia = lista.As<TEdit_Date_Padrao_VEK>(4);
        // Company, employee, kind and competence are required, and the kind must be 0 or 1. The
        // grid and the bases may be absent, and Recalcula tests both before using them.
        if (lista.Count() < kPosicoesLancamento || !empresa || !colaborador || !referencia || !tipo ||
            (tipo->GetValor() != kTipoReal && tipo->GetValor() != kTipoPrevia))
            throw Error(kErroListaLancamento);
        FPrevia = tipo->GetValor() == kTipoPrevia;
        FGridCalculo = lista.As<TStringGrid_Calculo>(2);
        // Only the address is kept, so the bases must outlive this form.
        if (auto* bases = lista.As<TObjetoNaLista<TBasesResc>>(5)) FBasesRescisao = &bases->objeto;
        FEditCodEmp = empresa;
        FCodEmp = empresa->ValorInteger();
        FCodCol = colaborador->ValorInteger();
        FReferencia = referencia->GetData_AnoMesBD();
        // Unattended, the last position is the automated preview's key; a person's is the contract edit.
        if (const auto* chave = lista.As<TInteger_VEK>(6); chave != nullptr && Host().IsServiceZorel())
            FChaveProcAutoThread = static_cast<int>(chave->GetValor());
        // Created after FPrevia is known, because the object takes it, and before Mostra, which
        // asks it for the termination reason.
        FDadosRescisao = std::make_unique<TManutencaoRescisao>(Db(), FCodEmp, FCodCol, FPrevia);
        if (FPrevia) {
            SetCaption("Prévia de rescisão");
            // A preview releases no FGTS balance and collects no instalment.
            for (TControl* c : std::initializer_list<TControl*>{lbCHAVEINDENTIFICACAO, edCHAVEINDENTIFICACAO, ckCredTrabGuiaMensal})
                c->SetVisible(false);
        }
        TDadosRescisao dados;
        // The result tells whether a termination is stored. Mostra runs in both cases, so a new
        // one starts from what `dados` holds after the call.
        const bool carregou = FDadosRescisao->CarregaRescisao(dados);
        Mostra(dados);
        spExcluir->SetEnabled(carregou);
        // The figures belong to a stored, real termination; in a preview the button is hidden as
        // well.
        spCalcMultaFGTS->SetEnabled(carregou && !FPrevia);
        spCalcMultaFGTS->SetVisible(!FPrevia);
        // Lets FDadosRescisao put a balance in the field without knowing this form.
        FDadosRescisao->FOnSaldoFGTS = [this](Currency saldo) { edSALDOFGTS->SetValor(saldo); };

        FDataFGTSDigital = GetDataFGTSDigital(Db(), FCodEmp);
        // Needs both the date just read and the termination date that Mostra put on screen.
        TrocaDaLabelDataGRRF();
    } catch (const std::exception&) {
        MessageDlgVEK(this, kErroListaLancamento, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        Close();
        return;
    }
    // Reached only when everything loaded. The error path returns earlier with FDono still unset,
    // so a failed opening does not leave the owner disabled.
    FDono = dynamic_cast<TForm*>(Owner());
    if (FDono) FDono->SetEnabled(false);
}

void TfrLancaRescisaoCalculo::FormClose(TCloseAction& action) {
    if (FDono) FDono->SetEnabled(true);
    TfrSimples_VEK::FormClose(action);
}

// Takes a snapshot of the fields without validating them; Valida and spConfirmarClick do that.
// Handlers take a new one each time, so values typed since the last event are included.
TDadosRescisao TfrLancaRescisaoCalculo::Dados() const {
    TDadosRescisao d;
    d.codPres = edCODPRES->ValorInteger();
    d.dataNotif = edDATANOTIF->GetData();
    d.dataRescisao = edDATARESCISAO->GetData();
    d.dataPagRescisao = edDATAPAGRESCISAO->GetData();
    d.dataAvPrevio = edDATAAVPREVIO->GetData();
    d.projecaoAviso = edProjecaoAviso->GetData();
    d.dataPagGRFC = edDATAPAGGRFC->GetData();
    // an empty kind is no notice at all, never the indemnified one that its zero would read as
    const int tipo = edTIPOAVPREV->Valor().empty() ? static_cast<int>(TAvPResc::aprSem_Data) : edTIPOAVPREV->ValorInteger();
    // A number beyond the known kinds also becomes aprSem_Data, so the cast cannot produce a value
    // outside the range.
    d.tipoAviso = tipo >= 0 && tipo <= static_cast<int>(TAvPResc::aprSem_Data) ? static_cast<TAvPResc>(tipo)
                                                                                : TAvPResc::aprSem_Data;
    d.diasTrabalhados = static_cast<int>(edDIASTRABALHADOS->GetValor().IntegerPart());
    d.diasIndenizados = static_cast<int>(edDIASINDENIZADOS->GetValor().IntegerPart());
    d.saldoFGTS = edSALDOFGTS->GetValor();
    d.calcFGTSMesAnt = ckCALCFGTSMESANT->Checked();
    d.reposicaoVaga = ckREPOSICAOVAGA->Checked();
    // A hidden certificate field counts as empty, so no number is stored for a reason that is not
    // a death.
    d.nrCertObito = edNRCERTOBITO->Visible() ? edNRCERTOBITO->Text() : std::string();
    // Item 0 gives -1, no indicator, and item 2 gives 1, percentage.
    d.indPenAlim = cbINDPENALIM->ItemIndex() - 1;  // the blank item first
    d.percFGTSResc = edPERFGTSRESC->GetValor();
    d.valFGTSResc = edVALFGTSRESC->GetValor();
    // In a preview these two keep the defaults of TDadosRescisao, since their fields are hidden.
    if (!FPrevia) {
        d.chaveIdentificacao = std::string(Trim(edCHAVEINDENTIFICACAO->Text()));
        // A disabled box counts as unticked, whatever it shows.
        d.credTrabGuiaMensal = ckCredTrabGuiaMensal->Enabled() && ckCredTrabGuiaMensal->Checked();
    }
    return d;
}

// Overwrites the fields with the whole structure, so a handler has to start from Dados() and pass
// the adjusted copy; a partly filled one would erase what the person typed.
void TfrLancaRescisaoCalculo::Mostra(const TDadosRescisao& d) {
    edCODPRES->SetText(d.codPres > 0 ? std::to_string(d.codPres) : std::string());
    // The reason is empty for a code that does not exist; the description is then blank and the
    // worker's credit box stays disabled.
    const auto motivo = FDadosRescisao->Motivo(d.codPres);
    pnCODPRES->SetCaption(motivo ? motivo->descricao : std::string());
    edDATANOTIF->SetData(d.dataNotif);
    edDATARESCISAO->SetData(d.dataRescisao);
    edDATAPAGRESCISAO->SetData(d.dataPagRescisao);
    edDATAAVPREVIO->SetData(d.dataAvPrevio);
    edProjecaoAviso->SetData(d.projecaoAviso);
    edDATAPAGGRFC->SetData(d.dataPagGRFC);
    edTIPOAVPREV->SetText(std::to_string(static_cast<int>(d.tipoAviso)));
    edTIPOAVPREV->SetEnabled(d.codPres > 0);
    // Reads the kind from the edit, so it has to follow the SetText above.
    DescricaoAviso();
    edDIASTRABALHADOS->SetValor(Currency::FromInteger(d.diasTrabalhados));
    edDIASINDENIZADOS->SetValor(Currency::FromInteger(d.diasIndenizados));
    edSALDOFGTS->SetValor(d.saldoFGTS);
    ckCALCFGTSMESANT->SetChecked(d.calcFGTSMesAnt);
    ckREPOSICAOVAGA->SetChecked(d.reposicaoVaga);
    edNRCERTOBITO->SetText(d.nrCertObito);
    edPERFGTSRESC->SetValor(d.percFGTSResc);
    edVALFGTSRESC->SetValor(d.valFGTSResc);
    cbINDPENALIM->SetItemIndex(d.indPenAlim + 1);
    // Called by hand after the item and both amounts are in place, because it enables the fields
    // and zeroes the ones the indicator does not use. With indPenAlim 1 the percentage stays and
    // the fixed value becomes zero.
    cbINDPENALIMChange(nullptr);
    // Comes after the termination code and the certificate number are set: it decides by the code
    // and erases the number when the reason is not a death.
    MostraCertidao();
    edCHAVEINDENTIFICACAO->SetText(d.chaveIdentificacao);
    // Only a termination that deposits a GRRF may leave the worker's credit to the monthly guide.
    const bool comGRRF = motivo && (motivo->grrf == 1 || motivo->grrf == 2) && !FPrevia;
    ckCredTrabGuiaMensal->SetEnabled(comGRRF);
    ckCredTrabGuiaMensal->SetChecked(comGRRF && d.credTrabGuiaMensal);
}

void TfrLancaRescisaoCalculo::DescricaoAviso() {
    const int tipo = edTIPOAVPREV->ValorInteger();
    // The test for empty text is needed because an empty kind would read as 0 and be described as
    // "Indenizado".
    pnDESCAVPREV->SetCaption(tipo >= 0 && tipo <= 4 && !edTIPOAVPREV->Text().empty() ? kDescricaoAviso[tipo] : "");
}

void TfrLancaRescisaoCalculo::MostraCertidao() {
    const auto motivo = FDadosRescisao->Motivo(edCODPRES->ValorInteger());
    const bool obito = motivo && (motivo->codMotESocial == kMotivoObito || motivo->codMotESocial == kMotivoObitoEmpregador);
    lbNRCERTOBITO->SetVisible(obito);
    edNRCERTOBITO->SetVisible(obito);
    // Erased along with hiding it, so an old number does not reappear if a death reason is chosen
    // later.
    if (!obito) edNRCERTOBITO->SetText("");
}

void TfrLancaRescisaoCalculo::TrocaDaLabelDataGRRF() {
    const TDateTime_VEK rescisao = edDATARESCISAO->GetData();
    // The starting day itself already counts as GFD. If FDataFGTSDigital is empty, a filled
    // termination date gives the GRRF label; with no termination date the label is GFD.
    const bool gfd = !FDataFGTSDigital.IsEmpty() && !rescisao.IsEmpty() && rescisao >= FDataFGTSDigital;
    lbDATAPAGGRFC->SetCaption(gfd || rescisao.IsEmpty() ? "Data de pagto GFD:" : "Data de pagto GRRF:");
}

void TfrLancaRescisaoCalculo::edCODPRESExit(TObject*) {
    if (edCODPRES->GetExitAcima()) return;
    TDadosRescisao d = Dados();
    // The description and the certificate field are refreshed even for an unknown code, which
    // blanks the one and hides the other. Only a known code goes on to have the remaining fields
    // recalculated.
    const auto motivo = FDadosRescisao->Motivo(d.codPres);
    pnCODPRES->SetCaption(motivo ? motivo->descricao : std::string());
    MostraCertidao();
    if (!motivo) return;
    FDadosRescisao->ExitCODPRES(d);
    Mostra(d);
}

void TfrLancaRescisaoCalculo::edDATANOTIFExit(TObject*) {
    // The notification date takes part in the calculation made for the termination date, and
    // without that date there is nothing to work out.
    if (edDATANOTIF->GetExitAcima() || edDATARESCISAO->GetData().IsEmpty()) return;
    edDATARESCISAOExit(nullptr);
}

void TfrLancaRescisaoCalculo::edDATARESCISAOExit(TObject*) {
    if (edDATARESCISAO->GetData().IsEmpty()) return;
    TDadosRescisao d = Dados();
    FDadosRescisao->ExitDATARESCISAO(d);
    Mostra(d);
    // After Mostra, because the calculation may have changed the date that the label depends on.
    TrocaDaLabelDataGRRF();
}

void TfrLancaRescisaoCalculo::edDiasExit(TObject*) {
    TDadosRescisao d = Dados();
    FDadosRescisao->ExitDias(d);
    // Only the projection returns to the screen, so the days just typed stay as they are.
    edProjecaoAviso->SetData(d.projecaoAviso);
    TrocaDaLabelDataGRRF();
}

void TfrLancaRescisaoCalculo::cbINDPENALIMChange(TObject*) {
    // Codes 1 and 3 use the percentage, 2 and 3 the fixed value; 0 and the blank item use neither.
    // A field that closes is also zeroed, so an amount typed under another indicator is not
    // stored.
    const int indicativo = cbINDPENALIM->ItemIndex() - 1;
    const bool percentual = indicativo == 1 || indicativo == 3;
    const bool valor = indicativo == 2 || indicativo == 3;
    edPERFGTSRESC->SetEnabled(percentual);
    edVALFGTSRESC->SetEnabled(valor);
    if (!percentual) edPERFGTSRESC->SetValor(Currency());
    if (!valor) edVALFGTSRESC->SetValor(Currency());
}

void TfrLancaRescisaoCalculo::spConfirmarClick(TObject*) {
    // Errors are gathered instead of stopping at the first, so the person sees them together; the
    // list is emptied first so those of an earlier attempt do not block this one.
    Inconsistencias->Clear();
    const TDadosRescisao d = Dados();
    for (std::string& erro : FDadosRescisao->Valida(d)) Inconsistencias->Add_Erro(std::move(erro));
    // The length is tested before the digit is read: a number of up to 14 characters has no 15th
    // digit and is refused. An empty number raises no error here.
    if (edNRCERTOBITO->Visible() && !d.nrCertObito.empty() &&
        (d.nrCertObito.size() <= kDigitoLivro || d.nrCertObito[kDigitoLivro] != '4')) {
        edNRCERTOBITO->SetInconsistente(true);
        Inconsistencias->Add_Erro("O 15° dígito do número de certidão de óbito deve ser igual a 4.");
    }
    for (auto [edit, label] : {std::pair{edPERFGTSRESC, lbPERFGTSRESC}, std::pair{edVALFGTSRESC, lbVALFGTSRESC}}) {
        // An enabled field is one that the chosen indicator calls for, so zero is an error only
        // there.
        if (!edit->Enabled() || !edit->GetValor().IsZero()) continue;
        std::string rotulo = label->Caption();
        // Drops the colon so the caption fits in the sentence: "Pensão alimentícia (%):" becomes
        // "Pensão alimentícia (%)".
        if (!rotulo.empty() && rotulo.back() == ':') rotulo.pop_back();
        Inconsistencias->Add_Erro("O valor do campo " + rotulo + " não pode ser zero.");
    }
    if (Inconsistencias->Count() > 0) {
        // Recorded before the list and the message are shown. GravaErrosAutomaticos itself returns
        // when a person is at the screen.
        GravaErrosAutomaticos(Inconsistencias->Textos());
        Inconsistencias->Execute();
        DlgInfOk(this, kNaoGravada);
        spConfirmar->SetEnabled(true);
        return;
    }
    // A refusal for lack of rights returns false and leaves the form open with the data typed.
    if (ProcessoConfirma()) Close();
}

// Every check that failed stays on the automated preview's row, one a line, for whoever follows it up.
void TfrLancaRescisaoCalculo::GravaErrosAutomaticos(const std::vector<std::string>& erros) {
    // Requires an unattended run and a row key. The key stays 0 when the last position of the list
    // is not an integer.
    if (!Host().IsServiceZorel() || FChaveProcAutoThread == 0 || erros.empty()) return;
    std::string texto;
    // The break goes between errors only: "A" and "B" give "A\r\nB", with none at the end.
    for (const std::string& erro : erros) texto += (texto.empty() ? "" : "\r\n") + erro;
    TGravaRescisaoCalculo::GravaErrosAutomaticos(Db(), FChaveProcAutoThread, texto);
}

// Unattended runs are bound by the rights of their user as a person is.
bool TfrLancaRescisaoCalculo::ProcessoConfirma() {
    const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, kDireito, FCodEmp);
    // Either right is enough, to insert or to change; it refuses only when both are missing.
    if (!permissoes.Inclui() && !permissoes.Altera()) {
        DlgInfOk(this, Host().Usuario().nome + ", você não tem permissão para alterar ou inserir registro nessa tela.");
        return false;
    }
    const TDadosRescisao d = Dados();
    const TDateTime_VEK anterior = FDadosRescisao->DataRescisaoCarregada();
    // a sent termination whose date changed is excluded from eSocial with the old date
    const bool mudouData = !FPrevia && !anterior.IsEmpty() && anterior != d.dataRescisao;
    // The old date is passed only if it changed; an empty one tells Grava there is no earlier date
    // to deal with.
    TGravaRescisaoCalculo::Grava(Db(), this, *FDadosRescisao, d, FCodEmp, FCodCol, mudouData ? anterior : TDateTime_VEK());
    // After the recording, so that the grid calculates with the termination already stored.
    Recalcula();
    return true;
}

void TfrLancaRescisaoCalculo::spSaldoFGTSClick(TObject*) {
    const TDadosRescisao d = Dados();
    if (d.dataRescisao.IsEmpty()) {
        DlgInfOk(this, "Informe a data da rescisão para buscar o saldo do FGTS.");
        return;
    }
    // Works on the values on screen, not the stored ones, so a date just typed already counts.
    const TSaldoFGTSGuardado saldo = FDadosRescisao->SaldoFGTS(d);
    // a sum with months missing is not the balance: the person informs it from the FGTS statement
    if (!saldo.semDeposito.empty()) {
        DlgWarOk(this, "Não foi possível buscar o saldo do FGTS: as folhas calculadas e a ficha de FGTS não têm as "
                       "competências " + DescreveCompetencias(saldo.semDeposito) +
                           ". Informe o saldo do extrato do FGTS para fins rescisórios.");
        // The balance field keeps its content and receives the focus, ready for the person to type
        // the figure.
        if (edSALDOFGTS->CanFocus()) edSALDOFGTS->SetFocus();
        return;
    }
    edSALDOFGTS->SetValor(saldo.saldo);
}

void TfrLancaRescisaoCalculo::spCalcMultaFGTSClick(TObject*) {
    if (!spCalcMultaFGTS->Enabled()) return;
    // The order is a contract with TfrCalculoMultaFGTS, which reads eight fixed positions:
    // company, employee, previous-month box, competence, company edit, inconsistency list,
    // termination controller and bases.
    TListaObj lista;
    lista.AddString(std::to_string(FCodEmp));
    lista.AddString(std::to_string(FCodCol));
    // Passes the box as it is on screen, even if that choice has not been confirmed yet.
    lista.AddBoolean(ckCALCFGTSMESANT->Checked());
    lista.AddString(std::to_string(FReferencia));
    lista.Add(FEditCodEmp);
    lista.Add(Inconsistencias);
    lista.Add(std::make_shared<TObjetoNaLista<TManutencaoRescisao>>(*FDadosRescisao));
    if (FBasesRescisao) lista.Add(std::make_shared<TObjetoNaLista<TBasesResc>>(*FBasesRescisao));
    else lista.Add(nullptr);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCalculoMultaFGTS", this, lista);
}

void TfrLancaRescisaoCalculo::spExcluirClick(TObject*) {
    // The stored date, not the one in the field, which the person may have changed without
    // confirming. It decides the lock below and goes to eSocial if needed.
    const TDateTime_VEK anterior = FDadosRescisao->DataRescisaoCarregada();
    const TUsuario& usuario = Host().Usuario();
    // A termination of a locked date stays as it is.
    if (!anterior.IsEmpty() && TemBloqueioDeLancamentos(Db(), FCodEmp, anterior, kDireito, usuario.codigo)) {
        DlgInfOk(this, usuario.nome + ", a data " + anterior.ToString() + " da empresa " + std::to_string(FCodEmp) +
                           " está bloqueada para lançamentos de rescisão. Verifique o bloqueio de lançamentos.");
        return;
    }
    // The refusals come before the question, so nobody is asked to confirm a deletion that would
    // then be denied.
    if (!TControleUsuario::getPermissoes(*this, kDireito, FCodEmp).Exclui()) {
        DlgInfOk(this, usuario.nome + ", você não tem permissão para excluir registro nessa tela.");
        return;
    }
    // The termination that a transfer made goes with the transfer, never alone.
    if (const TDateTime_VEK transferencia = FDadosRescisao->TransferidoDaEmpresa(); !transferencia.IsEmpty()) {
        DlgInfOk(this, "Esse colaborador/contribuinte foi transferido da empresa (" + transferencia.ToString() +
                           "). A rescisão da transferência não pode ser excluída.");
        return;
    }
    // "No" is the default button, so a hurried Enter deletes nothing.
    if (DlgConfSimNao(this, "Deseja excluir a rescisão?", TMsgDlgBtn::mbNo) != mrYes) return;
    // a worked notice was declared to eSocial with the termination: its request goes with it
    const bool declarada = !FPrevia && edDIASTRABALHADOS->GetValor().Sign() > 0 && !anterior.IsEmpty();
    // An empty date means there is no eSocial request to take along, as in a preview or a
    // termination without worked notice.
    TGravaRescisaoCalculo::Exclui(Db(), this, *FDadosRescisao, FCodEmp, FCodCol, declarada ? anterior : TDateTime_VEK());
    Recalcula();
    Close();
}

void TfrLancaRescisaoCalculo::Recalcula() {
    // The bases are zeroed before the grid recalculates, so figures of the previous state do not
    // remain beside the new ones.
    if (FBasesRescisao) FBasesRescisao->pZeraValores();
    if (FGridCalculo) FGridCalculo->ExecuteCtrlF5();
}

}  // namespace pm
