/*
 * Checks published statutory tables one competence at a time and returns the first problem found
 * as text, and drops the bands whose limit is zero. ProblemaTabelasCarga checks the month and its
 * order, then the overloads of Nome and Confere, picked by the table's type, supply the name and
 * the rules. Confere runs its checks through one VerificaTabela, whose problema they share: once
 * it is set, later checks do nothing. A zero limit left in a table of INSS, IR reduction or family
 * allowance is refused, so DescartaFaixasVazias has to run before the check where unused places
 * may be present.
 */
#include "platform/paycontrols/tables/ValidaTabelasCarga.h"

#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/tables/TTabelaCargaINSS.h"
#include "platform/paycontrols/tables/TTabelaCargaIR.h"
#include "platform/paycontrols/tables/TTabelaCargaIRRedutor.h"
#include "platform/paycontrols/tables/TTabelaCargaSF.h"
#include "platform/paycontrols/tables/TTabelaCargaSalarioMinimo.h"
#include "platform/paycontrols/tables/TTabelaCargaSelic.h"

namespace pm {

namespace {

// Rates are compared as percentages, not fractions: 7.5 stands for 7.5 %.
const Currency kCem = Currency::FromInteger(100);

// The checks of one competence's table; the first problem found, or nothing.
class VerificaTabela {
public:
    // Empty while nothing is wrong. A check tests it before writing, so the text kept is that of
    // the earliest failure, and callers can run their checks in a row without testing between
    // them.
    std::optional<std::string> problema;

    // Both ends pass: 0 and 100 are accepted. A faixa of 0 here and in the checks below means a
    // value of the table itself, so the message names no band.
    void Aliquota(int faixa, Currency aliquota, const char* nome = "alíquota") {
        if (!problema && (aliquota < Currency::Zero() || aliquota > kCem))
            problema = Onde(faixa) + nome + " de " + aliquota.ToString(2) + "% fora de 0% a 100%";
    }
    void NaoNegativo(int faixa, Currency valor, const char* nome) {
        if (!problema && valor < Currency::Zero()) problema = Onde(faixa) + nome + ": valor negativo (" + valor.ToString(2) + ")";
    }
    void Positivo(int faixa, Currency valor, const char* nome) {
        if (!problema && valor <= Currency::Zero()) problema = Onde(faixa) + nome + " deve ser maior que zero";
    }
    // Each band's limit above the one before.
    void Crescente(int faixa, Currency limite, std::optional<Currency> anterior, const char* nome) {
        // The first band has no anterior and passes. Equality fails too: 2000.00 after 2000.00
        // would leave a band that covers nothing.
        if (!problema && anterior && limite <= *anterior)
            problema = Onde(faixa) + nome + " " + limite.ToString(2) + " não é maior que na faixa anterior (" +
                       anterior->ToString(2) + ")";
    }
    // The bands of a table: as many as it has places for, each limit (`limite`) above 0 (or from
    // 0, when not `positivo`) and above the one before, then what `confere` checks of the band.
    template <class Banda, class Confere>
    void Bandas(const std::vector<Banda>& faixas, size_t maximo, Currency Banda::*limite, const char* nome, bool positivo,
                Confere confere) {
        // Counted before the loop, so a table with no bands is reported here instead of passing
        // because the loop has nothing to visit.
        Faixas(faixas.size(), maximo);
        std::optional<Currency> anterior;
        for (size_t i = 0; i < faixas.size(); ++i) {
            // Numbered from 1, as 0 would make Onde leave the band out of the message.
            const int n = static_cast<int>(i) + 1;
            const Currency valor = faixas[i].*limite;
            if (positivo) {
                Positivo(n, valor, nome);
            } else {
                NaoNegativo(n, valor, nome);
            }
            // The sign is checked before the order, so limits of 1500 and then 0 are reported as a
            // limit that must be above zero, not as one out of order.
            Crescente(n, valor, anterior, nome);
            confere(n, faixas[i]);
            anterior = valor;
        }
    }

private:
    void Faixas(size_t quantas, size_t maximo) {
        if (!problema && quantas == 0) problema = ": sem faixas";
        if (!problema && quantas > maximo)
            problema = ": " + std::to_string(quantas) + " faixas, mais que as " + std::to_string(maximo) + " da tabela";
    }

    // Each problem begins with its separator from the table's name.
    static std::string Onde(int faixa) { return faixa > 0 ? ", faixa " + std::to_string(faixa) + ": " : ": "; }
};

// The pointer only selects the overload and is not read. These overloads, and those of Confere and
// SemVazias, must stay above the templates that call them: being in an unnamed namespace, they are
// not found by argument-dependent lookup when the template is instantiated.
const char* Nome(const TTabelaCargaINSS*) { return "tabela de INSS"; }
const char* Nome(const TTabelaCargaIR*) { return "tabela de IR"; }
const char* Nome(const TTabelaCargaIRRedutor*) { return "tabela de IR redução"; }
const char* Nome(const TTabelaCargaSF*) { return "tabela de salário família"; }
const char* Nome(const TTabelaCargaSalarioMinimo*) { return "tabela de salário mínimo"; }
const char* Nome(const TTabelaCargaSelic*) { return "tabela Selic"; }

void Confere(VerificaTabela& v, const TTabelaCargaINSS& t) {
    v.NaoNegativo(0, t.minimoGps, "mínimo da GPS");
    v.Bandas(t.faixas, TTabelaCargaINSS::kMaximoFaixas, &TTabelaCargaINSS::Faixa::limite, "limite", true,
             [&v](int n, const TTabelaCargaINSS::Faixa& f) {
                 v.Aliquota(n, f.aliquota);
                 v.NaoNegativo(n, f.parcela, "parcela a deduzir");
             });
}

void Confere(VerificaTabela& v, const TTabelaCargaIR& t) {
    v.NaoNegativo(0, t.valorDependente, "valor por dependente");
    v.NaoNegativo(0, t.descontoSimplificado, "desconto simplificado");
    // The limit here is where a band starts, so 0 is accepted for the first band; a second band
    // from 0 still fails as not ascending. SIZE_MAX means that the number of bands has no upper
    // bound.
    v.Bandas(t.faixas, SIZE_MAX, &TTabelaCargaIR::Faixa::faixaInicial, "base inicial", false,
             [&v](int n, const TTabelaCargaIR::Faixa& f) {
                 v.Aliquota(n, f.aliquota);
                 v.NaoNegativo(n, f.parcela, "parcela a deduzir");
             });
}

void Confere(VerificaTabela& v, const TTabelaCargaIRRedutor& t) {
    v.Bandas(t.faixas, SIZE_MAX, &TTabelaCargaIRRedutor::Faixa::valorAte, "limite de renda", true,
             [&v](int n, const TTabelaCargaIRRedutor::Faixa& f) {
                 v.NaoNegativo(n, f.valorRedutor, "redutor");
                 // The sign is taken from the raw value. This line sets problema itself, so it
                 // must repeat the guard, or it would replace a redutor problem found just before.
                 if (!v.problema && f.indice.raw < 0) v.problema = ", faixa " + std::to_string(n) + ": índice negativo";
             });
}

void Confere(VerificaTabela& v, const TTabelaCargaSF& t) {
    // A band with value 0 is refused here, while the INSS and IR accept a deduction of 0.
    v.Bandas(t.faixas, TTabelaCargaSF::kMaximoFaixas, &TTabelaCargaSF::Faixa::base, "limite de remuneração", true,
             [&v](int n, const TTabelaCargaSF::Faixa& f) { v.Positivo(n, f.valor, "valor"); });
}

void Confere(VerificaTabela& v, const TTabelaCargaSalarioMinimo& t) { v.Positivo(0, t.valor, "salário mínimo"); }

void Confere(VerificaTabela& v, const TTabelaCargaSelic& t) { v.Aliquota(0, t.taxa, "taxa"); }

}  // namespace

// An empty list passes, as there is nothing to refuse.
template <class Tabela>
std::string ProblemaTabelasCarga(const std::vector<Tabela>& tabelas) {
    const char* nome = Nome(static_cast<const Tabela*>(nullptr));
    int anterior = 0;
    for (const Tabela& t : tabelas) {
        const int mes = t.referencia % 100;
        // Checked before the reference is formatted as a month: 202613 has month 13 and is shown
        // as the bare number, since it has no month to print.
        if (t.referencia < 190001 || t.referencia > 999912 || mes < 1 || mes > 12)
            return std::string(nome) + ": competência " + std::to_string(t.referencia) + " não é um mês (AAAAMM)";
        const std::string deQual = std::string(nome) + " de " + TReferencia_VEK(t.referencia).GetParseToStr(6);
        // Starting from 0, the first competence passes. The strict comparison catches both cases:
        // 202601 after 202602 and 202601 after 202601.
        if (t.referencia <= anterior) return deQual + ": competência fora de ordem ou repetida";
        // A new checker for each competence, with no problem and no previous limit carried over.
        VerificaTabela v;
        Confere(v, t);
        if (v.problema) return deQual + *v.problema;
        anterior = t.referencia;
    }
    return {};
}

namespace {

template <class Faixa>
void SemVazias(std::vector<Faixa>& faixas, Currency Faixa::*limite) {
    // The order of the remaining bands is kept: limits 1000, 2000, 0, 0 become 1000, 2000. The
    // band numbers in later messages count the bands that remain.
    std::erase_if(faixas, [limite](const Faixa& f) { return (f.*limite).IsZero(); });
}
void SemVazias(TTabelaCargaINSS& t) { SemVazias(t.faixas, &TTabelaCargaINSS::Faixa::limite); }
void SemVazias(TTabelaCargaSF& t) { SemVazias(t.faixas, &TTabelaCargaSF::Faixa::base); }
void SemVazias(TTabelaCargaIRRedutor& t) { SemVazias(t.faixas, &TTabelaCargaIRRedutor::Faixa::valorAte); }
// The overloads that do nothing let the template below accept each of the six table types.
void SemVazias(TTabelaCargaIR&) {}
void SemVazias(TTabelaCargaSalarioMinimo&) {}
void SemVazias(TTabelaCargaSelic&) {}

}  // namespace

template <class Tabela>
void DescartaFaixasVazias(std::vector<Tabela>& tabelas) {
    for (Tabela& t : tabelas) SemVazias(t);
}

// The header only declares the templates, so the types used elsewhere must be instantiated here. A
// new table type needs its own Nome, Confere and SemVazias and one line in each of these two
// lists.
template void DescartaFaixasVazias(std::vector<TTabelaCargaINSS>&);
template void DescartaFaixasVazias(std::vector<TTabelaCargaIR>&);
template void DescartaFaixasVazias(std::vector<TTabelaCargaIRRedutor>&);
template void DescartaFaixasVazias(std::vector<TTabelaCargaSF>&);
template void DescartaFaixasVazias(std::vector<TTabelaCargaSalarioMinimo>&);
template void DescartaFaixasVazias(std::vector<TTabelaCargaSelic>&);

template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaINSS>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaIR>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaIRRedutor>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSF>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSalarioMinimo>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSelic>&);

}  // namespace pm
