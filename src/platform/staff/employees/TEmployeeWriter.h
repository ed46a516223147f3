#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/employees/TColaboradorContrato.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class Statement;
class Transaction;

// What is wrong with a CPF as typed, in the words the screens show; empty when it is valid.
std::string CpfInvalido(std::string_view cpf);

// Writes employees, their contracts and their dependants into the HR tables the payroll reads.
// A record is written at a competence and "applies from it on": the rows per competence are
// written at it and again at every later competence the employee already has
// (KPX_EMP_TCOLCON_REF); dated rows (salary, job) at the date of the change; a salary that differs
// from the one in force leaves a raise in KPX_EMP_THIST_AUM. CPFs are stored digits only.
//
// The statements of one record are a script (Script, DependenteScript) that lands whole in the
// caller's transaction; the writer object runs them with its statements prepared once, for bulk
// loads. Its texts are built once, when a statement is prepared.
class TEmployeeWriter {
public:
    explicit TEmployeeWriter(Transaction& transaction);
    ~TEmployeeWriter();
    TEmployeeWriter(const TEmployeeWriter&) = delete;
    TEmployeeWriter& operator=(const TEmployeeWriter&) = delete;

    // The employee with his dependants. EColaboradorInvalido before anything is written.
    void Write(const TColaboradorContrato& colaborador, TReferencia_VEK referencia);
    // An employee the database holds nothing of yet (a new company's staff, a bulk load): the same
    // rows as Write, each a plain insert at the competence, nothing matched or read first. A row
    // that exists already fails with the engine's duplicate key error, after which the caller's
    // transaction holds part of the record and must be rolled back.
    void WriteNew(const TColaboradorContrato& colaborador, TReferencia_VEK referencia);
    void WriteDependente(int empresa, int colaborador, const TDependenteColaborador& dependente, TReferencia_VEK referencia);

    // EColaboradorInvalido naming the first problem.
    static void Valida(const TColaboradorContrato& colaborador);
    static void ValidaDependente(const TDependenteColaborador& dependente);

    // The statements of a record (dependants included), after validation.
    static std::vector<SqlCommand> Script(const TColaboradorContrato& colaborador, TReferencia_VEK referencia);
    static std::vector<SqlCommand> DependenteScript(int empresa, int colaborador, const TDependenteColaborador& dependente,
                                                    TReferencia_VEK referencia);

private:
    struct Passo;
    class Roteiro;
    static void Colaborador(Roteiro& roteiro, const TColaboradorContrato& colaborador);
    static void Dependente(Roteiro& roteiro, int empresa, int colaborador, const TDependenteColaborador& dependente);
    static std::vector<SqlCommand> Comandos(Roteiro&& roteiro);
    void Run(const Roteiro& roteiro);

    Transaction& transaction_;
    std::vector<std::unique_ptr<Statement>> prepared_;  // by statement id
};

}  // namespace pm
