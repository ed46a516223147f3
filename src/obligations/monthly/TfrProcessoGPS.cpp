#include "obligations/monthly/TfrProcessoGPS.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

constexpr int kComplementar = 1, kNormal = 0, k13Complemento = 3;

constexpr const char* kPerguntaDezembro =
    "Atenção! ^Você está emitindo a ^GPS de dezembro, somente nessa competência podem ser pagos os valores de complemento de "
    "13° salário, conforme ^Instrução ^Normativa ^RFB 971/2009, artigo 96, parágrafo único. ^Desta forma, a GPS do complemento "
    "de 13° deverá ser emitida antes da ^GPS da competência de dezembro. \r\r^Deseja continuar? ";
constexpr const char* kAvisoMinimo =
    "O valor da GPS complemento 13° é menor que ^R$ 10,00 (valor mínimo GPS), deverá ser emitida a GPS normal de dezembro "
    "onde somará o valor acumulado. ";

std::string DigitosDoTexto(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

TfrProcessoGPS::TfrProcessoGPS(TComponent* owner) : TfrProcesso_GPS_Padrao_Folha(owner) {
    SetCaption("Guia da previdência social - GPS");
    lbTIPOFOLHA = Add<TLabel>("lbTIPOFOLHA");
    lbTIPOFOLHA->SetCaption("Tipo de folha:");
    cbTIPOFOLHA = Add<TComboBox>("cbTIPOFOLHA");
    cbTIPOFOLHA->SetStyle(TComboBoxStyle::csDropDownList);
    cbTIPOFOLHA->OnChange = Method(this, &TfrProcessoGPS::cbTIPOFOLHAChange);
    cbTIPOFOLHA->OnExit = Method(this, &TfrProcessoGPS::cbTIPOFOLHAChange);
    cbTIPOFOLHA->OnSelect = Method(this, &TfrProcessoGPS::cbTIPOFOLHASelect);
    lbMotivoFC = Add<TLabel>("lbMotivoFC");
    lbMotivoFC->SetCaption("Motivo:");
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    cbTipoFC->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoFC->OnSelect = Method(this, &TfrProcessoGPS::cbTIPOFOLHASelect);
    lbDataPtgoCompl = Add<TLabel>("lbDataPtgoCompl");
    lbDataPtgoCompl->SetCaption("Data pgto:");
    edDataPgtoFolhaCom = Add<TEdit_Competencia_VEK>("edDataPgtoFolhaCom");
    edDataPgtoFolhaCom->OnExit = Method(this, &TfrProcessoGPS::edReferenciaExit);
    edReferenciaFinal = Add<TEdit_Competencia_VEK>("edReferenciaFinal");
    edReferenciaFinal->SetVisible(false);
    lbCODTPCC = Add<TLabel>("lbCODTPCC");
    lbCODTPCC->SetCaption("Tomador:");
    edCODTPCC = Add<TEdit>("edCODTPCC");
    edCODTPCC->SetMaxLength(10);
    edCODTPCC->SetEnabled(false);
    pnCentroCusto = Add<TPanel>("pnCentroCusto");
    edRef = Add<TEdit>("edRef");
    edRef->SetEnabled(false);
    Image_Info_VEK1 = Add<TImage>("Image_Info_VEK1");
    Image_Info_VEK1->SetHint(
        "Em casos de Complementar motivo = ADC a competência que será considerada\n"
        "no relatório é a competência preenchida no campo Competência de Apuração\n"
        "de Impostos do cadastro de ADC.\n"
        "Em casos de Complementar motivo = complementar continua considerando a\n"
        "competência de pagamento informada no cálculo.");
    AntesDoPagamento({cbTIPOFOLHA, cbTipoFC, edDataPgtoFolhaCom, edReferenciaFinal});
    SetNameFormRel("frProcessoGPS");
}

void TfrProcessoGPS::SetCriaDaoFactory() { FDaoImposto = TGPSEmitidosFolhaVEKMGR::CreateMGR(Servico<DbContext>(), this, true); }

TGPSEmitidosFolhaVEKMGR& TfrProcessoGPS::GPS() { return static_cast<TGPSEmitidosFolhaVEKMGR&>(DaoImposto()); }

void TfrProcessoGPS::FormCreate() {
    TfrProcesso_GPS_Padrao_Folha::FormCreate();
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
}

void TfrProcessoGPS::FormShow() {
    TfrProcesso_GPS_Padrao_Folha::FormShow();
    cbTIPOFOLHA->Items().Clear();
    for (const auto& t : TGPSEmitidosFolhaVEKMGR::TiposFolhaGPS()) cbTIPOFOLHA->Items().Add(t.texto);
    cbTIPOFOLHA->SetItemIndex(0);
    cbTipoFC->Items().Clear();
    for (const auto& [codigo, descricao] : GPS().TiposFolhaComplementar())
        cbTipoFC->Items().Add(std::to_string(codigo) + " - " + descricao);
    edRef->SetText("  /    ");
    RegraComplementar();
}

int TfrProcessoGPS::TipoCalculo() const {
    const auto& tipos = TGPSEmitidosFolhaVEKMGR::TiposFolhaGPS();
    const int i = cbTIPOFOLHA->ItemIndex();
    return i >= 0 && i < static_cast<int>(tipos.size()) ? tipos[i].tipoCalculo : 1;
}

std::string TfrProcessoGPS::TipoCalculoQTZ() const {
    const int codigo = TipoCalculo();
    return (codigo < 10 ? "0" : "") + std::to_string(codigo);
}

void TfrProcessoGPS::RegraComplementar() {
    const bool complementar = cbTIPOFOLHA->ItemIndex() == kComplementar;
    for (TControl* c : std::initializer_list<TControl*>{edDataPgtoFolhaCom, lbDataPtgoCompl, lbMotivoFC, cbTipoFC})
        c->SetEnabled(complementar);
}

void TfrProcessoGPS::cbTIPOFOLHAChange(TObject*) { RegraComplementar(); }

void TfrProcessoGPS::cbTIPOFOLHASelect(TObject*) {
    RegraComplementar();
    if (cbTIPOFOLHA->ItemIndex() != kComplementar) {
        lbDataPtgoCompl->SetCaption("Data pgto:");
        edReferenciaFinal->SetVisible(false);
        edReferenciaFinal->Clear();
        return;
    }
    edReferenciaFinal->SetVisible(true);
    lbDataPtgoCompl->SetCaption("Apuração:");
    if (cbTipoFC->ItemIndex() == 0) {
        edReferenciaFinal->SetEnabled(false);
        edReferenciaFinal->SetText(edReferencia->Text());
    } else if (cbTipoFC->ItemIndex() == 1) {
        edReferenciaFinal->SetEnabled(true);
        edReferenciaFinal->SetText(edReferencia->Text());
        if (edReferenciaFinal->CanFocus()) edReferenciaFinal->SetFocus();
    }
}

// With a complementary payroll of the first reason the final competence is the competence.
void TfrProcessoGPS::edReferenciaValidar() {
    if (cbTIPOFOLHA->ItemIndex() == kComplementar && cbTipoFC->ItemIndex() == 0 && edReferenciaFinal->Text() != edReferencia->Text())
        edReferenciaFinal->SetText(edReferencia->Text());
}

void TfrProcessoGPS::edReferenciaExit(TObject* sender) {
    edReferenciaValidar();
    TfrProcesso_GPS_Padrao_Folha::edReferenciaExit(sender);
}

void TfrProcessoGPS::dtPgtoEnter(TObject* sender) {
    GPS().SetTipoFolhaComp(0);
    if (cbTIPOFOLHA->ItemIndex() == kComplementar && cbTipoFC->ItemIndex() >= 0) {
        const std::string item = cbTipoFC->Items()[cbTipoFC->ItemIndex()];
        GPS().SetTipoFolhaComp(std::stoi(item.substr(0, item.find(' '))));
    }
    TfrProcesso_GPS_Padrao_Folha::dtPgtoEnter(sender);
}

void TfrProcessoGPS::dtPgtoExit(TObject* sender) {
    if (dtPgto->GetExitAcima()) return;
    const int competencia = CompetenciaValida();
    const bool dezembro = competencia % 100 == 12;
    const int empresa = EmpresaInformada();
    if (dezembro && cbTIPOFOLHA->ItemIndex() == kNormal && empresa > 0 && GPS().GetGuiaGerada(empresa, competencia, 1) &&
        DlgConfSimNao(this, kPerguntaDezembro) != mrYes) {
        if (edCODIMP->CanFocus()) edCODIMP->SetFocus();
        return;
    }
    edCODTPCC->Clear();
    edRef->Clear();
    TfrProcesso_GPS_Padrao_Folha::dtPgtoExit(sender);
    if (dezembro && cbTIPOFOLHA->ItemIndex() == k13Complemento && empresa > 0) {
        // The notice speaks of the guide just computed when it is the small one.
        bool pequena = GPS().GetGuiaGerada(empresa, competencia, 2);
        for (const TGuiaEmitida& g : Guias()) pequena = pequena || (g.empresa == empresa && g.abaixoMinimo);
        if (pequena) DlgInfOk(this, kAvisoMinimo);
    }
}

void TfrProcessoGPS::SetFiltroImposto() {
    TfrProcesso_GPS_Padrao_Folha::SetFiltroImposto();
    FFiltro.tipoCalculo = TipoCalculo();
    if (edReferenciaFinal->Visible() && !edReferenciaFinal->IsEmpty() && edReferenciaFinal->ValidaData())
        FFiltro.referenciaFinal = edReferenciaFinal->GetData_AnoMesBD();
    if (cbTIPOFOLHA->ItemIndex() == kComplementar && !edDataPgtoFolhaCom->IsEmpty() && edDataPgtoFolhaCom->ValidaData())
        FFiltro.referenciaPagamento = edDataPgtoFolhaCom->GetData_AnoMesBD();
}

int TfrProcessoGPS::ImpostoProposto(int empresa, int competencia) { return GPS().CodigoPagamentoEmpresa(empresa, competencia); }

TDateTime_VEK TfrProcessoGPS::VencimentoProposto(int empresa, int competencia) {
    const TTipoGuiaEmitida tipo = TGPSEmitidosFolhaVEKMGR::TipoGuia(TipoCalculo());
    return GPS().VencimentoDaGuia(empresa, tipo, TGPSEmitidosFolhaVEKMGR::ReferenciaDaGuia(tipo, competencia));
}

std::string TfrProcessoGPS::ComplementoProtocolo() const {
    std::string texto = cbTIPOFOLHA->ItemIndex() >= 0 ? cbTIPOFOLHA->Items()[cbTIPOFOLHA->ItemIndex()] : std::string();
    if (!edCODTPCC->Text().empty()) texto += " - " + pnCentroCusto->Caption();
    return texto;
}

// "GPS_" + the company's short name, then each visible field of the guide in screen order.
std::string TfrProcessoGPS::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada();
    std::string nome = "GPS_" + (empresa > 0 ? FDaoImposto->ApelidoEmpresa(empresa, edReferencia->IsEmpty() || !edReferencia->ValidaData()
                                                                                         ? 0 : edReferencia->GetData_AnoMesBD())
                                             : std::string("EMPRESAS"));
    auto parte = [&](const TControl* c, const std::string& valor) {
        if (c->Visible()) nome += "_" + valor;
    };
    auto data = [](const TEdit_Date_Padrao_VEK* e) {
        return e->IsEmpty() || !e->ValidaData() ? std::string() : e->GetData().GetParseToStr(FmtYearMonthDay);
    };
    parte(edCODIMP, edCODIMP->Text());
    parte(edReferencia, edReferencia->IsEmpty() || !edReferencia->ValidaData() ? std::string()
                                                                                 : std::to_string(edReferencia->GetData_AnoMesBD()));
    parte(cbTIPOFOLHA, std::to_string(cbTIPOFOLHA->ItemIndex()));
    parte(dtPgto, data(dtPgto));
    parte(dtVencimento, data(dtVencimento));
    parte(edDataPgtoFolhaCom, data(edDataPgtoFolhaCom));
    parte(cbTIPOFOLHA, std::to_string(cbTIPOFOLHA->ItemIndex()));
    parte(cbTipoFC, std::to_string(cbTipoFC->ItemIndex()));
    parte(edCodRec, edCodRec->Text());
    parte(edRef, DigitosDoTexto(edRef->Text()));
    parte(dtPeriodo, dtPeriodo->IsEmpty() || !dtPeriodo->ValidaData() ? std::string() : std::to_string(dtPeriodo->GetData_AnoMesBD()));
    for (const TEdit* e : std::initializer_list<const TEdit*>{edIdentificador, edValor, edOutrasEntidades, edMultaJuros, edTotal})
        parte(e, DigitosDoTexto(e->Text()));
    return nome;
}

void TfrProcessoGPS::MontaRelatorio(report::Report& r) {
    TfrProcesso_GPS_Padrao_Folha::MontaRelatorio(r);
    const std::string codigo = TipoCalculoQTZ();
    r.AddFunction("TipoCalculoQTZ", "function TipoCalculoQTZ:String", "Vek Report", "Retorna o tipo de calculo do relatório.",
                  [codigo](const std::vector<DbValue>&) { return DbValue(codigo); });
}

}  // namespace pm
