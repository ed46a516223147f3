#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/screens/paycontrols/TListaBasesConsultaBase.h"

namespace pm::test {

// The lines of one base group of a bases consult's tab, as description and value; none when the
// group is not there.
inline std::vector<std::pair<std::string, Currency>> LinhasDaBase(const TListaBasesConsultaBase& lista, int id) {
    std::vector<std::pair<std::string, Currency>> linhas;
    if (const TBaseConsultaBase* b = lista.GetItem_ID(id))
        for (const TVerbaConsultaBase& v : b->Verbas()) linhas.emplace_back(v.FDescVer, v.FValorVer);
    return linhas;
}

}  // namespace pm::test
