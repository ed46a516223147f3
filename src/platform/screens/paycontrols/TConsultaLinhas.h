#pragma once
#include <string_view>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;
struct SqlCommand;

// The rows of a statement a consult screen shows, each read in a transaction of its own: the
// trees and grids of the stored calculations, their sheets and the accounting postings.
class TConsultaLinhas {
public:
    static DbRows Le(DbContext& db, std::string_view sql, const DbParams& params);
    static DbRows Le(DbContext& db, const SqlCommand& consulta);
    // The same where the statement reads the views of the user's companies (VW_EMPRESAS_USU), which
    // read the user from the connection's W_CODUSU.
    static DbRows LeDoUsuario(DbContext& db, int usuario, const SqlCommand& consulta);
    // The companies of the user (only `empresa`, when above 0) with their names, by code.
    static SqlCommand EmpresasDoUsuario(int empresa);
    // A statement of no rows, with the company column the sheets' grids key on.
    static constexpr const char* kSemLinhas = "select first 0 1 BDCODEMP from rdb$database";
};

}  // namespace pm
