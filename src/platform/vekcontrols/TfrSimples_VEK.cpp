/*
 * Common ground of the module's screens: it keeps their table managers, fills empty fields from
 * the host's session and hides controls whose screen is not installed. A close is first put to
 * PodeFecharForm through FormCloseQuery, and FormClose then has the screen freed.
 */
#include "platform/vekcontrols/TfrSimples_VEK.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

TfrSimples_VEK::TfrSimples_VEK(TComponent* owner) : TForm(owner) { SetKeyPreview(true); }

// The components read the managers to their end: they go first.
TfrSimples_VEK::~TfrSimples_VEK() {
    // The loop that follows fixes the order of the managers, which a vector's own destructor does
    // not promise.
    DestroyComponents();
    while (!gerenciadores_.empty()) gerenciadores_.pop_back();
}

void TfrSimples_VEK::SetListaObj(const TListaObj& lista) { lista_ = lista; }

THostContext& TfrSimples_VEK::Host() const { return HostOf(*this); }

void TfrSimples_VEK::Guarda(std::unique_ptr<TDAOFactory> gerenciador) { gerenciadores_.push_back(std::move(gerenciador)); }

void TfrSimples_VEK::IniciaEmpresaDaSessao(TEdit_Codigo_Search_VEK& empresa) const {
    const THostContext& host = Host();
    if (!empresa.Text().empty() || host.Empresa() == 0) return;
    empresa.Vale(host.Empresa());
    // A company the database does not hold is no place to start from.
    if (!empresa.AtualizaDescricao()) empresa.Clear();
}

void TfrSimples_VEK::FormCloseQuery(bool& canClose) {
    TForm::FormCloseQuery(canClose);
    // Asked only when the base agreed, so nobody is questioned about a close already refused.
    if (canClose) canClose = PodeFecharForm();
}

void TfrSimples_VEK::IniciaCompetenciaDaSessao(TEdit_Date_Padrao_VEK& competencia) const {
    if (!competencia.IsEmpty() || Host().WP_REFERENCIA() == 0) return;
    competencia.SetData_AnoMesBD(Host().WP_REFERENCIA());
}

void TfrSimples_VEK::OfereceSeDisponivel(TControl& controle, std::string_view classe) const {
    // Only hides: a control already hidden stays hidden even when the screen is available.
    if (!TPackages_Padrao_VEK::Disponivel(classe, *this)) controle.SetVisible(false);
}

void TfrSimples_VEK::FormClose(TCloseAction& action) {
    TForm::FormClose(action);
    // Set after the base call, so that its choice cannot replace this one.
    action = TCloseAction::caFree;
}

}  // namespace pm
