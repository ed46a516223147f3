#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// One record of a worker report of the FGTS Digital portal ("..._Trabalhadores.csv"): 18 fields
// separated by ";", quoted or not (fields after the 18th ignored, missing last ones empty).
struct RegistroTrabalhadorFGTSDigital {
    std::string cpf, nome, matricula;
    int categoria = 0;
    TDateTime_VEK admissao;
    std::string documentoEmpregador;
    bool tomador = false;       // the line names a contracting party (not "Sem Tomador")
    int competencia = 0;        // YYYYMM of the apuração; YYYY12 for the annual 13th; 0 when empty
    bool anual = false;         // field 8 begins "13o"
    int competenciaReferencia = 0;
    TDateTime_VEK vencimento;
    std::string tipoDeposito;   // as in the file
    Currency base, valor, juros, atualizacao, multa, total;
    std::string origem;
};

// A field that cannot be read: `campo` is its position (1 to 18), for the header's name of it.
class ECampoTrabalhadorFGTSDigital : public Error {
public:
    ECampoTrabalhadorFGTSDigital(int campo, const std::string& message) : Error(message), campo_(campo) {}
    int Campo() const { return campo_; }

private:
    int campo_;
};

// Reads a record from its fields as the report's reader gives them (TLeitorDelimitado, quotes
// already taken off); ECampoTrabalhadorFGTSDigital for the first field that does not convert.
RegistroTrabalhadorFGTSDigital LerRegistroTrabalhadorFGTSDigital(const std::vector<std::string>& campos);

// A competence of the report: "MM/YYYY" gives YYYYMM, a text beginning "13o" gives the year of
// after its "/" with month 12, empty gives 0; EConvertError for anything else.
int LerCompetenciaFGTSDigital(std::string_view texto);

}  // namespace pm
