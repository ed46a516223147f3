#include "frame/verbas/esocial/TfrCadVerbasNegativasESocial.h"

#include "frame/verbas/esocial/TKPX_BASE_TNEGATESOCIALMGR.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TUsuarioMGR.h"

namespace pm {

TfrCadVerbasNegativasESocial::TfrCadVerbasNegativasESocial(TComponent* owner)
    : TfrListaVerbasESocial(owner, "Configuração de verbas negativas para o ^eSocial") {
    pnDescricao = Add<TPanel>("pnDescricao");
    lbDescricao = Add<TLabel>("lbDescricao", pnDescricao);
    lbDescricao->SetCaption(kAviso);
    lbDescricao->OnDblClick = Method(this, &TfrCadVerbasNegativasESocial::lbDescricaoDblClick);
    Bloqueia(true);
}

TConfigVerbasMGR* TfrCadVerbasNegativasESocial::CriaLista() {
    return Possui(TKPX_BASE_TNEGATESOCIALMGR::CreateMgr(Servico<DbContext>(), this, false));
}

void TfrCadVerbasNegativasESocial::Bloqueia(bool bloqueada) {
    bloqueada_ = bloqueada;
    for (TSpeedButton* botao : {spConsulta, spOK, spCancelar}) botao->SetEnabled(!bloqueada);
}

void TfrCadVerbasNegativasESocial::FormShow() {
    TfrListaVerbasESocial::FormShow();
    lbDescricao->SetFontBold(true);
}

// Nothing is stored while the screen is locked, whoever asks.
bool TfrCadVerbasNegativasESocial::PodeIniciarProcesso() { return !bloqueada_ && TfrListaVerbasESocial::PodeIniciarProcesso(); }

void TfrCadVerbasNegativasESocial::lbDescricaoDblClick(TObject*) {
    if (!bloqueada_) return;
    const std::optional<TUsuario> usuario = TUsuarioMGR::ShowSegurancaSoVek(*this, "", ClassName(), TPrivilegio::Alteracao);
    if (!usuario) return;
    // No release without its audit entry.
    TLogEvent log(this, TKPX_BASE_TNEGATESOCIAL::kTable, taProcesso);
    log.SetDadosPrincipais("BDCODVER", Chave());
    log.AddAcao("Configuração de verbas negativas liberada para alteração pelo usuário " + std::to_string(usuario->codigo) +
                " - " + usuario->nome);
    log.Logger();
    Bloqueia(false);
}

}  // namespace pm
