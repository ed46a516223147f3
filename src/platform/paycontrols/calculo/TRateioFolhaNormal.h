#pragma once
#include <map>
#include <vector>

#include "platform/paycontrols/calculo/GravaFolhaNormal.h"
#include "platform/paycontrols/calculo/TTipoControleExiste.h"

namespace pm {

class DbContext;
class Filter;
class Transaction;
struct TFolhaIntermitenteCalculada;

// Apportions the stored normal payrolls (KPXF_EMP_TFOLHANORMAL and its verbas) over the cost
// centres or service takers in force for the employees, into the payroll per allocation order
// (KPXF_EMP_TFOLHATOMADOR and KPXF_EMP_TVERBATOMADOR); made for the intermittent payroll, the
// payrolls of the calls (KPXF_EMP_TFOLHAINT) the same way, each call into its own rows
// (KPXF_EMP_TFOLHATOMINT and KPXF_EMP_TVERBATOMINT). The centres in force are the allocation
// records (KPXF_EMP_TPREPFN) of the latest entry date up to the end of the competence, each by its
// percentage (records without one share evenly). Every amount is split to the cent, half up, and the
// last order takes what is left, so the parts add up to the stored values; rates and dates are
// copied. An order's row is updated in place, keeping what others wrote there (its eSocial
// statement); orders no longer in force lose theirs; an employee without allocations has none.
// The allocations and the orders stored are read per company for all the employees of a call at
// once. A verba entered per allocation record (KPXF_EMP_TVERBAPREPFN) goes to each record by
// what was entered for it, and a verba with apportionment entries (KPXF_EMP_TRATEIO_VERBAS) by
// their percentages. Its statements are the connection's prepared ones (Transaction::Prepared), so
// that a run apportioning batch after batch prepares them once.
class TRateioFolhaNormal {
public:
    // The tables one payroll kind is read from and apportioned into.
    struct Tabelas;
    static const Tabelas& FolhaNormal();
    static const Tabelas& FolhaIntermitente();

    explicit TRateioFolhaNormal(DbContext& db, const Tabelas& tabelas = FolhaNormal()) : db_(db), tabelas_(tabelas) {}

    // tceExecutarSemCalculo leaves an employee already apportioned as he is; the other two
    // apportion again, since the payroll they follow has just been written.
    TTipoControleExiste FVerificaTempo = TTipoControleExiste::tceExecutarRateio;

    // The normal payrolls of the competence of the employees the filters (over the company and
    // employee columns) select, in the caller's transaction; answers how many it apportioned.
    int CalculaRateio(Transaction& transacao, const Filter& empresas, const Filter& colaboradores, int referencia);
    // The calculations just written in the caller's transaction (a run's batch), apportioned from
    // what they hold, as stored, without reading them back.
    int CalculaRateio(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos);
    // The calls just written, each apart.
    int CalculaRateio(Transaction& transacao, const std::vector<TFolhaIntermitenteCalculada>& calculos);

private:
    // One stored payroll as the apportionment takes it.
    struct Folha;

    int Rateia(Transaction& transacao, const std::vector<Folha>& folhas, int referencia);
    // By competence, each in the order of company and employee.
    int RateiaPorCompetencia(Transaction& transacao, std::map<int, std::vector<Folha>>& porCompetencia);

    DbContext& db_;
    const Tabelas& tabelas_;
};

}  // namespace pm
