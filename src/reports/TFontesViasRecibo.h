#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// What the slip rows look up beside the stored payroll: the loan instalments of the employee's
// competence and the INSS table that the company used in it.
class TFontesViasRecibo {
public:
    explicit TFontesViasRecibo(DbContext& db) : db_(db) {}

    struct Parcela {
        bool consignado = false;
        std::string contrato;
        int parcela = 0;
        int meses = 0;
    };
    // The instalments that fall in the competence of the employee's loans deducted under the verba
    // (a loan that names no verba answers every loan verba).
    std::vector<Parcela> Parcelas(int empresa, int colaborador, int competencia, int verba);
    // A consigned-loan instalment of the competence that the payroll could not discount in full;
    // one whose deduction the payroll did not record tells nothing the slip could print.
    bool ConsignadoNaoDescontado(int empresa, int colaborador, int competencia);

    struct TabelaInss {
        bool encontrada = false;
        Currency teto;  // the highest bracket's ceiling
        int codigo = 0;
        std::string descricao;
        int referencia = 0;
    };
    // The company's INSS table in force in the competence (table 1 without a company row), at its
    // latest competence not after it.
    TabelaInss Inss(int empresa, int competencia);

    // The companies' special hourly salaries (every company when empty): how the slip names the
    // verba of each rate.
    void CarregaSalariosHoraEspecial(const std::vector<int>& empresas);
    std::optional<std::string> SalarioHoraEspecial(int empresa, int verba) const;

private:
    DbContext& db_;
    std::map<std::pair<int, int>, std::string> salariosHoraEspecial_;
};

}  // namespace pm
