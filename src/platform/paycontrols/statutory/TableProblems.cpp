#include "platform/paycontrols/statutory/TableProblems.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/DecimalText.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

namespace {

constexpr int kIndexDecimals = 6;

// A value's name with its article, and the adjective that agrees with it.
struct Field {
    const char* name;
    const char* negative;
};
constexpr Field kLimit{"o limite", "negativo"};
constexpr Field kDeduction{"a parcela a deduzir", "negativa"};
constexpr Field kReduction{"a redução", "negativa"};
constexpr Field kQuota{"a cota", "negativa"};
constexpr Field kPerDependant{"o valor por dependente", "negativo"};
constexpr Field kSimplifiedDiscount{"o desconto simplificado", "negativo"};

std::string Competence(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

// A value as the table shows it: cents, or all four decimals when it has more (24,3150).
std::string Shown(Currency value) { return value.ToString(value.Raw() % 100 == 0 ? 2 : 4); }

class Problems {
public:
    explicit Problems(std::string title) : title_(std::move(title)) {}

    // False, with the problem, when the table has no bands.
    template <class Band> bool HasBands(const std::vector<Band>& bands) {
        if (bands.empty()) Add("não tem faixas");
        return !bands.empty();
    }
    void IfNegative(Field field, Currency value) {
        if (value < Currency::Zero()) Add(fmt::format("{} ({}) é {}", field.name, Shown(value), field.negative));
    }
    void IfNegative(int band, Field field, Currency value) {
        if (value < Currency::Zero())
            Add(fmt::format("{} da faixa {} ({}) é {}", field.name, band, Shown(value), field.negative));
    }
    void IfRateOutside(int band, Currency rate) {
        if (rate < Currency::Zero() || rate > Currency::FromInteger(100))
            Add(fmt::format("a alíquota da faixa {} ({} %) não está entre 0 e 100 %", band, Shown(rate)));
    }
    void IfIndexOutside(int band, int64_t millionths) {
        if (millionths < 0 || millionths > 1'000'000)
            Add(fmt::format("o índice da faixa {} ({}) não está entre 0 e 1", band,
                            FormatDecimal(millionths, kIndexDecimals, kIndexDecimals)));
    }
    // Each band's `limit` above the one of the band before it.
    template <class Band> void IfNotAscending(const std::vector<Band>& bands, Currency Band::*limit) {
        for (size_t i = 1; i < bands.size(); ++i) {
            const Band& band = bands[i];
            const Band& before = bands[i - 1];
            if (band.*limit <= before.*limit)
                Add(fmt::format("a faixa {} ({}) não é maior que a faixa {} ({})", band.order, Shown(band.*limit),
                                before.order, Shown(before.*limit)));
        }
    }
    std::vector<std::string> Take() { return std::move(list_); }

private:
    void Add(const std::string& text) { list_.push_back(fmt::format("{}: {}.", title_, text)); }

    std::string title_;
    std::vector<std::string> list_;
};

// Bands that tax the base by a limit, a rate and an amount to deduct (INSS, IRRF).
template <class Band> void CheckRatedBands(Problems& problems, const std::vector<Band>& bands, Currency Band::*limit) {
    if (!problems.HasBands(bands)) return;
    for (const Band& band : bands) {
        problems.IfNegative(band.order, kLimit, band.*limit);
        problems.IfRateOutside(band.order, band.rate);
        problems.IfNegative(band.order, kDeduction, band.deduction);
    }
    problems.IfNotAscending(bands, limit);
}

}  // namespace

std::string TableTitle(const InssTable& table) {
    return fmt::format("Tabela de INSS {} de {}", table.code, Competence(table.competence));
}

std::string TableTitle(const IrrfTable& table) {
    return fmt::format("Tabela de IRRF {} de {}", table.code, Competence(table.competence));
}

std::string TableTitle(const IrrfReductionTable& table) {
    return fmt::format("Redução do IRRF da tabela {} de {}", table.code, Competence(table.competence));
}

std::string TableTitle(const SalarioFamiliaTable& table) {
    return fmt::format("Tabela de salário-família de {}", Competence(table.competence));
}

std::vector<std::string> TableProblems(const InssTable& table) {
    Problems problems(TableTitle(table));
    CheckRatedBands(problems, table.bands, &InssBand::limit);
    return problems.Take();
}

std::vector<std::string> TableProblems(const IrrfTable& table) {
    Problems problems(TableTitle(table));
    problems.IfNegative(kPerDependant, table.perDependant);
    problems.IfNegative(kSimplifiedDiscount, table.simplifiedDiscount);
    CheckRatedBands(problems, table.bands, &IrrfBand::lower);
    return problems.Take();
}

std::vector<std::string> TableProblems(const IrrfReductionTable& table) {
    Problems problems(TableTitle(table));
    if (problems.HasBands(table.bands)) {
        for (const IrrfReductionBand& band : table.bands) {
            problems.IfNegative(band.order, kLimit, band.upTo);
            problems.IfNegative(band.order, kReduction, band.amount);
            problems.IfIndexOutside(band.order, band.indexMillionths);
        }
        problems.IfNotAscending(table.bands, &IrrfReductionBand::upTo);
    }
    return problems.Take();
}

std::vector<std::string> TableProblems(const SalarioFamiliaTable& table) {
    Problems problems(TableTitle(table));
    if (problems.HasBands(table.bands)) {
        for (const SalarioFamiliaBand& band : table.bands) {
            problems.IfNegative(band.order, kLimit, band.limit);
            problems.IfNegative(band.order, kQuota, band.quota);
        }
        problems.IfNotAscending(table.bands, &SalarioFamiliaBand::limit);
    }
    return problems.Take();
}

}  // namespace pm
