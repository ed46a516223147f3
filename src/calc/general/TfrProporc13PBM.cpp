/*
 * Drives the yearly update as a chain of steps overridden from the base process screen, which
 * share FCalc, FLista and semReceita_. CreateDAO builds the manager that SelectProcesso queries,
 * ChamaProcesso walks its rows, and Processo turns each row into an update command or notes the
 * company as lacking revenue. Nothing is written until FimProcesso runs the collected commands
 * together and reports the result. InicioProcesso must come before the others, because it empties
 * what the previous run left, and FCalc must live until the commands have been executed.
 */
#include "calc/general/TfrProporc13PBM.h"

#include <algorithm>
#include <exception>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TProporc13PBMMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrProporc13PBM::TfrProporc13PBM(TComponent* owner) : TfrProcesso_Colaborador_Padrao_Folha(owner) {
    SetCaption("Proporcionalidade 13º salário para ^PBM");
    lbAno = Add<TLabel>("lbAno");
    lbAno->SetCaption("Ano:");
    edAno = Add<TEdit_Date_Padrao_VEK>("edAno");
    edAno->SetTipo(TTipoData::tdAno);
    lbTipocalculo = Add<TLabel>("lbTipocalculo");
    lbTipocalculo->SetCaption("Tipo de cálculo:");
    cbTipoCalc = Add<TComboBox>("cbTipoCalc");
    cbTipoCalc->SetStyle(TComboBoxStyle::csDropDownList);
    // The position matters: TipoCalculo reads index 1 as the complement, so the order of these two
    // items has to stay.
    cbTipoCalc->Items().Add("13º salário");
    cbTipoCalc->Items().Add("Complemento 13º salário");
    cbTipoCalc->SetItemIndex(0);
    spConsulta->SetVisible(false);
    SetBarrasStatus(3);
    SetPodeCancelar(false);
}

// Defined here because the header only forward-declares TProporc13PBMMGR, and unique_ptr needs the
// complete type to delete it.
TfrProporc13PBM::~TfrProporc13PBM() = default;

// Any index other than 1, including no selection, counts as the 13th salary and gives 4.
int TfrProporc13PBM::TipoCalculo() const { return cbTipoCalc->ItemIndex() == 1 ? 5 : 4; }

bool TfrProporc13PBM::PodeIniciarProcesso() {
    if (!TfrProcesso_Colaborador_Padrao_Folha::PodeIniciarProcesso()) return false;
    // An empty or invalid date becomes 0, which picks the "no year" message below; a real year out
    // of range gets the message with the limits.
    const int ano = edAno->IsEmpty() || !edAno->ValidaData() ? 0 : edAno->GetData_Ano();
    // Next year is still accepted: with a host date in 2024 the range is 2011 to 2025.
    const int ultimo = Host().DataAtual().Year() + 1;
    if (ano == 0 || ano < kPrimeiroAno || ano > ultimo) {
        DlgInfOk(this, ano == 0 ? std::string(kSemAno)
                                : "Ano inválido: informe um ano de " + std::to_string(kPrimeiroAno) + " a " +
                                      std::to_string(ultimo) + ".");
        if (edAno->CanFocus()) edAno->SetFocus();
        return false;
    }
    const std::string tipo = TipoCalculo() == 4 ? "13º salário" : "complemento de 13º salário";
    return DlgConfSimNao(this,
                         "A proporcionalidade do PBM será gravada nos cálculos de " + tipo + " de " + std::to_string(ano) +
                             " das empresas selecionadas. Confirma?",
                         TMsgDlgBtn::mbNo) == mrYes;
}

void TfrProporc13PBM::InicioProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::InicioProcesso();
    if (FStatus != nullptr) FStatus->SetCaption("Calculando, aguarde...");
    FLista.clear();
    semReceita_.clear();
    selecionou_ = false;
}

void TfrProporc13PBM::CreateDAO() {
    FCalc = TProporc13PBMMGR::CreateMgr(Servico<DbContext>(), this,
                                        TipoCalculo() == 4 ? TProporc13PBMMGR::TTipo::DecimoTerceiro
                                                           : TProporc13PBMMGR::TTipo::Complemento);
}

void TfrProporc13PBM::SelectProcesso() {
    const std::vector<int> empresas = EmpresasSelecionadas();
    // An employee code of 0 is passed when none was typed.
    FCalc->Select_Calc({empresas.begin(), empresas.end()}, edCODCOL->ValorInformado() ? edCODCOL->ValorInteger() : 0,
                       edAno->GetData_Ano());
    // Set only after the query returned: if Select_Calc throws, the flag stays false and
    // FimProcesso skips both the writing and the messages.
    selecionou_ = true;
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, FCalc->RecordCount());
        FStatus->SetPosicao(0, 1);
    }
}

void TfrProporc13PBM::ChamaProcesso() {
    for (FCalc->First(); !FCalc->Eof(); FCalc->Next()) Processo();
}

// One employee: his statement, written with the others at the end.
void TfrProporc13PBM::Processo() {
    if (FStatus != nullptr) {
        FStatus->Incrementa(0);
        FStatus->Update();
    }
    const int empresa = FCalc->FN("BDCODEMP").AsInteger();
    if (!FCalc->TemReceita()) {
        // Noted once per company, however many of its employees come by, so that FimProcesso gives
        // one error for each.
        if (std::find(semReceita_.begin(), semReceita_.end(), empresa) == semReceita_.end()) semReceita_.push_back(empresa);
        return;
    }
    FLista.push_back(FCalc->GetUpdateProporcPBM());
}

void TfrProporc13PBM::FimProcesso() {
    if (selecionou_) {
        for (int empresa : semReceita_)
            Inconsistencias->Add_Erro("Empresa: " + std::to_string(empresa) + ". Não há receita bruta informada no ano " +
                                      std::to_string(edAno->GetData_Ano()) +
                                      ": a proporcionalidade dos seus cálculos não foi gravada.");
        // A failure becomes an entry in the list instead of leaving the method, so the clearing
        // below and the base's FimProcesso still run.
        try {
            // one transaction: every calculation, or none
            FCalc->Executa_Script(FLista);
            if (!FLista.empty())
                Inconsistencias->Add_Informativo("Proporcionalidade gravada em " + std::to_string(FLista.size()) +
                                                 (FLista.size() == 1 ? " cálculo." : " cálculos."));
        } catch (const std::exception& e) {
            Inconsistencias->Add_Erro(std::string("Não foi possivel gravar os dados:") + e.what());
        }
        if (FStatus != nullptr) FStatus->SetPosicao(0, FStatus->Maximo(0));
    }
    FCalc.reset();
    FLista.clear();
    TfrProcesso_Colaborador_Padrao_Folha::FimProcesso();
}

}  // namespace pm
