#include "reports/TLinhasBancoRecibo.h"

#include "platform/core/Texts.h"

namespace pm {
namespace {

constexpr std::string_view kModelosVerdes[] = {"RECIBO VERDE COMPRIMIDO", "RECIBO VERDE COMPRIMIDO CONTÍNUO",
                                               "RECIBO VERDE COMPRIMIDO COM DATA"};
constexpr std::string_view kModelosFolha[] = {"RECIBO FOLHA", "RECIBO FOLHA ENVELOPE", "RECIBO FOLHA ENVELOPE RFA HORISTA ESPECIAL"};

template <size_t N>
bool Um(const std::string& modelo, const std::string_view (&modelos)[N]) {
    for (std::string_view m : modelos)
        if (modelo == m) return true;
    return false;
}

// The number and its digit after a hyphen; the number as stored when there is no digit.
std::string ComDigito(const std::string& numero, const std::string& digito) {
    if (Trim(digito).empty()) return numero;
    return std::string(Trim(numero)) + "-" + std::string(Trim(digito));
}

// "10%", "12,5%": the percentage without the zeros a person would not write.
std::string Percentual(Currency valor) {
    std::string texto = valor.ToString(4, false);
    while (texto.back() == '0') texto.pop_back();
    if (texto.back() == ',') texto.pop_back();
    return texto + "%";
}

}  // namespace

TLinhasBancoRecibo::TLinhasBancoRecibo(bool imprimeBanco, std::string_view modelo) : imprimeBanco_(imprimeBanco) {
    const std::string m = ToUpper(Trim(modelo));
    modeloVerde_ = Um(m, kModelosVerdes);
    modeloFolha_ = Um(m, kModelosFolha);
}

std::string TLinhasBancoRecibo::Linha1(const Pagamento& p) const {
    return imprimeBanco_ && p.modo == 0 ? "Depósito em conta" : "";
}

std::string TLinhasBancoRecibo::Linha2(const Pagamento& p) const { return imprimeBanco_ ? "Banco: " + p.banco : ""; }

std::string TLinhasBancoRecibo::Linha3(const Pagamento& p) const {
    std::string linha;
    if (imprimeBanco_) linha = "Agência: " + ComDigito(p.agencia, p.digitoAgencia) + "     Conta: " + ComDigito(p.conta, p.digitoConta);
    if (p.gorjeta.IsZero()) return linha;
    if (linha.empty()) return modeloVerde_ ? "Gorjeta: " + Percentual(p.gorjeta) : "";
    return linha + (modeloVerde_ ? "   Gorjeta: " : "     Gorjeta: ") + Percentual(p.gorjeta);
}

std::string TLinhasBancoRecibo::LinhaBancoHoras(std::string linha, const Pagamento& p) const {
    if (imprimeBanco_ || p.gorjeta.IsZero() || !modeloFolha_) return linha;
    return linha.empty() ? "Gorjeta: " + Percentual(p.gorjeta) : linha + "     Gorjeta: " + Percentual(p.gorjeta);
}

}  // namespace pm
