#pragma once
#include <string>

namespace pm {

class Transaction;

// The employer an event is declared for: the head office of the company (a branch declares
// through it), its inscription as the events identify it and the environment it sends to.
struct TEmpregadorESocial {
    int empresa = 0;      // code of the head office
    int tpInsc = 1;       // 1 CNPJ, 2 CPF
    std::string nrInsc;   // the CNPJ's root (8 digits) or the CPF
    std::string cnpj;     // the whole document of the head office
    int tpAmb = 2;        // 1 production, 2 restricted production
};

// The employer of company `empresa`; Error when the company does not exist.
TEmpregadorESocial LeEmpregadorESocial(Transaction& t, int empresa);

}  // namespace pm
