/*
 * Turns engine codes and text into a Portuguese message, and tells callers what kind of failure an
 * EDatabaseError holds. EngineErrorMessage takes the first table row that shares a code with the
 * failure, then appends the engine's text without its generic leading lines. The EDatabaseError
 * methods search the stored codes and arguments, not the message, so rewording the table does not
 * affect them.
 */
#include "platform/db/EDatabaseError.h"

#include <ibase.h>
#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace pm {

namespace {

// One table row: any one of the codes selects the message. The initializer_list does not own its
// elements; they live as long as the constant table.
struct EngineErrorKind {
    std::initializer_list<intptr_t> codes;
    const char* message;
};

// The most specific code first: the engine wraps many failures in one generic code (isc_arith_except
// holds truncation and overflow alike), so the inner codes decide.
constexpr EngineErrorKind kEngineErrorKinds[] = {
    {{isc_string_truncation}, "Texto longo demais para o campo"},
    {{isc_numeric_out_of_range, isc_exception_integer_overflow, isc_exception_float_overflow},
     "Número grande demais para o campo"},
    {{isc_exception_integer_divide_by_zero}, "Divisão por zero"},
    {{isc_date_range_exceeded, isc_datetime_range_exceeded, isc_invalid_date_val}, "Data fora do intervalo aceito"},
    {{isc_convert_error}, "Valor em formato inválido para o campo"},
    {{isc_transliteration_failed, isc_malformed_string}, "Texto com caracteres que o banco de dados não aceita"},
    {{isc_unique_key_violation, isc_no_dup}, "Já existe um registro com esta chave"},
    {{isc_foreign_key_target_doesnt_exist}, "O registro a que este se refere não existe"},
    {{isc_foreign_key_references_present}, "O registro é usado por outros registros e não pode ser excluído"},
    {{isc_foreign_key}, "O registro a que este se refere não existe ou o registro é usado por outros"},
    {{isc_not_valid}, "Valor não aceito para o campo (campo obrigatório ou fora do permitido)"},
    {{isc_check_constraint}, "Valor recusado por uma regra do banco de dados"},
    {{isc_lock_conflict, isc_update_conflict, isc_lock_timeout, isc_deadlock}, "Registro em uso por outro usuário"},
    {{isc_read_only_database, isc_read_only, isc_no_priv, isc_no_write_user_priv},
     "Sem permissão para gravar no banco de dados"},
    {{isc_io_error, isc_io_open_err, isc_io_read_err, isc_io_write_err, isc_io_access_err, isc_io_create_err},
     "Erro de leitura ou gravação no arquivo do banco de dados"},
    {{isc_dsql_relation_err, isc_dsql_field_err, isc_dsql_procedure_err},
     "O banco de dados não tem a tabela, coluna ou procedimento pedido"},
    {{isc_shutdown}, "O banco de dados está fechado para manutenção"},
    {{isc_network_error, isc_net_connect_err}, "Sem conexão com o servidor do banco de dados"},
    {{isc_sing_select_err}, "A consulta devolveu mais de um registro onde se esperava um só"},
};

bool Has(const std::vector<intptr_t>& codes, intptr_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The engine's text without the generic lines it wraps the specific one in.
std::string Detail(const std::string& text) {
    constexpr std::string_view kSeparator = "; ";
    constexpr std::string_view kGeneric[] = {"Dynamic SQL Error", "SQL error code = ",
                                             "arithmetic exception, numeric overflow, or string truncation"};
    std::string_view rest(text);
    // Works through pieces ended by "; ": "Dynamic SQL Error; SQL error code = -104; Token
    // unknown" leaves "Token unknown". The last piece has no separator and is never tested, so a
    // text that is only a generic line is kept.
    for (size_t end = rest.find(kSeparator); end != std::string_view::npos; end = rest.find(kSeparator)) {
        const std::string_view line = rest.substr(0, end);
        // Compares by prefix because the number after "SQL error code = " varies. The first
        // specific line stops the loop, so generic lines after it stay.
        if (std::none_of(std::begin(kGeneric), std::end(kGeneric), [&](std::string_view g) { return line.starts_with(g); }))
            break;
        rest.remove_prefix(end + kSeparator.size());
    }
    return std::string(rest);
}

}  // namespace

std::string EngineErrorMessage(const std::vector<intptr_t>& engineCodes, const std::string& engineText) {
    const char* message = "Erro do banco de dados";
    // Table order decides, not the order of engineCodes: a failure with both isc_foreign_key and
    // isc_foreign_key_target_doesnt_exist gets the message of the latter, whose row comes first.
    // Without a match the general message stays.
    for (const EngineErrorKind& kind : kEngineErrorKinds) {
        if (std::any_of(kind.codes.begin(), kind.codes.end(), [&](intptr_t code) { return Has(engineCodes, code); })) {
            message = kind.message;
            break;
        }
    }
    const std::string detail = Detail(engineText);
    return detail.empty() ? message : std::string(message) + " (detalhe: " + detail + ")";
}

bool EDatabaseError::HasEngineCode(intptr_t code) const { return Has(engineCodes_, code); }

bool EDatabaseError::IsUnknownObject() const {
    return HasEngineCode(isc_dsql_relation_err) || HasEngineCode(isc_dsql_field_err) ||
           HasEngineCode(isc_dsql_procedure_err);
}

bool EDatabaseError::IsDuplicateKey() const {
    return HasEngineCode(isc_unique_key_violation) || HasEngineCode(isc_no_dup);
}

bool EDatabaseError::IsForeignKeyViolation() const { return HasEngineCode(isc_foreign_key); }

// Gives empty text when fewer than two arguments are stored under isc_foreign_key.
std::string EDatabaseError::ForeignKeyTable() const {
    // isc_foreign_key takes the constraint, then its table.
    int n = 0;
    // The && raises n only for isc_foreign_key entries, so arguments of other codes do not shift
    // the count.
    for (const auto& [code, argument] : engineArguments_)
        if (code == isc_foreign_key && ++n == 2) return argument;
    return {};
}

}  // namespace pm
