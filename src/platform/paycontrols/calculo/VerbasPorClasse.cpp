#include "platform/paycontrols/calculo/VerbasPorClasse.h"

#include <algorithm>

#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"

namespace pm {

std::vector<TVerbaCalc> VerbasPorClasse(const TCatalogoVerbas& catalogo, const std::vector<TLinhaClasse>& linhas,
                                        const std::vector<TVerbaCalc>& mantidas, std::vector<std::string>& erros) {
    std::vector<TVerbaCalc> verbas;
    for (const TLinhaClasse& l : linhas) {
        const bool editada = std::any_of(mantidas.begin(), mantidas.end(),
                                         [&](const TVerbaCalc& m) { return m.classificacao.starts_with(l.classe); });
        if (editada || l.valor.IsZero()) continue;
        const TVerbaCadastro* v = catalogo.PrimeiraDaClasse(l.classe);
        if (!v) {
            erros.push_back("Nenhuma verba cadastrada na classificação " + std::string(l.classe) + " para o valor de " +
                            l.valor.ToString() + ".");
            continue;
        }
        verbas.push_back({v->codigo, v->descricao, v->classificacao, v->tipo, v->ordem, l.referencia, Currency(), l.valor,
                          l.detalhe});
    }
    verbas.insert(verbas.end(), mantidas.begin(), mantidas.end());
    std::stable_sort(verbas.begin(), verbas.end(), [](const TVerbaCalc& a, const TVerbaCalc& b) {
        return std::pair(static_cast<int>(a.tipo), a.ordem) < std::pair(static_cast<int>(b.tipo), b.ordem);
    });
    return verbas;
}

std::vector<TVerbaCalc> VerbasGravadas(const DbRows& linhas) {
    std::vector<TVerbaCalc> verbas;
    for (const DbRow& l : linhas.rows) {
        auto valor = [&](size_t i) { return l[i].IsNull() ? Currency() : l[i].AsCurrency(); };
        const bool detalhe = l.size() > 8 && !l[8].IsNull();
        verbas.push_back({l[0].AsInt32(), l[1].AsString(), l[2].AsString(), static_cast<TTipoCodVerba>(l[3].AsInt32()),
                          l[4].AsInt32(), valor(5), valor(6), valor(7), detalhe ? l[8].AsString() : std::string()});
    }
    return verbas;
}

}  // namespace pm
