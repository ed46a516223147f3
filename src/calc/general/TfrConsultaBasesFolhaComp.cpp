/*
 * Lets the payroll bases consult serve a complementary payroll. SetListaObj picks the competence
 * edit, the payment edit and the RRA months out of the object list by position and type, and later
 * steps read those fields. Each AfterCarregaBases override runs the inherited step, then has the
 * matching OutrasBases method work on the same list. The label on the RRA tab opens the IR
 * calculator with the values gathered.
 */
#include "calc/general/TfrConsultaBasesFolhaComp.h"

#include "calc/general/TConsultaBasesColaborador.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

TfrConsultaBasesFolhaComp::TfrConsultaBasesFolhaComp(TComponent* owner) : TfrConsultaBasesFolha(owner) {
    SetCaption("Consulta de bases da folha complementar");
    LBAbreIRRFFaixa = Add<TLabel>("LBAbreIRRFFaixa", tsIRRFRRA);
    LBAbreIRRFFaixa->SetCaption("Calculadora IR RRA: faixas do IRRF dos meses recebidos acumuladamente");
    LBAbreIRRFFaixa->SetCursor(TCursor::crHandPoint);
    LBAbreIRRFFaixa->OnClick = [this](TObject* s) { Label1Click(s); };
}

void TfrConsultaBasesFolhaComp::SetListaObj(const TListaObj& lista) {
    // Index 19 exists only from 20 objects on; with fewer, the pointer is null and
    // GetCompetenciaFol falls back to the inherited competence.
    FedRefFNComp = lista.Count() >= 20 ? lista.As<TEdit_Date_Padrao_VEK>(19) : nullptr;
    FedRefPag = lista.Count() > 24 ? lista.As<TEdit_Date_Padrao_VEK>(24) : nullptr;
    // Index 23 is tried when 24 is absent or holds something other than a date edit.
    if (FedRefPag == nullptr && lista.Count() > 23) FedRefPag = lista.As<TEdit_Date_Padrao_VEK>(23);
    // the screens that hand fewer objects put the payment edit last, after the competence edit
    for (int i = lista.Count() - 1; FedRefPag == nullptr && i > 17; --i) FedRefPag = lista.As<TEdit_Date_Padrao_VEK>(i);
    // Reset first, so a list without a TInteger_VEK leaves 0 months; if several stand from index
    // 17 on, the last one wins.
    FMesesRRA = 0;
    for (int i = 17; i < lista.Count(); ++i)
        if (auto* meses = lista.As<TInteger_VEK>(i)) FMesesRRA = static_cast<int>(meses->GetValor());
    // Comes last so that a competence asked for during the inherited call is already read from
    // this list's edits.
    TfrConsultaBasesFolha::SetListaObj(lista);
}

int TfrConsultaBasesFolhaComp::GetCompetenciaFol() {
    if (FedRefFNComp != nullptr && FedRefFNComp->ValidaData()) return FedRefFNComp->GetData_AnoMesBD();
    return TfrConsultaBasesFolha::GetCompetenciaFol();
}

void TfrConsultaBasesFolhaComp::AfterCreateListaBasesConsultaBase() {
    TfrConsultaBasesFolha::AfterCreateListaBasesConsultaBase();
    FFolhaComplementar = true;
    tsIRRFRRA->SetTabVisible(true);
    tsIRRFRRA->SetVisible(true);
}

void TfrConsultaBasesFolhaComp::FormShow() {
    TfrConsultaBasesFolha::FormShow();
    LBAbreIRRFFaixa->SetFontBold(true);
    LBAbreIRRFFaixa->SetFontUnderline(true);
}

void TfrConsultaBasesFolhaComp::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesINSS(lista);
    // Rows are told apart by payroll here, not by call.
    OutrasBasesINSS(lista, TOutrasBasesPor::Folha);
}

void TfrConsultaBasesFolhaComp::AfterCarregaBasesFGTS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesFGTS(lista);
    OutrasBasesFGTS(lista);
}

void TfrConsultaBasesFolhaComp::AfterCarregaBasesRais(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesRais(lista);
    OutrasBasesRais(lista);
}

void TfrConsultaBasesFolhaComp::AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesSalFam(lista);
    OutrasBasesSalFam(lista);
}

// Tries the payment edit if its date is valid, then FDataPagamento, and last FCompetencia when
// that date is empty.
int TfrConsultaBasesFolhaComp::RefPagamento() const {
    if (FedRefPag != nullptr && FedRefPag->ValidaData()) return FedRefPag->GetData_AnoMesBD();
    return FDataPagamento.IsEmpty() ? FCompetencia : FDataPagamento.GetAnoMes();
}

void TfrConsultaBasesFolhaComp::Label1Click(TObject*) {
    // The table is looked up on each click, so a payment date edited meanwhile counts.
    const TConsultaBasesColaborador::TTabelaIR ir = TConsultaBasesColaborador::TabelaIR(Db(), FCodEmp, RefPagamento());
    TListaObj lista;
    // The three integers carry no names, so their order matters: table, bracket set, months.
    lista.AddInteger(ir.tabela);
    lista.AddInteger(ir.faixas);
    lista.AddInteger(FMesesRRA);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCalculadorIrRRA", this, lista);
}

}  // namespace pm
