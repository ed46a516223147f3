#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The employer's contribution on the payroll (Lei 8.212/91 art. 22 I, 20 %) of a company in the
// payroll relief (Lei 12.546/2011 art. 9): it is due on the share of the gross revenue outside the
// relief; the relieved share bears the rate of the relief's phasing out (Lei 14.973/2024: 5 % in
// 2025, 10 % in 2026, 15 % in 2027, the whole 20 % from 2028; nothing before 2025).
int AliquotaPatronalDesonerada(int ano);
// The contribution on `base` for a year whose revenue was `total`, `desonerada` of it relieved,
// rounded once to cents, half up. A year without revenue throws Error.
Currency InssPatronalPBM(Currency base, Currency total, Currency desonerada, int ano);

// The stored 13th salaries (or their complements) of a year, with the year's gross revenue of the
// company, whose PBM proportionality the relief's screen writes.
class TProporc13PBMMGR : public TDAOFactory {
public:
    enum class TTipo { DecimoTerceiro, Complemento };

    TProporc13PBMMGR(DbContext& db, TComponent* owner, TTipo tipo);
    static std::unique_ptr<TProporc13PBMMGR> CreateMgr(DbContext& db, TComponent* owner, TTipo tipo) {
        return std::make_unique<TProporc13PBMMGR>(db, owner, tipo);
    }

    // The calculations of the year (stored under YYYY12) of the companies (empty: all) and the
    // employee (0: all), with BDRECEITATOTAL and BDRECEITADESONERADA of the company's year.
    bool Select_Calc(const std::vector<int64_t>& empresas, int colaborador, int ano);
    // The current calculation has a revenue of its year to be made proportional to.
    bool TemReceita() const;
    // The update that writes the current calculation's proportional contribution, values bound.
    SqlCommand GetUpdateProporcPBM() const;

private:
    TTipo tipo_;
    int ano_ = 0;
};

}  // namespace pm
