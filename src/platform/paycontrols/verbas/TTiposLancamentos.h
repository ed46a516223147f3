#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pm {

// One entry type (BDCODTIPO of the monthly-entry rows): where a row came from.
struct TTipoLancamento {
    int codigo;
    std::string nome;
    // Placed by another module of the suite: entry screens and consults of this module leave it be.
    bool externo;
};

// The catalogue of entry types, and of the origins (BDORIGEMLANC) of the worksheet rows: the
// worksheets write their own origin (TPlanilhaLancMGR), the time-card import and other automatic
// writers theirs.
class TTiposLancamentos {
public:
    static const std::vector<TTipoLancamento>& getListaTipoLancamento();
    // The name of a code; an unknown code is shown as its number, so nothing reads as empty.
    static std::string getNomeTipoLancamento(int codigo);
    // The code of the catalogue's item at `item` (item 0: a row typed by hand).
    static int getCodigoTipoLancamento(int item);
    // The name of an origin other than the worksheets' ("cartão ponto").
    static std::string getNomeOrigemLancamento(int origem);

    // Why a row of this type and origin may not be deleted here: the name of the module that
    // placed it ("de um <nome>"); nothing when the row is this module's. An origin is absent from
    // tables that keep none.
    static std::optional<std::string> OrigemExterna(int codTipo, std::optional<int> origem);
};

}  // namespace pm
