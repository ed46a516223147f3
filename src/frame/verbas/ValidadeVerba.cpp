#include "frame/verbas/ValidadeVerba.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/formula/EFormulaError.h"
#include "platform/paycontrols/formula/TFormula.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {

namespace {

constexpr int kAnoMinimo = 1900;
constexpr int kAnoMaximo = 2999;

TEdit_Codigo_Padrao* FalhaData(const TPartesData& data, std::string& mensagem) {
    const int d = data.dia->ValorInteger(), m = data.mes->ValorInteger(), a = data.ano->ValorInteger();
    const std::string nome = data.nome;
    auto falha = [&](std::string texto, TEdit_Codigo_Padrao* edit) {
        mensagem = std::move(texto);
        return edit;
    };
    if (d > 31) return falha("Dia " + nome + " inválido!", data.dia);
    if (m > 12) return falha("Mês " + nome + " inválido!", data.mes);
    if (a != 0 && (a < kAnoMinimo || a > kAnoMaximo)) return falha("Ano " + nome + " inválido!", data.ano);
    // A day belongs to a month and a month to a year: 0/05/2026 is May, 15/0/2026 is nothing.
    if (d != 0 && m == 0) return falha("Informe o mês " + nome + "!", data.mes);
    if (m != 0 && a == 0) return falha("Informe o ano " + nome + "!", data.ano);
    if (d != 0 && !TDateTime_VEK::TryFromYmd(a, m, d)) return falha("Data " + nome + " inválida!", data.dia);
    return nullptr;
}

std::string DoisDigitos(int valor) { return (valor < 10 ? "0" : "") + std::to_string(valor); }

}  // namespace

TEdit_Codigo_Padrao* FalhaValidade(const TPartesData& inicio, const TPartesData& fim, std::string& mensagem) {
    if (TEdit_Codigo_Padrao* falha = FalhaData(inicio, mensagem)) return falha;
    if (TEdit_Codigo_Padrao* falha = FalhaData(fim, mensagem)) return falha;
    if (fim.Limite(true) >= inicio.Limite(false)) return nullptr;
    mensagem = "A data final não pode ser anterior à data inicial!";
    return fim.ano->ValorInformado() ? fim.ano : fim.dia;
}

bool FormulaValida(std::string_view texto, const TOrigemFormula& origem, bool condicao, std::string& mensagem) {
    try {
        (void)TFormula::Compilar(texto, origem);
        return true;
    } catch (const EFormulaError& erro) {
        mensagem = erro.what();
        if (condicao) {
            // The condition is none of the pay item's three formulas: named as what it is.
            const std::string verba = origem.Descricao();
            mensagem = verba.substr(0, verba.rfind(", ")) + ", condição: " + erro.Detalhe();
            if (erro.Posicao() > 0) mensagem += " na posição " + std::to_string(erro.Posicao());
        }
        return false;
    }
}

std::string fFormataData(int dia, int mes, int ano) {
    return DoisDigitos(dia) + "/" + DoisDigitos(mes) + "/" + (ano == 0 ? "0000" : std::to_string(ano));
}

}  // namespace pm
