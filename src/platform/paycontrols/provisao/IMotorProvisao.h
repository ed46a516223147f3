#pragma once
#include <string>
#include <vector>

namespace pm {

// What the accrual runs ask of either accrual engine besides its TCalculo side.
class IMotorProvisao {
public:
    virtual ~IMotorProvisao() = default;
    // Empties what the engine kept between selections (the company rates).
    virtual void ZeraDados() = 0;
    // Stored under this competence instead of the selection's (0: the selection's).
    virtual void SetRefProvisao(int referencia) = 0;
    // The company's running totals start again (a new company).
    virtual void ZeraBases() {}
    // The current employee's accrual calculated again and compared with the one stored, nothing
    // written: what differs, one text per balance ("Saldo gravado 750,00, apurado 900,00.").
    virtual std::vector<std::string> VerificaDiferencas() = 0;
    // The current employee's stored accrual of the competence checked as the accounting posts it:
    // the balance of the month before plus the month's postings (every line but the accrual due,
    // the payments told and the balance) must give the balance stored. What does not, one text
    // each; nothing is written.
    virtual std::vector<std::string> VerificaContabilizacao() { return {}; }
};

}  // namespace pm
