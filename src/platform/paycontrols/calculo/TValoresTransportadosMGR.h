#pragma once
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The amounts a stored normal payroll carries to the next competence (KPXF_EMP_TFOLHANORMAL),
// read for the consults: the rows of the employees two conditions select (each a bound condition
// over BDCODEMP and BDCODCOL; an empty one selects every code), of the competences up to the one
// given, newest first, whose amount is not zero. Only the normal payroll (calculation type 1)
// carries amounts; any other type lists nothing.
class TValoresTransportadosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHANORMAL";
    static constexpr int kTipoCalculoFolhaNormal = 1;

    void Selec_Consulta(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia, int tipoCalculo);

protected:
    // `colunas`: the select list, over the table's own columns; `valor`: the amount's column.
    TValoresTransportadosMGR(DbContext& db, TComponent* owner, bool cad, std::string colunas, std::string valor)
        : TDAOFactory(db, owner, cad, kTable), colunas_(std::move(colunas)), valor_(std::move(valor)) {}

private:
    std::string colunas_;
    std::string valor_;
};

}  // namespace pm
