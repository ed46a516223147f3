/*
 * Offers pay items in a check list and appends the ticked ones to a dataset owned by the caller.
 * SetListaObj takes that dataset and the optional incidences, FormShow refuses to go on without an
 * open dataset, and Carrega fills the list. btOKClick then matches check marks to opcoes_ by
 * position, so the two must stay in step.
 */
#include "platform/screens/staff/TfrConsultaVerbasCheck.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/screens/staff/TConsultaVerbas.h"
#include "platform/staff/managers/TConfigVerbasMGR.h"
#include "platform/staff/managers/TVerbasConfigRubricaeSocialDomesticaMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/TDataSetRef.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {

TfrConsultaVerbasCheck::TfrConsultaVerbasCheck(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Seleção de verbas");
    lbVerbas = Add<TLabel>("lbVerbas");
    lbVerbas->SetCaption("Verbas:");
    clVerbas = Add<TCheckListBox>("clVerbas");
    clVerbas->SetAlign(TAlign::alClient);
    CriaBotoesOKCancelar(*this, btOK, btCancelar);
    btOK->OnClick = Method(this, &TfrConsultaVerbasCheck::btOKClick);
}

void TfrConsultaVerbasCheck::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // Position 2 holds the caller's dataset. When it is missing, lista_ stays null and FormShow
    // stops the screen.
    if (auto* ref = lista.As<TDataSetRef>(2)) lista_ = &ref->DataSet();
    std::vector<bool> flags;
    for (int i = 3; i < 3 + static_cast<int>(std::size(kIncidenciasDomesticas)); ++i) {
        if (auto* flag = lista.As<TString_Padrao_VEK>(i)) flags.push_back(ToUpper(Trim(flag->GetValor())) == "TRUE");
    }
    // The filter applies only when a flag was found for each domestic incidence. With three
    // columns, two flags are ignored and the list is not filtered.
    if (flags.size() == std::size(kIncidenciasDomesticas)) incidencias_ = flags;
}

void TfrConsultaVerbasCheck::FormShow() {
    TfrSimples_VEK::FormShow();
    // Carrega uses lista_ without testing it, so Abort() must leave the method before that call.
    if (lista_ == nullptr || !lista_->Active()) {
        DlgInfOk(this, kSemLista);
        Abort();
    }
    Carrega();
    if (clVerbas->CanFocus()) clVerbas->SetFocus();
}

void TfrConsultaVerbasCheck::Carrega() {
    // What the caller's list already holds is not offered again.
    std::vector<int> naLista;
    // Walks the caller's own dataset, so its cursor is left at the end. Rows with a null code
    // exclude nothing.
    for (lista_->First(); !lista_->Eof(); lista_->Next()) {
        const DbValue& codigo = lista_->FN(TConfigVerbasMGR::kColunaCodigo).Value();
        if (!codigo.IsNull()) naLista.push_back(codigo.AsInt32());
    }
    opcoes_.clear();
    clVerbas->Items().Clear();
    // A domestic rubrica takes pay items only, never a group of the chart.
    for (TConsultaVerbas::TVerbaAtiva& v : TConsultaVerbas::Ativas(Servico<DbContext>(), incidencias_.has_value())) {
        Opcao o;
        o.codigo = v.codigo;
        o.descricao = std::move(v.descricao);
        o.incidencias = std::move(v.incidencias);
        if (std::find(naLista.begin(), naLista.end(), o.codigo) != naLista.end()) continue;
        // All incidences must agree: a rubrica with TRUE, FALSE, TRUE does not get an item with
        // TRUE, TRUE, TRUE.
        if (incidencias_ && o.incidencias != *incidencias_) continue;
        // Classification 1.01, code 15 and description Salário read "1.01  15 - Salário". The line
        // and its option are added together, after both filters, so that index i means the same
        // item in clVerbas and in opcoes_.
        clVerbas->Items().Add(v.classificacao + "  " + std::to_string(o.codigo) + " - " + o.descricao);
        opcoes_.push_back(std::move(o));
    }
}

void TfrConsultaVerbasCheck::btOKClick(TObject*) {
    for (size_t i = 0; i < opcoes_.size(); ++i) {
        if (!clVerbas->Checked(static_cast<int>(i))) continue;
        const Opcao& o = opcoes_[i];
        std::vector<std::pair<std::string, DbValue>> valores{{TConfigVerbasMGR::kColunaCodigo, o.codigo},
                                                             {TConfigVerbasMGR::kColunaDescricao, o.descricao}};
        for (size_t k = 0; k < std::size(kIncidenciasDomesticas); ++k) {
            // A list without the incidence columns receives just the code and the description. The
            // incidences are read by index, so each option must hold them in the order of
            // kIncidenciasDomesticas.
            if (lista_->HasField(kIncidenciasDomesticas[k].coluna))
                valores.emplace_back(kIncidenciasDomesticas[k].coluna, TextoIncidencia(o.incidencias[k]));
        }
        lista_->AppendHeld(valores);
    }
    // Reached even when nothing is ticked; the dialog then closes with mrOk and the caller's list
    // unchanged.
    Conclui(*this, mrOk);
}

}  // namespace pm
