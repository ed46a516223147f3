#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The employer's rates an accrual charges, in percent.
struct TTaxasEncargos {
    Currency fgts;              // 8, or 2 for an apprentice (Lei 8.036/90, art. 15, § 7)
    Currency inss;              // 20 (Lei 8.212/91, art. 22, I)
    Currency rat;               // the RAT of the CNAE already multiplied by the FAP
    Currency terceiros;         // the other entities of the company's FPAS
    Currency ratAposentadoria;  // 12, 9 or 6 for an exposure that gives special retirement
    Currency pis;               // 1 where the company pays PIS on its payroll
};

// The charges of one accrued amount, each rounded once to cents half up.
struct TEncargos {
    Currency fgts, inss, terceiros, rat, ratAposentadoria, pis;

    Currency Total() const { return fgts + inss + terceiros + rat + ratAposentadoria + pis; }
    bool IsZero() const { return Total().IsZero() && fgts.IsZero() && inss.IsZero(); }
    TEncargos operator+(const TEncargos& o) const {
        return {fgts + o.fgts, inss + o.inss, terceiros + o.terceiros, rat + o.rat,
                ratAposentadoria + o.ratAposentadoria, pis + o.pis};
    }
    TEncargos operator-(const TEncargos& o) const {
        return {fgts - o.fgts, inss - o.inss, terceiros - o.terceiros, rat - o.rat,
                ratAposentadoria - o.ratAposentadoria, pis - o.pis};
    }
    TEncargos operator-() const { return TEncargos{} - *this; }
};

TEncargos CalculaEncargos(Currency valor, const TTaxasEncargos& taxas);

// The extra RAT of the SEFIP exposure occurrence (Lei 8.213/91, art. 57, § 6): 02 and 06 retire at
// 15 years (12 %), 03 and 07 at 20 (9 %), 04 and 08 at 25 (6 %); any other code none.
Currency AliquotaAposentadoriaEspecial(int ocorrencia);

}  // namespace pm
