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

const Currency kCem = Currency::FromInteger(100);

// The checks of one competence's table; the first problem found, or nothing.
class Verifica {
public:
    std::optional<std::string> problema;

    void Aliquota(int faixa, Currency aliquota, const char* nome = "alíquota") {
        if (!problema && (aliquota < Currency::Zero() || aliquota > kCem))
            problema = Faixa(faixa) + nome + " de " + aliquota.ToString(2) + "% fora de 0% a 100%";
    }
    void NaoNegativo(int faixa, Currency valor, const char* nome) {
        if (!problema && valor < Currency::Zero()) problema = Faixa(faixa) + nome + ": valor negativo (" + valor.ToString(2) + ")";
    }
    void Positivo(int faixa, Currency valor, const char* nome) {
        if (!problema && valor <= Currency::Zero()) problema = Faixa(faixa) + nome + " deve ser maior que zero";
    }
    // Each band's limit above the one before.
    void Crescente(int faixa, Currency limite, std::optional<Currency> anterior, const char* nome = "limite") {
        if (!problema && anterior && limite <= *anterior)
            problema = Faixa(faixa) + nome + " " + limite.ToString(2) + " não é maior que na faixa anterior (" +
                       anterior->ToString(2) + ")";
    }
    void Faixas(size_t quantas, size_t maximo) {
        if (!problema && quantas == 0) problema = ": sem faixas";
        if (!problema && quantas > maximo)
            problema = ": " + std::to_string(quantas) + " faixas, mais que as " + std::to_string(maximo) + " da tabela";
    }

private:
    // Each problem begins with its separator from the table's name.
    static std::string Faixa(int faixa) { return faixa > 0 ? ", faixa " + std::to_string(faixa) + ": " : ": "; }
};

const char* Nome(const TTabelaCargaINSS*) { return "tabela de INSS"; }
const char* Nome(const TTabelaCargaIR*) { return "tabela de IR"; }
const char* Nome(const TTabelaCargaIRRedutor*) { return "tabela de IR redução"; }
const char* Nome(const TTabelaCargaSF*) { return "tabela de salário família"; }
const char* Nome(const TTabelaCargaSalarioMinimo*) { return "tabela de salário mínimo"; }
const char* Nome(const TTabelaCargaSelic*) { return "tabela Selic"; }

void Confere(Verifica& v, const TTabelaCargaINSS& t) {
    v.NaoNegativo(0, t.minimoGps, "mínimo da GPS");
    v.Faixas(t.faixas.size(), TTabelaCargaINSS::kMaximoFaixas);
    std::optional<Currency> anterior;
    for (size_t i = 0; i < t.faixas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        v.Positivo(n, t.faixas[i].limite, "limite");
        v.Crescente(n, t.faixas[i].limite, anterior, "limite (o teto é o da última faixa)");
        v.Aliquota(n, t.faixas[i].aliquota);
        v.NaoNegativo(n, t.faixas[i].parcela, "parcela a deduzir");
        anterior = t.faixas[i].limite;
    }
}

void Confere(Verifica& v, const TTabelaCargaIR& t) {
    v.NaoNegativo(0, t.valorDependente, "valor por dependente");
    v.NaoNegativo(0, t.descontoSimplificado, "desconto simplificado");
    v.Faixas(t.faixas.size(), SIZE_MAX);
    std::optional<Currency> anterior;
    for (size_t i = 0; i < t.faixas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        v.NaoNegativo(n, t.faixas[i].faixaInicial, "base inicial");
        v.Crescente(n, t.faixas[i].faixaInicial, anterior, "base inicial");
        v.Aliquota(n, t.faixas[i].aliquota);
        v.NaoNegativo(n, t.faixas[i].parcela, "parcela a deduzir");
        anterior = t.faixas[i].faixaInicial;
    }
}

void Confere(Verifica& v, const TTabelaCargaIRRedutor& t) {
    v.Faixas(t.faixas.size(), SIZE_MAX);
    std::optional<Currency> anterior;
    for (size_t i = 0; i < t.faixas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        v.Positivo(n, t.faixas[i].valorAte, "limite de renda");
        v.Crescente(n, t.faixas[i].valorAte, anterior, "limite de renda");
        v.NaoNegativo(n, t.faixas[i].valorRedutor, "redutor");
        if (!v.problema && t.faixas[i].indice.raw < 0) v.problema = ", faixa " + std::to_string(n) + ": índice negativo";
        anterior = t.faixas[i].valorAte;
    }
}

void Confere(Verifica& v, const TTabelaCargaSF& t) {
    v.Faixas(t.faixas.size(), TTabelaCargaSF::kMaximoFaixas);
    std::optional<Currency> anterior;
    for (size_t i = 0; i < t.faixas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        v.Positivo(n, t.faixas[i].base, "limite de remuneração");
        v.Crescente(n, t.faixas[i].base, anterior, "limite de remuneração");
        v.Positivo(n, t.faixas[i].valor, "valor");
        anterior = t.faixas[i].base;
    }
}

void Confere(Verifica& v, const TTabelaCargaSalarioMinimo& t) { v.Positivo(0, t.valor, "salário mínimo"); }

void Confere(Verifica& v, const TTabelaCargaSelic& t) { v.Aliquota(0, t.taxa, "taxa"); }

}  // namespace

template <class Tabela>
std::string ProblemaTabelasCarga(const std::vector<Tabela>& tabelas) {
    const char* nome = Nome(static_cast<const Tabela*>(nullptr));
    int anterior = 0;
    for (const Tabela& t : tabelas) {
        const int mes = t.referencia % 100;
        if (t.referencia < 190001 || t.referencia > 999912 || mes < 1 || mes > 12)
            return std::string(nome) + ": competência " + std::to_string(t.referencia) + " não é um mês (AAAAMM)";
        const std::string deQual = std::string(nome) + " de " + TReferencia_VEK(t.referencia).GetParseToStr(6);
        if (t.referencia <= anterior) return deQual + ": competência fora de ordem ou repetida";
        Verifica v;
        Confere(v, t);
        if (v.problema) return deQual + *v.problema;
        anterior = t.referencia;
    }
    return {};
}

template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaINSS>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaIR>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaIRRedutor>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSF>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSalarioMinimo>&);
template std::string ProblemaTabelasCarga(const std::vector<TTabelaCargaSelic>&);

}  // namespace pm
