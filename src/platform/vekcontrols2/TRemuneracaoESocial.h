#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

class Transaction;

// A pay item of a stored calculation as eSocial declares it: the rubrica (the pay item's code in
// the module's one rubricas table), its quantity (hours, days: the calculation's reference) and
// its value.
struct TItemRemuneracao {
    int rubrica = 0;
    Currency quantidade;
    Currency valor;
};

// A competence before the one declared that a collective agreement's complement pays (infoPerAnt).
struct TPeriodoAnteriorESocial {
    int competencia = 0;  // YYYYMM
    std::vector<TItemRemuneracao> itens;
};

// The collective agreement, convention or award (ADC) a complement pays, and the process of its
// income received in arrears.
struct TAcordoESocial {
    int codigo = 0;
    TDateTime_VEK assinatura;
    std::string tipo;  // eSocial tpAcConv, a letter A to H
    std::string descricao;
    int tipoProcessoRRA = 0;  // 1 administrative, 2 judicial, 0 none
    std::string numeroProcessoRRA;
    std::string descricaoRRA;
    int mesesRRA = 0;
};

// An IRRF dependant of the worker, as the payments event describes him.
struct TDependenteIRESocial {
    std::string cpf;
    std::string nome;
    TDateTime_VEK nascimento;
    int tipo = 0;  // eSocial table 7
};

// The stored normal payroll of one employee at one competence with the worker's data the
// remuneration, payment and termination events declare, read in the caller's transaction (a save
// that has not committed yet is seen as it will land).
class TRemuneracaoESocial {
public:
    // The payroll kinds' codes of the statements the monthly remuneration declares.
    static constexpr int kTipoCalculoFolhaNormal = 1, kTipoCalculoFolhaComplementar = 7, kTipoCalculoFolhaAvulsa = 8;
    // The statement's own identifier: the normal payroll's of the competence or the loose payroll's.
    std::string IdProprio() const;
    // Empty when the employee has no stored normal payroll at `competencia`. Error when the
    // employee does not exist.
    static std::optional<TRemuneracaoESocial> LeFolhaNormal(Transaction& t, int empresa, int colaborador, int competencia);
    // The worker's IRRF dependants as his register stands at `competencia`.
    static std::vector<TDependenteIRESocial> LeDependentesIR(Transaction& t, int empresa, int colaborador, int competencia);

    // The statement's identifier (ideDmDev) the events give the payroll: a termination's carries "RESC".
    static std::string IdDemonstrativo(int competencia, bool rescisao);
    // The stored loose payrolls of the employee dated in `competencia`, each a statement of its own.
    static std::vector<TRemuneracaoESocial> LeFolhasAvulsas(Transaction& t, int empresa, int colaborador, int competencia);
    // The identifier of a loose payroll's statement: "FA", its type and its date (yyyymmdd).
    static std::string IdDemonstrativoAvulsa(int tipo, const TDateTime_VEK& data);
    // The stored complementary payrolls of the competence declared in it (those of no agreement),
    // each a statement of its own: "FC" and its payment date (yyyymmdd).
    static std::vector<TRemuneracaoESocial> LeFolhasComplementares(Transaction& t, int empresa, int colaborador, int competencia);
    static std::string IdDemonstrativoComplementar(const TDateTime_VEK& pagamento);
    // The complements of collective agreements paid in `competencia` (the month that pays them),
    // each a statement of the competences of its range.
    static std::vector<TRemuneracaoESocial> LeComplementosAcordo(Transaction& t, int empresa, int colaborador, int competencia);
    // The competence whose remuneration declares a complement of competence `competencia` paid on
    // `pagamento`: its own, or for an agreement's (`acordo` above 0) the month that pays it.
    static int CompetenciaDeclarada(int competencia, const TDateTime_VEK& pagamento, int acordo);
    // infoRRA (when its income is received in arrears with a process) and infoPerAnt of an agreement's complement.
    void EscreveAcordo(TEventoXml::No& dmDev) const;
    // The stored intermittent payrolls of the competence, a statement per call: "FI", the
    // competence and the call.
    static std::vector<TRemuneracaoESocial> LeFolhasIntermitentes(Transaction& t, int empresa, int colaborador, int competencia);
    static std::string IdDemonstrativoIntermitente(int contrato, int competencia);
    // The days of the competence the worker's intermittent calls served, in order; {0} when none
    // (the layout's "no work in the month").
    static std::vector<int> DiasIntermitentes(Transaction& t, int empresa, int colaborador, int competencia);
    // True while the competence holds a statement its remuneration event (S-1200) declares: a loose
    // payroll, a complement, or a normal payroll without a termination (whose statement goes with
    // the termination event).
    static bool TemDemonstrativosDoMes(Transaction& t, int empresa, int colaborador, int competencia);
    // The payroll kinds (calculation-kind codes) whose statements the monthly remuneration declares.
    static bool DeclaradoNaRemuneracaoMensal(int tipoCalculo);

    // ideEstabLot under `pai`: the company's establishment and the lotação of the employee's cost
    // centre; the items follow in `grupoItens` (empty: directly) as elements `elementoItem`.
    void EscreveEstabLot(TEventoXml::No& pai, std::string_view grupoItens, std::string_view elementoItem) const;

    // The pay items `itens` under `destino`, each an element `elementoItem`.
    static void EscreveItens(TEventoXml::No& destino, std::string_view elementoItem, const std::vector<TItemRemuneracao>& itens);

    // The termination's statement under infoDeslig / infoTSVTermino: verbasResc with the pay items,
    // inside infoPerApur when `porPeriodo`.
    void EscreveRescisao(TEventoXml::No& info, bool porPeriodo) const;
    // Keeps on the stored payroll the statement's identifier and the event that declared it.
    void GravaIdDemonstrativo(Transaction& t, const std::string& id, int tipoEvento) const;

    int empresa = 0;
    int colaborador = 0;
    int competencia = 0;
    std::string cpf;
    std::string nome;
    TDateTime_VEK nascimento;
    std::string matricula;
    int categoria = 0;  // eSocial worker category
    std::string cnpjEstabelecimento;
    std::string codLotacao;
    TDateTime_VEK rescisao;  // inside the competence; empty otherwise
    TDateTime_VEK pagamento;
    Currency liquido;
    Currency deducaoDependentes;
    std::string idDemonstrativo;  // as stored; empty when no event declared it yet
    int tipoAvulsa = 0;  // a loose payroll's type (0: the normal payroll) and date
    TDateTime_VEK dataAvulsa;
    TDateTime_VEK pagamentoComplementar;  // a complementary payroll's payment date (empty: none)
    int contratoIntermitente = 0;  // an intermittent payroll's call (0: none)
    std::vector<TItemRemuneracao> itens;
    std::vector<TDependenteIRESocial> dependentesIR;
    std::optional<TAcordoESocial> acordo;  // an agreement's complement: its competences are the periods before
    std::vector<TPeriodoAnteriorESocial> periodosAnteriores;

private:
    // The worker's data of the competence: CPF, registration, category, establishment and lotação.
    static TRemuneracaoESocial LeTrabalhador(Transaction& t, int empresa, int colaborador, int competencia);
};

}  // namespace pm
