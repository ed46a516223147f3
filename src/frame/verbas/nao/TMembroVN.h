#pragma once
#include <array>
#include <tuple>

#include "platform/paycontrols/verbas/TVerbasNaoMGR.h"

namespace pm {

// One member of the verbas-não grid editor: the entity whose verbas não it edits.
struct TMembroVN {
    const char* classe;
    const char* prefixoTitulo;
    const char* tabela;
    const char* campoPlano;  // "" when the entity has no plan
    const char* campoChave;
    const char* sufixo;      // of the columns: BDREFINIVN + sufixo
    const char* menu;        // the title of its class in the host's menu

    constexpr bool TemPlano() const { return campoPlano[0] != '\0'; }
};

inline constexpr std::array<TMembroVN, 4> kMembrosVN{{
    {"TfrCadVerbasNaoSind", "Verbas não do sindicato: ", kTabelaVerbasNaoSind, "", "BDCODSINTRAB", "SIND",
     "Verbas não do sindicato (grade)"},
    {"TfrCadVerbasNaoEmp", "Verbas Não da Empresa: ", kTabelaVerbasNaoEmp, "", "BDCODEMP", "EMP",
     "Verbas não da empresa (grade)"},
    {"TfrCadVerbasNaoCusto", "Verbas Não do Centro de Custo: ", kTabelaVerbasNaoCusto, "BDCODCENTRO", "BDCODTPCC",
     "CUSTO", "Verbas não do centro de custo (grade)"},
    {"TfrCadVerbasNaoFuc", "Verbas Não da Função: ", kTabelaVerbasNaoFuc, "BDCODPLAFUC", "BDCODTFUC", "FUC",
     "Verbas não da função (grade)"},
}};

// The table manager of each member, in the order of kMembrosVN.
using TGerenciadoresVN = std::tuple<TVerbasNaoSindMGR, TVerbasNaoEmpMGR, TVerbasNaoCustoMGR, TVerbasNaoFucMGR>;

}  // namespace pm
