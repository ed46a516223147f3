#pragma once

namespace pm {

class TComponent;

// The suite's guidance on income received in arrears (RRA), presented over `owner`: the
// guidance screen the installation registers under kTelaOrientacoesRRA, opened by the loader;
// nothing in an installation that has none.
inline constexpr const char* kTelaOrientacoesRRA = "TfrOrientacoesRRA";
void ApresentacaoTelaOrientacoesRRA(TComponent& owner);

}  // namespace pm
