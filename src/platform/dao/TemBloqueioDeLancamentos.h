#pragma once
#include <string_view>

namespace pm {

class DbContext;
class TDateTime_VEK;

// The resource of the host's locks of the accounting postings, whatever screen posts them.
inline constexpr const char* kRecursoLancamentosContabeis = "LANCAMENTOS_CONTABEIS";

// What a lock of the host (TBLOQLAN) forbids under its resource.
enum class TTipoBloqueio { Lancamentos = 0, Calculo = 1 };

// Whether the host's entry locks forbid the user to enter or calculate under the resource
// `recurso` (a screen name, compared in upper case) for the company in the competence YYYYMM: a
// lock row of the resource for the company whose range (both ends locked, an end left empty
// open) touches a day of the month, and that applies to the user (it lists no user, or lists
// this one). `tipo` says which locks count: those of the resource's entries (the postings) or
// those that close its calculations.
bool TemBloqueioDeLancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario,
                              TTipoBloqueio tipo = TTipoBloqueio::Lancamentos);
// The same for one day: a lock whose range holds the date.
bool TemBloqueioDeLancamentos(DbContext& db, int empresa, const TDateTime_VEK& data, std::string_view recurso, int usuario,
                              TTipoBloqueio tipo = TTipoBloqueio::Lancamentos);
// The postings of the resource locked (as TemBloqueioDeLancamentos), or the company's fiscal year
// closed (a period of KQMB_EMPRESAS_TENCEXE) on a day of the competence.
bool TemBloqueioContabil_E_Lancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario);
// The company's fiscal year is closed on a day from `inicio` to `fim`.
bool ExercicioEncerrado(DbContext& db, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);

}  // namespace pm
