#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace pm {

class IListaProblemas;
class TComponent;
class TfrStatusProcesso;

// The report codes a company's publications carry, registered on the report portal before the
// first of them is published there, so that the portal files each one under its report. The
// portal is the one of the host's settings (TGestaoWebZorel).
class TQTZ_trelatorios_empMGR {
public:
    explicit TQTZ_trelatorios_empMGR(const TComponent& owner) : owner_(owner) {}

    // Registers `codigos` (as TextoCodigos writes them) for company `empresa`; the status window,
    // when given, tells the step meanwhile. True when the portal took them; otherwise the reason
    // (the portal not configured, unreachable or refusing) goes to `mensagens` and the answer is false.
    bool EnviarConfiguracoesRelatorios(IListaProblemas& mensagens, TfrStatusProcesso* status, int empresa,
                                       const std::string& codigos) const;

    // The codes each in single quotes, joined by ", ": "'GFDM', 'GFDR'".
    static std::string TextoCodigos(std::initializer_list<std::string_view> codigos);

private:
    const TComponent& owner_;
};

}  // namespace pm
