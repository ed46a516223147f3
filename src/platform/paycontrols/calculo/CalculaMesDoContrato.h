#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"

namespace pm {

class TCatalogoVerbas;
class TInconsistenciasCalc;
class TLeitorFolhaMes;
class TRHCOLAB_CONTR;
struct TTabelasFolhaMes;

// One employee's month as the payrolls paid apart from the normal one calculate it (a loose
// payroll, an intermittent call): his entry read, made the kind's by `prepara`, calculated from
// his data or from the verbas the person changed. The problems of the month's tables, a refusal of
// `prepara` (an Error) and the calculation's errors go to `lista` under his name, and give nothing.
std::optional<TResultadoFolhaMes> CalculaMesDoContrato(const TRHCOLAB_CONTR& contrato, TLeitorFolhaMes& leitor,
                                                       const TTabelasFolhaMes& tabelas, const TCatalogoVerbas& catalogo,
                                                       TInconsistenciasCalc& lista,
                                                       const std::function<void(TEntradaFolhaMes&)>& prepara,
                                                       std::optional<std::vector<TLancamentoMes>> editadas);

}  // namespace pm
