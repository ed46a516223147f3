#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <utility>

namespace pm {

class DbContext;
struct DbRows;

// Whether the per-employee PDFs of a company carry a password, and which: a company whose payroll
// parameters in force at the run's competence ask for it (KPXF_BASE_TEMPPAR.BDSENHAARQEMP above 0;
// off without parameters) gets each employee's file protected by the digits of his CPF. The
// password is formed when asked for and kept nowhere; it is never written into any message.
class TUtil_SenhaArquivoPDF {
public:
    explicit TUtil_SenhaArquivoPDF(DbContext& db) : db_(db) {}

    // The rows of the run and the names of their company and employee fields: the companies of
    // the rows are the ones asked about, at the run's competence (YYYYMM; 0: the latest
    // parameters). `enviandoEmail`: the files go by e-mail.
    void Prepara(const DbRows& linhas, const std::string& campoEmpresa, const std::string& campoColaborador,
                 int competencia, bool enviandoEmail);
    // The same for the companies of the run, as their codes (in any order, repeated or not).
    void Prepara(const std::vector<int>& empresas, int competencia, bool enviandoEmail);
    // Some company of the run protects its files.
    bool PossuiSenha() const;
    bool PossuiSenha(int empresa) const;
    // The file's password: none when the company does not protect its files; empty when it does
    // but the employee has no CPF to form it from.
    std::optional<std::string> Senha(int empresa, int colaborador) const;
    // The sentence the e-mail body appends when its files carry a password.
    std::string TextoEmail() const;

private:
    DbContext& db_;
    std::map<int, bool> empresas_;
    bool enviandoEmail_ = false;
};

}  // namespace pm
