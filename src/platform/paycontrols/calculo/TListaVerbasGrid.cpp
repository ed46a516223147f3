/*
 * Holds a calculation's verbas as grid rows the person can edit, then turns the rows back into
 * month entries for a recalculation. Assign replaces the whole list, and Editadas matches rows to
 * the earlier calculation by code to decide whether a typed value stands or the formula gives it
 * anew.
 */
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"

#include <algorithm>

#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TPreencheCombosRH.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

void TListaVerbasGrid::Assign(const TVerbasCalc& verbas) {
    itens_.clear();
    for (const TVerbaCalc& v : verbas.Itens())
        itens_.push_back({v.codigo, v.referencia, v.referenciaAuxiliar, v.valor, v.descricao, v.FOrVerba, v.FDescCompOrVerba});
}

std::vector<TLancamentoMes> TListaVerbasGrid::Editadas(const TVerbasCalc* anteriores) const {
    std::vector<TLancamentoMes> editadas;
    for (const TVerbaGrid& linha : itens_) {
        TLancamentoMes l{linha.codigo, linha.referenciaAuxiliar, linha.referencia, linha.valor, false, {}};
        l.origem = linha.FOrVerba;
        l.descCompOrigem = linha.FDescCompOrVerba;
        const TVerbaCalc* anterior = anteriores ? anteriores->GetVerba(linha.codigo) : nullptr;
        // A known row gives up its value when the reference changed and the value did not:
        // reference 5 with value 100 edited to 8 and 100 is recalculated, while 8 and 120 keeps
        // 120. Without an earlier row, a zero value asks for the formula.
        const bool valorPelaFormula = anterior ? anterior->valor == linha.valor && anterior->referencia != linha.referencia
                                               : linha.valor.IsZero();
        if (valorPelaFormula) l.valor.reset();
        editadas.push_back(l);
    }
    return editadas;
}

// The pointer aims into itens_, so Add, Assign or Remove can invalidate it, and a sort can put
// another row under it.
TVerbaGrid* TListaVerbasGrid::GetVerba(int codigo) {
    auto it = std::find_if(itens_.begin(), itens_.end(), [&](const TVerbaGrid& v) { return v.codigo == codigo; });
    return it == itens_.end() ? nullptr : &*it;
}

void TListaVerbasGrid::OrdenaVerba() {
    std::stable_sort(itens_.begin(), itens_.end(), [](const TVerbaGrid& a, const TVerbaGrid& b) { return a.codigo < b.codigo; });
}

void TListaVerbasGrid::OrdenaDescVerba() {
    std::stable_sort(itens_.begin(), itens_.end(),
                     [](const TVerbaGrid& a, const TVerbaGrid& b) { return a.FDescVerba < b.FDescVerba; });
}

void TListaVerbasGrid::OrdenaOrigemVerba() {
    std::stable_sort(itens_.begin(), itens_.end(), [](const TVerbaGrid& a, const TVerbaGrid& b) {
        return std::pair(TPreencheCombosRH::GetDescOrigemVerbas(a.FOrVerba), a.codigo) <
               std::pair(TPreencheCombosRH::GetDescOrigemVerbas(b.FOrVerba), b.codigo);
    });
}

bool TListaVerbasGrid::Remove(int codigo) {
    return std::erase_if(itens_, [&](const TVerbaGrid& v) { return v.codigo == codigo; }) > 0;
}

}  // namespace pm
