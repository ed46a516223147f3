/*
 * Gives a consult the highlight of its kind column: a toggle button that repaints the grid, the
 * text for a stored index and the font colour of a cell. Colore does not look at the button, so
 * its caller decides whether the highlight is on.
 */
#include "entries/TDestaqueProvDesc.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

namespace {
constexpr std::string_view kColuna = "BDTIPOCODVER";
}

TSpeedButton* TDestaqueProvDesc::AddBotao(TfrConsulta_Padrao_VEK& consulta) {
    auto* botao = consulta.Add<TSpeedButton>("spDestacar", consulta.tbConsulta);
    botao->SetCaption("Destaca verbas título");
    botao->SetHint("Altera a cor das verbas de proventos e descontos");
    // A group of one that allows all up makes the button a toggle: a second press releases it.
    botao->SetGroupIndex(1);
    botao->SetAllowAllUp(true);
    botao->SetDown(true);
    botao->OnClick = [&consulta](TObject*) { consulta.RefreshGrid(); };
    return botao;
}

std::string TDestaqueProvDesc::Texto(const DbValue& tipo) {
    if (tipo.IsNull()) return {};
    const auto& textos = TextosVerbaProvDesc();
    const int64_t indice = tipo.AsInt64();
    // The range is tested before the cast, since -1 would become a huge size_t.
    return indice >= 0 && indice < static_cast<int64_t>(textos.size()) ? textos[static_cast<size_t>(indice)] : std::string();
}

bool TDestaqueProvDesc::EhColuna(std::string_view coluna) { return SameIdentifier(coluna, kColuna); }

void TDestaqueProvDesc::Colore(const TGrid_Padrao_VEK& grid, int row, TCellStyle& style) {
    if (style.fixed || style.selected) return;
    const int registro = grid.RegistroDaLinha(row);
    // A negative index stands for no register and must not reach Valor.
    if (registro < 0) return;
    const DbValue& tipo = grid.Valor(registro, kColuna);
    // A null kind turns red too.
    style.fontColor = !tipo.IsNull() && tipo.AsInt64() == static_cast<int>(TVerbaProvDesc::vpdProvento) ? clBlue : clRed;
}

}  // namespace pm
