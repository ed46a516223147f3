#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class Transaction;

// What the reports read of a company beside their rows: whom its files are sent to, the footer it
// personalises, its eSocial phasing, its head office and the GPS compensations of a competence.
class TConsultaEmpresaRelatorio {
public:
    // The e-mail and name of the company's latest data; none when it has no data.
    static std::optional<std::pair<std::string, std::string>> Destinatario(DbContext& db, int empresa);
    // The footer of the company's data in force at the competence; empty when none.
    static std::string Personalizacao(DbContext& db, int empresa, int competencia);

    // The company's eSocial phasing: its option (2: the detailed third parties), the competence its
    // DCTFWeb began and the day its FGTS went to FGTS Digital; none without a row.
    struct TFaseamento {
        std::optional<int> opcao;
        std::optional<int> inicioDctfWeb;
        std::optional<TDateTime_VEK> fgtsDigital;
    };
    static std::optional<TFaseamento> Faseamento(DbContext& db, int empresa);

    // The head office of the company (itself when it is one or the code is no company), in `t`.
    static int Matriz(Transaction& t, int empresa);
    // The sum of the GPS compensations of the company's guide of the competence, in `t`.
    static Currency Compensacao(Transaction& t, int empresa, int competencia);
    // Every company with its head office (none when it has no head office), in `t`.
    static std::vector<std::pair<int, std::optional<int>>> EmpresasEMatrizes(Transaction& t);
};

}  // namespace pm
