/*
 * Prints the vacation receipt, the vacation notice or both for the vacations a person selects, and
 * proposes the dates from the employee's latest vacation. The screen handlers keep the filter
 * combo, the date edits and the code edit in step; the print click then checks them, turns them
 * into a selection and loads the vacations and their entries into dados_, proventos_ and
 * descontos_. MontaRelatorio binds those rows to the report as a master with two details, and the
 * template's script functions come back through UserFunction to Total and the return date rules.
 * The rows and their indexes must therefore be filled before the base's print step runs, and the
 * model combo must still show the model they were loaded for. The remaining methods name the
 * output files and find the recipient when receipts are mailed per employee.
 */
#include "reports/TfrRelatorioReciboFerias.h"

#include <algorithm>
#include <map>

#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/events/TFeriasMGR.h"
#include "platform/staff/managers/TFuncoes_TFucMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/staff/registers/TTipoReciboFerias.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TNumeroVias_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TfrSelecaoCodigos.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"
#include "reports/ChavesQuebra.h"
#include "reports/TDatasReciboFerias.h"
#include "reports/ComumRelatorios.h"

namespace pm {

namespace {

constexpr const char* kTelaReciboFerias = "TfrRelatorioReciboFerias";
constexpr const char* kModeloPadrao = "Recibo de férias";
// The one-third of the enjoyed days, by its classification.
constexpr std::string_view kClasseUmTerco = "6.001.0.2";
// One vacation's identity: company, employee, start of the acquisition period and vacation code.
// It serves as both sides of the master link and leaves the copy number out, so the details repeat
// under each copy.
constexpr const char* kChaveFerias = "bdcodemp;bdcodcol;bdiniperaquisfe;bdcodfe";

// A prefix test: a classification that continues after the constant still matches, while a shorter
// one such as "6.001.0" does not, because substr then returns fewer characters.
bool IsVerbaUmTerco(std::string_view classe) { return classe.substr(0, kClasseUmTerco.size()) == kClasseUmTerco; }

// Sets just the name and the type; the column's other fields keep their defaults.
DbColumn ColunaRecibo(std::string nome, DbType tipo) {
    DbColumn c;
    c.name = std::move(nome);
    c.type = tipo;
    return c;
}

}  // namespace

// The controls come first, then the managers, and the initial filter last, because the closing
// call to cbFiltrarperChange touches the labels, edits and boxes created above it.
TfrRelatorioReciboFerias::TfrRelatorioReciboFerias(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Recibo de férias");
    SetNameFormRel(kTelaReciboFerias);
    lbTipoReciboFerias = Add<TLabel>("lbTipoReciboFerias");
    lbTipoReciboFerias->SetCaption("Tipo:");
    cbTipoReciboFerias = Add<TComboBox>("cbTipoReciboFerias");
    cbTipoReciboFerias->SetStyle(TComboBoxStyle::csDropDownList);
    // While the flag is up cbFiltrarperChange returns at once, so adding the items cannot run it
    // before the controls it changes exist.
    FPreenchendoTipos = true;
    for (const TTipoReciboFeriasItem& t : kTiposReciboFerias) cbTipoReciboFerias->Items().Add(std::string(t.texto));
    FPreenchendoTipos = false;
    cbTipoReciboFerias->OnChange = Method(this, &TfrRelatorioReciboFerias::cbFiltrarperChange);
    lbFiltrarper = Add<TLabel>("lbFiltrarper");
    lbFiltrarper->SetCaption("Filtrar por:");
    cbFiltrarper = Add<TComboBox>("cbFiltrarper");
    cbFiltrarper->SetStyle(TComboBoxStyle::csDropDownList);
    // The order matters: ItemIndex is compared with fpAquisitivo, fpGozo and fpColetivas, and is
    // later cast to the manager's filter type. An item inserted in the middle would shift the
    // meaning of the ones after it.
    for (const char* item : {"Período aquisitivo", "Período de gozo", "Férias coletivas"}) cbFiltrarper->Items().Add(item);
    cbFiltrarper->OnChange = Method(this, &TfrRelatorioReciboFerias::cbFiltrarperChange);
    cbFiltrarper->OnExit = Method(this, &TfrRelatorioReciboFerias::cbFiltrarperExit);
    lbPeriodoAquisitivo = Add<TLabel>("lbPeriodoAquisitivo");
    lbPeriodoAquisitivo->SetCaption("Período aquisitivo:");
    edPeriodoAquisitivo = Add<TEdit_Date_Padrao_VEK>("edPeriodoAquisitivo");
    edPeriodoAquisitivo->SetTipo(TTipoData::tdData);
    edPeriodoAquisitivo->OnExit = Method(this, &TfrRelatorioReciboFerias::edPeriodoAquisitivoExit);
    sbConsFerias = Add<TSpeedButton>("sbConsFerias");
    sbConsFerias->SetCaption("...");
    sbConsFerias->SetBeside(edPeriodoAquisitivo);
    sbConsFerias->SetHint("Consultar os períodos de férias do colaborador");
    sbConsFerias->OnClick = Method(this, &TfrRelatorioReciboFerias::sbConsFeriasClick);
    lbPerFinal = Add<TLabel>("lbPerFinal");
    lbPerFinal->SetCaption("Período final:");
    edPerFinal = Add<TEdit_Date_Padrao_VEK>("edPerFinal");
    edPerFinal->SetTipo(TTipoData::tdData);
    lbCodigoFerias = Add<TLabel>("lbCodigoFerias");
    lbCodigoFerias->SetCaption("Código de férias:");
    edCodigoFerias = Add<TEdit_Codigo_Padrao>("edCodigoFerias");
    // The same limit of four characters is checked again when printing, since the text can also be
    // set by code.
    edCodigoFerias->SetMaxLength(4);
    edCodigoFerias->SetAceitaVazio(true);
    lbVias = Add<TLabel>("lbVias");
    lbVias->SetCaption("Número de vias:");
    edVias = Add<TNumeroVias_Padrao_VEK>("edVias");
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    for (const char* modelo : {kModeloPadrao, kModeloDiferenciado}) cbModelo->AddReport(modelo, modelo);
    cbModelo->SetItemIndex(0);

    gbOpcoesImpressao = Add<TGroupBox>("gbOpcoesImpressao");
    gbOpcoesImpressao->SetCaption("Opções de impressão");
    // Creates one option under the group box with its starting state. The handlers and
    // MontaRelatorio read the boxes through the members assigned below.
    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoesImpressao);
        ck->SetCaption(texto);
        ck->SetChecked(marcada);
        return ck;
    };
    ckImpDataPag = caixa("ckImpDataPag", "Imprimir data de pagamento", false);
    ckImpDataRetorno = caixa("ckImpDataRetorno", "Imprimir data de retorno", false);
    ckImpVerbaRed = caixa("ckImpVerbaRed", "Descrição de verba reduzida", false);
    ckFucDetalhada = caixa("ckFucDetalhada", "Descrição da função detalhada", false);
    ckFucDetalhada->SetHint("Mostra a descrição detalhada da função");
    ckAliquotaEfetiva = caixa("ckAliquotaEfetiva", "INSS alíquota efetiva", false);
    ckAliquotaEfetiva->SetHint("Alíquota efetiva = Valor de desconto de INSS / Base de cálculo INSS * 100");
    ckImpDadosBan = caixa("ckImpDadosBan", "Imprimir dados de banco", false);
    ckImpDadosBan->SetHint("Mostra dados bancários");
    ckImpDataAviso = caixa("ckImpDataAviso", "Imprimir data de aviso", true);
    ckImpDataAbono = caixa("ckImpDataAbono", "Imprimir data de abono", true);

    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioReciboFerias::edCODCOLCONEnter);
    // What an opener hands the screen is not overwritten by the saved values.
    ScreenUserConfig->ScreenItemsEnable = {"edCODEMP",           "edCODCOLCON", "cbTipoReciboFerias", "cbFiltrarper",
                                           "edPeriodoAquisitivo", "edPerFinal",  "edCodigoFerias",     "cbModelo"};
    FFeriasMGR = TFeriasMGR::CreateMgr(Servico<DbContext>(), this);
    FFuncoesMGR = TFuncoes_TFucMGR::CreateMgr(Servico<DbContext>(), this, false);
    datas_ = std::make_unique<TDatasReciboFerias>(Servico<DbContext>(), this);
    // The handler is called by hand after the index is set, as elsewhere in this class, so the
    // captions and enabled states follow the filter without relying on the change event. It needs
    // the type combo filled, or it returns early.
    cbFiltrarper->SetItemIndex(fpGozo);
    cbFiltrarperChange(cbFiltrarper);
    FCabecalho.FImprimir = false;
    SetExportacaoPDFColaborador(true);
    SetExportacaoEmailColaborador(true);
}

// Defaulted here and not in the class, because destroying the unique_ptr members needs their types
// to be complete.
TfrRelatorioReciboFerias::~TfrRelatorioReciboFerias() = default;

void TfrRelatorioReciboFerias::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // A receipt never starts with a remembered employee; an opener's stays.
    if (ListaObj().IsEmpty()) edCODCOLCON->Clear();
    // These settings come after the base's FormShow, so whatever that call leaves in the boxes,
    // the screen opens with both date options ticked.
    ckFucDetalhada->SetVisible(false);
    ckImpDataAbono->SetChecked(true);
    ckImpDataAviso->SetChecked(true);
}

void TfrRelatorioReciboFerias::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    SetStateButton(true);
}

// From entering the employee edit until leaving it, the employee may be half typed, so the period
// lookup is withdrawn. edCODCOLCONExit grants it again from the code finally given.
void TfrRelatorioReciboFerias::edCODCOLCONEnter(TObject*) { FPermiteConsultaPeriodo = false; }

void TfrRelatorioReciboFerias::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
    // The permission is updated before the filter handler runs, because that handler reads it to
    // enable the code edit and the lookup button. The latest vacation is loaded last, into edits
    // already set up for the filter.
    FPermiteConsultaPeriodo = ColaboradorInformado() > 0;
    cbFiltrarperChange(cbFiltrarper);
    if (!edCODCOLCON->GetExitAcima()) CarregaUltimasFerias(true);
}

// Brings the screen in line with the filter and the receipt type; both combos share it. Besides
// enabling controls it clears values that do not belong to the new filter, so callers that fill
// the dates or the code must do so after this call.
void TfrRelatorioReciboFerias::cbFiltrarperChange(TObject*) {
    if (FPreenchendoTipos || cbTipoReciboFerias->Items().Count() == 0) return;
    const int filtro = cbFiltrarper->ItemIndex();
    const bool gozo = filtro == fpGozo, aquisitivo = filtro == fpAquisitivo;
    lbPerFinal->SetVisible(gozo);
    edPerFinal->SetVisible(gozo);
    lbPerFinal->SetEnabled(gozo);
    edPerFinal->SetEnabled(gozo);
    // An end date left from the enjoyment filter would otherwise wait unseen in a hidden edit and
    // come back with the next change of filter.
    if (!gozo) edPerFinal->Clear();
    lbPeriodoAquisitivo->SetCaption(gozo ? "Período inicial:" : filtro == fpColetivas ? "Início de gozo:" : "Período aquisitivo:");
    lbCodigoFerias->SetEnabled(aquisitivo && FPermiteConsultaPeriodo);
    edCodigoFerias->SetEnabled(aquisitivo && FPermiteConsultaPeriodo);
    // The print step reads the code under whichever filter is chosen, so a forgotten one would go
    // on into a selection by enjoyment or collective vacation.
    if (!aquisitivo) edCodigoFerias->Clear();
    // Under the acquisition filter the start can be typed with no employee at all, or once the
    // employee edit has been left with a valid one. It is locked in between, when a code is
    // present but the permission is still withdrawn.
    edPeriodoAquisitivo->SetEnabled(!aquisitivo || FPermiteConsultaPeriodo || ColaboradorInformado() == 0);
    sbConsFerias->SetEnabled(aquisitivo && FPermiteConsultaPeriodo);
    // Enabled from the configuration first, then overruled below for the two types whose text
    // matches. The order lets the box come back when another type is chosen.
    ckAliquotaEfetiva->SetEnabled(!ConfigPadraoMarcada());
    // The type is recognised by its displayed text, upper-cased, and not by its position.
    // Rewording those items in kTiposReciboFerias would stop this branch from matching.
    const std::string tipo = ToUpper(cbTipoReciboFerias->Text());
    if (tipo == "SOMENTE AVISO" || tipo == "SOMENTE ABONO") {
        ckAliquotaEfetiva->SetEnabled(false);
        ckAliquotaEfetiva->SetChecked(false);
    }
}

void TfrRelatorioReciboFerias::cbFiltrarperExit(TObject*) {
    if (cbFiltrarper->GetExitAcima()) return;
    // Passing false leaves the filter alone when no employee is given; passing true from the
    // employee edit resets it to enjoyment.
    CarregaUltimasFerias(false);
}

// The employee's latest vacation fills the dates, as the filter reads them. Leaving the employee
// edit empty brings the enjoyment range back; leaving the filter then keeps the one chosen, so that
// every company's collective vacation or acquisition period can still be asked for.
void TfrRelatorioReciboFerias::CarregaUltimasFerias(bool doColaborador) {
    // Both codes are read again on each call, since the person may have changed either edit after
    // the last load.
    const int empresa = EmpresaInformada(), colaborador = ColaboradorInformado();
    if (colaborador <= 0) {
        if (!doColaborador) return;
        cbFiltrarper->SetItemIndex(fpGozo);
        cbFiltrarperChange(cbFiltrarper);
        return;
    }
    if (empresa <= 0) return;
    const int filtro = cbFiltrarper->ItemIndex();
    // Collective vacations go on without a receipt type; the other two filters stop here and send
    // the person to the type combo. An unattended run gets the message without the focus change.
    if (filtro != fpColetivas && cbTipoReciboFerias->ItemIndex() < 0) {
        Aviso("Item não selecionado");
        if (!Desassistido() && cbTipoReciboFerias->CanFocus()) cbTipoReciboFerias->SetFocus();
        return;
    }
    const std::optional<TFeriasMGR::TUltimasFerias> ultima = filtro == fpColetivas ? FFeriasMGR->Select_UltimaFeriasColetivas(empresa, colaborador)
                              : FFeriasMGR->Select_UltimoPeriodoAquisitivo(empresa, colaborador);
    // With no vacation found, the edits keep what they had, so a date typed by hand survives.
    if (!ultima) return;
    if (filtro == fpColetivas) {
        edPeriodoAquisitivo->SetData(ultima->iniGozo);
    } else if (filtro == fpAquisitivo) {
        edPeriodoAquisitivo->SetData(ultima->iniPerAquis);
        // An acquisition period is identified by its start together with the code, so both are
        // filled. The enjoyment filter below fills a range instead and leaves the code alone.
        edCodigoFerias->SetText(std::to_string(ultima->codigo));
    } else {
        edPeriodoAquisitivo->SetData(ultima->iniGozo);
        edPerFinal->SetData(ultima->fimGozo);
    }
}

// A start on the first day of a month proposes the month's last day as the end.
void TfrRelatorioReciboFerias::edPeriodoAquisitivoExit(TObject*) {
    // The emptiness and validity tests come before GetData, so no date is taken from an unfinished
    // text. Leaving with GetExitAcima set proposes nothing.
    if (edPeriodoAquisitivo->GetExitAcima() || edPeriodoAquisitivo->IsEmpty() || !edPeriodoAquisitivo->ValidaData()) return;
    const TDateTime_VEK inicio = edPeriodoAquisitivo->GetData();
    // For example, 01/02/2024 proposes 29/02/2024, while 02/02/2024 leaves the end as it is.
    // Visible() is true under the enjoyment filter alone, so the other filters do not receive a
    // hidden end date.
    if (inicio.Day() == 1 && edPerFinal->Visible()) edPerFinal->SetData(inicio.LastDayOfMonth());
}

void TfrRelatorioReciboFerias::sbConsFeriasClick(TObject*) {
    const int empresa = EmpresaInformada(), colaborador = ColaboradorInformado();
    if (empresa <= 0 || colaborador <= 0) return;
    const int filtro = cbFiltrarper->ItemIndex();
    // The last argument asks for the collective vacations when that filter is chosen, so the list
    // offers the same kind of period the dates will be read as.
    const std::vector<TFeriasMGR::TUltimasFerias> periodos =
        FFeriasMGR->Select_PeriodosAquisitivos(empresa, colaborador, filtro == fpColetivas);
    if (periodos.empty()) {
        Aviso("O colaborador não tem férias calculadas.");
        return;
    }
    std::vector<TfrSelecaoCodigos::TItemSelecao> itens;
    for (size_t i = 0; i < periodos.size(); ++i) {
        const TFeriasMGR::TUltimasFerias& p = periodos[i];
        std::string texto = p.iniPerAquis.ToString() + " a " + (p.fimPerAquis.IsEmpty() ? std::string() : p.fimPerAquis.ToString()) +
                            ", código " + std::to_string(p.codigo);
        if (!p.iniGozo.IsEmpty()) texto += ", gozo de " + p.iniGozo.ToString() + " a " + p.fimGozo.ToString();
        // The item's key is its position counted from one, not the vacation code; the callback
        // turns it back into an index.
        itens.push_back({std::to_string(i + 1), texto, false});
    }
    // The periods and the filter are captured by copy, so the callback does not depend on this
    // handler's locals if it is called after the handler has returned.
    TfrSelecaoCodigos::Seleciona(*edPeriodoAquisitivo, itens, [this, periodos, filtro](const std::vector<std::string>& marcados) {
        if (marcados.empty()) return;
        if (marcados.size() > 1) {
            Aviso("Escolha um só período de férias.");
            return;
        }
        // Key "3" gives periodos[2]. The at() call throws on a key outside the list instead of
        // reading past its end.
        const TFeriasMGR::TUltimasFerias& p = periodos.at(static_cast<size_t>(std::stoi(marcados.front()) - 1));
        if (filtro == fpAquisitivo) {
            edPeriodoAquisitivo->SetData(p.iniPerAquis);
            edCodigoFerias->SetText(std::to_string(p.codigo));
        } else if (filtro == fpGozo) {
            edPeriodoAquisitivo->SetData(p.iniGozo);
            edPerFinal->SetData(p.fimGozo);
            edCodigoFerias->SetText(std::to_string(p.codigo));
        } else {
            edPeriodoAquisitivo->SetData(p.iniGozo);
        }
    });
}

// Takes over what another screen hands on, by position: 0 the opener's name, 1 the company, 2 the
// employee, 3 the start date, and 4 the vacation code or, from the notice process, the number of
// days. Each item is checked for presence before use, so a missing one leaves its edit alone.
void TfrRelatorioReciboFerias::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    const auto* abridor = lista.As<TString_Padrao_VEK>(0);
    if (abridor == nullptr) return;
    const std::string quem = abridor->GetValor();
    // Any other opener is left to the base call above; its items may have another layout.
    if (quem != "TfrCalculoIndividualFerias" && quem != "TfrProcessoAvisoFerias" && quem != "TfrCalculoGeralFerias") return;
    if (auto* empresa = lista.As<TEdit>(1); empresa != nullptr && !Trim(empresa->Text()).empty()) {
        edCODEMP->SetText(empresa->Text());
        edCODEMP->AtualizaDescricao();
    }
    if (auto* colaborador = lista.As<TEdit>(2); colaborador != nullptr && !Trim(colaborador->Text()).empty()) {
        edCODCOLCON->SetText(colaborador->Text());
        edCODCOLCON->AtualizaDescricao();
        // Setting the text here does not go through edCODCOLCONExit, so the permission is set by
        // hand. It must be set before cbFiltrarperChange below, which would otherwise leave the
        // code edit disabled.
        FPermiteConsultaPeriodo = ColaboradorInformado() > 0;
        if (edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
    }
    if (quem == "TfrCalculoIndividualFerias") {
        // Without the start and the code there is no single vacation to point at, so the type and
        // filter stay as they were; the company and employee are already filled.
        if (lista.Count() < 5) return;
        // The enumeration value is used as the item's position, so its numbering has to follow the
        // order of kTiposReciboFerias, from which the combo was filled.
        cbTipoReciboFerias->SetItemIndex(static_cast<int>(TTipoReciboFerias::trfAvisoReciboAbono));
        cbFiltrarper->SetItemIndex(fpAquisitivo);
        // Called before the start and code are written: it enables the code edit, which can then
        // take the focus further down.
        cbFiltrarperChange(cbFiltrarper);
        if (auto* inicio = lista.As<TEdit_Date_Padrao_VEK>(3); inicio != nullptr && !inicio->IsEmpty())
            edPeriodoAquisitivo->SetData(inicio->GetData());
        if (auto* codigo = lista.As<TEdit>(4); codigo != nullptr && !Trim(codigo->Text()).empty()) {
            edCodigoFerias->SetText(std::string(Trim(codigo->Text())));
            if (edCodigoFerias->CanFocus()) edCodigoFerias->SetFocus();
        }
    } else if (quem == "TfrProcessoAvisoFerias") {
        const int diferenciado = cbModelo->Items().IndexOf(kModeloDiferenciado);
        // If the differentiated model is not in the list, the last model is taken.
        cbModelo->SetItemIndex(diferenciado >= 0 ? diferenciado : cbModelo->Items().Count() - 1);
        cbTipoReciboFerias->SetItemIndex(static_cast<int>(TTipoReciboFerias::trfSomenteAviso));
        cbFiltrarper->SetItemIndex(fpGozo);
        cbFiltrarperChange(cbFiltrarper);
        if (auto* inicio = lista.As<TEdit_Date_Padrao_VEK>(3); inicio != nullptr && !inicio->IsEmpty() && inicio->ValidaData()) {
            edPeriodoAquisitivo->SetData(inicio->GetData());
            int dias = 0;
            if (auto* qtd = lista.As<TEdit>(4); qtd != nullptr) {
                // Only the digits count, so "30 dias" reads as 30. Five or more digits, or none,
                // leave the count at 0 and the end equal to the start; the length limit also keeps
                // std::stoi within range.
                const std::string digitos = OnlyDigits(qtd->Text());
                if (!digitos.empty() && digitos.size() < 5) dias = std::stoi(digitos);
            }
            edPerFinal->SetData(inicio->GetData().AddDays(dias));
        }
    } else {
        // The general calculation hands on no single period, so the type alone is chosen and the
        // filter and dates stay.
        cbTipoReciboFerias->SetItemIndex(static_cast<int>(TTipoReciboFerias::trfAvisoReciboAbono));
        cbFiltrarperChange(cbFiltrarper);
    }
}

// A person is told in a box; an unattended run tells its task (the run's message and the list).
bool TfrRelatorioReciboFerias::Desassistido() const { return FProcessoRoboSemDlg || Host().IsServiceZorel(); }

// The unattended path must not open a box, as nobody would close it. The text is given to the host
// and also added to the run's list as a warning.
void TfrRelatorioReciboFerias::Aviso(const std::string& texto) {
    if (!Desassistido()) {
        DlgWarOk(this, texto);
        return;
    }
    Host().SetMensagemInconsistencia(texto);
    Inconsistencias_Padrao_Rel->Add_Atencao(texto);
}

// Works as Aviso does, but with the information box and the informative level, for results that
// are not the person's mistake.
void TfrRelatorioReciboFerias::Informacao(const std::string& texto) {
    if (!Desassistido()) {
        DlgInfOk(this, texto);
        return;
    }
    Host().SetMensagemInconsistencia(texto);
    Inconsistencias_Padrao_Rel->Add_Informativo(texto);
}

// Answers the type's fixed name and not its displayed text. With nothing selected, or an index
// beyond the table, it answers an empty string.
std::string TfrRelatorioReciboFerias::ItemRelatorio() const {
    const int i = cbTipoReciboFerias->ItemIndex();
    return i >= 0 && i < static_cast<int>(kTiposReciboFerias.size()) ? std::string(kTiposReciboFerias[static_cast<size_t>(i)].nome)
                                                                      : std::string();
}

std::string TfrRelatorioReciboFerias::ComplementoTarefa() const { return cbTipoReciboFerias->Text(); }
std::string TfrRelatorioReciboFerias::ComplementoProtocolo() const { return cbTipoReciboFerias->Text(); }

// Decides which entries are loaded and how Total adds them. Total asks again while the report is
// being rendered, so the answer must be the same as when the rows were loaded.
bool TfrRelatorioReciboFerias::Diferenciado() const { return ToUpper(cbModelo->Text()) == ToUpper(kModeloDiferenciado); }

// Checks the screen from the type to the dates, and each failure reports, sets the focus where a
// person is present, and returns before anything is loaded. After the queries it registers the
// individual files and hands over to the base's handler.
void TfrRelatorioReciboFerias::spPreviaImpressaoClick(TObject* sender) {
    // Messages of an earlier run would otherwise be shown again with this one's results.
    Inconsistencias_Padrao_Rel->Clear();
    const int tipo = cbTipoReciboFerias->ItemIndex();
    if (tipo < 0) {
        Aviso("Este item não está cadastrado, por favor verifique.");
        if (!Desassistido() && cbTipoReciboFerias->CanFocus()) cbTipoReciboFerias->SetFocus();
        return;
    }
    const int empresa = EmpresaInformada(), colaborador = ColaboradorInformado();
    // These two positions of the type combo are refused for certain contract categories. The check
    // needs one employee's code; without a positive one it is skipped and the run continues.
    if ((tipo == 3 || tipo == 4) && colaborador > 0) {
        TRH_COLCONMGR contratos(Servico<DbContext>(), this, false);
        std::string recusa;
        // The tests form one chain, so at most one refusal is reported, and the second query is
        // made only when the first answers no.
        if (contratos.IsIntermitente(empresa, colaborador))
            recusa = "Não é possível visualizar este tipo de relatório para colaboradores com categoria ^eSocial 111 (^Contrato de trabalho ^Intermitente).";
        else if (contratos.IsColaboradorVerdeAmarelo(empresa, colaborador))
            recusa = "Não é possível visualizar este tipo de relatório para colaboradores com categoria ^eSocial 107 e 108 (^Contrato de trabalho ^Verde e ^Amarelo).";
        if (!recusa.empty()) {
            Aviso(recusa);
            if (!Desassistido() && cbTipoReciboFerias->CanFocus()) cbTipoReciboFerias->SetFocus();
            return;
        }
    }
    // Set before the date checks and before the base's handler, so the run carries the item of the
    // type now chosen and not that of an earlier print.
    SetItemVekReport(ItemRelatorio());
    // A start that is no date is the person's mistake, not an empty result.
    if (edPeriodoAquisitivo->IsEmpty() || !edPeriodoAquisitivo->ValidaData()) {
        Aviso("Data inválida!");
        if (!Desassistido() && edPeriodoAquisitivo->CanFocus()) edPeriodoAquisitivo->SetFocus();
        return;
    }
    const std::string codigoTexto(Trim(edCodigoFerias->Text()));
    // Comparing the text with its own digits rejects signs, letters and inner spaces, and the
    // length caps the value at 9999. The conversion with std::stoi further down relies on both.
    if (!codigoTexto.empty() && (OnlyDigits(codigoTexto) != codigoTexto || codigoTexto.size() > 4)) {
        Aviso("Código de férias inválido!");
        Informacao(kSemDados);
        if (!Desassistido() && edCodigoFerias->CanFocus()) edCodigoFerias->SetFocus();
        return;
    }
    const int filtro = cbFiltrarper->ItemIndex();
    const TDateTime_VEK inicio = edPeriodoAquisitivo->GetData();
    // The end is required for the enjoyment filter alone and may equal the start, giving a range
    // of one day. The empty and validity tests run first, so GetData is compared only when it
    // holds a date.
    if (filtro == fpGozo && (edPerFinal->IsEmpty() || !edPerFinal->ValidaData() || edPerFinal->GetData() < inicio)) {
        Aviso("Data inválida!");
        if (!Desassistido() && edPerFinal->CanFocus()) edPerFinal->SetFocus();
        return;
    }
    setExportFileName(NomeExportacao(empresa, "RECIBOFERIAS", inicio.GetParseToStr(FmtMonthYearDigits)));

    TFeriasMGR::TSelecaoRecibo s;
    // Each condition names a table alias (F here; SV, CV, VD and P below) that the receipt query
    // in TFeriasMGR has to use as well. Renaming an alias there means changing it here.
    s.empresas = edCODEMP->GetSQLMultiSelectString("F.BDCODEMP");
    s.colaboradores = edCODCOLCON->GetSQLMultiSelectString("F.BDCODCOL");
    s.sindicatos = TfrRelatorio_Colaborador_Padrao_Folha_Filtro::Filtro(edCODSINTRAB).Condicao("SV.BDCODSINTRAB");
    s.classes = TfrRelatorio_Colaborador_Padrao_Folha_Filtro::Filtro(edCODCLA).Condicao("CV.BDCODCLA");
    s.funcoes = TfrRelatorio_Colaborador_Padrao_Folha_Filtro::Filtro(edCODTFUC).Condicao("VD.BDCODTFUC");
    s.centrosCusto = TfrRelatorio_Colaborador_Padrao_Folha_Filtro::Filtro(edCODTPCC).Condicao("P.BDCODTPCC");
    // A notice may be given before the vacation is calculated.
    s.incluiProgramadas = tipo == static_cast<int>(TTipoReciboFerias::trfSomenteAviso);
    // A plain cast from the combo's position: the item order, the fp constants and TFiltroRecibo
    // have to keep the same numbering.
    s.filtro = static_cast<TFeriasMGR::TFiltroRecibo>(filtro);
    s.de = inicio;
    // An empty edit becomes 0, meaning no code was typed; the progress window shows the code only
    // above 0.
    s.codigo = codigoTexto.empty() ? 0 : std::stoi(codigoTexto);
    s.alfabetica = OrdemAlfabetica();
    if (filtro == fpGozo) s.ate = edPerFinal->GetData();
    // With neither company nor employee typed, an acquisition search gets an upper bound: the last
    // day of the host's reference month. A reference of February 2024 gives 29/02/2024.
    if (filtro == fpAquisitivo && edCODEMP->Text().empty() && edCODCOLCON->Text().empty())
        s.ate = TReferencia_VEK(Host().WP_REFERENCIA()).GetUltDiaToDate();
    const bool diferenciado = Diferenciado();
    {
        // The progress window goes whatever the queries met.
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // A scope guard: its destructor ends and destroys the window when the block is left, also
        // when a query throws. Finaliza comes before DestroyComponent, since the pointer is no
        // longer usable afterwards. The robot's run has no window and the guard does nothing.
        struct Fecha {
            TfrRelatorioReciboFerias* tela;
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status == nullptr) return;
                status->Finaliza();
                tela->DestroyComponent(status);
            }
        } fecha{this, status};
        if (status != nullptr) {
            status->SetCaption(getTituloRelatorio());
            status->SetTexto(0, "Período aquisitivo : " + edPeriodoAquisitivo->Text());
            if (s.codigo > 0) status->SetTexto(1, "Código de férias: " + std::to_string(s.codigo));
            status->Inicia();
        }
        // The rows of this query feed the three steps below: the copies are made from it, and both
        // sets of entries are read for exactly these vacations.
        const DbRows ferias = FFeriasMGR->GetImpressaoReciboFerias(s);
        // When the edit holds no number of copies, one is printed.
        MontaVias(ferias, edVias->Vias().value_or(1));
        // The differentiated model lists entry types 0 to 3 together in proventos_. The standard
        // model keeps 0 and 2 here and leaves 1 and 3 to descontos_, which is loaded for both
        // models.
        proventos_ = FFeriasMGR->GetVerbasReciboFerias(ferias, diferenciado ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 2});
        AjustaUmTerco();
        descontos_ = FFeriasMGR->GetVerbasReciboFerias(ferias, {1, 3});
        // The indexes store row positions, so they are built once the rows have been loaded.
        // Replacing or reordering either set afterwards would call for a new index.
        indiceProventos_ = Indexa(proventos_);
        indiceDescontos_ = Indexa(descontos_);
    }
    if (dados_.rows.empty()) {
        Informacao(kSemDados);
        return;
    }
    // Under the standard model a notice alone needs at least one discount row in the selection;
    // otherwise the person is pointed to the differentiated model, which has no such condition.
    if (!diferenciado && tipo == static_cast<int>(TTipoReciboFerias::trfSomenteAviso) && descontos_.rows.empty()) {
        Informacao("Para emitir somente o aviso de férias utilize o modelo ^Aviso e recibo diferenciado");
        return;
    }
    // The individual files of the run: one per vacation's employee, named by his period.
    TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
    TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
    // Remembers each company's short name, so a run over many employees asks for it once per
    // company. The same miss also triggers the loading of that company's functions.
    std::map<int, std::string> apelidos;
    for (size_t i = 0; i < dados_.rows.size(); ++i) {
        const int e = dados_.At(i, "BDCODEMP").AsInt32(), c = dados_.At(i, "BDCODCOL").AsInt32();
        const DbValue& fim = dados_.At(i, "BDFIMPERAQUISFE");
        auto apelido = apelidos.find(e);
        if (apelido == apelidos.end()) {
            apelido = apelidos.emplace(e, empresas.getApelidoEmpresa(e)).first;
            // Each row prints its function: the company's are read once, fresh for this run.
            FFuncoesMGR->CarregaFuncoesEmpresa(e, false);
        }
        // The query holds the employee's latest documents already.
        const DbValue& pis = dados_.At(i, "BDPISCOL");
        // The name joins the company's short name, the PIS digits and the acquisition period's
        // start and end. A null PIS in the row is looked up in the documents, and a null end
        // leaves the last piece empty.
        AdicionaArquivoIndividual("ReciboFerias_" + apelido->second + "_" +
                                  OnlyDigits(pis.IsNull() ? documentos.getPis(e, c) : pis.AsString()) + "_" +
                                  dados_.At(i, "BDINIPERAQUISFE").AsDate().GetParseToStr(FmtYearMonthDay) + "_" +
                                  (fim.IsNull() ? std::string() : fim.AsDate().GetParseToStr(FmtYearMonthDay)));
    }
    // Runs last, because MontaRelatorio takes its data from the members filled above and the
    // individual files have to be registered by then.
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    if (!Desassistido()) MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Builds the master rows: each vacation is repeated once per copy and numbered from 1. Three
// vacations with two copies give six rows whose BDVIA runs 1, 2, 1, 2, 1, 2.
void TfrRelatorioReciboFerias::MontaVias(const DbRows& ferias, int vias) {
    dados_ = DbRows();
    // The query's columns are copied first and new ones go at the end, so a value keeps the same
    // position in both sets of rows.
    dados_.columns = ferias.columns;
    // The columns of each copy: the query's own when it has them, else added.
    auto coluna = [&](const char* nome, DbType tipo) {
        const int i = dados_.IndexOf(nome);
        if (i >= 0) return static_cast<size_t>(i);
        dados_.columns.push_back(ColunaRecibo(nome, tipo));
        return dados_.columns.size() - 1;
    };
    datas_->Limpa();
    // All four positions are settled before any row is copied. The loop widens each row to the
    // final number of columns, and a column added later would leave earlier rows too short.
    const size_t cVia = coluna("BDVIA", DbType::Integer), cAviso = coluna("BDDATAAVISO", DbType::Date),
                 cRetorno = coluna("BDDATARETORNO", DbType::Date), cEscala = coluna("BDTIPOESCALA", DbType::Integer);
    // For columns the query may not bring: a missing column reads as null, like an empty value.
    // The vacation's key columns are read directly with At and are required.
    auto valor = [&](size_t linha, const char* nome) {
        const int i = ferias.IndexOf(nome);
        return i < 0 ? DbValue() : ferias.rows[linha][static_cast<size_t>(i)];
    };
    // In the query's order, each vacation's copies together: its dates are computed once for them all.
    for (size_t i = 0; i < ferias.rows.size(); ++i) {
        TFeriasDatas f;
        f.empresa = ferias.At(i, "BDCODEMP").AsInt32();
        f.colaborador = ferias.At(i, "BDCODCOL").AsInt32();
        f.iniPerAquis = ferias.At(i, "BDINIPERAQUISFE").AsDate();
        f.codigo = ferias.At(i, "BDCODFE").AsInt32();
        // The optional values are copied only when present, so a null leaves the field at its
        // default and the date rules can tell that it was not given.
        if (const DbValue v = valor(i, "BDINIPERGOZOFE"); !v.IsNull()) f.iniGozo = v.AsDate();
        if (const DbValue v = valor(i, "BDFIMPERGOZOFE"); !v.IsNull()) f.fimGozo = v.AsDate();
        if (const DbValue v = valor(i, "BDREFPAGABOFE"); !v.IsNull()) f.refPagAbono = v.AsInt32();
        if (const DbValue v = valor(i, "BDTIPOESCALA"); !v.IsNull()) f.tipoEscala = v.AsInt32();
        if (const DbValue v = valor(i, "BDDATAAVISO"); !v.IsNull()) f.avisoGravado = v.AsDate();
        const TDatasAvisoRetorno d = datas_->Datas(f);
        for (int via = 1; via <= vias; ++via) {
            DbRow linha = ferias.rows[i];
            // The copied row has just the query's columns; the resize adds the new ones before
            // they are written by position below.
            linha.resize(dados_.columns.size());
            linha[cVia] = via;
            // A date that could not be worked out is stored as null and not as an empty date, so
            // the column reads as having no value.
            linha[cAviso] = d.aviso.IsEmpty() ? DbValue() : DbValue(d.aviso);
            linha[cRetorno] = d.retorno.IsEmpty() ? DbValue() : DbValue(d.retorno);
            linha[cEscala] = d.tipoEscala;
            dados_.rows.push_back(std::move(linha));
        }
    }
}

// A one-third paid at another rate than a third says its rate where the description says "1/3".
void TfrRelatorioReciboFerias::AjustaUmTerco() {
    const int classe = proventos_.IndexOf("BDCLASSVER"), aux = proventos_.IndexOf("BDREFAUXVER");
    // Without the classification or the rate there is nothing to compare, and the descriptions
    // stay as loaded.
    if (classe < 0 || aux < 0) return;
    // The text form uses a decimal comma. The comparison below is exact, so a rate kept as 33,34
    // counts as a different one and is written out.
    const Currency umTerco = Currency::Parse("33,33");
    for (DbRow& r : proventos_.rows) {
        const DbValue& c = r[static_cast<size_t>(classe)];
        const DbValue& perc = r[static_cast<size_t>(aux)];
        // No rate kept is the standard third too.
        if (c.IsNull() || perc.IsNull() || !IsVerbaUmTerco(c.AsString()) || perc.AsCurrency() == umTerco ||
            perc.AsCurrency().Sign() == 0)
            continue;
        const std::string taxa = perc.AsCurrency().ToString(2) + "%";
        // Both descriptions are changed, because the option for the reduced description decides
        // only later which of them is printed.
        for (const char* campo : {"BDDESCVER", "BDDESCREDVER"}) {
            const int i = proventos_.IndexOf(campo);
            if (i < 0 || r[static_cast<size_t>(i)].IsNull()) continue;
            std::string texto = r[static_cast<size_t>(i)].AsString();
            // Replaces the first "1/3" alone: with a rate of 50 the three characters give way to
            // the rate with two decimals and a percent sign. A description without "1/3" stays
            // unchanged.
            if (const size_t p = texto.find("1/3"); p != std::string::npos) texto.replace(p, 3, taxa);
            r[static_cast<size_t>(i)] = DbValue(texto);
        }
    }
}

// Groups the row positions by vacation, in row order, so Total visits one vacation's entries
// instead of scanning all of them at each call from the template.
TfrRelatorioReciboFerias::IndiceVerbas TfrRelatorioReciboFerias::Indexa(const DbRows& verbas) {
    IndiceVerbas indice;
    for (size_t i = 0; i < verbas.rows.size(); ++i)
        indice[{verbas.At(i, "BDCODEMP").AsInt32(), verbas.At(i, "BDCODCOL").AsInt32(), verbas.At(i, "BDINIPERAQUISFE").AsDate(),
                verbas.At(i, "BDCODFE").AsInt32()}]
            .push_back(i);
    return indice;
}

// Adds up one vacation's entries for the script functions. With entries of 3000 in type 0, 100 in
// type 2 and 300 in type 1, Proventos gives 3000, Descontos 300 and Liquido 2700; types 2 and 3
// are listed on the receipt but stay out of the three sums.
Currency TfrRelatorioReciboFerias::Total(std::string_view funcao, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis,
                                         int codigo) const {
    const std::string f = ToUpper(funcao);
    const bool diferenciado = Diferenciado();
    Currency total;
    const ChaveFerias chave{empresa, colaborador, iniPerAquis, codigo};
    auto soma = [&](const DbRows& linhas, auto&& conta) {
        // The index is chosen by comparing addresses, so soma has to be given the members
        // themselves; a copy of proventos_ would be looked up in the discounts' index.
        const IndiceVerbas& indice = &linhas == &proventos_ ? indiceProventos_ : indiceDescontos_;
        const auto achou = indice.find(chave);
        // A vacation with no entries, such as one not calculated yet, adds nothing, and the total
        // stays at zero.
        if (achou == indice.end()) return;
        for (const size_t i : achou->second) {
            const int verba = linhas.At(i, "BDCODVER").AsInt32();
            const int tipo = linhas.At(i, "BDTIPOCODVER").AsInt32();
            // A null amount counts as zero, so one incomplete entry does not spoil the sum.
            const Currency valor = linhas.At(i, "BDVALVFE").IsNull() ? Currency() : linhas.At(i, "BDVALVFE").AsCurrency();
            total += conta(verba, tipo, valor);
        }
    };
    if (f == "PROVENTOS") {
        soma(proventos_, [](int verba, int tipo, Currency v) { return verba != 0 && tipo == 0 ? v : Currency(); });
    } else if (f == "DESCONTOS") {
        // Under the differentiated model the discounts are already in proventos_. descontos_ holds
        // them too, so adding both sets would count each discount twice.
        if (diferenciado)
            soma(proventos_, [](int, int tipo, Currency v) { return tipo == 1 ? v : Currency(); });
        else
            soma(descontos_, [](int verba, int tipo, Currency v) { return verba > 0 && tipo == 1 ? v : Currency(); });
    } else {
        // The net amount is the branch for any remaining name; UserFunction lets just LIQUIDO
        // through to it. The differentiated model adds and subtracts within one set, the standard
        // one takes its two sets in turn.
        if (diferenciado) {
            soma(proventos_, [](int, int tipo, Currency v) { return tipo == 0 ? v : tipo == 1 ? -v : Currency(); });
        } else {
            soma(proventos_, [](int verba, int tipo, Currency v) { return verba != 0 && tipo == 0 ? v : Currency(); });
            soma(descontos_, [](int verba, int tipo, Currency v) { return verba != 0 && tipo == 1 ? -v : Currency(); });
        }
    }
    return total;
}

// The function held in the month of the enjoyment's start (the abono alone: of its payment).
std::string TfrRelatorioReciboFerias::DescricaoFuncao() const {
    // Reads the current master row without testing for one; the value provider in MontaRelatorio
    // makes sure the dataset exists and is not at its end before calling.
    const DbValue inicio = dsDados_->Value("BDINIPERGOZOFE"), abono = dsDados_->Value("BDREFPAGABOFE");
    // The enjoyment's start wins, so a vacation starting on 15/03/2024 uses March 2024. Without it
    // the abono's payment reference is taken, and 0 when both are null.
    const int referencia = !inicio.IsNull() ? inicio.AsDate().GetAnoMes() : abono.IsNull() ? 0 : abono.AsInt32();
    return FFuncoesMGR->GetDescricaoFuncao(dsDados_->Value("BDCODEMP").AsInt32(), dsDados_->Value("BDCODCOL").AsInt32(), referencia,
                                           false);
}

// The vacation of the principal row the report stands on (the last one outside a rendering).
TFeriasDatas TfrRelatorioReciboFerias::FeriasDaLinhaAtual() const {
    // Fills just the company, the employee and the enjoyment's end; the other fields keep their
    // defaults, so the return rules called with it cannot count on them.
    TFeriasDatas f;
    auto valor = [&](const char* campo) -> DbValue {
        if (dsDados_ != nullptr && !dsDados_->Eof()) return dsDados_->Value(campo);
        // With no rows at all the value is null, and each field below then keeps its default.
        return dados_.rows.empty() ? DbValue() : dados_.At(dados_.rows.size() - 1, campo);
    };
    if (const DbValue v = valor("BDCODEMP"); !v.IsNull()) f.empresa = v.AsInt32();
    if (const DbValue v = valor("BDCODCOL"); !v.IsNull()) f.colaborador = v.AsInt32();
    if (const DbValue v = valor("BDFIMPERGOZOFE"); !v.IsNull()) f.fimGozo = v.AsDate();
    return f;
}

// Two kinds of nothing are kept apart: nullopt means the name is not one of these functions, while
// a null DbValue is a valid answer for a missing date. Names are compared in upper case, so a
// template may write them in any case.
std::optional<DbValue> TfrRelatorioReciboFerias::UserFunction(std::string_view nome, const std::vector<DbValue>& p) {
    const std::string n = ToUpper(nome);
    if (n == "VALIDADATARETORNOFOLGAALTERNADA" || n == "FVALIDADATARETORNOESCALA") {
        if (p.empty() || p[0].IsNull()) return DbValue();
        const TFeriasDatas f = FeriasDaLinhaAtual();
        // The date to check comes from the template, and the vacation from the row being printed,
        // so the same call gives each employee's own return date.
        return DbValue(n == "FVALIDADATARETORNOESCALA" ? datas_->fValidaDataRetornoEscala(f, p[0].AsDate())
                                                       : datas_->ValidaDataRetornoFolgaAlternada(f, p[0].AsDate()));
    }
    if (n != "PROVENTOS" && n != "DESCONTOS" && n != "LIQUIDO") return std::nullopt;
    // A missing or null argument stops with an error that names the function, instead of printing
    // a total of zero that would look real.
    if (p.size() < 4 || p[0].IsNull() || p[1].IsNull() || p[2].IsNull() || p[3].IsNull())
        throw Error("a função " + std::string(nome) + " pede empresa, colaborador, início do período aquisitivo e código de férias");
    return DbValue(Total(n, p[0].AsInt32(), p[1].AsInt32(), p[2].AsDate(), p[3].AsInt32()));
}

void TfrRelatorioReciboFerias::MontaRelatorio(report::Report& r) {
    // The datasets are members because the value provider and the script functions read them after
    // this method has returned. A new run replaces those of the previous one.
    dsDados_ = std::make_unique<report::ReportDataset>("Dados");
    dsDados_->Load(dados_);
    // Vacation by vacation, its copies together.
    dsDados_->SetIndexFieldNames(OrdemAlfabetica() ? "bdcodemp;bdnomcol;bdcodcol;bdiniperaquisfe;bdcodfe;bdvia"
                                                   : "bdcodemp;bdcodcol;bdiniperaquisfe;bdcodfe;bdvia");
    dsProventos_ = std::make_unique<report::ReportDataset>("ReciboProventos");
    dsProventos_->Load(proventos_);
    dsDescontos_ = std::make_unique<report::ReportDataset>("ReciboDescontos");
    dsDescontos_->Load(descontos_);
    for (report::ReportDataset* d : {dsProventos_.get(), dsDescontos_.get()}) {
        // The first four fields repeat the master key, so the rows of one vacation lie together;
        // the last two set the order in which its entries are printed.
        d->SetIndexFieldNames("bdcodemp;bdcodcol;bdiniperaquisfe;bdcodfe;bdordemver;bdcodver");
        d->SetMaster(dsDados_.get(), kChaveFerias, kChaveFerias);
        r.AddDataset(*d);
    }
    r.AddDataset(*dsDados_);
    r.master.dataset = "Dados";
    // Each row holds the name, the declaration and the help text shown for the function.
    const char* funcoes[][3] = {
        {"Proventos", "function Proventos(prCodEmp: Integer; prCodCol : Integer; prIniPerAquisFer : TDateTime; prCodFer : Integer): Currency;",
         "Retorna a soma dos proventos. Não inclui as verbas do tipo Outros Proventos"},
        {"Descontos", "function Descontos(prCodEmp: Integer; prCodCol : Integer; prIniPerAquisFer : TDateTime; prCodFer : Integer): Currency;",
         "Retorna a soma dos descontos. Não inclui as verbas do tipo Outros Descontos"},
        {"Liquido", "function Liquido(prCodEmp: Integer; prCodCol : Integer; prIniPerAquisFer : TDateTime; prCodFer : Integer): Currency;",
         "Retorna a o líquido de férias, proventos - descontos. Não inclui as verbas do tipo Outros Proventos e Outros Descontos"},
        {"fValidaDataRetornoEscala", "function fValidaDataRetornoEscala(prData : TDateTime) : TDateTime;",
         "Rotina que retorna a data, caso o colaborador possua regime de escala de revezamento, de retorno do período de férias."},
        {"ValidaDataRetornoFolgaAlternada", "function ValidaDataRetornoFolgaAlternada(prData : TDateTime) : TDateTime;",
         "Rotina que retorna a data, caso o colaborador possua regime de folgas alternadas, de retorno do período de férias."},
    };
    for (const auto& f : funcoes) {
        const std::string nome = f[0];
        // The result is dereferenced without a test, which holds because UserFunction answers each
        // of the five names in the table. A function added to the table needs a branch there as
        // well.
        r.AddFunction(nome, f[1], "FOLHA", f[2], [this, nome](const std::vector<DbValue>& args) { return *UserFunction(nome, args); });
    }
    // Answers the single free name used in the header line, DESCTFUC, which is not a column of the
    // rows. For other names, or without a current row, nullopt says that this provider has no
    // value.
    r.SetValueProvider([this](std::string_view nome) -> std::optional<DbValue> {
        if (ToUpper(nome) != "DESCTFUC" || dsDados_ == nullptr || dsDados_->Eof()) return std::nullopt;
        return DbValue(DescricaoFuncao());
    });

    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 11, true}, texto{"DejaVu Sans", 8}, negrito{"DejaVu Sans", 8, true};
    const int tipo = cbTipoReciboFerias->ItemIndex();
    // The notice part is left out for the receipt alone and the abono alone, and the receipt part
    // for the notice alone. The combined types therefore get both, and the abono alone is printed
    // with the receipt layout.
    const bool aviso = tipo != static_cast<int>(TTipoReciboFerias::trfSomenteRecibo) && tipo != static_cast<int>(TTipoReciboFerias::trfSomenteAbono);
    const bool recibo = tipo != static_cast<int>(TTipoReciboFerias::trfSomenteAviso);
    // The order is the one UserFunction expects: company, employee, start of the acquisition
    // period, vacation code.
    const std::string chave = "Dados.BDCODEMP, Dados.BDCODCOL, Dados.BDINIPERAQUISFE, Dados.BDCODFE";
    report::ReportBand& b = r.master.band;
    double y = 0;
    // Places a full-width line at the current height and moves the height on, so optional lines
    // leave no gap when they are skipped.
    auto linha = [&](const std::string& t, const report::ReportFont& fonte, double h = 5) {
        b.AddText(0, y, largura, h, t, report::ReportAlign::Left, fonte);
        y += h;
    };
    linha("[Dados.BDNOMEMP]   CNPJ: [Dados.BDCNPJEMP]   Via [Dados.BDVIA]", negrito);
    linha("Colaborador: [Dados.BDCODCOL] - [Dados.BDNOMCOL]   Admissão: [FormatDate(Dados.BDDATAADMCOL)]   Função: [DESCTFUC]", texto);
    linha("Período aquisitivo: [FormatDate(Dados.BDINIPERAQUISFE)] a [FormatDate(Dados.BDFIMPERAQUISFE)]   Gozo: "
          "[FormatDate(Dados.BDINIPERGOZOFE)] a [FormatDate(Dados.BDFIMPERGOZOFE)]",
          texto);
    if (aviso) {
        linha("AVISO DE FÉRIAS", titulo, 7);
        linha("Comunicamos que suas férias serão concedidas conforme o período de gozo acima.", texto);
        if (ckImpDataAviso->Checked()) linha("Data do aviso: [FormatDate(Dados.BDDATAAVISO)]", texto);
    }
    // The return date goes with each notice and can also be asked for on a plain receipt. It
    // passes through the script function, so the shift schedule is applied when the row is
    // printed.
    if (ckImpDataRetorno->Checked() || aviso) linha("Retorno ao trabalho: [FormatDate(fValidaDataRetornoEscala(Dados.BDDATARETORNO))]", texto);
    if (ckImpDataPag->Checked()) linha("Data de pagamento: [FormatDate(Dados.BDDATAPAGFE)]", texto);
    if (recibo) {
        linha("RECIBO DE FÉRIAS", titulo, 7);
        linha("Proventos: [FormatNumber(Proventos(" + chave + "), 2)]   Descontos: [FormatNumber(Descontos(" + chave +
                  "), 2)]   Líquido: [FormatNumber(Liquido(" + chave + "), 2)]",
              negrito);
    }
    // The band is as high as the lines really placed, plus a margin of 2. A receipt alone without
    // options has three lines of 5, a title of 7 and a totals line of 5, which makes 27 and a
    // height of 29.
    b.height = y + 2;
    // A notice alone ends here and gets no entry lists, although the detail datasets are already
    // registered.
    if (!recibo) return;
    const std::string descricao = ckImpVerbaRed->Checked() ? "BDDESCREDVER" : "BDDESCVER";
    // Both lists share one layout and differ in dataset and heading. Under the differentiated
    // model the first list also carries the discounts, as proventos_ was loaded with all four
    // types.
    for (auto [ds, rotulo] : {std::pair("ReciboProventos", "Proventos"), std::pair("ReciboDescontos", "Descontos")}) {
        report::ReportDataBand detalhe;
        detalhe.dataset = ds;
        detalhe.header.height = 5;
        detalhe.header.AddText(0, 0, largura, 5, rotulo, report::ReportAlign::Left, negrito);
        detalhe.band.height = 4.5;
        const std::string d = std::string(ds) + ".";
        detalhe.band.AddText(0, 0, 20, 4.5, "[" + d + "BDCODVER]", report::ReportAlign::Left, texto);
        detalhe.band.AddText(20, 0, 110, 4.5, "[" + d + descricao + "]", report::ReportAlign::Left, texto);
        detalhe.band.AddText(130, 0, 25, 4.5, "[FormatNumber(" + d + "BDREFVFE, 2)]", report::ReportAlign::Right, texto);
        // The amount takes what is left after the fixed columns, which end at 155, so the page
        // must be wider than that inside its margins.
        detalhe.band.AddText(155, 0, largura - 155, 4.5, "[FormatNumber(" + d + "BDVALVFE, 2)]", report::ReportAlign::Right, texto);
        r.master.details.push_back(std::move(detalhe));
    }
}

// The description, the formula and the suffix of the break all depend on SaidaPorColaborador and
// are empty together, so a normal print is not split by employee.
std::string TfrRelatorioReciboFerias::GetQuebraDescricao() const { return SaidaPorColaborador() ? "Recibo de férias" : ""; }

std::string TfrRelatorioReciboFerias::GetQuebraFormula() const {
    if (!SaidaPorColaborador()) return {};
    // Company, reference, employee code and name, joined by underscores: company 1 and employee 25
    // give a key that starts with 1, then the reference, then 25 and the name.
    return "'' + Dados.BDCODEMP + '_' + Dados.BDREFERENCIA + '_' + Dados.BDCODCOL + '_' + Dados.BDNOMCOL";
}

std::string TfrRelatorioReciboFerias::GetQuebraSufixo() const { return SaidaPorColaborador() ? "_RECFERIAS" : ""; }

// Builds the name from the screen and not from the loaded rows, so it can be asked for before a
// run. Without an employee the PIS part keeps its preset text; without a company or a start date
// those parts are empty.
std::string TfrRelatorioReciboFerias::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada(), colaborador = ColaboradorInformado();
    std::string pis = "_0";
    if (colaborador > 0) pis = OnlyDigits(TRH_COLCON_DOCREFMGR(Servico<DbContext>(), nullptr, false).getPis(empresa, colaborador));
    const std::string apelido = empresa > 0 ? TEmpresasMGR(Servico<DbContext>(), nullptr, false).getApelidoEmpresa(empresa) : "";
    const std::string inicio = edPeriodoAquisitivo->IsEmpty() ? "" : edPeriodoAquisitivo->GetData().GetParseToStr(FmtYearMonthDay);
    return "ReciboFerias_" + apelido + "_" + pis + "_" + inicio;
}

std::string TfrRelatorioReciboFerias::getDescricaoExportEmail() const {
    // The receipt's own message is used just when the mail goes to the employees; other mailings
    // keep the base's text.
    if (!FClicouEmailCol()) return TfrRelatorio_Colaborador_Padrao_Folha_Filtro::getDescricaoExportEmail();
    return "Prezado(a) <NOME_DESTINATARIO>.\r\nSegue anexo o seu recibo de férias ";
}

// Finds the address and name for one output file from its break key. It answers two empty strings
// when the mail is not per employee, or when the employee is not found at the host's reference.
std::pair<std::string, std::string> TfrRelatorioReciboFerias::Destinatario(const std::string& quebra) const {
    if (!FClicouEmailCol()) return {};
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    TRH_COLCONMGR c(Servico<DbContext>(), nullptr, false);
    // This call comes first because the two getters below read the employee it found.
    if (!c.ExisteColaboradorRelatorio(empresa, colaborador, Host().WP_REFERENCIA())) return {};
    return {c.GetEMAILCOL(), c.GetNOMCOL()};
}

std::string TfrRelatorioReciboFerias::GetEmailListaArquivo(const std::string& quebra) const { return Destinatario(quebra).first; }

std::string TfrRelatorioReciboFerias::GetNomeDestinatarioListaArquivo(const std::string& quebra) const {
    return Destinatario(quebra).second;
}

// Identifies the file's employee as company and code with a bar between, so company 1 and employee
// 25 give "1|25". It applies the same conditions as Destinatario, so a file without a recipient
// has no identification either.
std::string TfrRelatorioReciboFerias::GetEmpresaListaArquivo(const std::string& quebra) const {
    if (!FClicouEmailCol()) return {};
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    TRH_COLCONMGR c(Servico<DbContext>(), nullptr, false);
    if (!c.ExisteColaboradorRelatorio(empresa, colaborador, Host().WP_REFERENCIA())) return {};
    return std::to_string(empresa) + "|" + std::to_string(colaborador);
}

}  // namespace pm
