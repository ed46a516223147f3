#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"

namespace pm {

// The base kinds of the bases panels and of the base-detail view (pChamaBaseImpostos).
enum class TTipoBaseDetalhe { INSS = 1, FGTS = 2, IRRF = 3, SalarioFamilia = 4, HorasExtras = 5, Rais = 6, PIS = 7, GRRF = 8 };

// One line of a base that a calculation screen hands its base-detail view beside its own verbas: a
// verba of another calculation of the competence (the normal payroll a complement adds to), a
// multiple-employment amount or an informative one; its competence as "MM/YYYY".
struct TLinhaBase {
    TTipoBaseDetalhe tipoBase = TTipoBaseDetalhe::INSS;
    int incidencia = 1;  // the verba's incidence in that base (1 the month, 2 vacation, 3 13th salary)
    int codVer = 0;      // 0: an amount of no verba
    std::string descricao;
    TTipoCodVerba tipo = TTipoCodVerba::Provento;
    Currency valor;
    std::string competencia;
};

// The lines of the base-detail view, in the order they were added.
class TListBases {
public:
    void pAdd(TTipoBaseDetalhe tipoBase, int incidencia, int codVer, std::string descricao, TTipoCodVerba tipo, Currency valor,
              std::string competencia);
    void Clear() { linhas_.clear(); }
    bool IsEmpty() const { return linhas_.empty(); }
    // The lines' earnings less their deductions in the base kind (an informative line counts nothing).
    Currency fGetBase(TTipoBaseDetalhe tipoBase) const;
    const std::vector<TLinhaBase>& Linhas() const { return linhas_; }

private:
    std::vector<TLinhaBase> linhas_;
};

}  // namespace pm
