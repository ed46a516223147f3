#pragma once
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// What the 103-character report-portal key of a document is made of.
struct TDadosQuebraVEKReport {
    int personalizacao = 0;     // customisation code of the installation
    int codQTZ = 0;             // the company's code on the portal
    std::string codigoRelatorio;  // "GFDM", "GFDR", "DCWG", "DCWR", "DCWD"
    int ano = 0;                // year of the reference or period
    int mes = 0;                // 1..12, or 13 for an annual period
    std::optional<TDateTime_VEK> vencimento;  // the due date, already a working day; none: zeros
    int colaborador = 0;        // employee code; 0 for a company's document
    std::optional<Currency> total;  // the document's amount; none: zeros
};

// The key, or the reason it cannot be made (a value wider than its field, a negative amount):
// a document is then published under no key rather than under a broken one.
struct TQuebraVEKReport {
    std::string chave;
    std::string erro;
};

TQuebraVEKReport GetQuebraVEKReport(const TDadosQuebraVEKReport& dados);

// A due date moved back to the company's last working day by its holiday table (weekends,
// national, state, city holidays).
TDateTime_VEK GetAnteriorDiaUtil(DbContext& db, int empresa, const TDateTime_VEK& data);

}  // namespace pm
